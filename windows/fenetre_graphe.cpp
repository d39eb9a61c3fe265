// SPDX-License-Identifier: GPL-3.0-or-later
// Graph window TForm2: the chart that every computation draws into, the view menu,
// the range-mode switch between the two range windows, the resize rule, and printing.
#include "windows/fenetre_graphe.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QPrinter>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "windows/client_blanc.h"
#include "windows/erreur_es.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/impression.h"
#include "windows/place_fenetre.h"

// Builds the graph window and turns each menu choice into a change of the shared TEtude, a signal,
// or both. Choosing a view stores it and emits recalcul_demande; switching the range mode stores
// it and emits mode_change; the other items only emit a signal for the program to act on. Printing
// comes back in two steps: Imprimer1Click emits impression_demandee, then imprime receives the
// study's name, has a printer chosen and calls imprime_sur. The study is held by reference, so it
// must outlive the window.
TForm2::TForm2(TEtude& etude_, QWidget* parent) : QMainWindow(parent), etude(etude_)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Graphe"));

    QWidget* client = client_blanc(*this);

    graphe = new TGraphe(client);
    graphe->setObjectName(QStringLiteral("graphe"));
    graphe->setAccessibleName(QStringLiteral("graphe de la courbe calculée"));
    // A starting size only: FormResize replaces it at every resize event.
    graphe->setGeometry(0, 0, 481, 273);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Captions are read as UTF-8 for their accents, object names as Latin-1. The handlers take no
    // argument, so Qt drops the checked state that triggered carries.
    auto item = [this](QMenu* menu, const char* legende, const char* nom, void (TForm2::*clic)()) {
        QAction* a = menu->addAction(QString::fromUtf8(legende));
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, clic);
        return a;
    };

    Fichier1 = MainMenu1->addMenu(QStringLiteral("Fichier"));
    Fichier1->setObjectName(QStringLiteral("Fichier1"));
    Imprimer1 = item(Fichier1, "Imprimer…", "Imprimer1", &TForm2::Imprimer1Click);
    Imprimer1->setShortcut(QKeySequence(QKeySequence::Print));

    Etude1 = MainMenu1->addMenu(QStringLiteral("Étude"));
    Etude1->setObjectName(QStringLiteral("Etude1"));
    Rponsefrquentielle1 =
        item(Etude1, "Réponse impulsionnelle", "Rponsefrquentielle1", &TForm2::Rponsefrquentielle1Click);
    Rponseindicielle1 = item(Etude1, "Réponse indicielle", "Rponseindicielle1", &TForm2::Rponseindicielle1Click);
    Rponseunerampe1 = item(Etude1, "Réponse à une rampe", "Rponseunerampe1", &TForm2::Rponseunerampe1Click);
    PlandeBlack1 = item(Etude1, "Plan de Black", "PlandeBlack1", &TForm2::PlandeBlack1Click);
    PlandeNyquiest1 = item(Etude1, "Plan de Nyquist", "PlandeNyquiest1", &TForm2::PlandeNyquiest1Click);
    PlandeBodephase1 = item(Etude1, "Plan de Bode (gain)", "PlandeBodephase1", &TForm2::PlandeBodephase1Click);
    PlandeBodegain1 = item(Etude1, "Plan de Bode (phase)", "PlandeBodegain1", &TForm2::PlandeBodegain1Click);
    PlandeBodegainetphase1 =
        item(Etude1, "Plan de Bode (gain et phase)", "PlandeBodegainetphase1", &TForm2::PlandeBodegainetphase1Click);
    Lieudespoles1 = item(Etude1, "Lieu des pôles", "Lieudespoles1", &TForm2::Lieudespoles1Click);

    // An action placed directly in the menu bar, without a submenu; item takes a QMenu, so the
    // connection is made by hand.
    Schma1 = MainMenu1->addAction(QStringLiteral("Schéma"));
    Schma1->setObjectName(QStringLiteral("Schma1"));
    connect(Schma1, &QAction::triggered, this, &TForm2::Schma1Click);

    Reglages1 = MainMenu1->addMenu(QStringLiteral("Réglages"));
    Reglages1->setObjectName(QStringLiteral("Reglages1"));
    Paramtres1 = item(Reglages1, "Paramètres", "Paramtres1", &TForm2::Paramtres1Click);
    Modifier1 = item(Reglages1, "Temps / Fréquence", "Modifier1", &TForm2::Modifier1Click);
    Modemanuel = item(Reglages1, "Mode manuel", "Modemanuel", &TForm2::ModemanuelClick);
    Modenormal1 = item(Reglages1, "Mode automatique", "Modenormal1", &TForm2::Modenormal1Click);
    Prfrences1 = item(Reglages1, "Préférences", "Prfrences1", &TForm2::Prfrences1Click);

    Aide1 = MainMenu1->addMenu(QStringLiteral("Aide"));
    Aide1->setObjectName(QStringLiteral("Aide1"));
    Copierlesrsultats1 = item(Aide1, "Copier les résultats", "Copierlesrsultats1", &TForm2::Copierlesrsultats1Click);
    Copierlegraphe1 = item(Aide1, "Copier le graphe", "Copierlegraphe1", &TForm2::Copierlegraphe1Click);

    // Kept last: a resize event runs FormResize, which uses graphe, so the chart must exist before
    // anything changes the window's size.
    applique_place(*this, Place_fenetre{203, 312, 494, 322}, Tenue::entiere);
}

void TForm2::choisit_vue(TVue v)
{
    // Stored before the signal, because a directly connected slot runs inside the emit and would
    // otherwise read the old view.
    etude.vue = v;
    // Emitted even when the view chosen is the current one, so choosing it again recomputes.
    emit recalcul_demande();
}

void TForm2::Rponsefrquentielle1Click() { choisit_vue(vue_impulsion); }
void TForm2::Rponseindicielle1Click() { choisit_vue(vue_indicielle); }
void TForm2::Rponseunerampe1Click() { choisit_vue(vue_rampe); }
void TForm2::PlandeBlack1Click() { choisit_vue(vue_black); }
void TForm2::PlandeNyquiest1Click() { choisit_vue(vue_nyquist); }
void TForm2::PlandeBodephase1Click() { choisit_vue(vue_bode_gain); }
void TForm2::PlandeBodegain1Click() { choisit_vue(vue_bode_phase); }
void TForm2::PlandeBodegainetphase1Click() { choisit_vue(vue_bode_gain_phase); }
void TForm2::Lieudespoles1Click() { choisit_vue(vue_poles); }

void TForm2::Schma1Click() { emit schema_demande(); }

void TForm2::Paramtres1Click() { emit parametres_demandes(); }

void TForm2::Modifier1Click() { emit plages_demandees(); }

// Besides the menu, TEtudes::applique calls this and Modenormal1Click when a study's mode differs
// from the current one.
void TForm2::ModemanuelClick() { passe_en_mode(reglage_manuel); }

void TForm2::Modenormal1Click() { passe_en_mode(reglage_auto); }

// The switch does not recompute: the new mode applies from the next
// computation.
void TForm2::passe_en_mode(int16_t mode)
{
    etude.mode_reglage = mode;
    // The item of the current mode is greyed: in reglage_manuel, Modemanuel is disabled and
    // Modenormal1 enabled; in another mode, the reverse.
    Modemanuel->setEnabled(mode != reglage_manuel);
    Modenormal1->setEnabled(mode == reglage_manuel);
    // Comes after the mode and the menu items are set, so a slot finds them already up to date.
    emit mode_change();
}

void TForm2::Prfrences1Click() { emit preferences_demandees(); }

void TForm2::Copierlesrsultats1Click() { emit copie_resultats_demandee(); }

void TForm2::Copierlegraphe1Click() { emit copie_graphe_demandee(); }

void TForm2::Imprimer1Click() { emit impression_demandee(); }

void TForm2::imprime(const QString& nom_etude)
{
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(nom_etude);
    // Set before choisit_imprimante receives the printer, so that a choice made there is not
    // overwritten afterwards.
    imprimante.setPageOrientation(QPageLayout::Landscape);
    if (!choisit_imprimante(this, imprimante, QStringLiteral("Imprimer le graphe"))) return;
    // The message names the output file when printing to one; outputFileName is empty for a real
    // printer, whose own name is then shown.
    if (!imprime_sur(imprimante, nom_etude, QDateTime::currentDateTime()))
        montre_erreur_es(this, imprimante.outputFileName().isEmpty() ? imprimante.printerName() : imprimante.outputFileName(),
                         "l'impression n'a pas pu commencer");
}

bool TForm2::imprime_sur(QPrinter& imprimante, const QString& nom_etude, const QDateTime& quand)
{
    // A fixed French locale, so that the month's name matches the French text whatever the
    // system's language.
    const QLocale francais(QLocale::French, QLocale::France);
    // The day has no leading zero and the time runs over 24 hours: seven minutes past three in the
    // afternoon prints as 15:07. The moment comes from the caller, so this method never reads the
    // clock.
    const QString entete = QStringLiteral("%1 — %2").arg(nom_etude, francais.toString(quand, QStringLiteral("d MMMM yyyy, HH:mm")));
    return imprime_widget(imprimante, *graphe, entete);
}

// The chart fills the client area below the menu; a window made smaller than
// anything leaves it at least one pixel each way.
void TForm2::FormResize()
{
    const QWidget* client = centralWidget();
    // A client area of 300 by 0 gives a chart of 300 by 1.
    graphe->setGeometry(0, 0, std::max(1, client->width()), std::max(1, client->height()));
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The chart is placed by setGeometry, so it has to be resized by hand whenever the window
    // changes size.
    FormResize();
}
