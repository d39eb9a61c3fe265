// Main window TKorvane: the loop diagram, the seven fields of the loop, the main menu
// and the one computation.
#pragma once

#include <QMainWindow>

#include <functional>

#include "engine/etude.h"
#include "engine/ports.h"
#include "parameters/parametres.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class TBtnBottomDlg;
class TSchema_boucle;
class Graphe;

class TKorvane : public QMainWindow, public Champs {
    Q_OBJECT
public:
    TKorvane(TEtude& etude, Table_parametres& parametres, QWidget* parent = nullptr);

    // What the window reaches once every other window exists; set by the
    // program before the first computation.
    struct Liens {
        Graphe* graphe = nullptr;  // the graph window's chart
        Reglages_plages* reglages = nullptr;
        Rapport* rapport = nullptr;
        const Choix_date* date = nullptr;
        TBtnBottomDlg* dialogue = nullptr;
        QWidget* form2 = nullptr;  // the graph window
        QWidget* form5 = nullptr;  // formulation help
        QWidget* compte_rendu = nullptr;
        QWidget* about_box = nullptr;
        std::function<bool()> sauve_prefs;  // true when the file was written
    };
    void relie(Liens liens);

    // Champs
    std::string texte(Champ c) const override;
    void fixe_texte(Champ c, const std::string& texte) override;

    // The computation, from the seven fields into the chart and the report.
    void calcul(Graphe& chart, TVue vue);
    // calcul with the graph window's chart and the current view.
    void recalcule();

    void numcorKeyDown(QLineEdit* edit, int& key, Qt::KeyboardModifiers shift);
    void Ouverte1Click();
    void Ferme1Click();
    void Graphe1Click();
    void Misejour1Click();
    void Formulation1Click();
    void CompteRendu1Click();
    void Apropos1Click();
    void Quittez_menuClick();
    void ExporterversPlotwick1Click();

    TSchema_boucle* Schema = nullptr;
    TSchema_boucle* image_BF = nullptr;
    QLineEdit* numcor = nullptr;
    QLineEdit* dencor = nullptr;
    QLineEdit* retard_txt = nullptr;
    QLineEdit* numsys = nullptr;
    QLineEdit* densys = nullptr;
    QLineEdit* numret = nullptr;
    QLineEdit* denret = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Fichier_menu = nullptr;
    QAction* ExporterversPlotwick1 = nullptr;
    QAction* Quittez_menu = nullptr;
    QMenu* Boucle1 = nullptr;
    QAction* Ouverte1 = nullptr;
    QAction* Ferme1 = nullptr;
    QAction* Graphe1 = nullptr;
    QAction* Misejour1 = nullptr;
    QMenu* Aide1 = nullptr;
    QAction* Formulation1 = nullptr;
    QAction* CompteRendu1 = nullptr;
    QAction* Apropos1 = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* edit(Champ c) const;

    TEtude& etude;
    Table_parametres& parametres;
    Liens liens;
};
