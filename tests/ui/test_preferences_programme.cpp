// SPDX-License-Identifier: GPL-3.0-or-later
// The program and its preferences file: what a file gives back, the windows'
// places kept on the screens, "Préférences", a file that cannot be read.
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

#include <sys/stat.h>

#include "support/limite_taille.h"
#include "support_programme.h"

// Drives the whole program against a prefkor.txt prepared on disk and checks the state it starts
// in and the file it leaves behind. Each test writes its file, if it needs one, before demarre(),
// because that start is what reads it; prog.reset() ends a run, and a second demarre() then reads
// what the first one left. The file, one value per line, has five settings, four lines for each of
// six windows, then the calculation method. A Repondeur is created ahead of whatever may open a
// message or dialog, and its records are checked afterwards.
class TestPreferencesProgramme : public QObject, private Essai_programme {
    Q_OBJECT

private slots:
    // A failed QVERIFY in init() makes QtTest skip the test function, so the tests can count on
    // ouvre() having succeeded.
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    // Each row gives a file, the texts the three boxes must show, and the values the study must
    // really use. The two can differ: "abc" stays visible in nb_pts while the computation falls
    // back to 500.
    void preferences_lues_data()
    {
        QTest::addColumn<QStringList>("fichier");
        QTest::addColumn<QStringList>("textes");  // Separation, nb_pts, Dateok_menu
        QTest::addColumn<bool>("virgule");
        QTest::addColumn<int>("nb_pts");
        QTest::addColumn<int>("vue");
        QTest::addColumn<bool>("recree");

        const QStringList places = places_texte({{230, 97, 455, 221},
                                                 {10, 20, 494, 322},
                                                 {30, 40, 519, 223},
                                                 {50, 60, 400, 300},
                                                 {70, 80, 300, 200},
                                                 {90, 100, 300, 200}});
        // The version line differs, so nothing else in the file counts: Point, 250, 3 and Non give
        // way to Virgule, 500, 0 and Oui, and the file is written anew.
        QTest::newRow("autre version") << (QStringList{"ver.21", "Point", "250", "3", "Non"} + places)
                                       << QStringList{"Virgule", "500", "Oui"} << true << 500 << 0 << true;
        // The file stops after its third line: the values present are used, the view stays 0 and
        // the date box shows an empty text.
        QTest::newRow("fichier court") << QStringList{"ver.22", "Point", "250"} << QStringList{"Point", "250", ""}
                                       << false << 250 << 0 << false;
        QTest::newRow("lettres en ligne 3") << (QStringList{"ver.22", "Virgule", "abc", "1", "Non"} + places)
                                            << QStringList{"Virgule", "abc", "Non"} << true << 500 << 1 << false;
        // The separator is matched with its case: "virgule" is shown as written, yet etude.virgule
        // is false.
        QTest::newRow("virgule en minuscules") << (QStringList{"ver.22", "virgule", "100", "4", "Oui"} + places)
                                               << QStringList{"virgule", "100", "Oui"} << false << 100 << 4 << false;
    }

    void preferences_lues()
    {
        QFETCH(QStringList, fichier);
        QFETCH(QStringList, textes);
        QFETCH(bool, virgule);
        QFETCH(int, nb_pts);
        QFETCH(int, vue);
        QFETCH(bool, recree);
        ecrit_fichier("prefkor.txt", fichier);
        // In place before the start, so that a message raised while the file is read would be
        // recorded; the list must stay empty, since a faulty value is replaced without a word.
        Repondeur repondeur;
        demarre();
        QVERIFY(repondeur.messages.isEmpty());
        QCOMPARE(prog->prefs.Separation->currentText(), textes[0]);
        QCOMPARE(prog->prefs.nb_pts->currentText(), textes[1]);
        QCOMPARE(prog->prefs.Dateok_menu->currentText(), textes[2]);
        QCOMPARE(prog->etude.virgule, virgule);
        QCOMPARE(int(prog->etude.nb_pts), nb_pts);
        QCOMPARE(int(prog->etude.nb_affiches), nb_pts);
        QCOMPARE(int(prog->etude.vue), vue);
        // The first computation used them.
        QVERIFY(rapport().contains(QStringLiteral("* Nombre de points calculés : %1").arg(nb_pts)));
        // The curve holds one point per computed value, which shows that the number reached the
        // computation and not just the box.
        QCOMPARE(prog->Form2.graphe->courbes().first()->dataCount(), nb_pts);
        const QStringList apres = lignes_fichier("prefkor.txt");
        if (recree) {
            QCOMPARE(apres.mid(0, 5), (QStringList{"ver.22", "Virgule", "500", "0", "Oui"}));
            // The windows kept their design places.
            QCOMPARE(rect_exterieur(prog->Form2), QRect(203, 312, 494, 322));
        } else {
            // The whole file is compared: starting the program does not complete a short file or
            // correct a wrong value in it.
            QCOMPARE(apres, fichier);
        }
    }

    void places_restaurees()
    {
        const QRect ecran = QGuiApplication::primaryScreen()->geometry();
        // The groups follow the file's order: prefs, Form2, Korvane, Param_Form, Form8, Form3. The
        // fourth, for Param_Form, lies 3000 pixels beyond the screen's right and bottom edges.
        const QStringList places = places_texte({{230, 97, 455, 221},
                                                 {15, 25, 420, 300},
                                                 {35, 45, 530, 240},
                                                 {ecran.right() + 3000, ecran.bottom() + 3000, 400, 300},
                                                 {70, 80, 300, 200},
                                                 {90, 100, 310, 210}});
        ecrit_fichier("prefkor.txt", QStringList{"ver.22", "Virgule", "500", "0", "Oui"} + places);
        demarre();
        QCOMPARE(rect_exterieur(prog->Form2), QRect(15, 25, 420, 300));
        QCOMPARE(rect_exterieur(prog->Korvane), QRect(35, 45, 530, 240));
        QCOMPARE(place_exterieure(prog->Form3).gauche, 90);
        QCOMPARE(place_exterieure(prog->Form3).haut, 100);
        // Off every screen: brought back onto the primary one.
        QVERIFY(prog->Param_Form.frameGeometry().intersects(ecran));
    }

    // The parameter window, taller by its slider: that is the place a first
    // run saves; a height too low for the slider (an older file's) is not
    // taken; a place the user gave is saved and comes back.
    void place_des_parametres()
    {
        demarre();
        // Param_Form is the fourth window, so its place starts at index 5 + 3 * 4 = 17 and takes
        // four lines: left, top, width, height.
        QCOMPARE(lignes_fichier("prefkor.txt").mid(17, 4), places_texte({{563, 97, 231, 211}}));
        prog.reset();

        const QStringList autres = places_texte({{230, 97, 455, 221}, {15, 25, 420, 300}, {35, 45, 530, 240}});
        const QStringList fin = places_texte({{70, 80, 300, 200}, {90, 100, 310, 210}});
        // The height of 150 is below the 211 the window needs with its slider. Only the height is
        // replaced: left 100, top 120 and width 250 must come back as written.
        ecrit_fichier("prefkor.txt", QStringList{"ver.22", "Virgule", "500", "0", "Oui"} + autres +
                                         places_texte({{100, 120, 250, 150}}) + fin);
        demarre();
        QCOMPARE(rect_exterieur(prog->Param_Form), QRect(100, 120, 250, 211));
        QVERIFY(prog->Param_Form.rect().contains(prog->Param_Form.reglage->geometry()));

        prog->Param_Form.resize(260, 230);
        // Saved while the program still exists; the next demarre() finds the new size only through
        // the file.
        QVERIFY(prog->sauve(&prog->Korvane));
        QCOMPARE(lignes_fichier("prefkor.txt").mid(17, 4), places_texte({{100, 120, 260, 230}}));
        prog.reset();
        demarre();
        QCOMPARE(rect_exterieur(prog->Param_Form), QRect(100, 120, 260, 230));
    }

    void places_extremes_data()
    {
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("ramenees");  // the windows whose place is moved
        QStringList enormes;
        for (int i = 0; i < nb_fenetres_prefs; ++i) enormes << places_texte({{0, 0, 32767, 32767}});
        // No window is listed as moved here, so this row asks only that each one fits the screen
        // and keeps its title bar within reach.
        QTest::newRow("tailles enormes") << enormes << QStringList{};
        // Form2 spans -484 to 10, leaving 10 of its 494 pixels of width on the screen. Korvane
        // starts at -213 with a height of 223, so only its bottom 10 pixels show and its title bar
        // is out of reach.
        QTest::newRow("barres de titre hors de l'ecran") << places_texte({{230, 97, 455, 221},
                                                                          {-484, 300, 494, 322},
                                                                          {35, -213, 519, 223},
                                                                          {50, 60, 400, 300},
                                                                          {70, 80, 300, 200},
                                                                          {90, 100, 300, 200}})
                                                         << QStringList{"Form2", "Korvane"};
    }

    // Every window within the screen and its title bar within reach, before
    // and after "Préférences" is opened.
    void places_extremes()
    {
        QFETCH(QStringList, places);
        QFETCH(QStringList, ramenees);
        ecrit_fichier("prefkor.txt", QStringList{"ver.22", "Virgule", "500", "0", "Oui"} + places);
        demarre();
        const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
        // No larger than the screen, and the top 30 pixels on it over a third of the width.
        const auto a_portee = [&](QWidget* w) {
            const QRect r = rect_exterieur(*w);
            // The strip is cut to the available area, so a height of 30 afterwards means that none
            // of it is above or below the screen. For a width of 494, at least 165 pixels must
            // remain, since 3 * 164 = 492 is too few.
            const QRect barre = QRect(r.left(), r.top(), r.width(), 30).intersected(dispo);
            return r.width() <= dispo.width() && r.height() <= dispo.height() && barre.height() == 30 &&
                   3 * barre.width() >= r.width();
        };
        const auto f = prog->fenetres();
        const std::array<QWidget*, 6> places_du_fichier{&prog->prefs,      &prog->Form2, &prog->Korvane,
                                                        &prog->Param_Form, &prog->Form8, &prog->Form3};
        for (QWidget* w : places_du_fichier) QVERIFY2(a_portee(w), qPrintable(w->objectName()));
        for (const QString& nom : ramenees) {
            QWidget* w = *std::find_if(f.begin(), f.end(), [&](QWidget* x) { return x->objectName() == nom; });
            // Stricter than a_portee: a window that had to be moved must lie wholly on the screen,
            // not just be reachable.
            QVERIFY2(dispo.contains(rect_exterieur(*w)), qPrintable(nom));
        }
        QRect vue_ouverte;
        // The dialog's place is taken inside the callback, while it is open, then reject() closes
        // it without accepting any change.
        Repondeur repondeur([&](QWidget* m) {
            vue_ouverte = rect_exterieur(*m);
            qobject_cast<QDialog*>(m)->reject();
        });
        prog->Form2.Prfrences1->trigger();
        QCOMPARE(repondeur.autres, 1);
        QVERIFY(vue_ouverte.width() <= dispo.width() && vue_ouverte.height() <= dispo.height());
    }

    void preferences_ok_1000_non()
    {
        demarre();
        // The date is in the title at first, under the default "Oui"; without this check, its
        // absence at the end would prove nothing.
        QVERIFY(!prog->Form2.graphe->TitleText(titre_date).empty());
        Repondeur repondeur([this](QWidget* m) {
            if (m != &prog->prefs) return;
            prog->prefs.nb_pts->setCurrentText(QStringLiteral("1000"));
            prog->prefs.Dateok_menu->setCurrentText(QStringLiteral("Non"));
            prog->prefs.Reponses->setCurrentIndex(1);
            QTest::mouseClick(prog->prefs.OK, Qt::LeftButton);
        });
        // Sets the reference point for a_recalcule() below, so it must come after the start, whose
        // own computation would otherwise count.
        marque();
        prog->Form2.Prfrences1->trigger();
        QCOMPARE(repondeur.autres, 1);
        QVERIFY(repondeur.messages.isEmpty());
        QVERIFY(!prog->prefs.isVisible());
        const QStringList f = lignes_fichier("prefkor.txt");
        // 5 settings + 6 * 4 window lines + 1 method line = 30, which puts the method at index 29.
        QCOMPARE(f.size(), 30);
        QCOMPARE(f[2], QStringLiteral("1000"));
        QCOMPARE(f[4], QStringLiteral("Non"));
        QCOMPARE(f[29], QStringLiteral("Différences (Euler implicite)"));
        // No recomputation; the number of points changes at the next run only,
        // the date and the method at the next computation.
        QVERIFY(!a_recalcule());
        QCOMPARE(prog->etude.methode, Methode_temporelle::differences);
        // One computation in the same run separates the two kinds of setting: the date disappears
        // at once, while the report still says 500 points until the restart below reads 1000.
        prog->Korvane.Misejour1->trigger();
        QVERIFY(rapport().contains(QStringLiteral("* Nombre de points calculés : 500")));
        QVERIFY(prog->Form2.graphe->TitleText(titre_date).empty());

        prog.reset();
        demarre();
        QCOMPARE(prog->etude.nb_pts, 1000);
        QCOMPARE(prog->etude.methode, Methode_temporelle::differences);
        QCOMPARE(prog->prefs.Reponses->currentIndex(), 1);
        QCOMPARE(prog->Form2.graphe->courbes().first()->dataCount(), 1000);
    }

    void lecture_impossible_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison");
        QTest::newRow("prefkor.txt est un dossier") << "dossier"
                                                    << "C'est un dossier";
        // No file is there at the start, so the first run has to write one, and the size limit
        // makes that write fail.
        QTest::newRow("fichier impossible à écrire") << "limite"
                                                     << "Fichier trop volumineux";
        QTest::newRow("prefkor.txt est un tube nommé") << "tube"
                                                       << "Ce n'est pas un fichier ordinaire";
    }

    // The message once, its reason in French, then the program runs with the
    // defaults; a pipe nobody writes to does not hold the start.
    void lecture_impossible()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        if (cas == "dossier") QVERIFY(QDir().mkdir("prefkor.txt"));
        // Opening a named pipe for reading normally waits until something opens it for writing,
        // and nothing does here.
        if (cas == "tube") QCOMPARE(::mkfifo("prefkor.txt", 0644), 0);
        Repondeur repondeur;
        {
            // Held by pointer because only one case needs it, and declared in this block so that
            // the limit ends with the start and does not affect the checks that follow.
            std::unique_ptr<Limite_taille> limite;
            if (cas == "limite") limite = std::make_unique<Limite_taille>(4);
            const Garde_blocage garde;
            demarre();
        }
        QCOMPARE(repondeur.messages.size(), 1);
        QCOMPARE(repondeur.messages.first(), message_es("prefkor.txt", raison.toUtf8().constData()));
        QCOMPARE(prog->etude.nb_pts, 500);
        QCOMPARE(prog->etude.vue, vue_impulsion);
        QCOMPARE(rapport().last(), QStringLiteral("Réponse impulsionnelle - Boucle Ouverte"));
        QVERIFY(prog->Form2.isVisible());
    }

    // Someone else's file (here a script): one message, the defaults, the
    // file untouched until "Quitter", which keeps it aside and closes.
    void fichier_etranger_garde_jusqu_a_quitter()
    {
        const QStringList script{QStringLiteral("#!/bin/sh"), QStringLiteral("echo bonjour")};
        ecrit_fichier("prefkor.txt", script);
        Repondeur repondeur;
        demarre();
        QCOMPARE(repondeur.messages.size(), 1);
        QVERIFY2(repondeur.messages.first().startsWith(message_es("prefkor.txt", "ce n'est pas un fichier")),
                 qPrintable(repondeur.messages.first()));
        QVERIFY(repondeur.messages.first().contains(QStringLiteral("prefkor.txt.illisible")));
        QCOMPARE(prog->etude.nb_pts, 500);
        // The start reports the file but leaves its content alone; the copy and the new file
        // appear only on quitting.
        QCOMPARE(lignes_fichier("prefkor.txt"), script);

        // Queued so that the action fires once the event loop is running; a request to quit made
        // before that would not end the loop.
        QTimer::singleShot(0, prog->Korvane.Quittez_menu, &QAction::trigger);
        QCOMPARE(boucle_gardee(), 0);
        QVERIFY(!prog->Korvane.isVisible());
        // Still the one message from the start: setting the file aside on quitting adds no second
        // one.
        QCOMPARE(repondeur.messages.size(), 1);
        QCOMPARE(lignes_fichier("prefkor.txt.illisible"), script);
        QCOMPARE(lignes_fichier("prefkor.txt").first(), QStringLiteral("ver.22"));
    }
};

int main(int argc, char** argv)
{
    // Created before the test object and destroyed after it, since the windows the tests open need
    // a living QApplication. The result of qExec is the exit code, nonzero when a test fails.
    QApplication application(argc, argv);
    prepare_application(application);
    TestPreferencesProgramme test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preferences_programme.moc"
