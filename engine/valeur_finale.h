// The value a step response settles to, where the loop is proven to settle.
#pragma once

#include <optional>

#include "formula/polynome.h"

// Whether every root of p lies in the open left half-plane, proven by Routh's
// array: false for a root on or right of the imaginary axis, and false too
// where the rounding errors of the array leave the answer undecided. The zero
// polynomial has no such proof; a non-zero constant has no root at all.
bool racines_a_gauche(const TPolynome& p);

// The value the step response of num e^(-retard p) / den settles to: the
// transfer function at p = 0, where the delay's factor is 1, provided that,
// once the common factors p are cancelled, den has every root in the left
// half-plane (none at p = 0). With a delayed feedback term (den_retard not
// zero) the characteristic equation is no polynomial and nothing is decided.
std::optional<double> valeur_finale(TPolynome num, TPolynome den, const TPolynome& den_retard);
