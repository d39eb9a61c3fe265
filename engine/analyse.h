// SPDX-License-Identifier: GPL-3.0-or-later
// The report lines on the computed curve (margins, ranges, overshoot) and the
// bounds the plot output scales the chart with.
#pragma once

#include <optional>
#include <string>

#include "engine/etude.h"
#include "engine/ports.h"
#include "engine/valeur_finale.h"

struct Bornes {
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    std::string plages;  // the report's two range lines, y then x, for the chart's description
};

// The open loop's gain and phase at the closed loop's frequencies: what its
// stability margins are read on.
struct Boucle_ouverte_bode {
    const Courbe& log_f;
    const Courbe& phase;
    const Courbe& gain;
};

// issue: where the step response goes. The overshoot is measured against the
// final value where it is known, else against the last point computed, and
// not at all for an unstable loop; the step view's report ends with the
// verdict. Where etude.caracteristiques holds the step's measures, they give
// the overshoot and their own lines instead. dirac: the weight of an impulse
// at t = 0 in an impulse response, for its line. boucle_ouverte, in closed
// loop: its margins follow the curve's own (their lines on the Bode gain and
// phase view). Also keeps the margin crossings it finds in etude.marges.
Bornes analyse_resultats(TEtude& etude, TVue vue, const Issue_indicielle& issue, Rapport& rapport,
                         std::optional<double> dirac = std::nullopt,
                         const Boucle_ouverte_bode* boucle_ouverte = nullptr);

// The smallest and the largest of points 0 to nb - 1 (nb >= 1).
void etendue(const Courbe& c, int nb, double& bas, double& haut);
