// SPDX-License-Identifier: GPL-3.0-or-later
// The roots of the loop's polynomials and the asymptotic Bode plots against H(j w).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <vector>

#include "chart/asymptotes.h"

namespace {

using complexe = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

complexe evalue(const std::vector<double>& c, complexe p)
{
    complexe v = 0.0;
    for (std::size_t i = c.size(); i-- > 0;) v = v * p + c[i];
    return v;
}

}  // namespace

TEST(Racines, DuPolynomeParSaMatriceCompagne)
{
    // p^2 (p + 1)(p + 2)(p^2 + p + 1)(p - 3) ... built from its roots.
    const std::vector<complexe> attendues{0.0, 0.0, -1.0, -2.0, {-0.5, std::sqrt(0.75)}, {-0.5, -std::sqrt(0.75)},
                                          3.0, {0.25, 4.0}, {0.25, -4.0}};
    std::vector<complexe> c{1.0};
    for (const complexe& r : attendues) {
        std::vector<complexe> d(c.size() + 1, 0.0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            d[i + 1] += c[i];
            d[i] -= r * c[i];
        }
        c = d;
    }
    std::vector<double> reels;
    for (const complexe& x : c) reels.push_back(2.5 * x.real());  // a leading coefficient that is not 1
    reels.push_back(0.0);                                           // and a zero top coefficient
    const std::vector<complexe> r = racines_polynome(reels);
    ASSERT_EQ(r.size(), attendues.size());
    for (const complexe& a : attendues) {
        SCOPED_TRACE(a.real());
        EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const complexe& z) { return std::abs(z - a) < 1e-8; }));
    }
    EXPECT_TRUE(racines_polynome(std::vector<double>{0.0, 0.0}).empty());
    EXPECT_TRUE(racines_polynome(std::vector<double>{4.0}).empty());
}

TEST(Asymptotes, PentesCassuresEtPaliers)
{
    const double w_vers_x = -std::log10(6.28319);  // log10 f of 1 rad/s
    struct Cas {
        const char* nom;
        std::vector<double> num, den;
        std::vector<double> cassures;  // rad/s
        std::vector<double> pentes;    // db per decade, below, between and above the corners
        std::vector<double> paliers;   // degrees, the same way, modulo 360
        double gain_a_un_dixieme;      // db at 0.01 rad/s
    };
    const Cas cas[] = {
        {"10/(p(1+p)(1+0,1p))", {10.0}, {0.0, 1.0, 1.1, 0.1}, {1.0, 10.0}, {-20, -40, -60}, {-90, -180, -270}, 60.0},
        {"4/(1+p)3", {4.0}, {1.0, 3.0, 3.0, 1.0}, {1.0}, {0, -60}, {0, -270}, 20.0 * std::log10(4.0)},
        {"1/(p2+0,2p+1)", {1.0}, {1.0, 0.2, 1.0}, {1.0}, {0, -40}, {0, -180}, 0.0},
        {"(1-p)/(1+p)", {1.0, -1.0}, {1.0, 1.0}, {1.0}, {0, 0}, {0, -180}, 0.0},
        {"(1+10p)/(1+p)", {1.0, 10.0}, {1.0, 1.0}, {0.1, 1.0}, {0, 20, 0}, {0, 90, 0}, 0.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::optional<Asymptotes> a = asymptotes(c.num, c.den);
        ASSERT_TRUE(a.has_value());
        const std::vector<double> k = a->cassures();
        ASSERT_EQ(k.size(), c.cassures.size());
        for (std::size_t i = 0; i < k.size(); ++i) EXPECT_NEAR(k[i], std::log10(c.cassures[i]) + w_vers_x, 1e-9);
        EXPECT_NEAR(a->gain(-2.0 + w_vers_x), c.gain_a_un_dixieme, 1e-9);
        // Each region, half a decade from its corners: the slope over a
        // tenth of a decade, the phase step, and the exact phase (H(j w)
        // evaluated directly) on the same branch as the asymptote once far
        // enough from the corners.
        std::vector<double> milieux{std::log10(c.cassures.front()) - 2.0};
        for (std::size_t i = 0; i + 1 < c.cassures.size(); ++i)
            milieux.push_back((std::log10(c.cassures[i]) + std::log10(c.cassures[i + 1])) / 2);
        milieux.push_back(std::log10(c.cassures.back()) + 2.0);
        for (std::size_t i = 0; i < milieux.size(); ++i) {
            const double x = milieux[i] + w_vers_x;
            EXPECT_NEAR((a->gain(x + 0.05) - a->gain(x - 0.05)) * 10.0, c.pentes[i], 1e-9);
            const double p = a->phase(x);
            EXPECT_NEAR(std::remainder(p - c.paliers[i], 360.0), 0.0, 1e-9);
            const double w = std::pow(10.0, milieux[i]);
            const complexe h = evalue(c.num, {0.0, w}) / evalue(c.den, {0.0, w});
            EXPECT_NEAR(std::remainder(a->phase_exacte(x) - std::arg(h) * 180.0 / pi, 360.0), 0.0, 1e-6);
            if (i == 0 || i + 1 == milieux.size()) {
                EXPECT_NEAR(a->phase_exacte(x), p, 3.0);
            }
        }
    }
    EXPECT_FALSE(asymptotes(std::vector<double>{0.0}, std::vector<double>{1.0, 1.0}).has_value());
}
