// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' design places on a small screen: with no preferences file,
// and with the file the first run wrote, every window is wholly within the
// available area. Run on a 640 x 480 screen, and at a scale factor of 2 on
// a 1600 x 1000 one (KORVANE_ECRAN and QT_SCALE_FACTOR, set by CTest).
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QtTest>

#include "support_programme.h"

class TestPlacesParDefaut : public QObject, private Essai_programme {
    Q_OBJECT

    // Every window shown, its frame known, each within the available area.
    void toutes_dans_l_ecran()
    {
        const QRect dispo = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* f : prog->fenetres()) {
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            QTRY_VERIFY(f->frameGeometry() != f->geometry());
            QTRY_VERIFY2(dispo.contains(f->frameGeometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
                                                                            .arg(f->objectName())
                                                                            .arg(f->frameGeometry().x())
                                                                            .arg(f->frameGeometry().y())
                                                                            .arg(f->frameGeometry().width())
                                                                            .arg(f->frameGeometry().height())
                                                                            .arg(dispo.width())
                                                                            .arg(dispo.height())));
            f->hide();
        }
    }

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    void ecran_attendu()
    {
        const QSize pixels =
            QGuiApplication::primaryScreen()->geometry().size() * QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(pixels,
                 QSize(qEnvironmentVariable("KORVANE_ECRAN", QStringLiteral("640x480")).section('x', 0, 0).toInt(),
                       qEnvironmentVariable("KORVANE_ECRAN", QStringLiteral("640x480")).section('x', 1, 1).toInt()));
    }

    void sans_fichier_de_preferences()
    {
        QVERIFY(!QFile::exists("prefkor.txt"));
        demarre();
        toutes_dans_l_ecran();
    }

    // The second run reads the places the first one wrote.
    void avec_le_fichier_du_premier_lancement()
    {
        demarre();
        QVERIFY(prog->sauve(nullptr));
        prog.reset();
        demarre();
        toutes_dans_l_ecran();
    }
};

int main(int argc, char** argv)
{
    // One screen of the size asked, in physical pixels, frames around the windows.
    const QByteArray ecran = qgetenv("KORVANE_ECRAN").isEmpty() ? QByteArray("640x480") : qgetenv("KORVANE_ECRAN");
    const QList<QByteArray> cotes = ecran.split('x');
    QTemporaryDir dossier;
    const QString config = dossier.filePath(QStringLiteral("ecran.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"petit\", \"x\": 0, \"y\": 0, \"width\": " +
            cotes.value(0) + ", \"height\": " + cotes.value(1) +
            ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());

    QApplication application(argc, argv);
    prepare_application(application);
    TestPlacesParDefaut test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_places_par_defaut.moc"
