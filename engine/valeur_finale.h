// SPDX-License-Identifier: GPL-3.0-or-later
// The value a step response settles to, where the loop is proven to settle.
#pragma once

#include <optional>

#include "engine/stabilite.h"
#include "formula/polynome.h"

// Whether every root of p lies in the open left half-plane, proven by Routh's
// array: false for a root on or right of the imaginary axis, and false too
// where the rounding errors of the array leave the answer undecided. The zero
// polynomial has no such proof; a non-zero constant has no root at all.
bool racines_a_gauche(const TPolynome& p);

// Where a step response of num e^(-retard p) / (den + den_retard e^(-retard p))
// goes: the loop's stability, and for a stable loop the value it settles to,
// the transfer function at p = 0, where the delay's factor is 1, once the
// factors p common to the polynomials are cancelled.
struct Issue_indicielle {
    Stabilite stabilite = Stabilite::non_etablie;
    std::optional<double> finale;
};
Issue_indicielle issue_indicielle(TPolynome num, TPolynome den, TPolynome den_retard, double retard);

// The final value alone: known only where the loop is proven stable.
std::optional<double> valeur_finale(TPolynome num, TPolynome den, const TPolynome& den_retard, double retard);
