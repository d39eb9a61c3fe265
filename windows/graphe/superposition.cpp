// SPDX-License-Identifier: GPL-3.0-or-later
// Overlaid curves TSuperposition: the curves kept, their extent and their light traces.
#include "windows/graphe/superposition.h"

#include <QFontMetricsF>

#include "windows/polices.h"
#include "windows/texte_qt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool temporelle(const Vue_axes& v) { return v.vue <= vue_rampe; }

// The older, the paler: a kept curve is its colour mixed with white.
QColor pale(const QColor& c, int age)
{
    const double blanc = std::min(0.55 + 0.08 * age, 0.9);
    auto mele = [&](int v) { return static_cast<int>(std::lround(v * (1.0 - blanc) + 255.0 * blanc)); };
    const QColor base = c.isValid() ? c : QColor(Qt::black);
    return QColor(mele(base.red()), mele(base.green()), mele(base.blue()));
}

bool finie(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

TSuperposition::TSuperposition(QCustomPlot& trace) : QCPLayerable(&trace, QStringLiteral("superposition")) {}

void TSuperposition::applyDefaultAntialiasingHint(QCPPainter* peintre) const
{
    peintre->setRenderHint(QPainter::Antialiasing, true);
}

void TSuperposition::draw(QCPPainter* peintre)
{
    peintre->setBrush(Qt::NoBrush);
    // The oldest at the back, the newest right behind the current curve.
    for (auto t = traces_.rbegin(); t != traces_.rend(); ++t) {
        peintre->setPen(t->stylo);
        peintre->drawPath(t->chemin);
    }
    if (legende_.isEmpty()) return;
    // A small box in the plot's top right corner: a line of each curve's
    // colour and what it was computed with.
    const QFont police = police_ms_sans(10);
    const QFontMetricsF m(police);
    double largeur = 0.0;
    for (const QString& t : legende_) largeur = std::max(largeur, m.horizontalAdvance(t));
    const double ligne = m.height();
    const QRectF boite(zone.right() - largeur - 30.0, zone.top() + 4.0, largeur + 26.0,
                       ligne * static_cast<double>(legende_.size()) + 4.0);
    if (boite.width() > zone.width() / 2.0 || boite.height() > zone.height() / 2.0) return;
    peintre->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    peintre->setBrush(QColor(255, 255, 255, 230));
    peintre->drawRect(boite);
    peintre->setFont(police);
    for (qsizetype i = 0; i < legende_.size(); ++i) {
        const double y = boite.top() + 2.0 + ligne * static_cast<double>(i);
        peintre->setPen(QPen(couleurs_legende[static_cast<std::size_t>(i)], 2));
        peintre->drawLine(QPointF(boite.left() + 4.0, y + ligne / 2.0), QPointF(boite.left() + 18.0, y + ligne / 2.0));
        peintre->setPen(Qt::black);
        peintre->drawText(QRectF(boite.left() + 22.0, y, largeur + 2.0, ligne), Qt::AlignLeft | Qt::AlignVCenter,
                          legende_[i]);
    }
}

double TSuperposition::facteur_x() const
{
    return temporelle(vue_courante) && vue_courante.millisecondes ? 1000.0 : 1.0;
}

void TSuperposition::commence(const Vue_axes& vue, std::span<const Serie_lue> series, std::span<const QColor> couleurs,
                              const Parametres_courbe& parametres)
{
    gardees.clear();
    a_precedente = false;
    fin_de_calcul(vue, series, couleurs, parametres);
}

void TSuperposition::fin_de_calcul(const Vue_axes& vue, std::span<const Serie_lue> series,
                                   std::span<const QColor> couleurs, const Parametres_courbe& parametres)
{
    vue_courante = vue;
    if (!a_precedente || vue_precedente.vue != vue.vue)
        gardees.clear();
    else {
        gardees.insert(gardees.begin(), std::move(precedente));
        if (gardees.size() > static_cast<std::size_t>(max_gardees)) gardees.resize(max_gardees);
    }

    const double vers_base = temporelle(vue) && vue.millisecondes ? 1e-3 : 1.0;
    precedente = {};
    precedente.parametres = parametres;
    for (std::size_t s = 0; s < series.size(); ++s) {
        std::vector<QPointF> points;
        const std::size_t n = std::min(series[s].x.size(), series[s].y.size());
        points.reserve(n);
        for (std::size_t p = 0; p < n; ++p) points.emplace_back(series[s].x[p] * vers_base, series[s].y[p]);
        precedente.series.push_back(std::move(points));
        precedente.couleurs.push_back(s < couleurs.size() ? couleurs[s] : QColor(Qt::black));
    }
    // A chart that has drawn nothing yet leaves nothing to keep.
    a_precedente =
        std::any_of(precedente.series.begin(), precedente.series.end(), [](const auto& v) { return !v.empty(); });
    vue_precedente = vue;
}

void TSuperposition::efface()
{
    gardees.clear();
    precedente = {};
    a_precedente = false;
}

bool TSuperposition::etendue(double& xmin, double& xmax, double& ymin, double& ymax) const
{
    const double f = facteur_x();
    bool un = false;
    xmin = ymin = std::numeric_limits<double>::infinity();
    xmax = ymax = -std::numeric_limits<double>::infinity();
    for (const Courbe_gardee& c : gardees) {
        for (const auto& serie : c.series) {
            for (const QPointF& p : serie) {
                const double x = p.x() * f;
                if (!std::isfinite(x) || !std::isfinite(p.y())) continue;
                xmin = std::min(xmin, x);
                xmax = std::max(xmax, x);
                ymin = std::min(ymin, p.y());
                ymax = std::max(ymax, p.y());
                un = true;
            }
        }
    }
    return un;
}

void TSuperposition::redessine(const Repere_graphe& repere)
{
    zone = repere.zone;
    traces_.clear();
    legende_.clear();
    couleurs_legende.clear();
    if (!gardees.empty()) {
        std::vector<Parametres_courbe> jeux{precedente.parametres};
        for (const Courbe_gardee& c : gardees) jeux.push_back(c.parametres);
        const std::vector<std::string> textes = legende_courbes(jeux, vue_courante.virgule);
        for (std::size_t i = 0; i < textes.size(); ++i) {
            legende_.append(en_qstring(textes[i]));
            // The curve's last series: the response, where the input is drawn too.
            const std::vector<QColor>& c = i == 0 ? precedente.couleurs : gardees[i - 1].couleurs;
            const QColor base = c.empty() ? QColor(Qt::black) : c.back();
            couleurs_legende.push_back(i == 0 ? base : pale(base, static_cast<int>(i - 1)));
        }
    }
    const double f = facteur_x();
    for (std::size_t age = 0; age < gardees.size(); ++age) {
        const Courbe_gardee& c = gardees[age];
        for (std::size_t s = 0; s < c.series.size(); ++s) {
            // Each segment is cut to the plot (and a pixel or two around it)
            // before it is traced: a kept curve may run far beyond the axes
            // of the current one, and the painter strokes every pixel of a
            // line before clipping it, which on a large chart takes seconds.
            const QRectF cadre = repere.zone.adjusted(-2.0, -2.0, 2.0, 2.0);
            QPainterPath trace;
            bool precedent_connu = false;
            QPointF precedent;
            bool en_cours = false;  // the trace ends where the next segment starts
            QPointF bout;
            for (const QPointF& p : c.series[s]) {
                // Left out, as on the current curve: a point never written.
                if (!finie(p)) continue;
                const QPointF q = repere.pixel(p.x() * f, p.y());
                if (!finie(q)) continue;
                if (!precedent_connu) {
                    precedent_connu = true;
                    precedent = q;
                    continue;
                }
                QPointF a = precedent;
                QPointF b = q;
                precedent = q;
                if (!coupe_segment(a, b, cadre)) {
                    en_cours = false;
                    continue;
                }
                if (!en_cours || a != bout) trace.moveTo(a);
                trace.lineTo(b);
                bout = b;
                en_cours = true;
            }
            // One pixel, cosmetic: the painter draws such a line directly, where a
            // wider one is first turned into an outline to fill, which a long
            // curve on a large chart made take seconds.
            QPen stylo(pale(c.couleurs[s], static_cast<int>(age)), 1.0);
            stylo.setCosmetic(true);
            traces_.push_back({trace, stylo});
        }
    }
}

