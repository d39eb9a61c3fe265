// SPDX-License-Identifier: GPL-3.0-or-later
// The chart shown at its design size and fed by real computations, for the
// tests of what it draws over the plot; and how the tests read the chart.
#pragma once

#include <QAction>
#include <QList>
#include <QPointF>
#include <QToolBar>
#include <QtTest>
#include <qcustomplot.h>

#include <string>

#include "support/calcul_essai.h"
#include "windows/graphe/axes_graphe.h"
#include "windows/graphe/barre_graphe.h"
#include "windows/graphe/graphe_qt.h"

// A tool bar action or button of the chart, by its object name.
inline QAction* action(const TGraphe& g, const char* nom) { return g.findChild<QAction*>(QString::fromLatin1(nom)); }
inline QWidget* bouton(const TGraphe& g, const char* nom)
{
    return g.barre().widgetForAction(action(g, nom));
}

// The points a curve draws, in order.
inline QList<QPointF> points(const QCPCurve* c)
{
    QList<QPointF> p;
    for (auto i = c->data()->constBegin(); i != c->data()->constEnd(); ++i) p.append(QPointF(i->key, i->value));
    return p;
}
inline QPointF point(const QCPCurve* c, int i)
{
    const auto d = c->data()->at(i);
    return {d->key, d->value};
}

// The visible texts of one kind, in reading order along their axis.
inline std::vector<Texte_place> textes(const TGraphe& g, Role_texte role) { return g.axes().textes(role); }
inline QString texte(const TGraphe& g, Role_texte role)
{
    const auto t = textes(g, role);
    return t.empty() ? QString() : t.front().texte;
}

// The chart tests' one fixture: a chart at the design size, shown, and the
// computation's state around it, 250 points.
class Graphe_calcule : public Calcul_essai {
public:
    Graphe_calcule() { recommence(); }
    ~Graphe_calcule() { delete graphe; }
    Graphe_calcule(const Graphe_calcule&) = delete;
    Graphe_calcule& operator=(const Graphe_calcule&) = delete;

    // A new chart, and the state as at the start, for a test of its own.
    void recommence()
    {
        delete graphe;
        etude = TEtude{};
        etude.nb_pts = etude.nb_affiches = 250;
        champs = Champs_texte{};
        date = Date_fixe{};
        rapport.lignes.clear();
        graphe = new TGraphe;
        graphe->resize(481, 273);
        graphe->show();
    }
    void libere()
    {
        delete graphe;
        graphe = nullptr;
    }

    TGraphe* graphe = nullptr;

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
        const QCustomPlot& t = graphe->trace();
        return {t.xAxis->coordToPixel(x), t.yAxis->coordToPixel(y)};
    }
    // A point of the plot in the widget the mouse is moved over.
    QPoint dans_la_vue(QPointF p) const { return p.toPoint(); }
    // The mouse moved over the plot to p. Qt drops a move to where the
    // pointer already is: a new window under a still pointer is first
    // reached from beside it.
    void survole(QPoint p) const
    {
        QTest::mouseMove(&graphe->trace(), p + QPoint(1, 1));
        QTest::mouseMove(&graphe->trace(), p);
    }
};

// A chart fixture made anew for each test function: a test class calls
// ouvre from its init and ferme from its cleanup.
class Essai_graphe {
protected:
    Graphe_calcule* c = nullptr;

    bool ouvre()
    {
        c = new Graphe_calcule;
        return QTest::qWaitForWindowExposed(c->graphe);
    }
    void ferme()
    {
        delete c;
        c = nullptr;
    }
};
