// SPDX-License-Identifier: GPL-3.0-or-later
// Main window TKorvane: the loop diagram with its seven edits, the main menu (the study
// files' items among them), and the computation that every recomputation of the program goes through.
#include "windows/fenetre_principale.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "files/export_courbe.h"
#include "formula/etat_dialogue.h"
#include "windows/client_blanc.h"
#include "windows/erreur_es.h"
#include "windows/place_fenetre.h"
#include "windows/polices.h"
#include "windows/schema_boucle.h"
#include "windows/texte_qt.h"

namespace {

// Builds the main window and turns its menu items, the Enter key in its edits and its closing into
// signals for the rest of the program. The code itself acts on little: it swaps the two loop
// diagrams, exports the curve, rebuilds the recent studies menu and passes a computation on to the
// free function calcul. The constructor and edit() share one table of fields, so texte() and
// fixe_texte() reach the right edit from a Champ alone. The loop choice lives in
// etude.boucle_fermee, which is written before a recomputation is requested.
constexpr const char* fichier_export = "korvane.kvx";

// One row per edit of the diagram. The member pointer names a slot of TKorvane without needing a
// window, which lets the table be constexpr; the constructor fills the slot and edit() reads it
// through this->*.
struct Champ_design {
    Champ champ;
    QLineEdit* TKorvane::*edit;
    const char* nom;
    const char* texte;
    const char* accessible;
};

// In the order the window builds them; the diagram says where each goes.
constexpr Champ_design champs_design[] = {
    {Champ::numcor, &TKorvane::numcor, "numcor", "1", "numérateur du correcteur"},
    {Champ::dencor, &TKorvane::dencor, "dencor", "1", "dénominateur du correcteur"},
    {Champ::retard_txt, &TKorvane::retard_txt, "retard_txt", "0", "retard en secondes"},
    {Champ::numsys, &TKorvane::numsys, "numsys", "1", "numérateur du système"},
    {Champ::densys, &TKorvane::densys, "densys", "1+p", "dénominateur du système"},
    {Champ::numret, &TKorvane::numret, "numret", "1", "numérateur du capteur"},
    {Champ::denret, &TKorvane::denret, "denret", "1", "dénominateur du capteur"},
};

}  // namespace

TKorvane::TKorvane(TEtude& etude_, QWidget* parent) : QMainWindow(parent), etude(etude_)
{
    setObjectName(QStringLiteral("Korvane"));
    setWindowTitle(QStringLiteral("Korvane"));

    QWidget* client = client_blanc(*this);

    // Each diagram names and sizes itself; both sit at 0, 0.
    Schema = new TSchema_boucle(false, client);
    image_BF = new TSchema_boucle(true, client);
    // Hidden explicitly because a child is otherwise shown with its parent: the window opens on
    // the open-loop diagram, and Ouverte1Click and Ferme1Click then keep exactly one of the two
    // visible.
    image_BF->hide();

    // The edits come after both diagrams because a later sibling is stacked above an earlier one;
    // built first, they would be covered. As children of client rather than of a diagram, they
    // also stay visible when the diagrams are swapped.
    for (const Champ_design& d : champs_design) {
        auto* e = new QLineEdit(QString::fromUtf8(d.texte), client);
        e->setObjectName(QString::fromLatin1(d.nom));
        e->setAccessibleName(QString::fromUtf8(d.accessible));
        e->setGeometry(TSchema_boucle::place_edit(d.champ));
        e->setFont(police_times(11));
        QPalette p = e->palette();
        // Without a colour group, setColor applies to the active, inactive and disabled states
        // alike.
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
        // Return and the keypad's Enter, as in the parameter window's edit;
        // every key goes on to the edit.
        connect(e, &QLineEdit::returnPressed, this, &TKorvane::numcorKeyDown);
        // edit() returns this member, so texte() and fixe_texte() can be used only once this loop
        // has run.
        this->*d.edit = e;
    }

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Returns the action it was given, so that an item is created, named and stored in one
    // expression.
    auto nomme = [](QAction* a, const char* nom) {
        a->setObjectName(QString::fromLatin1(nom));
        return a;
    };

    Fichier_menu = MainMenu1->addMenu(QStringLiteral("Fichier"));
    Fichier_menu->setObjectName(QStringLiteral("Fichier_menu"));
    Nouvelleetude1 = nomme(Fichier_menu->addAction(QStringLiteral("Nouvelle étude")), "Nouvelleetude1");
    Nouvelleetude1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Ouvrirunetude1 = nomme(Fichier_menu->addAction(QStringLiteral("Ouvrir une étude…")), "Ouvrirunetude1");
    Ouvrirunetude1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Enregistrerletude1 = nomme(Fichier_menu->addAction(QStringLiteral("Enregistrer l'étude")), "Enregistrerletude1");
    Enregistrerletude1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Enregistrerletudesous1 =
        nomme(Fichier_menu->addAction(QStringLiteral("Enregistrer l'étude sous…")), "Enregistrerletudesous1");
    Enregistrerletudesous1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Etudesrecentes1 = Fichier_menu->addMenu(QStringLiteral("Études récentes"));
    Etudesrecentes1->setObjectName(QStringLiteral("Etudesrecentes1"));
    // Stays disabled until fixe_etudes_recentes receives a list that is not empty.
    Etudesrecentes1->setEnabled(false);
    Fichier_menu->addSeparator();
    ExporterversPlotwick1 = nomme(Fichier_menu->addAction(QStringLiteral("Export KVX")), "ExporterversPlotwick1");
    Quittez_menu = nomme(Fichier_menu->addAction(QStringLiteral("Quitter")), "Quittez_menu");
    Quittez_menu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    Boucle1 = MainMenu1->addMenu(QStringLiteral("Boucle"));
    Boucle1->setObjectName(QStringLiteral("Boucle1"));
    Ouverte1 = nomme(Boucle1->addAction(QStringLiteral("Ouverte")), "Ouverte1");
    Ferme1 = nomme(Boucle1->addAction(QStringLiteral("Fermée")), "Ferme1");

    // An action placed directly in the menu bar, with no submenu: clicking its title triggers it.
    Graphe1 = nomme(MainMenu1->addAction(QStringLiteral("Graphe")), "Graphe1");
    Misejour1 = nomme(MainMenu1->addAction(QStringLiteral("Mise à jour")), "Misejour1");

    Aide1 = MainMenu1->addMenu(QStringLiteral("Aide"));
    Aide1->setObjectName(QStringLiteral("Aide1"));
    Formulation1 = nomme(Aide1->addAction(QStringLiteral("Formulation")), "Formulation1");
    CompteRendu1 = nomme(Aide1->addAction(QStringLiteral("Compte Rendu")), "CompteRendu1");

    Apropos1 = nomme(MainMenu1->addAction(QStringLiteral("À propos")), "Apropos1");

    connect(Nouvelleetude1, &QAction::triggered, this, &TKorvane::Nouvelleetude1Click);
    connect(Ouvrirunetude1, &QAction::triggered, this, &TKorvane::Ouvrirunetude1Click);
    connect(Enregistrerletude1, &QAction::triggered, this, &TKorvane::Enregistrerletude1Click);
    connect(Enregistrerletudesous1, &QAction::triggered, this, &TKorvane::Enregistrerletudesous1Click);
    connect(ExporterversPlotwick1, &QAction::triggered, this, &TKorvane::ExporterversPlotwick1Click);
    connect(Quittez_menu, &QAction::triggered, this, &TKorvane::Quittez_menuClick);
    connect(Ouverte1, &QAction::triggered, this, &TKorvane::Ouverte1Click);
    connect(Ferme1, &QAction::triggered, this, &TKorvane::Ferme1Click);
    connect(Graphe1, &QAction::triggered, this, &TKorvane::Graphe1Click);
    connect(Misejour1, &QAction::triggered, this, &TKorvane::Misejour1Click);
    connect(Formulation1, &QAction::triggered, this, &TKorvane::Formulation1Click);
    connect(CompteRendu1, &QAction::triggered, this, &TKorvane::CompteRendu1Click);
    connect(Apropos1, &QAction::triggered, this, &TKorvane::Apropos1Click);

    applique_place(*this, Place_fenetre{195, 102, 519, 223}, Tenue::entiere);
}

QLineEdit* TKorvane::edit(Champ c) const
{
    for (const Champ_design& d : champs_design)
        if (d.champ == c) return this->*d.edit;
    // Reached when no row of champs_design holds c. Callers use the pointer without a test, so a
    // value added to Champ needs its row in the table, or its reads and writes would land in
    // numcor.
    return numcor;
}

// Returns the whole Texte_saisi, not just its octets, so the caller can also consult originaux,
// which is not empty when a character has no Windows-1252 form.
Texte_saisi TKorvane::texte(Champ c) const { return en_octets(edit(c)->text()); }

// A field whose text the computation accepted as it stands is left alone:
// its cursor stays where the user left it, and nothing is repainted.
void TKorvane::fixe_texte(Champ c, const std::string& texte)
{
    const QString t = en_qstring(texte);
    // setText does not emit returnPressed, so a text written back here does not request another
    // computation.
    if (edit(c)->text() != t) edit(c)->setText(t);
}

void TKorvane::calcul(Environnement_calcul& environnement, Graphe& chart, TVue vue)
{
    // The :: is required: inside the class, calcul alone would find this member and hide the free
    // function. Only Fin_programme stops here; another exception goes on to the caller.
    try {
        ::calcul(etude, environnement, chart, vue);
    } catch (const Fin_programme&) {
        // The program ended while the syntax error dialog held this
        // computation: nothing is left to draw.
    }
}

void TKorvane::numcorKeyDown() { emit recalcul_demande(); }

void TKorvane::Ouverte1Click()
{
    // The state and the diagrams change before the signal, since a directly connected slot runs
    // inside emit and would otherwise compute with the previous loop.
    etude.boucle_fermee = 0;
    Schema->show();
    image_BF->hide();
    emit recalcul_demande();
}

void TKorvane::Ferme1Click()
{
    etude.boucle_fermee = 1;
    Schema->hide();
    image_BF->show();
    emit recalcul_demande();
}

void TKorvane::Graphe1Click() { emit graphe_demande(); }

void TKorvane::Misejour1Click() { emit recalcul_demande(); }

void TKorvane::Formulation1Click() { emit formulation_demandee(); }

void TKorvane::CompteRendu1Click() { emit compte_rendu_demande(); }

void TKorvane::Apropos1Click() { emit a_propos_demande(); }

void TKorvane::Quittez_menuClick() { emit quitter_demande(); }

void TKorvane::ExporterversPlotwick1Click()
{
    const auto resultat = exporte_courbe(etude, fichier_export);
    // Only a failure is reported; a successful export shows nothing.
    if (!resultat.reussi) montre_erreur_es(this, QString::fromLatin1(fichier_export), resultat.raison);
}

void TKorvane::Nouvelleetude1Click() { emit nouvelle_etude_demandee(); }

void TKorvane::Ouvrirunetude1Click() { emit ouverture_demandee(); }

void TKorvane::Enregistrerletude1Click() { emit enregistrement_demande(); }

void TKorvane::Enregistrerletudesous1Click() { emit enregistrement_sous_demande(); }

void TKorvane::fixe_etudes_recentes(const QStringList& chemins)
{
    // Also deletes the previous items, which the menu owns, and their connections with them.
    Etudesrecentes1->clear();
    int n = 0;
    // The number is substituted before the file name, so a "%1" inside a name is not taken for a
    // marker. An ampersand is doubled to be displayed: a first path ending in "R&D.korvane" gives
    // "&1 R&&D.korvane", shown as "1 R&D.korvane".
    for (const QString& chemin : chemins) {
        // "&1 exercice.korvane": the number is the item's accelerator.
        QAction* a = Etudesrecentes1->addAction(
            QStringLiteral("&%1 %2").arg(++n).arg(QFileInfo(chemin).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        a->setObjectName(QStringLiteral("etude_recente_%1").arg(n));
        // The item shows only the file name; the full path tells apart studies of the same name in
        // different folders.
        a->setToolTip(chemin);
        a->setStatusTip(chemin);
        // chemin is captured by copy because the item outlives the caller's list.
        connect(a, &QAction::triggered, this, [this, chemin] { emit etude_recente_choisie(chemin); });
    }
    Etudesrecentes1->setEnabled(!chemins.isEmpty());
}

void TKorvane::closeEvent(QCloseEvent* event)
{
    bool refusee = false;
    // The answer comes back through the pointer to a local variable, so a slot must be connected
    // directly and write it before emit returns. With no slot, refusee stays false and the window
    // closes.
    emit fermeture_demandee(&refusee);
    if (refusee) {
        // Ignoring the event keeps the window open, and the early return keeps fermee from being
        // emitted.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The main window ends the program, whatever other windows are shown.
    if (event->isAccepted()) emit fermee();
}
