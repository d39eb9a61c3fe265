// SPDX-License-Identifier: GPL-3.0-or-later
// Roots of a real polynomial: the eigenvalues of its companion matrix, each
// polished by Newton's method in long double, multiple roots found as such.
#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "formula/polynome.h"

using Racine = std::complex<double>;

// The roots of coef[0] + coef[1] p + ... + coef[n] p^n (zeros at the top of
// coef are no degree). Each root comes as often as its multiplicity: p = 0
// exactly as often as p divides the polynomial, and a root found multiple
// once more than once with one value. Complex roots come in exact conjugate
// pairs. Rightmost first; of a pair, the positive imaginary part first. None
// for a constant, or when a coefficient is not finite.
std::vector<Racine> racines(std::span<const double> coef);
std::vector<Racine> racines_polynome(const TPolynome& p);

// The roots of p by Newton's method from those of a neighbouring polynomial
// (the previous position along a locus), as racines gives them: none unless
// p has exactly as many roots, none at 0, and every start settles quickly onto
// a root of its own, near it; then those are all of p's roots. Where roots
// meet, or the degree changes, racines is the way.
std::optional<std::vector<Racine>> racines_suivies(const TPolynome& p, const std::vector<Racine>& depart);

// Orders roots as racines does: decreasing real part, then decreasing
// imaginary part.
void ordonne_racines(std::vector<Racine>& r);
