// SPDX-License-Identifier: GPL-3.0-or-later
// The curve drawn on a large chart: a tangled curve in well under a second,
// and still through every one of its points; on the usual chart, the chords
// drawn in place of points that lie on them look as every segment would.
#include <qcustomplot.h>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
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

    // 1000 points over some 400 pixels: the chart draws a few chords where
    // they stand; the same chart without its curve, every one of its points
    // joined over it as one line, differs by more than a quarter of the
    // levels in a few pixels only, where antialiasing rounds otherwise.
    void comme_chaque_segment_data()
    {
        QTest::addColumn<int>("vue");
        QTest::addColumn<QString>("densys");
        QTest::newRow("indicielle") << int{vue_indicielle} << QStringLiteral("(1+p)(1+0,1p)");
        QTest::newRow("Bode gain et phase") << int{vue_bode_gain_phase} << QStringLiteral("(1+p)3");
        QTest::newRow("Nyquist") << int{vue_nyquist} << QStringLiteral("(1+p)3");
    }
    void comme_chaque_segment()
    {
        QFETCH(int, vue);
        QFETCH(QString, densys);
        recommence();
        etude.nb_pts = etude.nb_affiches = 1000;
        etude.boucle_fermee = 1;
        QVERIFY(QTest::qWaitForWindowExposed(graphe));
        const QByteArray d = densys.toUtf8();
        calcule(static_cast<TVue>(vue), "4", d.constData());
        QCustomPlot& t = graphe->trace();
        t.replot(QCustomPlot::rpImmediateRefresh);
        const QImage dessin = t.grab().toImage().convertToFormat(QImage::Format_RGB32);

        std::vector<std::pair<QPen, QPolygonF>> courbes;
        for (QCPCurve* c : graphe->courbes()) {
            QPolygonF p;
            for (auto i = c->data()->constBegin(); i != c->data()->constEnd(); ++i)
                p.append(QPointF(t.xAxis->coordToPixel(i->key), t.yAxis->coordToPixel(i->value)));
            courbes.emplace_back(c->pen(), p);
            c->setVisible(false);
        }
        QVERIFY(!courbes.empty() && courbes.front().second.size() == 1000);
        t.replot(QCustomPlot::rpImmediateRefresh);
        QImage reference = t.grab().toImage().convertToFormat(QImage::Format_RGB32);
        {
            QPainter p(&reference);
            p.setRenderHint(QPainter::Antialiasing);
            p.setClipRect(t.axisRect()->rect().adjusted(-2, -2, 2, 2));
            for (const auto& [stylo, poly] : courbes) {
                p.setPen(stylo);
                p.drawPolyline(poly);
            }
        }
        QCOMPARE(dessin.size(), reference.size());
        int differents = 0;
        int traces = 0;
        for (int y = 0; y < dessin.height(); ++y)
            for (int x = 0; x < dessin.width(); ++x) {
                const QRgb a = dessin.pixel(x, y), b = reference.pixel(x, y);
                const int e = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differents += e > 64 ? 1 : 0;
                traces += qRed(b) != qGreen(b) || qGreen(b) != qBlue(b) ? 1 : 0;
            }
        qInfo("%d pixels à plus de 64 niveaux sur %d de couleur", differents, traces);
        QVERIFY(traces > 500);
        QVERIFY2(differents * 50 < traces, qPrintable(QString::number(differents)));
    }
};

QTEST_MAIN(TestDessinCourbe)
#include "test_dessin_courbe.moc"
