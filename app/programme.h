// The running program: the study, the parameter table and the twelve windows,
// wired together, and the start-up sequence.
#pragma once

#include <QWidget>

#include <array>

#include "app/Unit1.h"
#include "engine/etude.h"
#include "formula/formule2.h"
#include "parameters/Param1.h"
#include "parameters/parametres.h"
#include "settings/Manuel.h"
#include "settings/Unit3.h"
#include "settings/pref.h"
#include "settings/reglages_fenetres.h"
#include "windows/Cr.h"
#include "windows/Unit2.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

class QApplication;

// The application's name, Qt's French standard texts and the fonts; before
// any window is built.
void prepare_application(QApplication& application);

class Programme {
public:
    // Builds the twelve windows, hidden, and wires them.
    Programme();
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    // Automatic ranges, an empty parameter table, the preferences, an empty
    // report, the first computation; then the graph window and the main one.
    void demarre();

    // Writes the preferences file from the windows; on failure shows the
    // input/output error over parent and returns false.
    bool sauve(QWidget* parent);

    // The twelve windows in the order they are built.
    std::array<QWidget*, 12> fenetres();

    TEtude etude;
    Table_parametres parametres;

    // Declared in the order of creation: members are built in this order.
    TKorvane Korvane;
    TForm2 Form2;
    TForm3 Form3;
    TAboutBox AboutBox;
    TForm5 Form5;
    Tresultats_box resultats_box;
    Tgraphe_box graphe_box;
    TCompte_rendu Compte_rendu;
    Tprefs prefs;
    TParam_Form Param_Form;
    TForm8 Form8;
    TBtnBottomDlg BtnBottomDlg;

private:
    void lit_preferences();
    std::array<QWidget*, nb_fenetres_prefs> fenetres_prefs();
    // The current outer places of those windows into p.places.
    void lit_places(Preferences& p);

    TReglages_fenetres reglages;
};
