// SPDX-License-Identifier: GPL-3.0-or-later
// TPolynome, the ten-coefficient polynomial in p, and the small real helpers
// that choose round axis graduations.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

// Coefficient k is that of p^k. Degrees run from -1 (zero polynomial) to 9;
// products silently drop the terms above p^9.
struct TPolynome {
    std::array<double, 10> coef{};

    TPolynome() = default;
    // Coefficients from p^0 upwards; missing ones are zero, extra ones ignored.
    TPolynome(std::initializer_list<double> c);

    double& operator[](int k) { return coef[static_cast<std::size_t>(k)]; }
    double operator[](int k) const { return coef[static_cast<std::size_t>(k)]; }
    bool operator==(const TPolynome&) const = default;
};

int16_t degre(const TPolynome& p);
void produit_polynome(TPolynome& a, const TPolynome& b);
void somme_polynome(TPolynome& a, const TPolynome& b);
void difference_polynome(TPolynome& a, const TPolynome& b);
void annule_polynome(TPolynome& p);
void multiplie_par_p(TPolynome& p);
void divise_par_p(TPolynome& p);
// Divides num and den by p while both have a zero constant term; two zero
// polynomials have no factor to cancel and are left as they are.
void simplifie_facteurs_p(TPolynome& num, TPolynome& den);

extern const double multiplicateurs_pas[11];

double log_decimal(double x);
// trunc(x) when x > 0, otherwise trunc(x) - 1; clamped to the 16-bit range.
int16_t entier_inferieur(double x);
double arrondi_multiple(double x, double s);
// Moves a down and b up to multiples of the returned step. Needs a != b.
double pas_graduation(double& a, double& b);
// A flat range (bas = haut) widened by 0.5 either way. Where half a unit is
// lost in the value, by 2^-20 of it instead: still some float steps, so an
// axis sent to the chart keeps a height. At the top of the doubles the range
// is opened downwards only; the bounds stay finite.
void elargit_plage(double& bas, double& haut);
// pas_graduation for any finite bounds: a flat range is first widened by
// elargit_plage, and where the graduation would not be finite the bounds are
// kept with their span as step.
double graduation_bornee(double& a, double& b);
