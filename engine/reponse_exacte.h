// SPDX-License-Identifier: GPL-3.0-or-later
// Exact step responses: the zero-order hold of a state form of the loop and,
// with a delay inside the loop, the method of steps on a grid aligned to it.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/etude.h"
#include "formula/polynome.h"

// A step between two computed points, cut into this many equal parts for
// reading the response between them.
constexpr int parts_segment = 64;
using Segment = std::array<double, parts_segment + 1>;

// The response between the computed points, for the measures that are read
// off it between two samples.
class Reponse_continue {
public:
    virtual ~Reponse_continue() = default;
    // The response and its slope (per step h) at the 65 times from point i to
    // point i + 1, 0 <= i < nb_pts.
    virtual void segment(int i, Segment& y, Segment& pente) const = 0;
};

struct Reponse_exacte {
    // Null where the loop has no exact form here (a delayed loop whose
    // numerator or delayed denominator is of a higher degree than its
    // denominator, or a delay too short for its grid): the backward
    // difference has then filled the curve.
    std::unique_ptr<Reponse_continue> continue_;
    // The weight of a Dirac impulse at t = 0 in the response, where there is
    // one: the numerator of one degree more than the denominator, no delay.
    std::optional<double> dirac;
};

// Fills courbe_y[0 .. nb_pts] with the step response of
// num e^(-retard p) / (den + den_retard e^(-retard p)) at the times i h, each
// the limit from the right where the response jumps.
Reponse_exacte reponse_exacte(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard,
                              double h);
