// SPDX-License-Identifier: GPL-3.0-or-later
// The step response of num e^(-tau p) / (den + den_retard e^(-tau p)), by the
// backward difference p = (1 - q)/h, run in a nested, well-scaled form.
#include "engine/reponse_temporelle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Outputs, and the inputs' coefficients relative to the denominator's (whose
// largest is brought near 1), are held within 1e100: tighter than the bound
// of what leaves the core, for the recurrence's own headroom. Their products
// stay within 1e200, and the d nested accumulations over at most 1000 steps
// within 1000^9 times that: no state can overflow, so only the outputs need a
// bound.
constexpr double borne_reponse = 1e100;
constexpr long double borne_coefficient = 1e100L;

bool est_nul(const TPolynome& p) { return degre(p) < 0; }

// w[i] = P[i] h^(m - i), i = 0 to m, in extended precision, which holds every
// power of any finite step.
std::array<long double, 10> echelonne(const TPolynome& p, long double h, int m)
{
    std::array<long double, 10> w{};
    long double puissance = 1.0L;
    for (int i = m; i >= 0; --i) {
        w[static_cast<std::size_t>(i)] = p[i] * puissance;
        puissance *= h;
    }
    return w;
}

int exposant_du_plus_grand(const std::array<long double, 10>& w)
{
    long double plus_grand = 0.0L;
    for (long double v : w) plus_grand = std::max(plus_grand, std::fabs(v));
    int e = 0;
    if (plus_grand != 0.0L) std::frexp(plus_grand, &e);
    return e;
}

// The discretised loop, ready to run: time counted in steps, every
// coefficient scaled by the same power of two.
struct Boucle {
    int d = 0;                       // degree of den: the number of accumulations
    int ordre = 0;                   // degrees above d, reached by differences
    int k = 0;                       // the delay in steps
    bool sans_retour = true;         // no delayed output term
    std::array<double, 10> e{};      // den
    std::array<double, 10> n{};      // num
    std::array<double, 10> r{};      // den_retard
    std::array<double, 10> phi_n{};  // differences of the step
    std::array<double, 10> phi_r{};  // differences of the delayed output
    double inverse = 0.0;            // 1 / sum of e: 1 / (h^m B[0]), scaled
};

double borne(double v)
{
    // Written so that an infinite quotient is held too.
    return std::min(std::max(v, -borne_reponse), borne_reponse);
}

// Nested accumulations S = 1/(1 - q), outermost w[1], innermost w[d]:
//   w_j[n] = w_j[n-1] + g_(d-j)[n] - e_(d-j) y[n] + w_(j+1)[n],
//   y[n]  = (c[n] + sum_j w_j[n-1]) / sum_i e_i,
// c[n] being the input terms of degree d and above plus sum_(i<d) g_i[n].
// The next step needs only the sum of the new states, which is
//   sum_l l (w_l[n-1] + g_(d-l)[n]) - y[n] sum_l l e_(d-l):
// computed so, from the previous states, it does not wait for the chain of
// updates, and leaves between one output and the next only a product, a
// difference, a sum and the product by the inverse of the divisor.
template <int D>
void deroule(const Boucle& b, Courbe& y, int nb)
{
    // The value computed at step j (shown at point j + 1), 0 before the first step.
    const auto calcule = [&y](int j) { return j >= 0 ? y[static_cast<std::size_t>(j + 1)] : 0.0; };

    double poids_y = 0.0;  // sum_l l e_(d-l)
    for (int l = 1; l <= D; ++l) poids_y += l * b.e[static_cast<std::size_t>(D - l)];

    std::array<double, D + 2> w{};  // w[1] .. w[D]; w[D + 1] stays 0
    std::array<double, D + 1> g{};  // g[i] = n_i - r_i y[n - k], i < D
    for (int i = 0; i < D; ++i) g[static_cast<std::size_t>(i)] = b.n[static_cast<std::size_t>(i)];
    double somme_etats = 0.0;  // sum_j w_j[n-1]
    for (int pas = b.k; pas < nb; ++pas) {
        double c = 0.0;
        for (int l = 0; l <= b.ordre && pas - l >= b.k; ++l) {
            c += b.phi_n[static_cast<std::size_t>(l)];
            if (!b.sans_retour) c -= b.phi_r[static_cast<std::size_t>(l)] * calcule(pas - l - b.k);
        }
        if (!b.sans_retour) {
            const double yk = calcule(pas - b.k);
#pragma GCC unroll 10
            for (int i = 0; i < D; ++i)
                g[static_cast<std::size_t>(i)] =
                    b.n[static_cast<std::size_t>(i)] - b.r[static_cast<std::size_t>(i)] * yk;
        }
        double a = 0.0;  // sum_l l (w_l[n-1] + g_(d-l)[n])
#pragma GCC unroll 10
        for (int l = D; l >= 1; --l) {
            c += g[static_cast<std::size_t>(D - l)];
            a += l * (w[static_cast<std::size_t>(l)] + g[static_cast<std::size_t>(D - l)]);
        }

        const double yn = borne((c + somme_etats) * b.inverse);
        y[static_cast<std::size_t>(pas + 1)] = yn;
        somme_etats = a - yn * poids_y;

#pragma GCC unroll 10
        for (int j = D; j >= 1; --j) {
            const std::size_t i = static_cast<std::size_t>(D - j);
            w[static_cast<std::size_t>(j)] =
                w[static_cast<std::size_t>(j)] + g[i] - b.e[i] * yn + w[static_cast<std::size_t>(j + 1)];
        }
    }
}

template <int... D>
void deroule_selon_degre(const Boucle& b, Courbe& y, int nb, std::integer_sequence<int, D...>)
{
    ((b.d == D ? deroule<D>(b, y, nb) : void()), ...);
}

}  // namespace

// With D = (1 - q)/h the loop reads den(D) y = num(D) u_k - den_retard(D) y_k,
// u_k and y_k being the step and the output delayed by k steps. Multiplying
// every coefficient P[i] by h^(m - i) (m the largest degree) measures time in
// steps, and the equation is then divided by D^d (d the degree of den) and
// written in nested accumulations S = 1/(1 - q), Horner-wise:
//   e_d y = G + S(g_(d-1) - e_(d-1) y + S(g_(d-2) - e_(d-2) y + ... S(g_0 - e_0 y)))
// where g_i = n_i u_k - r_i y_k, and G holds the terms of degree d and above
// (differences of the inputs). This is the response of the plain recurrence
// in powers of q, but its states stay the size of the signals instead of
// growing as 1/h^n with alternating signs, or as t^d for plain accumulations.
void reponse_temporelle(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard, double h)
{
    const int nb_points = std::clamp<int>(etude.nb_pts, 0, taille_courbes - 1);
    Courbe& y = etude.courbe_y;
    // Point i shows the value computed at step i - 1; point 0 is always 0.
    std::fill(y.begin(), y.begin() + nb_points + 1, 0.0);
    if (!(h > 0.0) || !std::isfinite(h)) return;

    Boucle b;
    // The delay is k whole steps of the caller's own step h, to within half a
    // step. A delay of nb_points steps or more is never reached within the span.
    if (retard > 0.0) {
        const double pas = retard / h;
        b.k = pas < nb_points ? static_cast<int>(std::nearbyint(pas)) : nb_points;
    }
    if (b.k >= nb_points) return;
    if (b.k == 0) {
        // No whole step of delay: the delayed denominator acts at once.
        somme_polynome(den, den_retard);
        annule_polynome(den_retard);
    }

    b.sans_retour = est_nul(den_retard);
    if (b.sans_retour) simplifie_facteurs_p(num, den);
    b.d = degre(den);
    if (b.d < 0) return;  // nothing to divide by: the response stays 0
    const int m = std::max<int>({degre(num), b.d, degre(den_retard)});
    b.ordre = m - b.d;

    // A power of two brings the denominator's largest coefficient near 1 and
    // changes no digit; the same power scales the two inputs.
    const std::array<long double, 10> el = echelonne(den, h, m);
    const int exposant = exposant_du_plus_grand(el);
    const std::array<long double, 10> nl = echelonne(num, h, m);
    const std::array<long double, 10> rl = echelonne(den_retard, h, m);
    const auto coefficient = [exposant](long double v) {
        return static_cast<double>(std::clamp(std::ldexp(v, -exposant), -borne_coefficient, borne_coefficient));
    };
    for (std::size_t i = 0; i <= static_cast<std::size_t>(m); ++i) {
        b.e[i] = static_cast<double>(std::ldexp(el[i], -exposant));
        b.n[i] = coefficient(nl[i]);
        b.r[i] = coefficient(rl[i]);
    }
    // h^m B[0], scaled: zero (or so near, against coefficients near 1, that
    // its inverse overflows) when den vanishes at p = 1/h, where no step can
    // be solved; the response is then left at 0.
    double diviseur = 0.0;
    for (int i = 0; i <= b.d; ++i) diviseur += b.e[static_cast<std::size_t>(i)];
    b.inverse = 1.0 / diviseur;
    if (!std::isfinite(b.inverse)) return;

    // Terms of degree d and above: sum over i >= d of D^(i-d) applied to the
    // inputs, D^j x[n] = sum_l (-1)^l C(j, l) x[n - l].
    for (int i = b.d; i <= m; ++i) {
        double binome = 1.0;  // C(i - d, l)
        for (int l = 0; l <= i - b.d; ++l) {
            const double signe = (l % 2 == 0) ? binome : -binome;
            b.phi_n[static_cast<std::size_t>(l)] += signe * b.n[static_cast<std::size_t>(i)];
            b.phi_r[static_cast<std::size_t>(l)] += signe * b.r[static_cast<std::size_t>(i)];
            binome = binome * (i - b.d - l) / (l + 1);
        }
    }

    deroule_selon_degre(b, y, nb_points, std::make_integer_sequence<int, 10>{});
}
