// SPDX-License-Identifier: GPL-3.0-or-later
// Overlaid curves TSuperposition: the last five earlier curves of the same
// view, drawn in light colours behind the current one, as a layer of the plot.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QStringList>
#include <qcustomplot.h>

#include <span>
#include <vector>

#include "chart/graduation.h"
#include "chart/legende.h"
#include "chart/lecture.h"
#include "windows/graphe/repere_graphe.h"

// A kept curve as it is drawn: its path in the plot's pixels and its pen.
struct Trace_gardee {
    QPainterPath chemin;
    QPen stylo;
};

class TSuperposition : public QCPLayerable {
public:
    static constexpr int max_gardees = 5;

    // Its curves go in a layer of their own, between the grid and the curves.
    explicit TSuperposition(QCustomPlot& trace);

    // The toggle on: the curve drawn now is the first to be kept, at the
    // next computation.
    void commence(const Vue_axes& vue, std::span<const Serie_lue> series, std::span<const QColor> couleurs,
                  const Parametres_courbe& parametres);
    // At the end of each computation while on: the curve that was drawn
    // before it is kept if it was of the same view; another view forgets
    // them all. The oldest goes beyond five.
    // parametres: the table's when the curve drawn now was computed, for the legend.
    void fin_de_calcul(const Vue_axes& vue, std::span<const Serie_lue> series, std::span<const QColor> couleurs,
                       const Parametres_courbe& parametres);
    void efface();  // the toggle off: nothing kept, nothing to keep
    int nb_gardees() const { return static_cast<int>(gardees.size()); }

    // The extent of the kept curves in the current axes' units; false with none.
    bool etendue(double& xmin, double& xmax, double& ymin, double& ymax) const;

    void redessine(const Repere_graphe& repere);
    // The traces drawn, newest first, for the tests.
    const std::vector<Trace_gardee>& traces() const { return traces_; }
    // The legend, the current curve first, then the kept ones, newest
    // first; empty when what tells them apart is not one parameter.
    QStringList legende() const { return legende_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* peintre) const override;
    void draw(QCPPainter* peintre) override;
    QRect clipRect() const override { return zone.adjusted(-1.0, -1.0, 1.0, 1.0).toAlignedRect(); }

private:
    struct Courbe_gardee {
        std::vector<std::vector<QPointF>> series;  // x in seconds on the time views
        std::vector<QColor> couleurs;
        Parametres_courbe parametres;
    };

    // A time view's x is kept in seconds, so that a curve drawn on a
    // millisecond axis still lies right on a second axis, and back.
    double facteur_x() const;

    QRectF zone;
    std::vector<Trace_gardee> traces_;  // newest first
    QStringList legende_;
    std::vector<QColor> couleurs_legende;
    std::vector<Courbe_gardee> gardees;  // newest first
    Courbe_gardee precedente;            // the curve drawn now, kept at the next computation
    bool a_precedente = false;
    Vue_axes vue_precedente;
    Vue_axes vue_courante;
};
