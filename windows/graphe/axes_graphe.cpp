// SPDX-License-Identifier: GPL-3.0-or-later
// Axes TAxes_graphe: the core's ticks on the plot's axes, and every text around the plot.
#include "windows/graphe/axes_graphe.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

constexpr double retrait_etiquette = 4.0;  // between a y label and the plot

std::size_t indice(Role_texte r) { return static_cast<std::size_t>(r); }

}  // namespace

TAxes_graphe::TAxes_graphe(QCustomPlot& trace)
    : QCPLayerable(&trace, QStringLiteral("axes")),
      police_titre(police_ms_sans(13, true)),
      police_date(police_ms_sans(10)),
      police_titres_axes(police_ms_sans(11, true)),
      police_etiquettes_(police_ms_sans(11))
{
}

void TAxes_graphe::applyDefaultAntialiasingHint(QCPPainter* peintre) const
{
    peintre->setRenderHint(QPainter::TextAntialiasing, true);
}

void TAxes_graphe::fixe_titre(Role_texte role, const QString& texte)
{
    if (indice(role) < titres.size()) titres[indice(role)] = texte;
}

// The titles around the plot, each cut with an ellipsis to the room it has:
// the y title to the plot's height, so that it never reaches the main title's
// row, the x title and the main title to the width, the main title also
// clear of the date's row where the date is shown.
void TAxes_graphe::place_titres(const QRectF& plot, const QRectF& tout)
{
    // Shaping a text costs more than the rest of a computation's chart
    // work: a title is measured again only when it or its room changes.
    auto place = [&](std::size_t i, const QFont& f, double largeur) {
        Mesure& c = mesures[i];
        if (c.texte != titres[i] || c.largeur != largeur || !c.faite) {
            const QFontMetricsF m(f);
            c.texte = titres[i];
            c.largeur = largeur;
            c.faite = true;
            c.montre = titres[i].isEmpty() ? QString() : m.elidedText(titres[i], Qt::ElideRight, std::max(0.0, largeur));
            c.taille = QSizeF(c.montre.isEmpty() ? 0.0 : m.horizontalAdvance(c.montre), m.height());
        }
        montres[i] = c.montre;
        return c.taille;
    };
    const QSizeF d = place(1, police_date, plot.width());
    boites[1] = QRectF(QPointF(plot.right() - d.width(), plot.top() - d.height()), d);
    const QSizeF t = place(0, police_titre, tout.width() - 4.0);
    boites[0] = QRectF(QPointF(std::max(2.0, tout.center().x() - t.width() / 2.0), 1.0), t);
    const QSizeF tx = place(2, police_titres_axes, tout.width() - 4.0);
    boites[2] = QRectF(QPointF(std::max(2.0, plot.center().x() - tx.width() / 2.0), tout.bottom() - tx.height() - 1.0), tx);
    // Read upwards beside the labels: the box as it stands once turned.
    const QSizeF ty = place(3, police_titres_axes, plot.height());
    boites[3] = QRectF(QPointF(2.0, plot.center().y() - ty.width() / 2.0), QSizeF(ty.height(), ty.width()));
}

// y: a line at each step, labelled while the labels fit, else every second
// or third. x: the core's ticks for the view, as many as the width holds; an
// end label is moved inside the plot rather than cut at its edge, and left out
// where it would then run into its neighbour.
double TAxes_graphe::largeur_etiquette(const QString& texte)
{
    // The same few labels come back at every computation and every zoom step.
    if (const auto i = largeurs.constFind(texte); i != largeurs.constEnd()) return *i;
    if (largeurs.size() > 2000) largeurs.clear();
    const double l = QFontMetricsF(police_etiquettes_).horizontalAdvance(texte);
    largeurs.insert(texte, l);
    return l;
}

void TAxes_graphe::gradue(const Repere_graphe& r, const Vue_axes& vue, double pas_y)
{
    zone = r.zone;
    const QFontMetricsF mesure(police_etiquettes_);
    const double hauteur = mesure.height();
    etiquettes.clear();
    QCustomPlot* trace = parentPlot();
    auto ticker_x = trace->xAxis->ticker().dynamicCast<QCPAxisTickerText>();
    auto ticker_y = trace->yAxis->ticker().dynamicCast<QCPAxisTickerText>();
    ticker_x->clear();
    ticker_y->clear();

    const double ey = r.ymax - r.ymin;
    std::vector<Graduation> gy;
    double pas = pas_y;
    if (pas_y > 0.0) {
        gy = graduations_y(r.ymin, r.ymax, pas_y, vue.virgule);
        pas = pas_grille(r.ymin, r.ymax, pas_y);
    } else {
        gy = graduations_libres(r.ymin, r.ymax, vue.virgule, zone.height(), hauteur);
        pas = gy.size() >= 2 ? gy[1].position - gy[0].position : ey;
    }
    const double ecart = zone.height() * pas / ey;
    const int saut = std::max(1, static_cast<int>(std::ceil((hauteur + 1.0) / std::max(ecart, 1e-9))));
    for (std::size_t k = 0; k < gy.size(); ++k) {
        ticker_y->addTick(gy[k].position, QString());
        if (k % static_cast<std::size_t>(saut) != 0) continue;
        const double yp = r.pixel(r.xmin, gy[k].position).y();
        const QString t = en_qstring(gy[k].texte);
        const double l = largeur_etiquette(t);
        etiquettes.push_back({Role_texte::etiquette_y, t,
                              QRectF(zone.left() - retrait_etiquette - 2.0 - l, yp - hauteur / 2.0, l, hauteur)});
    }

    const double largeur = zone.width() > 1.0 ? zone.width() : 400.0;
    const std::vector<Graduation> gx = graduations_x(
        r.xmin, r.xmax, vue, largeur, [&](std::string_view t) { return largeur_etiquette(en_qstring(t)); });
    // Placed as the core chose them, so that none is left out.
    std::vector<Etiquette_x> a_placer;
    std::vector<QString> textes_x;
    for (const Graduation& g : gx) {
        ticker_x->addTick(g.position, QString());
        if (g.texte.empty()) continue;
        textes_x.push_back(en_qstring(g.texte));
        a_placer.push_back({r.pixel(g.position, r.ymin).x(), largeur_etiquette(textes_x.back())});
    }
    const std::vector<std::optional<double>> places =
        place_etiquettes_x(a_placer, zone.left(), zone.right(), ecart_etiquettes);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!places[i]) continue;
        etiquettes.push_back({Role_texte::etiquette_x, textes_x[i],
                              QRectF(*places[i], zone.bottom() + retrait_etiquette + 1.0, a_placer[i].largeur, hauteur)});
    }
}

std::vector<Texte_place> TAxes_graphe::textes(Role_texte role) const
{
    std::vector<Texte_place> t;
    if (role == Role_texte::etiquette_x || role == Role_texte::etiquette_y) {
        for (const Texte_place& e : etiquettes)
            if (e.role == role) t.push_back(e);
        std::sort(t.begin(), t.end(), [](const Texte_place& a, const Texte_place& b) {
            return a.boite.left() + a.boite.top() < b.boite.left() + b.boite.top();
        });
        return t;
    }
    if (!montres[indice(role)].isEmpty()) t.push_back({role, montres[indice(role)], boites[indice(role)]});
    return t;
}

void TAxes_graphe::draw(QCPPainter* peintre)
{
    // The frame on pixel centres, sharp without antialiasing.
    {
        peintre->save();
        peintre->setRenderHint(QPainter::Antialiasing, false);
        QPen cadre(Qt::black, 1);
        cadre.setCosmetic(true);
        peintre->setPen(cadre);
        peintre->setBrush(Qt::NoBrush);
        auto net = [](double v) { return std::floor(v) + 0.5; };
        peintre->drawRect(QRectF(QPointF(net(zone.left()), net(zone.top())), QPointF(net(zone.right()), net(zone.bottom()))));
        peintre->restore();
    }
    peintre->setPen(Qt::black);
    ecrit(peintre, police_titre, boites[0].topLeft(), montres[0]);
    ecrit(peintre, police_date, boites[1].topLeft(), montres[1]);
    ecrit(peintre, police_titres_axes, boites[2].topLeft(), montres[2]);
    if (!montres[3].isEmpty()) {
        peintre->save();
        const QRectF b = boites[3];
        peintre->translate(b.left(), b.bottom());
        peintre->rotate(-90.0);
        ecrit(peintre, police_titres_axes, QPointF(0.0, 0.0), montres[3]);
        peintre->restore();
    }
    for (const Texte_place& e : etiquettes) ecrit(peintre, police_etiquettes_, e.boite.topLeft(), e.texte);
}

void TAxes_graphe::ecrit(QCPPainter* peintre, const QFont& police, const QPointF& coin, const QString& texte)
{
    if (texte.isEmpty()) return;
    peintre->setFont(police);
    // A vector file or a printer keeps each text as text, in the painter's own form.
    const QPaintEngine* moteur = peintre->paintEngine();
    if (peintre->modes().testFlag(QCPPainter::pmVectorized) || moteur == nullptr || moteur->type() != QPaintEngine::Raster) {
        peintre->drawText(QRectF(coin, QSizeF(1e4, 1e4)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texte);
        return;
    }
    if (mises_en_page.size() > 512) mises_en_page.clear();
    const QString cle = police.key() + QLatin1Char('\n') + texte;
    auto t = mises_en_page.find(cle);
    if (t == mises_en_page.end()) {
        QStaticText s(texte);
        s.setTextFormat(Qt::PlainText);
        s.setPerformanceHint(QStaticText::AggressiveCaching);
        s.prepare(QTransform(), police);
        t = mises_en_page.insert(cle, s);
    }
    peintre->drawStaticText(coin, *t);
}
