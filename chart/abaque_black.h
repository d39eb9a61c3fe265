// SPDX-License-Identifier: GPL-3.0-or-later
// The closed-loop contours of the Black plane (the Black-Nichols chart) and
// the M-circles of the Nyquist plane.
#pragma once

#include <vector>

#include "chart/guides.h"

// Closed-loop iso-gain contour |L / (1 + L)| = 10^(db / 20) in the Black
// plane (x the phase of L in degrees, y its gain in db), on the branch of
// phase [-360, 0]: the contour of 0 db rises without bound towards -90 and
// -270 degrees, and is cut at gain_max.
std::vector<Point_guide> contour_gain_black(double db, double gain_max);
// Closed-loop iso-phase contour arg(L / (1 + L)) = degres, from below
// gain_min up to the critical point.
std::vector<Point_guide> contour_phase_black(double degres, double gain_min);

// The circle |L / (1 + L)| = M of the Nyquist plane, M = 10^(db / 20) != 1.
struct Cercle {
    double cx = 0.0;
    double cy = 0.0;
    double rayon = 0.0;
};
Cercle cercle_m(double db);
