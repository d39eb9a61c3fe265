// SPDX-License-Identifier: GPL-3.0-or-later
// TVue_poles: the pole view drawn on a QCustomPlot - crosses, circles, the
// locus with its arrows, the current poles as filled squares, the imaginary
// axis - in the plot's "guides" and "main" layers.
#pragma once

#include <QString>

#include "chart/poles.h"

class QCPAxis;
class QCustomPlot;

class TVue_poles {
public:
    // The layers: the stability boundary and the locus below the curves, the
    // marks in the curves' own layer, the one a slider step repaints alone.
    static inline const QString couche_guides = QStringLiteral("guides");
    static inline const QString couche_marques = QStringLiteral("main");
    // The object names of what it draws, each with this prefix, so that a
    // new drawing removes the last one and nothing else.
    static inline const QString prefixe = QStringLiteral("vue_poles/");
    static inline const QString nom_poles_ouverts = prefixe + QStringLiteral("poles_ouverts");
    static inline const QString nom_zeros = prefixe + QStringLiteral("zeros");
    static inline const QString nom_poles_fermes = prefixe + QStringLiteral("poles_fermes");
    static inline const QString nom_branche = prefixe + QStringLiteral("branche");
    static inline const QString nom_fleche = prefixe + QStringLiteral("fleche");
    static inline const QString nom_axe_imaginaire = prefixe + QStringLiteral("axe_imaginaire");

    // Draws g on the axes x (real part) and y (imaginary part) of the plot,
    // replacing an earlier drawing; creates the two layers where missing.
    // Does not replot.
    static void dessine(QCustomPlot& plot, QCPAxis* x, QCPAxis* y, const Poles_graphe& g);

    // Removes what dessine drew.
    static void efface(QCustomPlot& plot);

    // The axes over g's region with equal scales: the axis with room to
    // spare is widened about the region's centre, so that a unit spans as
    // many pixels on both. Call once the axes have their size.
    static void echelles_egales(QCPAxis* x, QCPAxis* y, const Poles_graphe& g);

    // Moves only the marks, the locus kept: for a slider that changes the
    // value of the locus's own parameter. False where there are none to move
    // (nothing drawn yet).
    static bool deplace_marques(QCustomPlot& plot, const Poles_graphe& g);
};
