// SPDX-License-Identifier: GPL-3.0-or-later
// TVue_poles: the pole view's marks, locus, arrows and stability boundary on a QCustomPlot.
#include "windows/graphe/vue_poles.h"

#include <qcustomplot.h>

#include <algorithm>
#include <vector>

namespace {

const QColor couleur_lieu(0, 0, 255);
const QColor couleur_poles(255, 0, 0);

// A layer already in the plot is returned where it stands, so ou counts only when the layer is
// created. New layers are placed against "main", which must exist for the insertion to work.
QCPLayer* couche(QCustomPlot& plot, const QString& nom, QCustomPlot::LayerInsertMode ou)
{
    if (QCPLayer* c = plot.layer(nom)) return c;
    plot.addLayer(nom, plot.layer(QStringLiteral("main")), ou);
    return plot.layer(nom);
}

// Replaces the graph's whole content, so an empty list leaves a graph without marks but still in
// the plot, where deplace_marques can find it again.
void place_marques(QCPGraph& g, const std::vector<std::complex<double>>& points)
{
    QVector<double> re;
    QVector<double> im;
    for (const std::complex<double>& z : points) {
        re.push_back(z.real());
        im.push_back(z.imag());
    }
    // setData sorts the points by real part; with no line between them, the lost order does not
    // show.
    g.setData(re, im);
}

// A graph of marks alone, no line between them.
QCPGraph* marques(QCustomPlot& plot, QCPAxis* x, QCPAxis* y, const QString& nom, const QString& legende,
                  const std::vector<std::complex<double>>& points, const QCPScatterStyle& style)
{
    QCPGraph* g = plot.addGraph(x, y);
    g->setObjectName(nom);
    g->setName(legende);
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(style);
    g->setLayer(TVue_poles::couche_marques);
    place_marques(*g, points);
    return g;
}

// The point halfway along the part of the branch that lies in the region:
// where most of a log-spaced locus's points crowd near its start, the
// middle index would put the arrow there, under a mark.
std::size_t milieu(const Branche_lieu& b, const Poles_graphe& g)
{
    // The bounds count as inside.
    const auto dedans = [&g](std::complex<double> p) {
        return p.real() >= g.xmin && p.real() <= g.xmax && p.imag() >= g.ymin && p.imag() <= g.ymax;
    };
    // Running length along the branch, where a segment with an end outside the region adds
    // nothing. Real points 0, 1, 2, 3, 4, 20 with xmax at 5 and 0 inside the y bounds give 0, 1,
    // 2, 3, 4, 4; half is 2, so m stops at 2.
    std::vector<double> longueur(b.points.size(), 0.0);
    for (std::size_t i = 1; i < b.points.size(); ++i)
        longueur[i] = longueur[i - 1] + (dedans(b.points[i].p) && dedans(b.points[i - 1].p)
                                             ? std::abs(b.points[i].p - b.points[i - 1].p)
                                             : 0.0);
    const double moitie = 0.5 * longueur.back();
    // Starting at 1 and stopping at size - 2 keeps a neighbour on both sides for the arrow,
    // provided the branch has three points or more. A branch wholly outside the region gives 1.
    std::size_t m = 1;
    while (m + 2 < b.points.size() && longueur[m] < moitie) ++m;
    return m;
}

QCPGraph* graphe_nomme(QCustomPlot& plot, const QString& nom)
{
    for (int i = 0; i < plot.graphCount(); ++i)
        if (plot.graph(i)->objectName() == nom) return plot.graph(i);
    return nullptr;
}

}  // namespace

void TVue_poles::efface(QCustomPlot& plot)
{
    // Backwards, because each removal shifts the indices after it.
    for (int i = plot.plottableCount() - 1; i >= 0; --i)
        if (plot.plottable(i)->objectName().startsWith(prefixe)) plot.removePlottable(i);
    for (int i = plot.itemCount() - 1; i >= 0; --i)
        if (plot.item(i)->objectName().startsWith(prefixe)) plot.removeItem(i);
}

void TVue_poles::dessine(QCustomPlot& plot, QCPAxis* x, QCPAxis* y, const Poles_graphe& g)
{
    efface(plot);
    couche(plot, couche_guides, QCustomPlot::limBelow);
    couche(plot, couche_marques, QCustomPlot::limAbove);

    // The stability boundary.
    auto* axe = new QCPItemStraightLine(&plot);
    // The name carries the prefix by which efface finds the item at the next drawing.
    axe->setObjectName(nom_axe_imaginaire);
    axe->setLayer(couche_guides);
    axe->point1->setAxes(x, y);
    axe->point2->setAxes(x, y);
    // A straight line item runs endlessly through its two points, so these two give the whole axis
    // at real part 0, whatever range is shown.
    axe->point1->setCoords(0.0, 0.0);
    axe->point2->setCoords(0.0, 1.0);
    axe->setPen(QPen(QColor(96, 96, 96), 1.0, Qt::DashLine));

    // The locus: thin lines, each with an arrow halfway along it pointing
    // the way the parameter grows.
    const QPen trait(couleur_lieu, 1.0);
    for (const Branche_lieu& b : g.branches) {
        auto* courbe = new QCPCurve(x, y);
        courbe->setObjectName(nom_branche);
        courbe->setLayer(couche_guides);
        courbe->setPen(trait);
        QVector<double> t;
        QVector<double> re;
        QVector<double> im;
        for (std::size_t i = 0; i < b.points.size(); ++i) {
            // The index is the curve's parameter: QCPCurve sorts by it, so a branch that turns
            // back on itself keeps its order.
            t.push_back(static_cast<double>(i));
            re.push_back(b.points[i].p.real());
            im.push_back(b.points[i].p.imag());
        }
        courbe->setData(t, re, im);
        // Too short for an arrow, but its line is already in the plot.
        if (b.points.size() < 3) continue;
        const std::size_t m = milieu(b, g);
        auto* fleche = new QCPItemLine(&plot);
        fleche->setObjectName(nom_fleche);
        fleche->setLayer(couche_guides);
        fleche->start->setAxes(x, y);
        fleche->end->setAxes(x, y);
        // From the point before the middle to the one after, so the head follows the order of the
        // points: they must be stored with the parameter growing.
        fleche->start->setCoords(b.points[m - 1].p.real(), b.points[m - 1].p.imag());
        fleche->end->setCoords(b.points[m + 1].p.real(), b.points[m + 1].p.imag());
        fleche->setPen(trait);
        fleche->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 9, 11));
    }

    const QPen noir(Qt::black, 1.5);
    // All three graphs are made even when empty, since deplace_marques needs every one. The closed
    // loop's come last and lie on top; their squares reach 4 pixels from the centre, the crosses
    // 5, so a cross under a square still shows its tips.
    marques(plot, x, y, nom_poles_ouverts, QStringLiteral("pôles de la boucle ouverte"), g.poles_ouverts,
            QCPScatterStyle(QCPScatterStyle::ssCross, noir, QBrush(), 10));
    marques(plot, x, y, nom_zeros, QStringLiteral("zéros de la boucle ouverte"), g.zeros_ouverts,
            QCPScatterStyle(QCPScatterStyle::ssCircle, noir, QBrush(), 10));
    marques(plot, x, y, nom_poles_fermes, QStringLiteral("pôles de la boucle fermée"), g.poles_fermes,
            QCPScatterStyle(QCPScatterStyle::ssSquare, QPen(couleur_poles, 1.0), QBrush(couleur_poles), 8));
}

bool TVue_poles::deplace_marques(QCustomPlot& plot, const Poles_graphe& g)
{
    QCPGraph* ouverts = graphe_nomme(plot, nom_poles_ouverts);
    QCPGraph* zeros = graphe_nomme(plot, nom_zeros);
    QCPGraph* fermes = graphe_nomme(plot, nom_poles_fermes);
    // Checked before anything moves, so the marks never change in part; on false the caller needs
    // dessine.
    if (ouverts == nullptr || zeros == nullptr || fermes == nullptr) return false;
    place_marques(*ouverts, g.poles_ouverts);
    place_marques(*zeros, g.zeros_ouverts);
    place_marques(*fermes, g.poles_fermes);
    return true;
}

void TVue_poles::echelles_egales(QCPAxis* x, QCPAxis* y, const Poles_graphe& g)
{
    // At least one pixel, so that an axis rectangle with no size yet does not divide by zero.
    const double largeur = std::max(1, x->axisRect()->width());
    const double hauteur = std::max(1, y->axisRect()->height());
    // Units per pixel, the coarser of the two so that the whole region fits. A region 10 by 4 on
    // 500 by 100 pixels gives 0.02 and 0.04: at 0.04, x spans 20 and y keeps its 4.
    const double unite = std::max((g.xmax - g.xmin) / largeur, (g.ymax - g.ymin) / hauteur);
    const double cx = 0.5 * (g.xmin + g.xmax);
    const double cy = 0.5 * (g.ymin + g.ymax);
    x->setRange(cx - 0.5 * unite * largeur, cx + 0.5 * unite * largeur);
    y->setRange(cy - 0.5 * unite * hauteur, cy + 0.5 * unite * hauteur);
}
