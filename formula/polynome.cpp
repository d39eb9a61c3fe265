// SPDX-License-Identifier: GPL-3.0-or-later
// Polynomial arithmetic with the degree-9 cut-off, and the axis graduation step.
#include "formula/polynome.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

TPolynome::TPolynome(std::initializer_list<double> c)
{
    std::size_t k = 0;
    for (double v : c) {
        if (k == coef.size()) break;
        coef[k++] = v;
    }
}

int16_t degre(const TPolynome& p)
{
    int16_t k = 9;
    while (p[k] == 0.0 && k > 0) --k;
    if (k == 0 && p[0] == 0.0) return -1;
    return k;
}

void produit_polynome(TPolynome& a, const TPolynome& b)
{
    const TPolynome copie_b = b;  // a and b may be the same polynomial
    for (int k = 9; k >= 0; --k) {
        a[k] = a[k] * copie_b[0];
        for (int j = 1; j <= k; ++j) a[k] = a[k - j] * copie_b[j] + a[k];
    }
}

void somme_polynome(TPolynome& a, const TPolynome& b)
{
    for (int k = 0; k < 10; ++k) a[k] = a[k] + b[k];
}

void difference_polynome(TPolynome& a, const TPolynome& b)
{
    for (int k = 0; k < 10; ++k) a[k] = a[k] - b[k];
}

void annule_polynome(TPolynome& p) { p.coef.fill(0.0); }

void multiplie_par_p(TPolynome& p)
{
    for (int k = 9; k >= 1; --k) p[k] = p[k - 1];
    p[0] = 0.0;
}

void divise_par_p(TPolynome& p)
{
    for (int k = 1; k <= 9; ++k) p[k - 1] = p[k];
    p[9] = 0.0;
}

void simplifie_facteurs_p(TPolynome& num, TPolynome& den)
{
    while (num[0] == 0.0 && den[0] == 0.0 && (degre(num) >= 0 || degre(den) >= 0)) {
        divise_par_p(num);
        divise_par_p(den);
    }
}

const double multiplicateurs_pas[11] = {0.1, 0.2, 0.4, 0.6, 0.5, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0};

double log_decimal(double x) { return std::log10(x); }

int16_t entier_inferieur(double x)
{
    // The 16-bit result is kept, but a value outside its range (or NaN) must
    // not reach an undefined conversion.
    if (!(x > -32767.0)) return -32768;
    if (x > 32767.0) return 32767;
    const auto t = static_cast<int16_t>(std::trunc(x));
    return x > 0 ? t : static_cast<int16_t>(t - 1);
}

double arrondi_multiple(double x, double s)
{
    double signe = 1.0;
    if (x < 0) {
        signe = -1.0;
        x = -x;
    }
    double r = 0.0;
    if (!(x < s)) r = std::nearbyint(x / s) * s;  // ties to even in the default mode
    return signe * r;
}

namespace {

// 10^k exactly rounded: the literal table covers every power a double holds.
double puissance_de_dix(int k)
{
    static const auto table = [] {
        std::array<double, 641> t{};
        // Built from decimal literals parsed by strtod, hence correctly rounded.
        for (int e = -323; e <= 308; ++e) {
            char texte[16];
            std::snprintf(texte, sizeof texte, "1e%d", e);
            t[static_cast<std::size_t>(e + 330)] = std::strtod(texte, nullptr);
        }
        return t;
    }();
    if (k < -323) return 0.0;
    if (k > 308) return std::numeric_limits<double>::infinity();
    return table[static_cast<std::size_t>(k + 330)];
}

}  // namespace

double pas_graduation(double& a, double& b)
{
    double d = b - a;
    if (d < 0) d = -d;
    const int k = entier_inferieur(log_decimal(d));
    const double t = puissance_de_dix(k);
    const double m = d / t;
    const int i = std::clamp<int>(entier_inferieur(m), 0, 10);
    const double pas = t * multiplicateurs_pas[i];

    // Rounding leaves a bound at most a step or two inside; the cap only
    // matters where the step is below the spacing of doubles near a bound.
    double bas = arrondi_multiple(a, pas);
    for (int n = 0; bas > a && n < 64; ++n) bas = bas - pas;
    a = bas;
    double haut = arrondi_multiple(b, pas);
    for (int n = 0; haut < b && n < 64; ++n) haut = haut + pas;
    b = haut;
    return pas;
}

void elargit_plage(double& bas, double& haut)
{
    if (haut != bas) return;
    double demi = 0.5;
    if (bas + demi == bas || bas - demi == bas) demi = std::fabs(bas) * 0x1p-20;
    haut = bas + demi;
    bas = bas - demi;
    if (!std::isfinite(haut)) haut = bas + demi;
    if (!std::isfinite(bas)) bas = haut - demi;
}

double graduation_bornee(double& a, double& b)
{
    elargit_plage(a, b);
    const double a0 = a;
    const double b0 = b;
    const double pas = pas_graduation(a, b);
    if (!std::isfinite(pas) || !std::isfinite(a) || !std::isfinite(b) || !(pas > 0)) {
        a = a0;
        b = b0;
        return b0 - a0;
    }
    return pas;
}
