// SPDX-License-Identifier: GPL-3.0-or-later
// Margin marks TMarques_marges: the core's marks for the view, placed on the plot.
#include "windows/graphe/marques_marges.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "windows/texte_qt.h"

namespace {

const QColor couleur_guide(0x90, 0x90, 0x90);
const QColor couleur_marque(0x00, 0x80, 0x00);
// The open loop's margins, told apart from the curve's own at a glance.
const QColor couleur_boucle_ouverte(0xb0, 0x50, 0x00);
constexpr double rayon_point = 4.0;
constexpr double portee_bulle = 4.0;  // pixels either side of a mark its tooltip answers

}  // namespace

// The labels, above the curves and below the readout.
class TMarques_marges::Textes : public QCPLayerable {
public:
    Textes(QCustomPlot& trace, const TMarques_marges& m) : QCPLayerable(&trace, QStringLiteral("marques")), marques(m)
    {
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* peintre) const override
    {
        peintre->setRenderHint(QPainter::TextAntialiasing, true);
    }
    QRect clipRect() const override { return marques.zone.adjusted(-1.0, -1.0, 1.0, 1.0).toAlignedRect(); }
    void draw(QCPPainter* peintre) override
    {
        peintre->setFont(marques.police);
        for (const Etiquette_marge& e : marques.etiquettes_) {
            peintre->fillRect(e.boite, QColor(255, 255, 255, 220));
            peintre->setPen((e.boucle_ouverte ? couleur_boucle_ouverte : couleur_marque).darker(130));
            peintre->drawText(e.boite.adjusted(2.0, 1.0, 0.0, 0.0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                              e.texte);
        }
    }

private:
    const TMarques_marges& marques;
};

TMarques_marges::TMarques_marges(QCustomPlot& trace, const QFont& police_)
    : QCPLayerable(&trace, QStringLiteral("marges")), police(police_), textes(new Textes(trace, *this))
{
}

TMarques_marges::~TMarques_marges() = default;

void TMarques_marges::applyDefaultAntialiasingHint(QCPPainter* peintre) const
{
    peintre->setRenderHint(QPainter::Antialiasing, true);
}

void TMarques_marges::draw(QCPPainter* peintre)
{
    for (const Trait_marge& t : traits_) {
        peintre->setPen(t.stylo);
        if (t.point) {
            peintre->setBrush(t.stylo.color());
            peintre->drawEllipse(t.ligne.p1(), rayon_point, rayon_point);
            peintre->setBrush(Qt::NoBrush);
        } else {
            peintre->drawLine(t.ligne);
        }
    }
}

QString TMarques_marges::bulle_sous(QPointF p) const
{
    if (!zone.contains(p)) return {};
    for (const Etiquette_marge& e : etiquettes_)
        if (!e.bulle.isEmpty() && e.boite.contains(p)) return e.bulle;
    for (const Trait_marge& t : traits_) {
        if (t.bulle.isEmpty()) continue;
        const bool dessus = t.point ? QLineF(p, t.ligne.p1()).length() <= rayon_point + portee_bulle
                                    : std::abs(p.x() - t.ligne.x1()) <= portee_bulle;
        if (dessus) return t.bulle;
    }
    return {};
}

void TMarques_marges::redessine(bool montrees, const Vue_axes& vue, std::span<const Croisement_marge> croisements,
                                const Repere_graphe& r)
{
    zone = r.zone;
    traits_.clear();
    etiquettes_.clear();
    if (!montrees) return;
    const Marques_marges m = marques_marges(vue.vue, croisements, vue.virgule);
    QPen guide(couleur_guide, 1);
    guide.setCosmetic(true);
    for (const Guide_marges& g : m.guides) {
        if (g.horizontale ? !r.dans_y(g.valeur) : !r.dans_x(g.valeur)) continue;
        const QPointF a = g.horizontale ? r.point(r.xmin, g.valeur) : r.point(g.valeur, r.ymin);
        const QPointF b = g.horizontale ? r.point(r.xmax, g.valeur) : r.point(g.valeur, r.ymax);
        traits_.push_back({QLineF(a, b), guide, true});
    }

    QPen tirets(couleur_marque, 1.5, Qt::DashLine);
    tirets.setCosmetic(true);
    QPen tirets_bo(couleur_boucle_ouverte, 1.5, Qt::DashDotLine);
    tirets_bo.setCosmetic(true);
    const QFontMetricsF mesure(police);
    std::vector<QRectF> placees;
    for (const Marque_marge& mq : m.marques) {
        const QPointF p = r.point(mq.x, mq.y);
        const QString bulle = en_qstring(mq.bulle);
        const QPen& stylo = mq.boucle_ouverte ? tirets_bo : tirets;
        if (mq.verticale)
            traits_.push_back({QLineF(QPointF(p.x(), r.zone.top()), QPointF(p.x(), r.zone.bottom())), stylo, false,
                               false, mq.boucle_ouverte, bulle});
        else if (mq.boucle_ouverte)
            traits_.push_back({QLineF(p, p), stylo, false, true, true, bulle});
        else
            traits_.push_back({QLineF(p, r.point(-180.0, 0.0)), stylo, false});

        // The label beside the crossing's point, inside the plot, below any
        // label already placed that it would cover. None where the crossing
        // is off the plot or the label cannot fit in it. Above and right of
        // a Bode crossing, below and right of a Black one: there a falling
        // curve leaves room, and the mark's own line, upright or running to
        // the critical point, is not covered.
        if (!r.zone.contains(p)) continue;
        const QString texte = en_qstring(mq.texte);
        const QSizeF taille(mesure.horizontalAdvance(texte) + 4.0, mesure.height() + 2.0);
        if (taille.width() > r.zone.width() || taille.height() > r.zone.height()) continue;
        QRectF boite(QPointF(p.x() + 4.0, mq.verticale ? p.y() - taille.height() - 2.0 : p.y() + 3.0), taille);
        if (boite.right() > r.zone.right()) boite.moveRight(p.x() - 4.0);
        for (bool bouge = true; bouge;) {
            bouge = false;
            for (const QRectF& autre : placees) {
                if (boite.intersects(autre)) {
                    boite.moveTop(autre.bottom() + 1.0);
                    bouge = true;
                }
            }
        }
        boite.moveLeft(std::clamp(boite.left(), r.zone.left(), r.zone.right() - boite.width()));
        boite.moveTop(std::clamp(boite.top(), r.zone.top(), r.zone.bottom() - boite.height()));
        placees.push_back(boite);
        etiquettes_.push_back({texte, boite, mq.boucle_ouverte, bulle});
    }
}
