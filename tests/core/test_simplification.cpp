// SPDX-License-Identifier: GPL-3.0-or-later
// The points a drawn polyline can do without: every one left out within the
// tolerance of the chord that replaces it, the ends and the turns kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "chart/simplification.h"

namespace {

double distance_segment(const Point_pixel& p, const Point_pixel& a, const Point_pixel& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

std::vector<Point_pixel> courbe(std::size_t n, double (*f)(double))
{
    std::vector<Point_pixel> p;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 600.0 * static_cast<double>(i) / static_cast<double>(n - 1);
        p.push_back({x, f(x)});
    }
    return p;
}

}  // namespace

TEST(Simplification, ChaquePointLaisseResteSurSaCorde)
{
    struct Cas {
        std::string nom;
        std::vector<Point_pixel> points;
        std::size_t au_plus;  // points kept
    };
    std::vector<Point_pixel> spirale;
    for (int i = 0; i < 1000; ++i) {
        const double t = 0.03 * i, r = 200.0 * std::exp(-0.05 * t);
        spirale.push_back({300.0 + r * std::cos(t), 200.0 + r * std::sin(t)});
    }
    std::vector<Point_pixel> dents;
    for (int i = 0; i < 200; ++i) dents.push_back({1.0 * i, i % 2 == 0 ? 0.0 : 3.0});
    // Out and back along one line: the far end must stay.
    const std::vector<Point_pixel> aller_retour{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {20, 0}, {10, 0}, {0, 0}};
    const Cas cas[] = {
        {"amortie", courbe(1000, [](double x) { return 200.0 - 150.0 * std::exp(-x / 80.0) * std::cos(x / 15.0); }), 400},
        {"droite", courbe(1000, [](double x) { return 0.37 * x + 5.0; }), 2},
        {"palier", courbe(1000, [](double x) { return x < 300.0 ? 10.0 : 250.0; }), 4},
        {"spirale", spirale, 500},
        {"dents", dents, 200},
        {"aller et retour", aller_retour, 3},
        {"un point", {{4.0, 4.0}}, 1},
    };
    std::vector<std::size_t> g;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        points_utiles(c.points, 0.1, g);
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.front(), 0u);
        EXPECT_EQ(g.back(), c.points.size() - 1);
        EXPECT_LE(g.size(), c.au_plus);
        for (std::size_t k = 1; k < g.size(); ++k) {
            ASSERT_LT(g[k - 1], g[k]);
            for (std::size_t i = g[k - 1]; i <= g[k]; ++i)
                ASSERT_LE(distance_segment(c.points[i], c.points[g[k - 1]], c.points[g[k]]), 0.1 + 1e-9)
                    << "point " << i;
        }
    }
    // The far end of the way out and back.
    points_utiles(aller_retour, 0.1, g);
    EXPECT_EQ(g, (std::vector<std::size_t>{0, 3, 6}));
    // Nothing to keep out of a zigzag taller than the tolerance.
    points_utiles(dents, 0.1, g);
    EXPECT_EQ(g.size(), dents.size());
}
