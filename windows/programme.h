// SPDX-License-Identifier: GPL-3.0-or-later
// The running program: the study, the parameter table and the twelve windows,
// wired together by signals, and the start-up sequence.
//
// Use (windows/main.cpp; a test does the same with its own event loop):
//     QApplication application(argc, argv);
//     prepare_application(application);
//     Programme programme;   // the twelve windows, hidden, every link made
//     programme.demarre();   // preferences, first computation, windows shown
//     programme.ouvre_au_demarrage(fichier);  // korvane FILE.korvane
//     return QApplication::exec();
// The windows are public members, to be driven as a user would; the program
// ends when the main window is closed (termine), and Programme must outlive
// the event loop.
#pragma once

#include <QWidget>

#include <array>
#include <memory>

#include "engine/calcul.h"
#include "engine/etude.h"
#include "parameters/parametres.h"
#include "windows/a_propos.h"
#include "windows/aide_copie_graphe.h"
#include "windows/aide_copie_resultats.h"
#include "windows/aide_formulation.h"
#include "windows/compte_rendu.h"
#include "windows/etudes.h"
#include "windows/fenetre_erreur_syntaxe.h"
#include "windows/fenetre_graphe.h"
#include "windows/fenetre_parametres.h"
#include "windows/fenetre_preferences.h"
#include "windows/fenetre_principale.h"
#include "windows/plages_automatiques.h"
#include "windows/plages_manuelles.h"
#include "windows/reglages_fenetres.h"

class QApplication;

// The application's name, Qt's French standard texts and the fonts; before
// any window is built.
void prepare_application(QApplication& application);

class Programme {
public:
    // Builds the twelve windows, hidden, and wires them: the dialogs and the
    // tool windows owned by the main or the graph window.
    Programme();
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    // Automatic ranges, an empty parameter table, the preferences, an empty
    // report, the first computation; then the graph window and the main one.
    void demarre();

    // Writes the preferences file from the windows; on failure shows the
    // input/output error over parent and returns false.
    bool sauve(QWidget* parent);

    // The one computation, with the graph window's chart and the current view.
    void recalcule();

    // The program ends: a computation held in the syntax error dialog
    // unwinds, and the event loop returns 0. Closing the main window calls it.
    void termine();

    // Opens the study file given on the command line, once started.
    void ouvre_au_demarrage(const QString& chemin);

    // The twelve windows in the order they are built.
    std::array<QWidget*, 12> fenetres();

    TEtude etude;
    Table_parametres parametres;

    // Declared in the order of creation: members are built in this order,
    // and none is handed one declared after it (they are linked by signals
    // once all are built).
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
    void relie();
    // The range window of the old mode, if shown, gives its place to the new one's.
    void change_de_mode();

    TReglages_fenetres reglages;
    // Over the windows above, built before it; handed to each computation.
    Environnement_calcul environnement;
    // "Quitter" has asked about the study already: the close that follows does not.
    bool quitte = false;

public:
    // The study's file, over the windows above.
    TEtudes etudes;

private:
    // Every control whose change changes the study tells the title.
    class Suivi_table;
    void suit_les_changements();
    std::unique_ptr<Suivi_table> suivi_table;

public:
    ~Programme();
};
