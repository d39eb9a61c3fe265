// Margin marks TMarques_marges: the core's marks for the view, placed on the plot.
#include "windows/marques_marges.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <algorithm>
#include <vector>

#include "windows/texte_qt.h"

namespace {

// Draws margin guides, crossing lines and their labels as graphics items under two layers that
// clip them to the plot. Each redraw asks marques_marges for the marks, converts their values to
// positions through the Repere_graphe, and takes items in order from two pools that grow on
// demand. Items left over from a fuller drawing are hidden, not deleted, so the next redraw can
// use them again. The two query methods read the result back from item visibility alone.
const QColor couleur_guide(0x90, 0x90, 0x90);
const QColor couleur_marque(0x00, 0x80, 0x00);

// With neither pen nor brush the rectangle paints nothing itself; it serves to clip its children.
// Its rectangle stays empty until redessine gives it the plot's zone. The chart, as parent item,
// owns it.
QGraphicsRectItem* calque(QGraphicsItem* chart, double z, const char* role)
{
    auto* c = new QGraphicsRectItem(chart);
    c->setPen(Qt::NoPen);
    c->setBrush(Qt::NoBrush);
    c->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    c->setZValue(z);
    c->setData(0, QString::fromLatin1(role));
    return c;
}

}  // namespace

TMarques_marges::TMarques_marges(QGraphicsItem* chart, const QFont& police_) : police(police_)
{
    // Between the grid and the series, so that the curves stay on top; the
    // labels above everything but the readout.
    calque_traits = calque(chart, 3.6, "marges_traits");
    calque_textes = calque(chart, 9.0, "marges_textes");
}

// The index may be at most the pool's size, since one call adds at most one line; redessine
// therefore counts up from 0 without gaps.
QGraphicsLineItem* TMarques_marges::trait(int i)
{
    if (i == reserve_traits.size()) reserve_traits.append(new QGraphicsLineItem(calque_traits));
    reserve_traits[i]->setVisible(true);
    return reserve_traits[i];
}

// The text is a child of its background, so showing or hiding the background carries the text with
// it. Both lists grow together and share the same index.
QGraphicsSimpleTextItem* TMarques_marges::etiquette(int i)
{
    if (i == reserve_textes.size()) {
        auto* fond = new QGraphicsRectItem(calque_textes);
        fond->setPen(Qt::NoPen);
        fond->setBrush(QColor(255, 255, 255, 220));
        auto* t = new QGraphicsSimpleTextItem(fond);
        t->setFont(police);
        t->setBrush(couleur_marque.darker(130));
        t->setData(0, QStringLiteral("etiquette_marge"));
        fonds.append(fond);
        reserve_textes.append(t);
    }
    fonds[i]->setVisible(true);
    return reserve_textes[i];
}

void TMarques_marges::redessine(bool montrees, const Vue_axes& vue, std::span<const Croisement_marge> croisements,
                                const Repere_graphe& r)
{
    calque_traits->setRect(r.zone);
    calque_textes->setRect(r.zone);
    int nt = 0;
    int ne = 0;
    if (montrees) {
        const Marques_marges m = marques_marges(vue.vue, croisements, vue.virgule);
        QPen guide(couleur_guide, 1);
        guide.setCosmetic(true);
        for (const Guide_marges& g : m.guides) {
            // A guide outside the visible range is skipped before an item is taken, so nt counts
            // only lines in use.
            if (g.horizontale ? !r.dans_y(g.valeur) : !r.dans_x(g.valeur)) continue;
            QGraphicsLineItem* l = trait(nt++);
            l->setPen(guide);
            // Guides and marks share one pool: pen and tag are set at every use, because this item
            // may have been the other kind in the previous drawing.
            l->setData(0, QStringLiteral("guide_marges"));
            const QPointF a = g.horizontale ? r.point(r.xmin, g.valeur) : r.point(g.valeur, r.ymin);
            const QPointF b = g.horizontale ? r.point(r.xmax, g.valeur) : r.point(g.valeur, r.ymax);
            l->setLine(QLineF(a, b));
        }

        QPen tirets(couleur_marque, 1.5, Qt::DashLine);
        tirets.setCosmetic(true);
        const QFontMetricsF mesure(police);
        std::vector<QRectF> placees;
        for (const Marque_marge& mq : m.marques) {
            const QPointF p = r.point(mq.x, mq.y);
            QGraphicsLineItem* l = trait(nt++);
            l->setPen(tirets);
            l->setData(0, QStringLiteral("marque_marge"));
            // An upright mark spans the plot's height at the crossing; any other runs from the
            // crossing to the point (-180, 0), and the layer cuts off what leaves the plot.
            if (mq.verticale)
                l->setLine(QLineF(QPointF(p.x(), r.zone.top()), QPointF(p.x(), r.zone.bottom())));
            else
                l->setLine(QLineF(p, r.point(-180.0, 0.0)));

            // The label beside the crossing's point, inside the plot, below
            // any label already placed that it would cover. None where the
            // crossing is off the plot or the label cannot fit in it. Above
            // and right of a Bode crossing, below and right of a Black one:
            // there a falling curve leaves room, and the mark's own line,
            // upright or running to the critical point, is not covered.
            if (!r.zone.contains(p)) continue;
            const QString texte = en_qstring(mq.texte);
            // The 4 and 2 extra pixels are the padding, shared out by the text's offset of 2 and 1
            // inside the box.
            const QSizeF taille(mesure.horizontalAdvance(texte) + 4.0, mesure.height() + 2.0);
            if (taille.width() > r.zone.width() || taille.height() > r.zone.height()) continue;
            // With p at (100, 50) and a 40 by 16 label, the box starts at (104, 32) for an upright
            // mark and at (104, 53) otherwise.
            QRectF boite(QPointF(p.x() + 4.0, mq.verticale ? p.y() - taille.height() - 2.0 : p.y() + 3.0), taille);
            if (boite.right() > r.zone.right()) boite.moveRight(p.x() - 4.0);
            // Moving below one label can cover another already checked, so passes repeat until one
            // moves nothing. Against a label spanning 32 to 48, a box at 40 goes to 49. The box
            // only ever moves down, so the loop ends.
            for (bool bouge = true; bouge;) {
                bouge = false;
                for (const QRectF& autre : placees) {
                    if (boite.intersects(autre)) {
                        boite.moveTop(autre.bottom() + 1.0);
                        bouge = true;
                    }
                }
            }
            // The size test above keeps each upper bound from falling below its lower one, which
            // std::clamp requires.
            boite.moveLeft(std::clamp(boite.left(), r.zone.left(), r.zone.right() - boite.width()));
            boite.moveTop(std::clamp(boite.top(), r.zone.top(), r.zone.bottom() - boite.height()));
            placees.push_back(boite);
            // This call must precede the use of fonds[ne], which it may have to create.
            QGraphicsSimpleTextItem* t = etiquette(ne);
            fonds[ne]->setRect(boite);
            ++ne;
            t->setText(texte);
            t->setPos(boite.left() + 2.0, boite.top() + 1.0);
        }
    }
    // Both counters go on from the number of items used; when the marks are not shown they are
    // still 0 and everything is hidden.
    for (; nt < reserve_traits.size(); ++nt) reserve_traits[nt]->setVisible(false);
    for (; ne < fonds.size(); ++ne) fonds[ne]->setVisible(false);
}

// Guides are returned along with the crossing lines; the tag under data key 0 tells them apart.
QList<QGraphicsLineItem*> TMarques_marges::traits() const
{
    QList<QGraphicsLineItem*> t;
    for (QGraphicsLineItem* l : reserve_traits)
        if (l->isVisible()) t.append(l);
    return t;
}

QList<QGraphicsSimpleTextItem*> TMarques_marges::etiquettes() const
{
    QList<QGraphicsSimpleTextItem*> t;
    // Visibility is set on the background, so that is what is tested here.
    for (int i = 0; i < reserve_textes.size(); ++i)
        if (fonds[i]->isVisible()) t.append(reserve_textes[i]);
    return t;
}
