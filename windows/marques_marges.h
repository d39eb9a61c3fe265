// Margin marks TMarques_marges: the 0 db and -180 degree guides, a dashed
// line at each margin crossing and its label, drawn over the plot.
#pragma once

#include <QFont>
#include <QList>

#include <span>

#include "chart/graduation.h"
#include "chart/marges.h"
#include "windows/repere_graphe.h"

class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

class TMarques_marges {
public:
    TMarques_marges(QGraphicsItem* chart, const QFont& police);

    // Shown or hidden as a whole; the marks are those of the view's crossings.
    void redessine(bool montrees, const Vue_axes& vue, std::span<const Croisement_marge> croisements,
                   const Repere_graphe& repere);

    // What is drawn, for the tests: the dashed lines and the labels shown.
    QList<QGraphicsLineItem*> traits() const;
    QList<QGraphicsSimpleTextItem*> etiquettes() const;

private:
    QGraphicsLineItem* trait(int i);
    QGraphicsSimpleTextItem* etiquette(int i);

    QFont police;
    // The lines behind the curves, the labels above them; both kept to the plot.
    QGraphicsRectItem* calque_traits = nullptr;
    QGraphicsRectItem* calque_textes = nullptr;
    QList<QGraphicsLineItem*> reserve_traits;
    QList<QGraphicsRectItem*> fonds;
    QList<QGraphicsSimpleTextItem*> reserve_textes;
};
