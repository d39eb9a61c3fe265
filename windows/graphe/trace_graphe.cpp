// SPDX-License-Identifier: GPL-3.0-or-later
// Plot TTrace_graphe: the layers, the gaps, the frame and grid, the curves.
#include "windows/graphe/trace_graphe.h"

#include <algorithm>
#include <cmath>

#include "chart/simplification.h"

namespace {

// A value far off the axis is drawn at this many axis spans beyond it: the
// visible part of its segment is right to well under a pixel, and the painter
// never meets coordinates that overflow its fixed-point arithmetic.
constexpr double marge_spans = 50.0;

// How far, in pixels, a point may lie from the chord drawn in its place.
constexpr double tolerance_trace = 0.1;

// Each curve one polyline in a vector file, where QCustomPlot would write
// hundreds of separate lines; on the screen chord by chord, which the raster
// painter strokes several times faster than one long wide polyline that
// crosses itself (a Bode phase curve, a Nyquist spiral).
class Courbe : public QCPCurve {
public:
    using QCPCurve::QCPCurve;

protected:
    // A curve along a bound is drawn whole, half over the frame, not cut at it.
    QRect clipRect() const override { return QCPCurve::clipRect().adjusted(-2, -2, 2, 2); }

    // The line alone, from the data: QCustomPlot's own lines, which
    // drawCurveLine does not use, are not worked out first.
    void draw(QCPPainter* peintre) override
    {
        if (mDataContainer->isEmpty()) return;
        if (mBrush.style() != Qt::NoBrush || !mScatterStyle.isNone() || !mSelection.isEmpty())
            return QCPCurve::draw(peintre);
        drawCurveLine(peintre, {});
    }

private:
    mutable QVector<QLineF> segments;
    mutable std::vector<Point_pixel> pixels;
    mutable std::vector<std::size_t> gardes;
    // Every point as computed: QCustomPlot's own lines bring the points off
    // the plot to its edges, a pixel or two outside, where the clip that
    // lets a curve run along a bound would show them as lines on the frame.
    void drawCurveLine(QCPPainter* peintre, const QVector<QPointF>&) const override
    {
        if (mLineStyle == lsNone || mPen.style() == Qt::NoPen || mPen.color().alpha() == 0) return;
        QCPAxis* axe_x = mKeyAxis.data();
        QCPAxis* axe_y = mValueAxis.data();
        pixels.clear();
        for (auto i = mDataContainer->constBegin(); i != mDataContainer->constEnd(); ++i)
            pixels.push_back({axe_x->coordToPixel(i->key), axe_y->coordToPixel(i->value)});
        const auto point = [this](std::size_t i) { return QPointF(pixels[i].x, pixels[i].y); };
        applyDefaultAntialiasingHint(peintre);
        // QCustomPlot moves an antialiased raster drawing half a pixel; the
        // curve stays on its values, where the grid, the readout and the
        // marks put them.
        const bool decale = peintre->antialiasing() && !peintre->modes().testFlag(QCPPainter::pmVectorized);
        if (decale) peintre->translate(-0.5, -0.5);
        peintre->setPen(mPen);
        peintre->setBrush(Qt::NoBrush);
        if (peintre->modes().testFlag(QCPPainter::pmVectorized)) {
            QPolygonF ligne;
            ligne.reserve(static_cast<qsizetype>(pixels.size()));
            for (std::size_t i = 0; i < pixels.size(); ++i) ligne.append(point(i));
            peintre->drawPolyline(ligne);
        } else {
            // Cut to the plot first: zoomed in, a point may lie millions of
            // pixels away, and a wide line is stroked whole before it is clipped.
            const QRectF cadre = QRectF(clipRect()).adjusted(-3.0, -3.0, 3.0, 3.0);
            // A thousand points on a few hundred pixels: leaving out those
            // within a tenth of a pixel of the chord that skips them changes
            // a handful of pixels, where antialiasing rounds otherwise, and
            // leaves a few dozen chords to stroke.
            points_utiles(pixels, tolerance_trace, gardes);
            segments.clear();
            for (std::size_t k = 1; k < gardes.size(); ++k) {
                QPointF a = point(gardes[k - 1]);
                QPointF b = point(gardes[k]);
                if (coupe_segment(a, b, cadre)) segments.append(QLineF(a, b));
            }
            peintre->drawLines(segments.constData(), static_cast<int>(segments.size()));
        }
        if (decale) peintre->translate(0.5, 0.5);
    }
};

QPen trait(const QColor& c)
{
    QPen p(c, 1);
    p.setCosmetic(true);
    return p;
}

}  // namespace

TTrace_graphe::TTrace_graphe(QWidget* parent) : QCustomPlot(parent)
{
    setObjectName(QStringLiteral("trace"));
    setBackground(Qt::white);
    setPlottingHint(QCP::phFastPolylines, true);
    setPlottingHint(QCP::phCacheLabels, false);
    setMouseTracking(true);

    // background, grid, main, axes, legend, overlay are QCustomPlot's own.
    addLayer(QString::fromLatin1(calque::superposition), layer(QStringLiteral("grid")), limAbove);
    addLayer(QString::fromLatin1(calque::guides), layer(QString::fromLatin1(calque::superposition)), limAbove);
    addLayer(QString::fromLatin1(calque::marges), layer(QString::fromLatin1(calque::guides)), limAbove);
    addLayer(QString::fromLatin1(calque::marques), layer(QStringLiteral("axes")), limAbove);
    addLayer(QString::fromLatin1(calque::lecture), layer(QStringLiteral("overlay")), limAbove);
    // Four paint buffers: what is behind the curves, the curves, what is
    // over them (the axes, the marks and QCustomPlot's legend and overlay,
    // empty here), the readout on top. A slider step under still axes
    // repaints the curves' alone, a pointer's move the readout's; each
    // buffer more is one more picture blended at every paint.
    layer(QString::fromLatin1(calque::courbes))->setMode(QCPLayer::lmBuffered);
    layer(QString::fromLatin1(calque::axes))->setMode(QCPLayer::lmLogical);
    layer(QString::fromLatin1(calque::lecture))->setMode(QCPLayer::lmBuffered);
    setCurrentLayer(QString::fromLatin1(calque::courbes));

    QCPAxisRect* zone = axisRect();
    zone->setAutoMargins(QCP::msNone);
    // QCustomPlot puts an axis' upper bound one pixel outside its rectangle:
    // one pixel lower at the top and higher at the bottom, the bounds fall on
    // the design gaps (see repere).
    zone->setMargins(QMargins(gauche, haut + 1, droite, bas - 1));
    zone->setBackground(Qt::white);

    // The ticks go out from the left and bottom axes, 4 pixels; the frame
    // and the texts are drawn by the chart's axes layer. The top and right
    // axes stay hidden.
    for (QCPAxis* a : {xAxis, yAxis, xAxis2, yAxis2}) {
        a->setVisible(a == xAxis || a == yAxis);
        a->setBasePen(Qt::NoPen);
        a->setTickPen(trait(Qt::black));
        a->setSubTicks(false);
        a->setTickLabels(false);
        a->setTickLengthIn(0);
        a->setTickLengthOut(4);
        a->setPadding(0);
        a->setOffset(0);
        a->setLabel(QString());
        a->grid()->setVisible(false);
        a->setRange(0.0, 1.0);
    }
    for (QCPAxis* a : {xAxis, yAxis}) {
        a->grid()->setVisible(true);
        a->grid()->setPen(trait(QColor(0xc8, 0xc8, 0xc8)));
        a->grid()->setZeroLinePen(Qt::NoPen);
        a->grid()->setAntialiased(false);
        a->setTicker(QSharedPointer<QCPAxisTickerText>(new QCPAxisTickerText));
    }
    // The grid's zero line would be drawn apart in another pen.
    xAxis->grid()->setZeroLinePen(trait(QColor(0xc8, 0xc8, 0xc8)));
    yAxis->grid()->setZeroLinePen(trait(QColor(0xc8, 0xc8, 0xc8)));
    setMinimumSize(gauche + droite + 20, haut + bas + 20);
}

void TTrace_graphe::leaveEvent(QEvent* evenement)
{
    QCustomPlot::leaveEvent(evenement);
    emit pointeur_sorti();
}

void TTrace_graphe::paintEvent(QPaintEvent* evenement)
{
    // A picture taken before the queued replot has run (a print, a grab
    // right after a computation) shows the chart as it is now.
    if (mReplotQueued && !mReplotting) replot(rpQueuedRefresh);
    const QCPLayer* lecture = layer(QString::fromLatin1(calque::lecture));
    const QList<QCPLayerable*> dessus = lecture != nullptr ? lecture->children() : QList<QCPLayerable*>();
    const bool lecture_vide = lecture != nullptr && lecture == layer(layerCount() - 1) && mPaintBuffers.size() > 1 &&
                              std::none_of(dessus.begin(), dessus.end(),
                                           [](const QCPLayerable* l) { return l->realVisibility(); });
    if (!lecture_vide || !qFuzzyCompare(mBufferDevicePixelRatio, devicePixelRatioF())) {
        QCustomPlot::paintEvent(evenement);
        return;
    }
    // As QCustomPlot paints, less the readout's picture, the last, while
    // nothing is on it: a whole plot's worth of pixels blended for nothing.
    QCPPainter peintre(this);
    if (!peintre.isActive()) return;
    if (mBackgroundBrush.style() != Qt::NoBrush) peintre.fillRect(mViewport, mBackgroundBrush);
    drawBackground(&peintre);
    for (qsizetype i = 0; i + 1 < mPaintBuffers.size(); ++i) mPaintBuffers.at(i)->draw(&peintre);
}

void TTrace_graphe::resizeEvent(QResizeEvent* evenement)
{
    QCustomPlot::resizeEvent(evenement);
    emit taille_changee();
}

Repere_graphe TTrace_graphe::repere() const
{
    // The plot takes the widget's size less the four gaps, whatever the size,
    // computed here rather than read from the layout, which QCustomPlot
    // updates only once a replot has begun.
    const QRectF z(gauche, haut, std::max(1, width() - gauche - droite), std::max(1, height() - haut - bas));
    return {z, xAxis->range().lower, xAxis->range().upper, yAxis->range().lower, yAxis->range().upper};
}

void TTrace_graphe::colore(int serie, const QColor& couleur)
{
    if (serie < 0 || serie >= courbes_.size()) return;
    QPen p = courbes_[serie]->pen();
    if (p.color() == couleur) return;
    p.setColor(couleur);
    courbes_[serie]->setPen(p);
}

void TTrace_graphe::montre_courbes(const Blocs_graphe& blocs, std::span<const QColor> couleurs, Plage_axe px,
                                   Plage_axe py)
{
    const Blocs_graphe::Bloc& y = blocs.y();
    const int nb = y.nb_series;
    while (courbes_.size() > nb) removePlottable(courbes_.takeLast());
    while (courbes_.size() < nb) {
        auto* c = new Courbe(xAxis, yAxis);
        c->setAntialiased(true);
        const auto i = static_cast<std::size_t>(courbes_.size());
        const QColor couleur = i < couleurs.size() && couleurs[i].isValid() ? couleurs[i] : QColor(Qt::black);
        c->setPen(QPen(couleur, 2));
        courbes_.append(c);
    }
    const double mx = marge_spans * (px.max - px.min);
    const double my = marge_spans * (py.max - py.min);
    QVector<QCPCurveData> points;
    for (int s = 0; s < nb; ++s) {
        points.clear();
        points.reserve(y.nb_points);
        for (int p = 0; p < y.nb_points; ++p) {
            const double vy = y.at(s, p);
            const double vx = blocs.x_de(s, p);
            if (std::isnan(vy) || std::isnan(vx)) continue;
            points.append(QCPCurveData(p, std::clamp(vx, px.min - mx, px.max + mx),
                                       std::clamp(vy, py.min - my, py.max + my)));
        }
        courbes_[s]->data()->set(points, true);
    }
}
