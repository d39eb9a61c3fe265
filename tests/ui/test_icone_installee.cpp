// SPDX-License-Identifier: GPL-3.0-or-later
// The icon installed for the desktop's menu against the one the about box
// draws: the hand-written SVG must show the same picture.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include "windows/a_propos.h"
#include "windows/polices.h"

class TestIconeInstallee : public QObject {
    Q_OBJECT

private slots:
    void comme_la_boite_a_propos()
    {
        const QString chemin = QFINDTESTDATA("../../paquet/org.korvane.Korvane.svg");
        QVERIFY(!chemin.isEmpty());
        QSvgRenderer svg(chemin);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 33, 33));

        TAboutBox boite;
        auto* label = boite.findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        QVERIFY(label != nullptr);
        const QImage dessinee = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QImage rendue(dessinee.size(), QImage::Format_ARGB32);
        rendue.fill(Qt::transparent);
        {
            QPainter p(&rendue);
            svg.render(&p, QRectF(QPointF(0, 0), dessinee.size()));
        }

        // Both go through QPainter: the same drawing matches to the pixel but
        // for a shade of antialiasing here and there, while a dash, a corner
        // or a peak of the curve moved differs on a dozen pixels or more.
        int differents = 0;
        int rouges = 0;
        for (int y = 0; y < dessinee.height(); ++y)
            for (int x = 0; x < dessinee.width(); ++x) {
                const QColor a = dessinee.pixelColor(x, y);
                const QColor b = rendue.pixelColor(x, y);
                const int ecart = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                            std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
                if (ecart > 48) ++differents;
                if (b.red() > 150 && b.green() < 80 && b.blue() < 80) ++rouges;
            }
        const int total = dessinee.width() * dessinee.height();
        QVERIFY(rouges > total / 50);
        QVERIFY2(differents <= 4, qPrintable(QString::number(differents)));
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    installe_polices();
    TestIconeInstallee t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_icone_installee.moc"
