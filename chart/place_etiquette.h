// SPDX-License-Identifier: GPL-3.0-or-later
// Where a label goes: the first of its candidate places that keeps off the
// other labels and the curves, inside the frame.
#pragma once

#include <optional>
#include <span>

#include "chart/guides.h"

struct Boite {
    double x0, y0, x1, y1;
};

// The centre chosen among the candidates in order, the first whose box
// (largeur by hauteur, in axis units) fits in the frame and meets no taken
// box and no segment of the curves. Nothing when none fits.
std::optional<Point_guide> place_etiquette(std::span<const Point_guide> candidats, double largeur, double hauteur,
                                           const Cadre& cadre, std::span<const Boite> prises,
                                           std::span<const Courbe_vue> courbes);
