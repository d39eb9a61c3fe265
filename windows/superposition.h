// Overlaid curves TSuperposition: the last five earlier curves of the same
// view, drawn in light colours behind the current one.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

#include <span>
#include <vector>

#include "chart/graduation.h"
#include "chart/lecture.h"
#include "windows/repere_graphe.h"

class QGraphicsItem;
class QGraphicsPathItem;
class QGraphicsRectItem;

class TSuperposition {
public:
    static constexpr int max_gardees = 5;

    // Its curves go in a layer of the chart, between the grid and the series.
    explicit TSuperposition(QGraphicsItem* chart);

    // The toggle on: the curve drawn now is the first to be kept, at the
    // next computation.
    void commence(const Vue_axes& vue, std::span<const Serie_lue> series, std::span<const QColor> couleurs);
    // At the end of each computation while on: the curve that was drawn
    // before it is kept if it was of the same view; another view forgets
    // them all. The oldest goes beyond five.
    void fin_de_calcul(const Vue_axes& vue, std::span<const Serie_lue> series, std::span<const QColor> couleurs);
    void efface();  // the toggle off: nothing kept, nothing to keep
    int nb_gardees() const { return static_cast<int>(gardees.size()); }

    // The extent of the kept curves in the current axes' units; false with none.
    bool etendue(double& xmin, double& xmax, double& ymin, double& ymax) const;

    void redessine(const Repere_graphe& repere);
    // The traces drawn, newest first, for the tests.
    QList<QGraphicsPathItem*> traces() const;

private:
    struct Courbe_gardee {
        std::vector<std::vector<QPointF>> series;  // x in seconds on the time views
        std::vector<QColor> couleurs;
    };

    // A time view's x is kept in seconds, so that a curve drawn on a
    // millisecond axis still lies right on a second axis, and back.
    double facteur_x() const;

    QGraphicsRectItem* calque = nullptr;
    QList<QGraphicsPathItem*> chemins;
    std::vector<Courbe_gardee> gardees;  // newest first
    Courbe_gardee precedente;            // the curve drawn now, kept at the next computation
    bool a_precedente = false;
    Vue_axes vue_precedente;
    Vue_axes vue_courante;
};
