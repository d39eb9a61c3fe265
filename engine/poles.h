// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's poles and zeros, the roots of its characteristic equation with a
// delay, and the root locus over a parameter or over the loop's gain.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "chart/poles.h"
#include "engine/racines.h"
#include "formula/polynome.h"

// The characteristic equation den(p) + den_retard(p) e^(-retard p) = 0.
struct Equation_caracteristique {
    TPolynome den;
    TPolynome den_retard;
    double retard = 0.0;
};

// A rectangle of the complex plane.
struct Region {
    double xmin = -1.0;
    double xmax = 1.0;
    double ymin = -1.0;
    double ymax = 1.0;
    bool contient(Racine p) const
    {
        return p.real() >= xmin && p.real() <= xmax && p.imag() >= ymin && p.imag() <= ymax;
    }
};

// The roots of den + den_retard e^(-tau p) inside the region, rightmost first,
// each found from the roots of a Pade approximation of the delay and refined
// by Newton's method on the exact equation; their count is checked with the
// argument principle on the region's boundary, and the search widened
// (higher orders, a grid of starts) while roots are missing.
struct Racines_retard {
    std::vector<Racine> racines;
    int compte = 0;         // the argument principle's count inside the region
    bool complet = false;   // as many roots found as counted
};
// departs: roots of a neighbouring equation, tried first. Along a locus
// (le_long_d_un_lieu), where two hundred positions must stay quick whatever
// the loop, the search stops after a few approximations.
Racines_retard racines_retard(const TPolynome& den, const TPolynome& den_retard, double tau, const Region& region,
                              const std::vector<Racine>& departs = {}, bool le_long_d_un_lieu = false);

// The roots of the equation: of den + den_retard without a delay, else those
// of racines_retard in the region.
std::vector<Racine> racines_equation(const Equation_caracteristique& e, const Region& region);

// The region where the roots of an equation with a delay are looked for: a
// square about 0 holding twice the roots of den, of den + den_retard and of
// den_retard, and twice 1/tau, the scale of the delay's own roots.
Region region_retard(const Equation_caracteristique& e);

// The equation at a value of the parameter; none where the loop cannot be
// formed there.
using Equation_en = std::function<std::optional<Equation_caracteristique>(double valeur)>;

// The locus over a parameter: the roots at the given values (increasing;
// the slider's positions), with values added between two where a root moves
// far, and matched from one value to the next into continuous branches.
// log: the values are spread logarithmically, and the added ones too.
std::vector<Branche_lieu> lieu_parametre(const Equation_en& equation, const std::vector<double>& valeurs, bool log,
                                         const Region& region);

// The classic locus of den + k num (e^(-tau p)) for k from 0 to +infinity:
// from the open loop's poles at k = 0 to its zeros and asymptotes, over
// twelve decades of k about the gain that balances the two polynomials.
std::vector<Branche_lieu> lieu_gain(const TPolynome& den, const TPolynome& num, double tau, const Region& region);

// The open loop's gain span: the smallest and largest k of lieu_gain.
struct Gains_lieu {
    double bas;
    double haut;
};
Gains_lieu gains_lieu(const TPolynome& den, const TPolynome& num);

// The plotted region: the marks and the locus (whose far ends, along the
// asymptotes, are cut at twice the marks' reach), the imaginary axis, a
// margin; symmetric about the real axis.
Region region_affichee(const Poles_graphe& g);
