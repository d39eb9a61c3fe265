// Margin marks TMarques_marges: the core's marks for the view, placed on the plot.
#include "windows/graphe/marques_marges.h"

#include <QFontMetricsF>

#include <algorithm>

#include "windows/texte_qt.h"

namespace {

const QColor couleur_guide(0x90, 0x90, 0x90);
const QColor couleur_marque(0x00, 0x80, 0x00);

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
            peintre->setPen(couleur_marque.darker(130));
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
        peintre->drawLine(t.ligne);
    }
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
    const QFontMetricsF mesure(police);
    std::vector<QRectF> placees;
    for (const Marque_marge& mq : m.marques) {
        const QPointF p = r.point(mq.x, mq.y);
        if (mq.verticale)
            traits_.push_back({QLineF(QPointF(p.x(), r.zone.top()), QPointF(p.x(), r.zone.bottom())), tirets, false});
        else
            traits_.push_back({QLineF(p, r.point(-180.0, 0.0)), tirets, false});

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
        etiquettes_.push_back({texte, boite});
    }
}
