// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program in a folder of its own: start-up, its windows and their
// owners, the main window's edits and menu, the graph window's menu and views.
#include <qcustomplot.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "support_programme.h"
#include "windows/schema_boucle.h"

// Runs the complete program in one process and drives it through its own widgets, menu actions and
// key presses, then compares what the windows, the report and the study state show. QtTest calls
// init before each slot and each data row and cleanup after it, so no row inherits another's
// windows. Most slots first start the program through demarre(), which leaves it in prog, and then
// act on it. Where recomputing matters, marque() comes just before the action and a_recalcule()
// after it, since start-up has already computed a first curve.
class TestDemarrage : public QObject, private Essai_programme {
    Q_OBJECT

private slots:
    // A failure here makes QtTest skip the slot, so no test runs without its environment.
    void init() { QVERIFY(ouvre()); }
    // QtTest calls this even after a failed check, which returns from the slot early; a slot
    // therefore needs no clean-up of its own.
    void cleanup() { ferme(); }

    // Takes start-up in two steps: after construction the windows exist but are hidden and no
    // preferences are written; after demarre() the file, the first curve and the two main windows
    // are there.
    void demarrage_dans_un_dossier_vide()
    {
        prog = std::make_unique<Programme>();
        // Compared rank by rank with fenetres(), so a window added or moved there needs its name
        // at the same rank here.
        const QStringList noms{"Korvane",    "Form2",        "Form3", "AboutBox",   "Form5", "resultats_box",
                               "graphe_box", "Compte_rendu", "prefs", "Param_Form", "Form8", "BtnBottomDlg"};
        const auto fenetres = prog->fenetres();
        for (std::size_t i = 0; i < fenetres.size(); ++i) {
            QCOMPARE(fenetres[i]->objectName(), noms[int(i)]);
            QVERIFY(fenetres[i]->isWindow());
            QVERIFY(!fenetres[i]->isVisible());
        }
        // Checked before demarre(), to show that it is the start and not the constructor that
        // creates the file.
        QVERIFY(!QFile::exists("prefkor.txt"));

        prog->demarre();

        const QStringList f = lignes_fichier("prefkor.txt");
        QCOMPARE(f.size(), 30);
        QCOMPARE(f.mid(0, 5), (QStringList{"ver.22", "Virgule", "500", "0", "Oui"}));
        QCOMPARE(f[29], QStringLiteral("Exactes"));
        // The design places of the graph window and of the main window.
        QCOMPARE(f.mid(9, 4), places_texte({{203, 312, 494, 322}}));
        // Entries are counted from zero: 9 to 12 hold the graph window's place and 13 to 16 the
        // main window's. A line inserted earlier in the file shifts both.
        QCOMPARE(f.mid(13, 4), places_texte({{195, 102, 519, 223}}));
        QVERIFY(prog->etude.virgule);
        QCOMPARE(prog->etude.nb_pts, 500);
        QCOMPARE(prog->etude.nb_affiches, 500);
        QCOMPARE(prog->etude.vue, vue_impulsion);
        QCOMPARE(prog->etude.mode_reglage, reglage_auto);
        QCOMPARE(prog->prefs.Separation->currentText(), QStringLiteral("Virgule"));

        // The first curve: the impulse response of the open loop 1/(1+p).
        const QStringList r = rapport();
        QVERIFY(r.first().isEmpty());
        QVERIFY(r.contains(QStringLiteral("-- dénominateur système : 1+p")));
        QVERIFY(r.contains(QStringLiteral("* Boucle Ouverte ")));
        QVERIFY(r.contains(QStringLiteral("* Nombre de points calculés : 500")));
        // The report's last line names the view and the loop, and serves as the chart's title too.
        // Later tests read this line to learn what was drawn.
        QCOMPARE(r.last(), QStringLiteral("Réponse impulsionnelle - Boucle Ouverte"));
        QCOMPARE(en_qstring(prog->Form2.graphe->TitleText(titre_principal)), r.last());
        // The input and the response.
        QCOMPARE(prog->Form2.graphe->courbes().size(), 2);

        QVERIFY(prog->Form2.isVisible());
        QVERIFY(prog->Korvane.isVisible());
        for (QWidget* w : prog->fenetres())
            if (w != &prog->Form2 && w != &prog->Korvane) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // The item of the mode in force is greyed and the other stays usable; with reglage_auto at
        // start, that is Modenormal1.
        QVERIFY(!prog->Form2.Modenormal1->isEnabled());
        QVERIFY(prog->Form2.Modemanuel->isEnabled());
        QVERIFY(prog->Korvane.Schema->isVisible());
        QVERIFY(!prog->Korvane.image_BF->isVisible());
    }

    // The dialogs and tool windows belong to the window whose menu opens
    // them, so that the window manager keeps them above it; the main and
    // graph windows belong to none. Closing an owned window
    // hides it, and the program runs on.
    void proprietaires_des_fenetres()
    {
        Programme& p = demarre();
        // One line per window: the parent it must have, nullptr for none, and its exact window
        // type.
        struct {
            QWidget* fenetre;
            QWidget* proprietaire;
            Qt::WindowType type;
        } const cas[] = {
            {&p.Korvane, nullptr, Qt::Window},     {&p.Form2, nullptr, Qt::Window},
            {&p.Form3, &p.Form2, Qt::Tool},        {&p.AboutBox, &p.Korvane, Qt::Dialog},
            {&p.Form5, &p.Korvane, Qt::Dialog},    {&p.resultats_box, &p.Form2, Qt::Dialog},
            {&p.graphe_box, &p.Form2, Qt::Dialog}, {&p.Compte_rendu, &p.Korvane, Qt::Tool},
            {&p.prefs, &p.Form2, Qt::Dialog},      {&p.Param_Form, &p.Form2, Qt::Tool},
            {&p.Form8, &p.Form2, Qt::Tool},        {&p.BtnBottomDlg, &p.Korvane, Qt::Dialog},
        };
        // A window added to the program without a line in this table fails here instead of going
        // unchecked.
        QCOMPARE(std::size(cas), p.fenetres().size());
        for (const auto& c : cas) {
            const QString nom = c.fenetre->objectName();
            QVERIFY2(c.fenetre->parentWidget() == c.proprietaire, qPrintable(nom));
            // Equality and not a bit test, because Qt::Tool contains the bits of Qt::Dialog: 11 &
            // 3 gives 3, so a masked test would take a tool window for a dialog.
            QVERIFY2(c.fenetre->windowType() == c.type, qPrintable(nom));
            // A widget with a parent is embedded in it unless it carries a window flag, so having
            // the right owner does not prove this.
            QVERIFY2(c.fenetre->isWindow(), qPrintable(nom));
            // The windows without an owner stay open, as the last check of the loop needs the main
            // window visible.
            if (c.proprietaire == nullptr) continue;
            // Shown first, otherwise the check that closing hides it would hold without close()
            // doing anything.
            c.fenetre->show();
            QVERIFY2(c.fenetre->close(), qPrintable(nom));
            QVERIFY2(!c.fenetre->isVisible(), qPrintable(nom));
            QVERIFY(p.Korvane.isVisible());
        }
    }

    void champs_de_la_fenetre_principale()
    {
        demarre();
        // The place is relative to the edit's parent widget, as geometry() gives it. The text is
        // read as Latin-1.
        struct Attendu {
            const char* nom;
            QRect place;
            const char* texte;
        };
        const Attendu attendus[] = {
            {"numcor", {96, 8, 105, 21}, "1"},      {"dencor", {96, 40, 105, 21}, "1"},
            {"retard_txt", {240, 16, 49, 21}, "0"}, {"numsys", {320, 8, 105, 21}, "1"},
            {"densys", {320, 40, 105, 21}, "1+p"},  {"numret", {208, 80, 105, 21}, "1"},
            {"denret", {208, 112, 105, 21}, "1"},
        };
        QCOMPARE(prog->Korvane.windowTitle(), QStringLiteral("Korvane"));
        QCOMPARE(prog->Form2.windowTitle(), QStringLiteral("Graphe"));
        for (const Attendu& a : attendus) {
            // Found by object name at any depth below the window, so renaming an edit breaks this
            // lookup even though its member still compiles.
            auto* e = prog->Korvane.findChild<QLineEdit*>(QLatin1String(a.nom));
            QVERIFY2(e != nullptr, a.nom);
            QCOMPARE(e->geometry(), a.place);
            QCOMPARE(e->text(), QString::fromLatin1(a.texte));
            QVERIFY(!e->accessibleName().isEmpty());
            // QFontInfo describes the font really used, where QFont would only repeat the request;
            // a substituted family therefore fails here.
            QCOMPARE(QFontInfo(e->font()).family(), QStringLiteral("Liberation Serif"));
            QCOMPARE(QFontInfo(e->font()).pixelSize(), 11);
        }
    }

    void textes_de_qt_en_francais()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("korvane"));
        // With no translation loaded, translate() returns its source text, so "Cancel" would come
        // back. No program is started: the work was done by prepare_application() in main.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    }

    // Seven edits with four keys each give 28 rows, and each row starts a program of its own.
    void touches_des_champs_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<bool>("recalcul");
        for (const char* c : {"numcor", "dencor", "retard_txt", "numsys", "densys", "numret", "denret"}) {
            QTest::addRow("%s Entrée", c) << QString::fromLatin1(c) << int(Qt::Key_Return) << 0 << true;
            // The keypad's key has its own code and modifier in Qt, so handling Key_Return alone
            // would miss it.
            QTest::addRow("%s Entrée du pavé", c)
                << QString::fromLatin1(c) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
            QTest::addRow("%s lettre", c) << QString::fromLatin1(c) << int(Qt::Key_A) << 0 << false;
            QTest::addRow("%s flèche", c) << QString::fromLatin1(c) << int(Qt::Key_Left) << 0 << false;
        }
    }

    void touches_des_champs()
    {
        QFETCH(QString, champ);
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(bool, recalcul);
        demarre();
        auto* edit = prog->Korvane.findChild<QLineEdit*>(champ);
        QVERIFY(edit != nullptr);
        // Kept to tell a key that was swallowed from one that reached the edit: the letter must
        // lengthen this text by one character, the other keys must leave it alone.
        const QString avant = edit->text();
        marque();
        QTest::keyClick(edit, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QCOMPARE(a_recalcule(), recalcul);
        // The key went on to the edit.
        if (touche == Qt::Key_A)
            QCOMPARE(edit->text(), avant + QLatin1Char('a'));
        else
            QCOMPARE(edit->text(), avant);
    }

    void saisie_puis_entree()
    {
        demarre();
        prog->Korvane.densys->clear();
        // The capital P makes the accepted text differ from the typed one: 1+2P must come back as
        // 1+2p, which shows that the edit was rewritten.
        QTest::keyClicks(prog->Korvane.densys, QStringLiteral("1+2P"));
        QTest::keyClick(prog->Korvane.densys, Qt::Key_Return);
        // The accepted text goes back into the edit and into the report.
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+2p"));
        QVERIFY(rapport().contains(QStringLiteral("-- dénominateur système : 1+2p")));
        // A text accepted as it was typed stays as it is, the cursor where the user left it.
        prog->Korvane.densys->setCursorPosition(1);
        QTest::keyClick(prog->Korvane.densys, Qt::Key_Return);
        QCOMPARE(prog->Korvane.densys->text(), QStringLiteral("1+2p"));
        // QLineEdit::setText() moves the cursor to the end, here 4, so finding it still at 1
        // proves that an identical text was not written again.
        QCOMPARE(prog->Korvane.densys->cursorPosition(), 1);
    }

    // The second pass chooses the loop already in force: it must compute again and must not switch
    // back to the open loop.
    void boucle_fermee_deux_fois()
    {
        demarre();
        TKorvane& k = prog->Korvane;
        for (int fois = 0; fois < 2; ++fois) {
            marque();
            k.Ferme1->trigger();
            QVERIFY(a_recalcule());
            QCOMPARE(prog->etude.boucle_fermee, 1);
            QVERIFY(k.image_BF->isVisible());
            QVERIFY(!k.Schema->isVisible());
            QVERIFY(rapport().contains(QStringLiteral("* Boucle Fermée ")));
            QCOMPARE(rapport().last(), QStringLiteral("Réponse impulsionnelle - Boucle Fermée"));
        }
        marque();
        k.Ouverte1->trigger();
        QVERIFY(a_recalcule());
        QCOMPARE(prog->etude.boucle_fermee, 0);
        QVERIFY(k.Schema->isVisible());
        QVERIFY(!k.image_BF->isVisible());
        marque();
        // Recomputes with nothing changed since the last computation, so an update cannot be
        // skipped for want of a change.
        k.Misejour1->trigger();
        QVERIFY(a_recalcule());
    }

    // Rows hold object names instead of pointers, because the program they refer to is built
    // later, inside the slot, once per row.
    void menus_montrent_les_fenetres_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("montree");
        QTest::newRow("Formulation") << "Korvane"
                                     << "Formulation1"
                                     << "Form5";
        QTest::newRow("Compte Rendu") << "Korvane"
                                      << "CompteRendu1"
                                      << "Compte_rendu";
        QTest::newRow("À propos") << "Korvane"
                                  << "Apropos1"
                                  << "AboutBox";
        QTest::newRow("Paramètres") << "Form2"
                                    << "Paramtres1"
                                    << "Param_Form";
        QTest::newRow("Copier les résultats") << "Form2"
                                              << "Copierlesrsultats1"
                                              << "resultats_box";
        QTest::newRow("Copier le graphe") << "Form2"
                                          << "Copierlegraphe1"
                                          << "graphe_box";
    }

    void menus_montrent_les_fenetres()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, item);
        QFETCH(QString, montree);
        demarre();
        QWidget* source = nullptr;
        QWidget* cible = nullptr;
        for (QWidget* w : prog->fenetres()) {
            if (w->objectName() == fenetre) source = w;
            if (w->objectName() == montree) cible = w;
        }
        QVERIFY(source && cible);
        // Without this, a window left open by the start would pass for one opened by the menu.
        QVERIFY(!cible->isVisible());
        marque();
        source->findChild<QAction*>(item)->trigger();
        QVERIFY(cible->isVisible());
        QVERIFY(!a_recalcule());
    }

    // "Mise à jour" of the range windows and of the parameter window
    // recomputes with the graph window's chart.
    void mises_a_jour_des_fenetres_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("bouton");
        QTest::newRow("réglages automatiques") << "Form3"
                                               << "Button2";
        QTest::newRow("réglages manuels") << "Form8"
                                          << "Maj";
        // Object names are case-sensitive: this button is "maj", while the one of Form8 is "Maj".
        QTest::newRow("paramètres") << "Param_Form"
                                    << "maj";
    }

    void mises_a_jour_des_fenetres()
    {
        QFETCH(QString, fenetre);
        QFETCH(QString, bouton);
        demarre();
        QWidget* f = nullptr;
        for (QWidget* w : prog->fenetres())
            if (w->objectName() == fenetre) f = w;
        QVERIFY(f != nullptr);
        f->show();
        auto* b = f->findChild<QPushButton*>(bouton);
        QVERIFY(b != nullptr);
        marque();
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(a_recalcule());
    }

    void graphe_et_schema()
    {
        demarre();
        // Both are hidden so that each item has a window to bring back: Graphe1 shows the graph
        // window, then Schma1 the main one.
        prog->Form2.hide();
        prog->Korvane.hide();
        prog->Korvane.Graphe1->trigger();
        QVERIFY(prog->Form2.isVisible());
        prog->Form2.Schma1->trigger();
        QVERIFY(prog->Korvane.isVisible());
        // Already shown: only brought to the front.
        prog->Korvane.Graphe1->trigger();
        QVERIFY(prog->Form2.isVisible());
    }

    // The number is both the item's rank in the menu and the value expected in etude.vue, so
    // reordering the menu breaks the rows. Caption and title are separate columns because the Bode
    // views word them differently.
    void items_des_vues_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<int>("vue");
        QTest::addColumn<QString>("titre");
        // Object names do not tell the view: this one selects the impulse response. Go by the
        // caption.
        QTest::newRow("0") << "Rponsefrquentielle1"
                           << "Réponse impulsionnelle" << 0 << "Réponse impulsionnelle";
        QTest::newRow("1") << "Rponseindicielle1"
                           << "Réponse indicielle" << 1 << "Réponse indicielle";
        QTest::newRow("2") << "Rponseunerampe1"
                           << "Réponse à une rampe" << 2 << "Réponse à une rampe";
        QTest::newRow("3") << "PlandeBlack1"
                           << "Plan de Black" << 3 << "Plan de Black";
        QTest::newRow("4") << "PlandeNyquiest1"
                           << "Plan de Nyquist" << 4 << "Plan de Nyquist";
        // The names of this item and the next are crossed: PlandeBodephase1 draws the gain and
        // PlandeBodegain1 the phase.
        QTest::newRow("5") << "PlandeBodephase1"
                           << "Plan de Bode (gain)" << 5 << "Plan de Bode : gain";
        QTest::newRow("6") << "PlandeBodegain1"
                           << "Plan de Bode (phase)" << 6 << "Plan de Bode : phase";
        QTest::newRow("7") << "PlandeBodegainetphase1"
                           << "Plan de Bode (gain et phase)" << 7 << "Plan de Bode : phase (bleu) et gain (rouge)";
        QTest::newRow("8") << "Lieudespoles1"
                           << "Lieu des pôles" << 8 << "Lieu des pôles";
    }

    // Expects two curves for the views up to vue_rampe and for vue_bode_gain_phase, and one for
    // the others.
    void items_des_vues()
    {
        QFETCH(QString, item);
        QFETCH(QString, legende);
        QFETCH(int, vue);
        QFETCH(QString, titre);
        demarre();
        QAction* a = prog->Form2.findChild<QAction*>(item);
        QVERIFY(a != nullptr);
        QCOMPARE(a->text(), legende);
        // actions() counts separators as well, so one placed among the views would shift the ranks
        // after it.
        QCOMPARE(prog->Form2.Etude1->actions().indexOf(a), vue);
        // Choosing the current view again must still recompute, hence two passes.
        for (int fois = 0; fois < 2; ++fois) {
            marque();
            a->trigger();
            QCOMPARE(prog->etude.vue, vue);
            QVERIFY(a_recalcule());
            QCOMPARE(rapport().last(), titre + QStringLiteral(" - Boucle Ouverte"));
        }
        // The time views draw the input with the response.
        QCOMPARE(prog->Form2.graphe->courbes().size(), vue <= vue_rampe || vue == vue_bode_gain_phase ? 2 : 1);
    }

    void bascule_des_modes()
    {
        demarre();
        TForm2& g = prog->Form2;
        TForm3& form3 = prog->Form3;
        TForm8& form8 = prog->Form8;
        // Set once for the whole slot: the closing check covers every switch and window opening in
        // between.
        marque();

        // "Temps / Fréquence" opens the window of the current mode.
        g.Modifier1->trigger();
        QVERIFY(form3.isVisible());
        QVERIFY(!form8.isVisible());
        form3.move(120, 140);
        // Read back after the move, to compare with where the window really is.
        const QPoint place = form3.pos();

        g.Modemanuel->trigger();
        QCOMPARE(prog->etude.mode_reglage, reglage_manuel);
        QVERIFY(!g.Modemanuel->isEnabled());
        QVERIFY(g.Modenormal1->isEnabled());
        QVERIFY(!form3.isVisible());
        QVERIFY(form8.isVisible());
        // The window that opens takes the place of the one it replaces.
        QCOMPARE(form8.pos(), place);

        form8.hide();
        g.Modifier1->trigger();
        QVERIFY(form8.isVisible());
        QVERIFY(!form3.isVisible());
        // Differs from the earlier 120, 140, so the check after the switch back tells a place
        // handed over from one form3 merely remembered.
        form8.move(60, 80);

        g.Modenormal1->trigger();
        QCOMPARE(prog->etude.mode_reglage, reglage_auto);
        QVERIFY(g.Modemanuel->isEnabled());
        QVERIFY(!g.Modenormal1->isEnabled());
        QVERIFY(!form8.isVisible());
        QVERIFY(form3.isVisible());
        QCOMPARE(form3.pos(), QPoint(60, 80));

        // With no range window open, a switch opens none.
        form3.hide();
        g.Modemanuel->trigger();
        QVERIFY(!form3.isVisible());
        QVERIFY(!form8.isVisible());
        // Neither switch recomputed.
        QVERIFY(!a_recalcule());
    }

    void taille_du_graphe()
    {
        demarre();
        TForm2& g = prog->Form2;
        g.resize(600, 400);
        // The layout may follow the resize only once events are processed, so the width is polled
        // and the positions are read after it.
        QTRY_COMPARE(g.graphe->width(), g.width());
        const QPoint coin = g.graphe->mapTo(&g, QPoint(0, 0));
        // QRect::bottom() is the last row inside the rectangle: a menu bar 22 pixels high at y = 0
        // has bottom 21, and the chart starts at 22.
        QCOMPARE(coin, QPoint(0, g.menuBar()->geometry().bottom() + 1));
        QCOMPARE(coin.y() + g.graphe->height(), g.height());
        // Leaves no room under the menu bar; the chart must still keep at least one pixel each
        // way.
        g.resize(1, 1);
        QTRY_VERIFY(g.graphe->width() >= 1);
        QVERIFY(g.graphe->height() >= 1);
    }

    // Every computation leaves the report window at the end of its report,
    // where the results are.
    void compte_rendu_a_la_fin()
    {
        demarre();
        prog->Korvane.CompteRendu1->trigger();
        QScrollBar* barre = prog->Compte_rendu.memo()->verticalScrollBar();
        // Moved to the top, so that ending at the bottom can only come from the computation that
        // follows.
        barre->setValue(0);
        QTest::keyClick(prog->Korvane.numcor, Qt::Key_Return);
        // Without a range to scroll, value and maximum would both be 0 and the next check would
        // prove nothing.
        QTRY_VERIFY(barre->maximum() > 0);
        QTRY_COMPARE(barre->value(), barre->maximum());
    }
};

// Written out instead of QTEST_MAIN, because prepare_application() must act on the application
// before the first slot runs.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestDemarrage test;
    // The result becomes the exit code, zero when all tests pass. QApplication has already taken
    // its own options out of argc and argv, which leaves QtTest the rest.
    return QTest::qExec(&test, argc, argv);
}

#include "test_demarrage.moc"
