// The report lines on the computed curve (margins, ranges, overshoot) and the
// bounds the plot output scales the chart with.
#pragma once

#include <optional>
#include <string>

#include "engine/etude.h"
#include "engine/ports.h"

struct Bornes {
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    std::string plages;  // the report's two range lines, y then x, for the chart's description
};

// finale: the value a step response is known to settle to, if it is; the
// overshoot is measured against it, else against the last point computed.
// Also keeps the margin crossings it finds in etude.marges. Where
// etude.caracteristiques holds the step's measures, they give the overshoot
// and their own lines instead. dirac: the weight of an impulse at t = 0 in an
// impulse response, for its line.
Bornes analyse_resultats(TEtude& etude, TVue vue, std::optional<double> finale, Rapport& rapport,
                         std::optional<double> dirac = std::nullopt);

// The smallest and the largest of points 0 to nb - 1 (nb >= 1).
void etendue(const Courbe& c, int nb, double& bas, double& haut);
