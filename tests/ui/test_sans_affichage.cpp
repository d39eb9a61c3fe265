// SPDX-License-Identifier: GPL-3.0-or-later
// The program started with no display it can use: a French message, status 1,
// nothing written; and started offscreen, it runs.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <memory>

#include "support_ui.h"

// Runs the built program as a child process and judges it from outside, by its exit status, its
// error output and the files it leaves. Both tests start from the same stripped environment and
// add back only the variables their case needs. The child is given no working directory, so it
// shares the test's current one, where the files are looked for.
class TestSansAffichage : public QObject {
    Q_OBJECT

    // The test's environment without anything that names a display.
    static QProcessEnvironment sans_affichage()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is kept, so the program still finds what it needs to start.
        // QT_PLUGIN_PATH goes too, as it changes where Qt looks for its platform plugins.
        for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_PLUGIN_PATH"})
            env.remove(QString::fromLatin1(nom));
        return env;
    }

private slots:
    void refuse_sans_affichage_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("sans DISPLAY") << QStringList{};
        QTest::newRow("DISPLAY sans serveur") << QStringList{"DISPLAY=:4242"};
        QTest::newRow("xcb sans DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb"};
        QTest::newRow("wayland sans compositeur") << QStringList{"QT_QPA_PLATFORM=wayland"};
        QTest::newRow("plateforme inconnue") << QStringList{"QT_QPA_PLATFORM=nimportequoi", "DISPLAY=:4242"};
    }

    void refuse_sans_affichage()
    {
        QFETCH(QStringList, variables);
        const Dossier_essai dossier;
        QVERIFY(dossier.pret());
        QProcessEnvironment env = sans_affichage();
        // Split at the first "=" only: "DISPLAY=:4242" gives the name DISPLAY and the value
        // ":4242".
        for (const QString& v : variables) env.insert(v.section('=', 0, 0), v.section('=', 1));
        QProcess programme;
        programme.setProcessEnvironment(env);
        programme.start(QStringLiteral(KORVANE), {});
        QVERIFY(programme.waitForFinished(20000));
        const QString erreur = QString::fromUtf8(programme.readAllStandardError());
        // Checked before the code, which means something only after a normal exit; an abort inside
        // Qt would count as a crash.
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programme.exitCode(), 1);
        // The message must come first, with no output from Qt before it.
        QVERIFY2(erreur.startsWith(QStringLiteral("korvane : aucun affichage graphique")), qPrintable(erreur));
        QVERIFY2(erreur.contains(QStringLiteral("« ssh -X »")) && erreur.contains(QStringLiteral("xvfb-run")),
                 qPrintable(erreur));
        // Hidden entries are listed as well, so a dot file left behind would also fail.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }

    // The check lets a usable platform through: the program starts and
    // writes its preferences.
    void demarre_hors_ecran()
    {
        const Dossier_essai dossier;
        QVERIFY(dossier.pret());
        QProcessEnvironment env = sans_affichage();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess programme;
        programme.setProcessEnvironment(env);
        programme.start(QStringLiteral(KORVANE), {});
        QVERIFY(programme.waitForStarted(20000));
        // The wait also ends if the program stops, so an early exit fails on the next line without
        // using up the 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFile::exists(QStringLiteral("prefkor.txt")) || programme.state() == QProcess::NotRunning, 20000);
        QCOMPARE(programme.state(), QProcess::Running);
        // The program would go on running; the wait after the kill lets it end before the QProcess
        // is destroyed.
        programme.kill();
        QVERIFY(programme.waitForFinished(20000));
    }
};

// Without a GUI application of its own, the test can itself run where there is no display.
QTEST_GUILESS_MAIN(TestSansAffichage)

#include "test_sans_affichage.moc"
