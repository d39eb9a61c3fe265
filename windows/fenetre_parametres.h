// Parameter window TParam_Form: the grid over the parameter table, the entry edit and its
// buttons.
#pragma once

#include <QWidget>

#include "parameters/parametres.h"

class Modele_parametres;
class TBtnBottomDlg;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TParam_Form : public QWidget {
    Q_OBJECT
public:
    // dialogue: the syntax error dialog; while it is up, a computation waits
    // in it, so that none starts here and no row is deleted under it.
    TParam_Form(Table_parametres& parametres, const TBtnBottomDlg& dialogue, QWidget* parent = nullptr);

    void montre_parametres();
    // After a parameter was defined in the dialog: shown when hidden, left
    // where it is when shown.
    void montre_si_cache();

    void addClick();
    void majClick();
    void SpeedButton1Click();
    void tableauClick();
    void OKclick();

    QTableView* tableau = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* add = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* maj = nullptr;
    QPushButton* Button1 = nullptr;

signals:
    void recalcul_demande();  // "Mise à jour" and Enter in the edit

private:
    bool dialogue_visible() const;

    struct Choix {
        int haut = 0;  // table rows; 0 when no parameter row is selected
        int bas = 0;
        int gauche = 0;
    };
    Choix choix() const;
    void choisit_cellule(int rangee, int colonne);

    Table_parametres& table;
    const TBtnBottomDlg& dialogue;
    Modele_parametres* modele = nullptr;
};
