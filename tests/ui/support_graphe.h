// A Qt chart shown at its design size and fed by real computations, for the
// tests of what it draws over the plot.
#pragma once

#include <QChart>
#include <QChartView>
#include <QToolBar>
#include <QValueAxis>
#include <QtTest>

#include <string>

#include "support/calcul_essai.h"
#include "windows/graphe_qt.h"

class Graphe_calcule : private Calcul_essai {
public:
    Graphe_calcule() : graphe(new TGraphe)
    {
        etude.nb_pts = etude.nb_affiches = 250;
        graphe->resize(481, 273);
        graphe->show();
    }
    ~Graphe_calcule() { delete graphe; }
    Graphe_calcule(const Graphe_calcule&) = delete;
    Graphe_calcule& operator=(const Graphe_calcule&) = delete;

    TGraphe* graphe;

    // One computation of the loop numsys / densys in view vue, as "Mise à jour" does it.
    void calcule(TVue vue, const char* numsys = "1", const char* densys = "1+p")
    {
        champs.textes[1] = numsys;
        champs.textes[2] = densys;
        rapport.lignes.clear();
        etude.vue = vue;
        calcul(etude, env, *graphe, vue);
        QCoreApplication::processEvents();
    }
    TEtude& etude_() { return etude; }
    const std::vector<std::string>& lignes_rapport() const { return rapport.lignes; }

    // Where a value of the axes is drawn, from the axes alone.
    QPointF pixel(double x, double y) const
    {
        const QRectF z = graphe->chart()->plotArea();
        const QValueAxis* ax = graphe->axe_x();
        const QValueAxis* ay = graphe->axe_y();
        return {z.left() + (x - ax->min()) / (ax->max() - ax->min()) * z.width(),
                z.bottom() - (y - ay->min()) / (ay->max() - ay->min()) * z.height()};
    }
    // A point of the chart in the view's viewport, where the mouse is moved.
    QPoint dans_la_vue(QPointF p) const
    {
        QChartView* v = graphe->vue_chart();
        return v->mapFromScene(graphe->chart()->mapToScene(p));
    }
};
