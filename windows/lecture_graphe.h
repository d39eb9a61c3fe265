// Curve readout TLecture_graphe: beside the pointer, the values of the
// nearest computed point of each series, and a thin line through it.
#pragma once

#include <QObject>
#include <QPointF>
#include <QStringList>

class QChartView;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class TGraphe;

class TLecture_graphe : public QObject {
public:
    explicit TLecture_graphe(TGraphe& graphe);

    // Again at the last pointer place, after a computation or a change of the
    // plot: the texts follow the curve under a still pointer.
    void rafraichit();

    // What is shown, for the tests: the texts (empty when hidden), the box
    // and the line in the chart's coordinates.
    QStringList lignes() const;
    QRectF boite() const;
    QLineF ligne() const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void lit(QPointF position_vue);
    void cache();

    TGraphe& graphe;
    QChartView* vue;
    // The view's viewport, kept apart: its events still come while the view is
    // being destroyed, when the view can no longer be asked for it.
    QObject* surface = nullptr;
    QGraphicsRectItem* calque = nullptr;
    QGraphicsLineItem* trait = nullptr;
    QList<QGraphicsEllipseItem*> points;
    QGraphicsRectItem* fond = nullptr;
    QGraphicsSimpleTextItem* texte = nullptr;
    bool dessus = false;  // the pointer is over the chart
    QPointF derniere;     // its last place, in the view's coordinates
};
