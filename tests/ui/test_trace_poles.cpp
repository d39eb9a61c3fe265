// SPDX-License-Identifier: GPL-3.0-or-later
// TVue_poles on a bare QCustomPlot: each mark, the locus with its arrows, the
// stability boundary, their layers, and the equal scales.
#include <QtTest>

#include <qcustomplot.h>

#include "windows/graphe/vue_poles.h"

namespace {

// Draws one small hand-made pole view on a bare plot and checks what lands on it. Every test
// starts from lieu, whose data has a long rising branch and a very short one, and finds what
// TVue_poles drew through nommes, by type and object name. The first test follows a drawing
// through a second call and an erasure, the next moves the marks of an existing drawing, and the
// last compares the scales of the two axes.
Poles_graphe lieu()
{
    Poles_graphe g;
    g.fermee = true;
    g.poles_ouverts = {{0, 0}, {-1, 0}, {-5, 0}};
    g.zeros_ouverts = {{-2, 0}};
    g.poles_fermes = {{-0.25, 1.49}, {-0.25, -1.49}, {-5.5, 0}};
    g.parametre.assign(1, 'K');
    Branche_lieu monte;
    // Eleven points straight up from (-0.5, 0) to (-0.5, 3), the parameter going from 0.5 to 10.5.
    // It grows with the height, so the arrow expected on this branch points up.
    for (int i = 0; i <= 10; ++i) monte.points.push_back({{-0.5, 0.3 * i}, 0.5 + i});
    Branche_lieu court;
    // Only 0.2 units long in a region 7.2 units wide: this is the branch that must get no arrow.
    court.points = {{{-5, 0}, 0.5}, {{-5.2, 0}, 1.0}};
    g.branches = {monte, court};
    g.xmin = -6.6;
    g.xmax = 0.6;
    g.ymin = -3.6;
    g.ymax = 3.6;
    return g;
}

// T may be a plottable or an item class: the cast fails in the loop of the other kind, so a single
// template serves both. The results keep the plot's own order.
template <class T>
QList<T*> nommes(QCustomPlot& plot, const QString& nom)
{
    QList<T*> r;
    for (int i = 0; i < plot.plottableCount(); ++i)
        if (auto* p = qobject_cast<T*>(plot.plottable(i)); p && p->objectName() == nom) r.push_back(p);
    for (int i = 0; i < plot.itemCount(); ++i)
        if (auto* p = qobject_cast<T*>(plot.item(i)); p && p->objectName() == nom) r.push_back(p);
    return r;
}

}  // namespace

class Test_trace_poles : public QObject {
    Q_OBJECT

private slots:
    void chaque_trace_dans_sa_couche()
    {
        QCustomPlot plot;
        plot.resize(480, 320);
        const Poles_graphe g = lieu();
        TVue_poles::dessine(plot, plot.xAxis, plot.yAxis, g);

        QCPLayer* guides = plot.layer(TVue_poles::couche_guides);
        QCPLayer* principale = plot.layer(QStringLiteral("main"));
        QCPLayer* marques = plot.layer(TVue_poles::couche_marques);
        QVERIFY(guides && principale && marques);
        // A lower index is painted first, so the guides end up under the curves.
        QVERIFY(guides->index() < principale->index());
        // The marks in the curves' layer, which a slider step repaints alone.
        QCOMPARE(marques, principale);

        // The imaginary axis: a vertical line through x = 0, below the curves.
        const auto axes = nommes<QCPItemStraightLine>(plot, TVue_poles::nom_axe_imaginaire);
        QCOMPARE(axes.size(), 1);
        QCOMPARE(axes[0]->layer(), guides);
        // QCOMPARE's tolerance on doubles is relative, so against 0.0 nothing but an exact zero
        // passes.
        QCOMPARE(axes[0]->point1->coords().x(), 0.0);
        QCOMPARE(axes[0]->point2->coords().x(), 0.0);
        // Two equal points would give the line no direction.
        QVERIFY(axes[0]->point1->coords().y() != axes[0]->point2->coords().y());

        // Crosses, circles and filled squares, at the points.
        struct Attendu {
            QString nom;
            QCPScatterStyle::ScatterShape forme;
            const std::vector<std::complex<double>>* points;
            bool plein;
        };
        const Attendu attendus[] = {
            {TVue_poles::nom_poles_ouverts, QCPScatterStyle::ssCross, &g.poles_ouverts, false},
            {TVue_poles::nom_zeros, QCPScatterStyle::ssCircle, &g.zeros_ouverts, false},
            {TVue_poles::nom_poles_fermes, QCPScatterStyle::ssSquare, &g.poles_fermes, true},
        };
        for (const Attendu& a : attendus) {
            const auto graphes = nommes<QCPGraph>(plot, a.nom);
            QCOMPARE(graphes.size(), 1);
            QCPGraph* graphe = graphes[0];
            QCOMPARE(graphe->layer(), marques);
            QCOMPARE(graphe->lineStyle(), QCPGraph::lsNone);
            QCOMPARE(graphe->scatterStyle().shape(), a.forme);
            QCOMPARE(graphe->scatterStyle().brush().style() == Qt::SolidPattern, a.plein);
            QCOMPARE(graphe->dataCount(), static_cast<int>(a.points->size()));
            // A QCPGraph keeps its data sorted by key, so the points are searched for and not
            // compared by index. Exact equality is meant: the coordinates are passed through, not
            // computed.
            for (const std::complex<double>& p : *a.points) {
                bool trouve = false;
                for (auto it = graphe->data()->constBegin(); it != graphe->data()->constEnd(); ++it)
                    trouve = trouve || (it->key == p.real() && it->value == p.imag());
                QVERIFY2(trouve, qPrintable(a.nom));
            }
        }

        // One thin curve per branch, its points in order (not sorted by x).
        const auto branches = nommes<QCPCurve>(plot, TVue_poles::nom_branche);
        QCOMPARE(branches.size(), 2);
        for (QCPCurve* c : branches) {
            QCOMPARE(c->pen().widthF(), 1.0);
            QCOMPARE(c->layer(), guides);
        }
        // The two branches are told apart by their number of points, so that the test does not
        // rest on the order they were drawn in.
        QCPCurve* longue = branches[0]->dataCount() == 11 ? branches[0] : branches[1];
        QCOMPARE(longue->dataCount(), 11);
        // The fifth point of the long branch, at height 1.2. Its points all share x = -0.5, so x
        // could not restore their order if it were lost.
        QCOMPARE((longue->data()->constBegin() + 4)->value, 0.3 * 4);

        // An arrow on each branch long enough, pointing the way the parameter grows.
        const auto fleches = nommes<QCPItemLine>(plot, TVue_poles::nom_fleche);
        QCOMPARE(fleches.size(), 1);
        QCOMPARE(fleches[0]->head().style(), QCPLineEnding::esSpikeArrow);
        QVERIFY(fleches[0]->end->coords().y() > fleches[0]->start->coords().y());

        // A new drawing replaces the last and leaves others' items alone.
        auto* autre = new QCPItemText(&plot);
        autre->setObjectName(QStringLiteral("autre"));
        TVue_poles::dessine(plot, plot.xAxis, plot.yAxis, g);
        QCOMPARE(nommes<QCPCurve>(plot, TVue_poles::nom_branche).size(), 2);
        QCOMPARE(nommes<QCPItemStraightLine>(plot, TVue_poles::nom_axe_imaginaire).size(), 1);
        QCOMPARE(nommes<QCPItemText>(plot, QStringLiteral("autre")).size(), 1);
        plot.replot();
        TVue_poles::efface(plot);
        QCOMPARE(plot.plottableCount(), 0);
        QCOMPARE(plot.itemCount(), 1);
    }

    void les_poles_bougent_seuls()
    {
        QCustomPlot plot;
        Poles_graphe g = lieu();
        TVue_poles::dessine(plot, plot.xAxis, plot.yAxis, g);
        g.poles_fermes = {{-1, 2}, {-1, -2}};
        g.poles_ouverts = {{-0.5, 0.0}};
        // The new lists differ in length from the drawn ones, 3 to 2 closed poles and 3 to 1 open
        // ones, so the marks must be replaced and not just shifted.
        QVERIFY(TVue_poles::deplace_marques(plot, g));
        QCPGraph* carres = nommes<QCPGraph>(plot, TVue_poles::nom_poles_fermes).front();
        QCOMPARE(carres->dataCount(), 2);
        QCOMPARE(nommes<QCPGraph>(plot, TVue_poles::nom_poles_ouverts).front()->dataCount(), 1);
        // 11 + 2 points, added up so that the order of the branches does not matter: moving the
        // marks leaves the locus as it was.
        QCOMPARE(nommes<QCPCurve>(plot, TVue_poles::nom_branche).front()->dataCount() +
                     nommes<QCPCurve>(plot, TVue_poles::nom_branche).back()->dataCount(),
                 13);
        // Nothing drawn, nothing to move.
        TVue_poles::efface(plot);
        QVERIFY(!TVue_poles::deplace_marques(plot, g));
    }

    void echelles_egales()
    {
        QCustomPlot plot;
        plot.resize(600, 300);
        plot.replot();  // lays the axis rectangle out
        const Poles_graphe g = lieu();
        // The region is 7.2 units each way but the plot is twice as wide as it is high, so equal
        // scales need an x range wider than the one in g.
        TVue_poles::echelles_egales(plot.xAxis, plot.yAxis, g);
        const double par_pixel_x = plot.xAxis->range().size() / plot.axisRect()->width();
        const double par_pixel_y = plot.yAxis->range().size() / plot.axisRect()->height();
        // The tolerance is relative to the scale itself, leaving room for rounding alone.
        QVERIFY(qAbs(par_pixel_x - par_pixel_y) <= 1e-12 * par_pixel_x);
        // The whole region is in view.
        QVERIFY(plot.xAxis->range().lower <= g.xmin && plot.xAxis->range().upper >= g.xmax);
        QVERIFY(plot.yAxis->range().lower <= g.ymin && plot.yAxis->range().upper >= g.ymax);
    }
};

QTEST_MAIN(Test_trace_poles)
#include "test_trace_poles.moc"
