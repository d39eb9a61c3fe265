// SPDX-License-Identifier: GPL-3.0-or-later
// Points a drawn polyline can do without, by the sector of directions from
// the last point kept that still passes near every point skipped since.
#include "chart/simplification.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double pi = 3.14159265358979323846;

// An angle brought to (-pi, pi].
double ramene(double a)
{
    if (a > pi) return a - 2.0 * pi;
    if (a <= -pi) return a + 2.0 * pi;
    return a;
}

}  // namespace

void points_utiles(const std::vector<Point_pixel>& points, double tolerance, std::vector<std::size_t>& gardes)
{
    gardes.clear();
    const std::size_t n = points.size();
    if (n == 0) return;
    gardes.push_back(0);
    if (n == 1) return;

    // From the anchor, the last point kept: the directions, as angles from
    // that of the first point far enough to have one, for which the chord
    // passes within tolerance of every point since; and how far the farthest
    // of them lies, which a chord must reach.
    std::size_t ancre = 0;
    bool oriente = false;
    double reference = 0.0, bas = 0.0, haut = 0.0, loin = 0.0;
    const auto repart = [&](std::size_t i) {
        ancre = i;
        oriente = false;
        loin = 0.0;
    };
    // Whether the chord from the anchor to point j passes near every point
    // skipped since, and if so j narrows the sector for the points after it.
    const auto admet = [&](std::size_t j) {
        const double dx = points[j].x - points[ancre].x;
        const double dy = points[j].y - points[ancre].y;
        const double d = std::hypot(dx, dy);
        if (!std::isfinite(d)) return false;
        // A chord that stops short of a point skipped before may pass more
        // than tolerance from it.
        if (d < loin) return false;
        loin = std::max(loin, d);
        if (d <= tolerance) return true;  // any chord passes near it
        const double angle = std::atan2(dy, dx);
        const double demi = std::asin(tolerance / d);
        if (!oriente) {
            oriente = true;
            reference = angle;
            bas = -demi;
            haut = demi;
            return true;
        }
        const double a = ramene(angle - reference);
        if (a < bas || a > haut) return false;
        bas = std::max(bas, a - demi);
        haut = std::min(haut, a + demi);
        return true;
    };
    for (std::size_t j = 1; j < n; ++j) {
        if (admet(j)) continue;
        if (j - 1 != ancre) {
            // Point j - 1 is kept and starts the next chord, which j begins.
            gardes.push_back(j - 1);
            repart(j - 1);
            if (admet(j)) continue;
        }
        // No chord reaches j (a coordinate not finite): kept on its own.
        gardes.push_back(j);
        repart(j);
    }
    if (gardes.back() != n - 1) gardes.push_back(n - 1);
}
