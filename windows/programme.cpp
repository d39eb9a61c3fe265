// SPDX-License-Identifier: GPL-3.0-or-later
// The running program: every window built once, the signals between them,
// the preferences file read and written from the windows, and start-up.
#include "windows/programme.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTranslator>

#include "files/preferences.h"
#include "parameters/edition_parametres.h"
#include "windows/erreur_es.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/hors_barre_des_taches.h"
#include "windows/montre.h"
#include "windows/place_fenetre.h"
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

namespace {

// Puts a range window where the other one is, keeping its own size; through
// applique_place, so that a window not yet shown keeps the new place once its
// frame is known.
void a_la_place_de(QWidget& fenetre, const QWidget& autre)
{
    Place_fenetre p = place_exterieure(fenetre);
    const Place_fenetre ou = place_exterieure(autre);
    p.gauche = ou.gauche;
    p.haut = ou.haut;
    applique_place(fenetre, p);
}

// A request of one window that shows another.
template <class Fenetre, class Signal>
void montre_sur(Fenetre& emetteur, Signal signal, QWidget& montree)
{
    QObject::connect(&emetteur, signal, &montree, [&montree] { montre(montree); });
}

}  // namespace

// The main window and the graph window own the others, each the windows its
// menu opens: the window manager keeps those above their owner (they are
// transient for it) and places them as its dialogs and tool windows.
Programme::Programme()
    : Korvane(etude),
      Form2(etude),
      Form3(&Form2),
      AboutBox(&Korvane),
      Form5(&Korvane),
      resultats_box(&Form2),
      graphe_box(&Form2),
      Compte_rendu(&Korvane),
      prefs(&Form2),
      Param_Form(parametres, &Form2),
      Form8(&Form2),
      BtnBottomDlg(parametres, &Korvane),
      reglages(Form3, Form8),
      environnement{Korvane, reglages, Compte_rendu, prefs, parametres, BtnBottomDlg, &Param_Form},
      etudes(*this)
{
    for (QWidget* f : fenetres())
        if (f->parentWidget() != nullptr) hors_barre_des_taches(*f);
    relie();
}

void Programme::relie()
{
    const auto recalcul = [this] { recalcule(); };
    QObject::connect(&Korvane, &TKorvane::recalcul_demande, &Korvane, recalcul);
    QObject::connect(&Form2, &TForm2::recalcul_demande, &Form2, recalcul);
    QObject::connect(&Form3, &TForm3::recalcul_demande, &Form3, recalcul);
    QObject::connect(&Form8, &TForm8::recalcul_demande, &Form8, recalcul);
    QObject::connect(&Param_Form, &TParam_Form::recalcul_demande, &Param_Form, recalcul);
    QObject::connect(&Param_Form, &TParam_Form::reglage_en_cours, Form2.graphe, &TGraphe::tient_axes);
    // A click on the locus stores its value as the slider would (the slider
    // follows the table), and everything recomputes with it.
    QObject::connect(Form2.graphe, &TGraphe::parametre_clique, &Form2,
                     [this](const std::string& parametre, const std::string& texte) {
                         const int16_t rangee = parametres.cherche_parametre(parametre);
                         if (rangee < 1) return;
                         saisie_parametre(parametres, texte, rangee);
                         recalcule();
                     });

    montre_sur(Korvane, &TKorvane::graphe_demande, Form2);
    montre_sur(Korvane, &TKorvane::formulation_demandee, Form5);
    montre_sur(Korvane, &TKorvane::compte_rendu_demande, Compte_rendu);
    montre_sur(Korvane, &TKorvane::a_propos_demande, AboutBox);
    montre_sur(Form2, &TForm2::schema_demande, Korvane);
    montre_sur(Form2, &TForm2::parametres_demandes, Param_Form);
    montre_sur(Form2, &TForm2::copie_resultats_demandee, resultats_box);
    montre_sur(Form2, &TForm2::copie_graphe_demandee, graphe_box);
    QObject::connect(&Form2, &TForm2::plages_demandees, &Form2,
                     [this] { montre(etude.mode_reglage == reglage_manuel ? static_cast<QWidget&>(Form8) : Form3); });
    QObject::connect(&Form2, &TForm2::mode_change, &Form2, [this] { change_de_mode(); });
    QObject::connect(&Form2, &TForm2::preferences_demandees, &prefs, &QDialog::exec);
    QObject::connect(&BtnBottomDlg, &TBtnBottomDlg::parametre_defini, &Param_Form, &TParam_Form::montre_si_cache);
    QObject::connect(&BtnBottomDlg, &TBtnBottomDlg::visibilite_changee, &Param_Form,
                     &TParam_Form::fixe_dialogue_visible);

    // A failed save has shown its message: the window stays, the program runs on.
    QObject::connect(&prefs, &Tprefs::sauvegarde_demandee, &prefs, [this] {
        // The method, as the date, takes effect at the next computation.
        if (sauve(&prefs)) {
            etude.methode = prefs.methode();
            prefs.accept();
        }
    });
    // "Quitter" asks about the study before the preferences are written, and
    // the close that follows does not ask again.
    QObject::connect(&Korvane, &TKorvane::quitter_demande, &Korvane, [this] {
        if (!etudes.peut_quitter_l_etude()) return;
        if (!sauve(&Korvane)) return;
        quitte = true;
        if (!Korvane.close()) quitte = false;
    });
    QObject::connect(&Korvane, &TKorvane::fermeture_demandee, &Korvane, [this](bool* refusee) {
        if (!quitte && !etudes.peut_quitter_l_etude()) *refusee = true;
    });
    QObject::connect(&Korvane, &TKorvane::nouvelle_etude_demandee, &Korvane, [this] { etudes.nouvelle(); });
    QObject::connect(&Korvane, &TKorvane::ouverture_demandee, &Korvane, [this] { etudes.ouvre_choisie(); });
    QObject::connect(&Korvane, &TKorvane::enregistrement_demande, &Korvane, [this] { etudes.enregistre(); });
    QObject::connect(&Korvane, &TKorvane::enregistrement_sous_demande, &Korvane, [this] { etudes.enregistre_sous(); });
    QObject::connect(&Korvane, &TKorvane::etude_recente_choisie, &Korvane, [this](const QString& chemin) {
        if (etudes.peut_quitter_l_etude()) etudes.ouvre(chemin);
    });
    QObject::connect(&Form2, &TForm2::impression_demandee, &Form2, [this] { Form2.imprime(etudes.nom()); });
    suit_les_changements();
    QObject::connect(&Korvane, &TKorvane::fermee, &Korvane, [this] { termine(); });
}

void Programme::recalcule()
{
    // What the overlaid curves' legend tells apart: the table's names and values.
    Parametres_courbe p;
    for (int r = 1; r < parametres.nb_rangees(); ++r)
        if (!parametres.cellule(r, 0).empty()) p.emplace_back(parametres.cellule(r, 0), parametres.cellule(r, 1));
    Form2.graphe->fixe_parametres(std::move(p));
    Korvane.calcul(environnement, *Form2.graphe, etude.vue);
    // The view, the loop and the texts written back are the study's.
    etudes.actualise();
}

// The parameter table tells of its changes as its grid's model is told.
class Programme::Suivi_table : public Observateur_table {
public:
    explicit Suivi_table(TEtudes& e) : etudes(e) {}
    void rangees_inserees(int, int) override { etudes.actualise(); }
    void rangees_supprimees(int, int) override { etudes.actualise(); }
    void cellule_changee(int, int) override { etudes.actualise(); }
    void table_reinitialisee() override { etudes.actualise(); }

private:
    TEtudes& etudes;
};

void Programme::suit_les_changements()
{
    const auto actualise = [this] { etudes.actualise(); };
    for (QLineEdit* e : {Korvane.numcor, Korvane.dencor, Korvane.retard_txt, Korvane.numsys, Korvane.densys,
                         Korvane.numret, Korvane.denret, Form8.temps, Form8.fmax, Form8.fmin})
        QObject::connect(e, &QLineEdit::textChanged, &Korvane, actualise);
    for (QScrollBar* b : {Form3.ScrollBar1, Form3.ScrollBar2, Form3.ScrollBar3})
        QObject::connect(b, &QScrollBar::valueChanged, &Korvane, actualise);
    QObject::connect(&Form2, &TForm2::mode_change, &Korvane, actualise);
    QObject::connect(&prefs, &QDialog::finished, &Korvane, actualise);
    suivi_table = std::make_unique<Suivi_table>(etudes);
    parametres.observe(suivi_table.get());
}

Programme::~Programme() { parametres.cesse_d_observer(suivi_table.get()); }

void Programme::ouvre_au_demarrage(const QString& chemin) { etudes.ouvre(chemin); }

void Programme::termine()
{
    // Told first, so that a computation it holds unwinds instead of going on
    // once its modal loop has ended.
    BtnBottomDlg.termine();
    QCoreApplication::exit(0);
}

void Programme::change_de_mode()
{
    const bool manuel = etude.mode_reglage == reglage_manuel;
    QWidget& ancienne = manuel ? static_cast<QWidget&>(Form3) : Form8;
    QWidget& nouvelle = manuel ? static_cast<QWidget&>(Form8) : Form3;
    if (!ancienne.isVisible()) return;
    ancienne.hide();
    a_la_place_de(nouvelle, ancienne);
    montre(nouvelle);
}

std::array<QWidget*, 12> Programme::fenetres()
{
    return {&Korvane,    &Form2,        &Form3, &AboutBox,   &Form5, &resultats_box,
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
    p.etudes_recentes = etudes.recentes();
    const Resultat_fichier r = sauve_prefs(fichier_prefs, p, etude.vue);
    if (!r.reussi) montre_erreur_es(parent, QString::fromLatin1(fichier_prefs), r.raison);
    return r.reussi;
}

void Programme::lit_preferences()
{
    Preferences p;
    lit_places(p);
    const std::array<Place_fenetre, nb_fenetres_prefs> par_defaut = p.places;
    const Resultat_fichier r = lire_prefs(fichier_prefs, p, etude);
    // What was read before a failure is applied all the same; the program
    // goes on with it and the defaults. A place the file did not change stays
    // the design place, held wholly within the screen.
    prefs.fixe_textes(p);
    etudes.fixe_recentes(p.etudes_recentes);
    const auto f = fenetres_prefs();
    for (int i = 0; i < nb_fenetres_prefs; ++i)
        if (p.places[i] != par_defaut[i]) applique_place(*f[i], p.places[i]);
    if (!r.reussi) montre_erreur_es(&Korvane, QString::fromLatin1(fichier_prefs), r.raison);
}

void Programme::demarre()
{
    etude.mode_reglage = reglage_auto;
    parametres.init_parametres();
    lit_preferences();
    Compte_rendu.efface();
    Form2.Modenormal1->setEnabled(false);
    recalcule();
    etudes.demarre();
    montre(Form2);
    // The main window comes up last, over the graph window, as the program's
    // main form.
    montre(Korvane);
}
