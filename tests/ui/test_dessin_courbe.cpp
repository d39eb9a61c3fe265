// SPDX-License-Identifier: GPL-3.0-or-later
// The curve drawn on a large chart: a tangled curve in well under a second,
// and still through every one of its points.
#include <qcustomplot.h>
#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

#include <cmath>

#include "support_graphe.h"

class TestDessinCourbe : public QObject, private Graphe_calcule {
    Q_OBJECT

private slots:
    // 100·e^(−p) in the Nyquist plane up to 10^12 Hz: past a few hertz each
    // step of the grid turns the delay's phase by some random angle, and the
    // curve is hundreds of chords across its circle. Stroked as one
    // polyline with a two-pixel pen, the raster painter took five seconds
    // over it at this size, the program frozen meanwhile.
    void boucle_emmelee()
    {
        champs.textes[0] = "1";  // the delay
        etude.nb_pts = etude.nb_affiches = 500;
        etude.mode_reglage = reglage_manuel;
        reglages.textes = {"10", "12", "1"};  // time, log10 of fmax, of fmin
        graphe->resize(2700, 1500);
        QVERIFY(QTest::qWaitForWindowExposed(graphe));
        calcule(vue_nyquist, "100", "1");

        QCustomPlot& t = graphe->trace();
        // The curve, besides the course's guides (hidden but for the critical point).
        QCOMPARE(graphe->courbes().size(), 1);
        const QCPCurve* courbe = graphe->courbes().at(0);
        QVERIFY(courbe != nullptr);
        QCOMPARE(courbe->dataCount(), 500);

        QElapsedTimer chrono;
        chrono.start();
        t.replot(QCustomPlot::rpImmediateRefresh);
        const qint64 ms = chrono.elapsed();
        qInfo("courbe de 500 cordes tracée en %lld ms", static_cast<long long>(ms));
        QVERIFY2(ms < 1000, qPrintable(QStringLiteral("%1 ms").arg(ms)));

        // Every point inside the plot has the curve's colour at its place,
        // or next to it.
        const QImage image = t.grab().toImage();
        const QColor couleur = courbe->pen().color();
        const QRect zone = t.axisRect()->rect().adjusted(3, 3, -3, -3);
        int dedans = 0;
        for (auto p = courbe->data()->constBegin(); p != courbe->data()->constEnd(); ++p) {
            const QPoint q(static_cast<int>(std::lround(t.xAxis->coordToPixel(p->key))),
                           static_cast<int>(std::lround(t.yAxis->coordToPixel(p->value))));
            if (!zone.contains(q)) continue;
            ++dedans;
            bool vu = false;
            for (int dy = -1; dy <= 1 && !vu; ++dy)
                for (int dx = -1; dx <= 1 && !vu; ++dx) {
                    const QColor c = image.pixelColor(q + QPoint(dx, dy));
                    vu = std::abs(c.red() - couleur.red()) + std::abs(c.green() - couleur.green()) +
                             std::abs(c.blue() - couleur.blue()) <
                         60;
                }
            QVERIFY2(vu, qPrintable(QStringLiteral("point (%1, %2) non tracé").arg(p->key).arg(p->value)));
        }
        QVERIFY(dedans > 450);
    }
};

QTEST_MAIN(TestDessinCourbe)
#include "test_dessin_courbe.moc"
