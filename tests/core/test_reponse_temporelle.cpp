// SPDX-License-Identifier: GPL-3.0-or-later
// The step response by the backward difference: first points, closed forms,
// the delay as whole steps, agreement with the plain recurrence, high degrees
// and the degenerate loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/reponse_temporelle.h"
#include "support/polynomes.h"

namespace {

std::vector<double> reponse(TPolynome num, TPolynome den, TPolynome den_retard, double retard, double h, int nb)
{
    TEtude etude;
    etude.nb_pts = static_cast<int16_t>(nb);
    etude.courbe_y.fill(7.0);  // anything left unwritten shows
    reponse_temporelle(etude, num, den, den_retard, retard, h);
    return {etude.courbe_y.begin(), etude.courbe_y.begin() + nb + 1};
}

// The recurrence in powers of q, B(q) y = A(q) q^k u - C(q) q^k y, run as
// written, with the delay as k = round(tau/h) steps of h and the one-step
// shift at the end. Good only at low degree.
std::vector<double> recurrence_en_q(TPolynome num, TPolynome den, TPolynome den_retard, double retard, double h, int nb)
{
    int k = retard > 0 ? static_cast<int>(std::nearbyint(retard / h)) : 0;
    if (k == 0) {
        somme_polynome(den, den_retard);
        annule_polynome(den_retard);
    }
    const bool sans_retour = degre(den_retard) < 0;
    if (sans_retour) {
        while (num[0] == 0 && den[0] == 0 && degre(num) >= 0) {
            divise_par_p(num);
            divise_par_p(den);
        }
    }
    const int n = std::max({degre(num), degre(den), degre(den_retard)});
    std::vector<long double> a(10), b(10), c(10), z{1 / h, -1 / h}, d{1 / h, -1 / h};
    z.resize(11);
    a[0] = num[0];
    b[0] = den[0];
    c[0] = den_retard[0];
    for (int i = 1; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            a[j] += num[i] * z[j];
            b[j] += den[i] * z[j];
            c[j] += den_retard[i] * z[j];
        }
        std::vector<long double> zd(11);
        for (int p = 0; p <= 9; ++p)
            for (int q = 0; q <= 1 && p + q <= 10; ++q) zd[p + q] += z[p] * d[q];
        z = zd;
    }
    std::vector<long double> y(nb + 1);
    for (int i = 0; i <= nb; ++i) {
        long double u = 0, v = 0, w = 0;
        if (i >= k)
            for (int j = 0; j <= std::min(n, i - k); ++j) u += a[j];
        for (int j = 1; j <= std::min(n, i); ++j) v += b[j] * y[i - j];
        if (i >= k && !sans_retour)
            for (int j = 0; j <= std::min(n, i - k); ++j) w += c[j] * y[i - j - k];
        y[i] = (u - v - w) / b[0];
    }
    std::vector<double> decale(nb + 1);
    for (int i = nb; i >= 1; --i) decale[i] = static_cast<double>(y[i - 1]);
    return decale;
}

}  // namespace

TEST(ReponseTemporelle, FormesFermeesDesPremiersPoints)
{
    struct Cas {
        const char* nom;
        TPolynome num, den;
        double h;
        std::function<double(int, double)> y;  // point i >= 1, step h
    };
    const Cas cas[] = {
        {"1/(1+p)", {1}, {1, 1}, 0.02, [](int i, double h) { return 1 - std::pow(1 / (1 + h), i); }},
        {"constant denominator", {1}, {1}, 0.02, [](int, double) { return 1.0; }},
        {"p/1", {0, 1}, {1}, 0.02, [](int i, double h) { return i == 1 ? 1 / h : 0.0; }},
        {"impulse of 1/(1+p)", {0, 1}, {1, 1}, 0.05, [](int i, double h) { return std::pow(1 / (1 + h), i); }},
        {"p/(p+p2): common p", {0, 1}, {0, 1, 1}, 0.02, [](int i, double h) { return 1 - std::pow(1 / (1 + h), i); }},
        {"ramp of 1/(1+p)",
         {1},
         {0, 1, 1},
         0.02,
         [](int i, double h) { return i * h - (1 - std::pow(1 / (1 + h), i)); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<double> y = reponse(c.num, c.den, TPolynome{}, 0, c.h, 500);
        EXPECT_EQ(y[0], 0.0);
        for (int i = 1; i <= 500; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NEAR(y[i], c.y(i, c.h), 1e-12 * std::max(1.0, std::fabs(c.y(i, c.h))));
        }
    }
}

TEST(ReponseTemporelle, RetardEnPasEntiers)
{
    // 1/(1+p), tau = 1 s, 100 points 0.1 s apart: ten steps of delay.
    const std::vector<double> y = reponse({1}, {1, 1}, {}, 1.0, 0.1, 100);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(y[i], 0.0) << i;
    EXPECT_NEAR(y[11], 0.1 / 1.1, 1e-15);
    for (int i = 11; i <= 100; ++i) EXPECT_NEAR(y[i], 1 - std::pow(1 / 1.1, i - 10), 1e-13) << i;

    // The nearest whole number of steps, halves to even; the first non-zero
    // point comes one step after the delay.
    struct Cas {
        double retard;
        int k;
    };
    for (const Cas c : {Cas{1.25, 2}, Cas{1.75, 4}, Cas{1.3, 3}, Cas{0.2, 0}, Cas{49.5, 99}, Cas{50.0, 100}}) {
        SCOPED_TRACE(c.retard);
        const std::vector<double> d = reponse({1}, {1, 1}, {}, c.retard, 0.5, 100);
        const auto premier = std::find_if(d.begin(), d.end(), [](double v) { return v != 0.0; });
        EXPECT_EQ(premier - d.begin(), std::min(c.k + 1, 101));
    }
}

TEST(ReponseTemporelle, RetardDeZeroPasEnBoucleFermee)
{
    // Less than half a step of delay: the delayed denominator adds into den,
    // here 1/(1+p) closed on 1 becomes 1/(2+p).
    const std::vector<double> avec = reponse({1}, {1, 1}, {1}, 0.2, 0.5, 100);
    const std::vector<double> sans = reponse({1}, {2, 1}, {}, 0, 0.5, 100);
    EXPECT_EQ(avec, sans);
}

TEST(ReponseTemporelle, RetardPlusLongQueLaDuree)
{
    struct Cas {
        const char* nom;
        TPolynome den_retard;
        double retard, h;
    };
    // More than 32 766 steps must neither wrap nor read outside the points.
    const Cas cas[] = {{"open loop", {}, 20, 0.1},
                       {"closed loop", {1}, 20, 0.1},
                       {"1e8 steps", {1}, 1e6, 0.01},
                       {"beyond any count", {1, 2}, 1e300, 1e-300}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<double> y = reponse({1}, {1, 1}, c.den_retard, c.retard, c.h, 100);
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return v == 0.0; }));
    }
}

TEST(ReponseTemporelle, CommeLaRecurrenceEnQAuxDegresBas)
{
    struct Cas {
        const char* nom;
        TPolynome num, den, den_retard;
        double retard, h;
        int nb;
    };
    const Cas cas[] = {
        {"1/(1+p)", {1}, {1, 1}, {}, 0, 0.02, 500},
        {"second order, underdamped", {1, 2}, {1, 0.4, 1}, {}, 0, 0.05, 250},
        {"third order", {1}, {1, 1.7, 0.8, 0.1}, {}, 0, 0.04, 1000},
        {"impulse of a third order", {0, 3}, {1, 1.7, 0.8, 0.1}, {}, 0, 0.04, 1000},
        {"ramp of a second order", {1}, {0, 1, 1.5, 0.5}, {}, 0, 0.1, 500},
        {"open loop, delay", {2, 1}, {1, 3, 2}, {}, 0.73, 0.02, 500},
        {"closed loop, delay", {1}, {1, 1}, {0.5}, 0.5, 0.03, 500},
        {"closed loop, delay, third order", {1, 0.5}, {1, 2, 2, 1}, {0.3, 0.1}, 1.2, 0.05, 1000},
        {"numerator above the denominator", {1, 2, 1}, {1, 1}, {}, 0, 0.1, 100},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<double> y = reponse(c.num, c.den, c.den_retard, c.retard, c.h, c.nb);
        const std::vector<double> ref = recurrence_en_q(c.num, c.den, c.den_retard, c.retard, c.h, c.nb);
        double echelle = 0;
        for (double v : ref) echelle = std::max(echelle, std::fabs(v));
        for (int i = 0; i <= c.nb; ++i) ASSERT_NEAR(y[i], ref[i], 1e-12 * echelle) << i;
    }
}

TEST(ReponseTemporelle, DegresHautsBienConditionnes)
{
    for (int n : {8, 9}) {
        SCOPED_TRACE(n);
        // 1/(1+p)^n over 10 s in 1000 points against 1 - e^-t sum_{j<n} t^j/j!.
        {
            const double h = 0.01;
            const std::vector<double> y = reponse({1}, puissance({1, 1}, n), {}, 0, h, 1000);
            double ecart = 0;
            for (int i = 0; i < 1000; ++i) {
                const double t = i * h;
                double somme = 0, terme = 1;
                for (int j = 0; j < n; ++j) {
                    somme += terme;
                    terme *= t / (j + 1);
                }
                ecart = std::max(ecart, std::fabs(y[i] - (1 - std::exp(-t) * somme)));
            }
            EXPECT_LT(ecart, 0.005);
        }
        // Against the discrete response itself, whose terms are all positive:
        // with a = 1/(1+h), the step computed at step j is
        // (1-a)^n sum_{l<=j} C(l+n-1, n-1) a^l. Steps from fine to far
        // coarser than the time constant (the time bar at 100 gives 0.2).
        for (double h : {0.01, 0.2, 1.0, 10.0, 1e4}) {
            SCOPED_TRACE(h);
            const std::vector<double> y = reponse({1}, puissance({1, 1}, n), {}, 0, h, 1000);
            const long double a = 1 / (1 + static_cast<long double>(h));
            long double terme = 1, somme = 0;
            for (int j = 0; j < 1000; ++j) {
                if (j > 0) terme = terme * (j + n - 1) / j * a;
                somme += terme;
                ASSERT_NEAR(y[j + 1], static_cast<double>(std::pow(1 - a, n) * somme), 1e-12) << j;
            }
        }
    }
}

TEST(ReponseTemporelle, RetardContreLaReponseExacte)
{
    // 1/(1+p) delayed by tau, 500 points over ten time bases T = 1 + tau.
    // Against the exact response delayed by the k h the curve represents,
    // only the backward difference errs; against the one delayed by tau
    // itself, the delay adds at most half a step times the largest slope, 1.
    double pire_kh = 0, pire_tau = 0;
    for (double retard = 0.001; retard <= 4.0; retard *= 1.02) {
        SCOPED_TRACE(retard);
        const double h = 10 * (1 + retard) / 500;
        const double kh = std::nearbyint(retard / h) * h;
        EXPECT_LE(std::fabs(kh - retard), h / 2 + 1e-15);
        const std::vector<double> y = reponse({1}, {1, 1}, {}, retard, h, 500);
        for (int i = 0; i < 500; ++i) {
            const double t = i * h;
            const double exacte_kh = t < kh ? 0 : 1 - std::exp(-(t - kh));
            const double exacte = t < retard ? 0 : 1 - std::exp(-(t - retard));
            pire_kh = std::max(pire_kh, std::fabs(y[i] - exacte_kh));
            pire_tau = std::max(pire_tau, std::fabs(y[i] - exacte) - h / 2);
        }
    }
    EXPECT_LT(pire_kh, 0.02);
    EXPECT_LT(pire_tau, 0.02);

    // At whole decades of the delay, where a student is most likely to start,
    // the curve is within 0.02 of the exact delayed response itself.
    for (double retard : {0.001, 0.01, 0.1, 1.0, 4.0}) {
        SCOPED_TRACE(retard);
        const double h = 10 * (1 + retard) / 500;
        const std::vector<double> y = reponse({1}, {1, 1}, {}, retard, h, 500);
        double pire = 0;
        for (int i = 0; i < 500; ++i) {
            const double t = i * h;
            pire = std::max(pire, std::fabs(y[i] - (t < retard ? 0 : 1 - std::exp(-(t - retard)))));
        }
        EXPECT_LT(pire, 0.02);
    }
}

TEST(ReponseTemporelle, CasDegeneresRestentFinis)
{
    struct Cas {
        const char* nom;
        TPolynome num, den, den_retard;
        double retard, h;
        double derniere;  // the last point; infinite: held at a bound, of either sign
    };
    const double inf = INFINITY;
    const Cas cas[] = {
        {"zero denominator", {1}, {}, {}, 0, 0.02, 0},
        {"num and den both zero", {}, {}, {}, 0, 0.02, 0},
        {"zero numerator", {}, {1, 1}, {}, 0, 0.02, 0},
        {"zero B[0]: den vanishes at p = 1/h", {1}, {-10, 1}, {}, 0, 0.1, 0},
        {"zero denominator, closed loop with delay", {1}, {}, {1}, 0.5, 0.02, 0},
        {"non-positive step", {1}, {1, 1}, {}, 0, 0, 0},
        {"infinite step", {1}, {1, 1}, {}, 0, inf, 0},
        {"overflowing gain", {1e300}, {1e-300}, {}, 0, 0.02, inf},
        {"runaway: y doubles every step", {1}, {1, -1}, {}, 0, 0.5, inf},
        {"runaway in closed loop", {1}, {1, 0.1}, {-1e3}, 0.05, 0.02, inf},
        {"degree 9, huge step", {1}, puissance({1, 1}, 9), {}, 0, 1e100, 1},
        {"degree 9, tiny step", {1}, puissance({1, 1}, 9), {}, 0, 1e-100, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<double> y = reponse(c.num, c.den, c.den_retard, c.retard, c.h, 1000);
        EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](double v) { return std::isfinite(v); }));
        EXPECT_EQ(y[0], 0.0);
        if (std::isinf(c.derniere)) {
            EXPECT_GE(std::fabs(y[1000]), 1e100);
        } else {
            EXPECT_NEAR(y[1000], c.derniere, 1e-12);
        }
    }
}
