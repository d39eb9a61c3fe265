// SPDX-License-Identifier: GPL-3.0-or-later
// The Black-Nichols contours and the M-circles against |L / (1 + L)| and its phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "chart/abaque_black.h"

namespace {

using complexe = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// L from a point of the Black plane.
complexe boucle(const Point_guide& p) { return std::polar(std::pow(10.0, p.y / 20.0), p.x * pi / 180.0); }

}  // namespace

TEST(ContoursBlack, ChaquePointATeLeGainEnBoucleFermee)
{
    for (double db : {-20.0, -12.0, -6.0, -3.0, -1.0, 0.0, 1.0, 2.3, 3.0, 6.0}) {
        SCOPED_TRACE(db);
        const std::vector<Point_guide> c = contour_gain_black(db, 40.0);
        ASSERT_GT(c.size(), 100u);
        const double m = std::pow(10.0, db / 20.0);
        for (const Point_guide& p : c) {
            const complexe l = boucle(p);
            EXPECT_NEAR(std::abs(l / (1.0 + l)), m, 1e-9 * m);
            EXPECT_GE(p.x, -360.0 - 1e-9);
            EXPECT_LE(p.x, 1e-9);
            EXPECT_LE(p.y, 40.0 + 1e-9);
        }
        if (db > 0.0) {
            // Closed round the critical point, its top on -180 degrees at
            // |L| = M / (M - 1).
            EXPECT_DOUBLE_EQ(c.front().x, c.back().x);
            EXPECT_DOUBLE_EQ(c.front().y, c.back().y);
            const auto haut = std::max_element(c.begin(), c.end(), [](auto& a, auto& b) { return a.y < b.y; });
            EXPECT_NEAR(haut->y, 20.0 * std::log10(m / (m - 1.0)), 1e-3);
            EXPECT_NEAR(haut->x, -180.0, 1.0);
        } else if (db < 0.0) {
            // A whole turn, its ends meeting the next turn's.
            EXPECT_NEAR(c.back().x - c.front().x, 360.0, 1e-9);
            EXPECT_NEAR(c.front().y, c.back().y, 1e-9);
        } else {
            // 0 db rises to the cut at both ends.
            EXPECT_NEAR(c.front().y, 40.0, 1e-6);
            EXPECT_NEAR(c.back().y, 40.0, 1e-6);
        }
    }
}

TEST(ContoursBlack, ChaquePointATeLaPhaseEnBoucleFermee)
{
    for (double d : {-30.0, -60.0, -90.0, -120.0, -150.0}) {
        SCOPED_TRACE(d);
        const std::vector<Point_guide> c = contour_phase_black(d, -60.0);
        ASSERT_GT(c.size(), 100u);
        for (const Point_guide& p : c) {
            const complexe l = boucle(p);
            double psi = std::arg(l / (1.0 + l)) * 180.0 / pi;
            psi += 360.0 * std::round((d - psi) / 360.0);
            EXPECT_NEAR(psi, d, 1e-6);
        }
        // From below -60 db near the closed loop's phase up to the critical point.
        EXPECT_LT(c.front().y, -60.0);
        EXPECT_NEAR(c.front().x, d, 1.0);
        EXPECT_NEAR(c.back().x, -180.0, 0.1);
        EXPECT_NEAR(c.back().y, 0.0, 0.01);
    }
}

TEST(CercleM, CentreRayonEtGainDeChaquePoint)
{
    const Cercle c = cercle_m(2.3);
    const double m = std::pow(10.0, 2.3 / 20.0);
    EXPECT_NEAR(c.cx, -m * m / (m * m - 1.0), 1e-12);
    EXPECT_NEAR(c.cy, 0.0, 1e-12);
    EXPECT_NEAR(c.rayon, m / (m * m - 1.0), 1e-12);
    for (double db : {-6.0, 2.3, 6.0}) {
        SCOPED_TRACE(db);
        const Cercle k = cercle_m(db);
        const double mk = std::pow(10.0, db / 20.0);
        for (int i = 0; i < 12; ++i) {
            const complexe l = complexe(k.cx, k.cy) + std::polar(k.rayon, 2.0 * pi * i / 12);
            EXPECT_NEAR(std::abs(l / (1.0 + l)), mk, 1e-9);
        }
    }

}
