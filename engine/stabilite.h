// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a loop is stable: Routh's array with a bound on its rounding for a
// polynomial, the argument principle along the imaginary axis for a delay
// inside the loop.
#pragma once

#include <cstdint>
#include <string>

#include "formula/polynome.h"

// non_etablie: the rounding of the computation leaves the answer open (a root
// on the imaginary axis, or too near it to tell the side), or the loop is of
// a kind with no settled answer (a chain of roots closing in on the axis).
enum class Stabilite : uint8_t { stable, instable, non_etablie };

// Every root of p in the open left half-plane. A zero coefficient or two of
// opposite signs prove a root on or right of the axis; a non-zero constant
// has no root; the zero polynomial has no answer.
Stabilite stabilite_polynome(const TPolynome& p);

// Every root of den(p) + den_retard(p) e^(-retard p) in the open left
// half-plane. With a zero den_retard or no delay the equation is a polynomial.
Stabilite stabilite_caracteristique(const TPolynome& den, const TPolynome& den_retard, double retard);

// Divides the three by p while all have a zero constant term (two zero
// polynomials and a zero den_retard: as simplifie_facteurs_p).
void simplifie_boucle(TPolynome& num, TPolynome& den, TPolynome& den_retard);

// The loop num e^(-retard p) / (den + den_retard e^(-retard p)) once the
// factors p common to its polynomials are cancelled.
Stabilite stabilite_boucle(TPolynome num, TPolynome den, TPolynome den_retard, double retard);

// The report's line: "Boucle fermée stable", "Boucle ouverte instable",
// "Stabilité non établie" (Windows-1252).
std::string ligne_stabilite(Stabilite s, bool fermee);
