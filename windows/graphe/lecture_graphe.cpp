// SPDX-License-Identifier: GPL-3.0-or-later
// Curve readout TLecture_graphe: the core's readout drawn beside the pointer, inside the plot.
#include "windows/graphe/lecture_graphe.h"

#include <QFontMetricsF>

#include <algorithm>

#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

// Paints a small text box beside the pointer and, for a curve readout, a vertical line and a dot
// on the series read. montre and montre_texte fill the shared lines, dots and line, then
// place_boite sizes the box and makes the whole visible; draw later paints that state without
// computing the readout again. When there is nothing to show, they go through cache instead. None
// of them asks for a repaint, so a change appears at the plot's next replot.
constexpr double ecart_pointeur = 14.0;  // between the pointer and the box
constexpr double rayon_point = 3.0;

}  // namespace

// The layer "lecture" must already exist in trace: QCustomPlot looks it up by name and does not
// create it.
TLecture_graphe::TLecture_graphe(QCustomPlot& trace)
    : QCPLayerable(&trace, QStringLiteral("lecture")), police(police_ms_sans(11))
{
    setVisible(false);
}

void TLecture_graphe::applyDefaultAntialiasingHint(QCPPainter* peintre) const
{
    peintre->setRenderHint(QPainter::Antialiasing, true);
}

void TLecture_graphe::cache()
{
    // Hidden as a layerable: the plot then paints no readout at all.
    setVisible(false);
    // boite_ and ligne_ keep their old values; their accessors return empty ones while hidden.
    lignes_.clear();
    ronds.clear();
}

void TLecture_graphe::montre(QPointF p, const Repere_graphe& r, const Vue_axes& vue, std::span<const Serie_lue> series,
                             std::span<const QColor> couleurs, std::span<const float> frequences, const QString& guide)
{
    // Set before the early returns, so clipRect follows the current plot area even when nothing is
    // shown.
    zone = r.zone;
    // Nothing off the plot.
    if (!r.zone.contains(p)) return cache();
    // Pixels become axis values first: with a plot starting at 100, 400 wide, on an axis from 0 to
    // 10, pixel 300 gives 5 and one pixel spans 0.025.
    auto l =
        lecture_courbe(vue, series, r.valeur_x(p.x()), r.valeur_y(p.y()), r.par_pixel_x(), r.par_pixel_y(), frequences);
    // The point found may lie beyond the axes although the pointer is inside; it is dropped, but a
    // guide's name can still be shown.
    if (l && !r.dans_x(l->x)) l.reset();
    if (!l && guide.isEmpty()) return cache();

    ronds.clear();
    lignes_.clear();
    // A guide alone under the pointer: its name, with no line across.
    ligne_ = QLineF();
    if (l) {
        // Only the abscissa is used, so the 0.0 is a mere filler.
        const double xp = r.point(l->x, 0.0).x();
        ligne_ = QLineF(xp, r.zone.top(), xp, r.zone.bottom());
        for (std::size_t s = 0; s < l->points.size() && s < series.size(); ++s) {
            const int point = l->points[s];
            // A negative index means no point for this series; it must be tested before the cast,
            // which would turn -1 into a huge index.
            if (point < 0) continue;
            const auto i = static_cast<std::size_t>(point);
            // A point above or below the axes, or not a number, gets no dot, but its text is still
            // listed.
            if (i >= series[s].y.size() || i >= series[s].x.size() || !r.dans_y(series[s].y[i])) continue;
            ronds.push_back(
                {r.point(series[s].x[i], series[s].y[i]), s < couleurs.size() ? couleurs[s] : QColor(Qt::black)});
        }
        for (const std::string& t : l->lignes) lignes_.append(en_qstring(t));
    }
    if (!guide.isEmpty()) lignes_.append(guide);
    place_boite(p, r);
}

void TLecture_graphe::montre_texte(QPointF p, const Repere_graphe& r, const QStringList& lignes)
{
    zone = r.zone;
    if (lignes.isEmpty() || !r.zone.contains(p)) return cache();
    ronds.clear();
    // Removes the line a curve readout may have left.
    ligne_ = QLineF();
    lignes_ = lignes;
    place_boite(p, r);
}

void TLecture_graphe::place_boite(QPointF p, const Repere_graphe& r)
{
    const QFontMetricsF mesure(police);
    double largeur = 0.0;
    for (const QString& t : lignes_) largeur = std::max(largeur, mesure.horizontalAdvance(t));
    const QSizeF taille(largeur + 6.0, mesure.height() * static_cast<double>(lignes_.size()) + 4.0);
    // Beside the pointer, below and to the right, or on the other side where
    // the plot ends; never beyond it.
    if (taille.width() > r.zone.width() || taille.height() > r.zone.height()) return cache();
    QPointF coin(p.x() + ecart_pointeur, p.y() + ecart_pointeur);
    // With the right edge at 500, a pointer at 450 and a box 96 wide, 464 + 96 passes the edge, so
    // the box starts at 340.
    if (coin.x() + taille.width() > r.zone.right()) coin.setX(p.x() - ecart_pointeur - taille.width());
    if (coin.y() + taille.height() > r.zone.bottom()) coin.setY(p.y() - ecart_pointeur - taille.height());
    // Needed when neither side has room; the box may then cover the pointer. The size test above
    // keeps the lower bound from exceeding the upper, as std::clamp requires.
    coin.setX(std::clamp(coin.x(), r.zone.left(), r.zone.right() - taille.width()));
    coin.setY(std::clamp(coin.y(), r.zone.top(), r.zone.bottom() - taille.height()));
    boite_ = QRectF(coin, taille);
    setVisible(true);
}

void TLecture_graphe::draw(QCPPainter* peintre)
{
    QPen fin(QColor(0x40, 0x40, 0x40), 1);
    fin.setCosmetic(true);
    peintre->setPen(fin);
    if (!ligne_.isNull()) peintre->drawLine(ligne_);
    // White inside, the dots hide the line passing through them; the box comes last, over both.
    peintre->setBrush(Qt::white);
    for (const Rond& r : ronds) {
        peintre->setPen(QPen(r.couleur, 1.5));
        peintre->drawEllipse(r.centre, rayon_point, rayon_point);
    }
    peintre->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    peintre->setBrush(QColor(0xff, 0xff, 0xe8, 235));
    peintre->drawRect(boite_);
    peintre->setPen(Qt::black);
    peintre->setFont(police);
    peintre->drawText(boite_.adjusted(3.0, 2.0, 0.0, 0.0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                      lignes_.join(QLatin1Char('\n')));
}
