// SPDX-License-Identifier: GPL-3.0-or-later
// Parameter window TParam_Form: the grid over the parameter table, the entry edit and its
// buttons, and the "Réglage" slider that tunes the selected parameter live.
#pragma once

#include <QWidget>

#include <optional>

#include "engine/ports.h"
#include "formula/reglage_parametre.h"
#include "parameters/parametres.h"

class Modele_parametres;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QTableView;
class QToolButton;

// Also the port through which the computation asks which parameter the
// slider tunes, for the pole view's locus.
class TParam_Form : public QWidget, public Choix_reglage {
    Q_OBJECT
public:
    explicit TParam_Form(Table_parametres& parametres, QWidget* parent = nullptr);

    // Whether the syntax error dialog is up: a computation waits in it, so
    // none starts here and no row is deleted under it. The dialog tells it.
    void fixe_dialogue_visible(bool visible);

    void montre_parametres();
    // After a parameter was defined in the dialog: shown when hidden, left
    // where it is when shown.
    void montre_si_cache();

    void addClick();
    void majClick();
    void SpeedButton1Click();
    void tableauClick();
    void OKclick();
    // A new position of the slider: the value stored at once, the computation
    // left to the pending one.
    void reglageChange(int cran);

    // Choix_reglage: the selected row's letter and the value its scale was
    // built around, while the slider can tune it.
    std::optional<Parametre_regle> parametre_regle() const override;

    QTableView* tableau = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* add = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* maj = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label_reglage = nullptr;
    QSlider* reglage = nullptr;

signals:
    void recalcul_demande();  // "Mise à jour", Enter in the edit, the slider
    // A drag of the slider or a run of its steps begins (true) or ends
    // (false): at the release, or 300 ms after the last step of the keys or
    // the wheel. The chart holds its axes in between.
    void reglage_en_cours(bool en_cours);

private:
    bool dialogue_visible() const;

    struct Choix {
        int haut = 0;  // table rows; 0 when no parameter row is selected
        int bas = 0;
        int gauche = 0;
    };
    Choix choix() const;
    void choisit_cellule(int rangee, int colonne);

    // The slider follows the selection's top row: a new row gives it a new
    // scale around that row's value; a row without a number disables it.
    void suit_choix();
    void centre_reglage(int rangee);
    // A value written into the tuned row by other means than the slider.
    void valeur_changee(int rangee);
    void calcul_en_attente();

    Table_parametres& table;
    bool dialogue_montre = false;
    Modele_parametres* modele = nullptr;

    int rangee_reglee = 0;  // the selection's top row, 0 for none
    // The scale around that row's value; none when it holds no number.
    std::optional<Reglage_parametre> echelle;
    bool ecrit_reglage = false;  // the slider is writing the value itself
    // Moves within one turn of the event loop make one computation: the
    // latest value is in the table when this zero-timer fires.
    QTimer* attente = nullptr;
    // The run of steps ends when this one fires, unless the slider is held.
    QTimer* fin_reglage = nullptr;
    bool en_reglage = false;
    void commence_reglage();
    void finit_reglage();
};
