// The running program: every window built once, the callbacks between them,
// the preferences file read and written from the windows, and start-up.
#include "windows/programme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "windows/graphe_qt.h"
#include "files/preferences.h"
#include "windows/place_fenetre.h"
#include "windows/erreur_es.h"
#include "windows/montre.h"
#include "windows/polices.h"

void prepare_application(QApplication& application)
{
    // The name only: a display name would be appended by Qt to every
    // window's caption ("Korvane — korvane").
    QApplication::setApplicationName(QStringLiteral("korvane"));
    // The main window ends the program by itself, even while other windows
    // are shown.
    QApplication::setQuitOnLastWindowClosed(false);

    auto* traduction = new QTranslator(&application);
    if (traduction->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduction);

    installe_polices();
}

Programme::Programme()
    : Korvane(etude, parametres), Form2(etude), Param_Form(parametres), BtnBottomDlg(parametres),
      reglages(Form3, Form8)
{
    // Korvane is built first, in the member list above.
    Korvane.relie({
        .graphe = Form2.graphe,
        .reglages = &reglages,
        .rapport = &Compte_rendu,
        .date = &prefs,
        .dialogue = &BtnBottomDlg,
        .form2 = &Form2,
        .form5 = &Form5,
        .compte_rendu = &Compte_rendu,
        .about_box = &AboutBox,
        .sauve_prefs = [this] { return sauve(&Korvane); },
    });

    const auto recalcule = [this] { Korvane.recalcule(); };
    Form2.relie({
        .recalcule = recalcule,
        .montre_parametres = [this] { Param_Form.montre_parametres(); },
        .korvane = &Korvane,
        .form3 = &Form3,
        .form8 = &Form8,
        .prefs = &prefs,
        .resultats_box = &resultats_box,
        .graphe_box = &graphe_box,
    });

    Form3.recalcule = recalcule;
    Form8.recalcule = recalcule;
    Param_Form.recalcule = recalcule;
    Param_Form.dialogue_visible = [this] { return BtnBottomDlg.isVisible(); };
    BtnBottomDlg.montre_parametres_si_cache = [this] {
        if (!Param_Form.isVisible()) Param_Form.montre_parametres();
    };
    prefs.sauve = [this] { return sauve(&prefs); };
}

std::array<QWidget*, 12> Programme::fenetres()
{
    return {&Korvane, &Form2,        &Form3, &AboutBox,   &Form5, &resultats_box,
            &graphe_box, &Compte_rendu, &prefs, &Param_Form, &Form8, &BtnBottomDlg};
}

std::array<QWidget*, nb_fenetres_prefs> Programme::fenetres_prefs()
{
    std::array<QWidget*, nb_fenetres_prefs> f{};
    f[fenetre_prefs] = &prefs;
    f[fenetre_Form2] = &Form2;
    f[fenetre_Korvane] = &Korvane;
    f[fenetre_Param_Form] = &Param_Form;
    f[fenetre_Form8] = &Form8;
    f[fenetre_Form3] = &Form3;
    return f;
}

void Programme::lit_places(Preferences& p)
{
    const auto f = fenetres_prefs();
    for (int i = 0; i < nb_fenetres_prefs; ++i) p.places[i] = place_exterieure(*f[i]);
}

bool Programme::sauve(QWidget* parent)
{
    Preferences p;
    prefs.lit_textes(p);
    lit_places(p);
    const Resultat_fichier r = sauve_prefs(fichier_prefs, p, etude.vue);
    if (!r.reussi) montre_erreur_es(parent, QString::fromLatin1(fichier_prefs), r.raison);
    return r.reussi;
}

void Programme::lit_preferences()
{
    Preferences p;
    lit_places(p);
    const Resultat_fichier r = lire_prefs(fichier_prefs, p, etude);
    // What was read before a failure is applied all the same; the program
    // goes on with it and the defaults.
    prefs.fixe_textes(p);
    const auto f = fenetres_prefs();
    for (int i = 0; i < nb_fenetres_prefs; ++i) applique_place(*f[i], p.places[i]);
    if (!r.reussi) montre_erreur_es(&Korvane, QString::fromLatin1(fichier_prefs), r.raison);
}

void Programme::demarre()
{
    etude.mode_reglage = reglage_auto;
    parametres.init_parametres();
    lit_preferences();
    Compte_rendu.efface();
    Form2.Modenormal1->setEnabled(false);
    Korvane.recalcule();
    montre(&Form2);
    // The main window comes up last, over the graph window, as the program's
    // main form.
    montre(&Korvane);
}
