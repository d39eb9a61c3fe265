// SPDX-License-Identifier: GPL-3.0-or-later
// Points a drawn polyline can do without, by the sector of directions from
// the last point kept that still passes near every point skipped since.
#include "chart/simplification.h"

#include <cmath>

namespace {

struct Vecteur {
    double x = 0.0;
    double y = 0.0;
};

// Positive where b turns counterclockwise from a.
double vectoriel(const Vecteur& a, const Vecteur& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void points_utiles(const std::vector<Point_pixel>& points, double tolerance, std::vector<std::size_t>& gardes)
{
    gardes.clear();
    const std::size_t n = points.size();
    if (n == 0) return;
    gardes.push_back(0);
    if (n == 1) return;

    // From the anchor, the last point kept: the sector of directions, between
    // the rays bas and haut (less than half a turn apart), for which the
    // chord passes within tolerance of every point since; and how far the
    // farthest of them lies, which a chord must reach. No angle is computed:
    // a point at distance d narrows the sector to its own direction turned
    // either way by the angle whose sine is tolerance / d.
    std::size_t ancre = 0;
    bool oriente = false;
    Vecteur bas, haut;
    double loin = 0.0;
    const auto repart = [&](std::size_t i) {
        ancre = i;
        oriente = false;
        loin = 0.0;
    };
    // Whether the chord from the anchor to point j passes near every point
    // skipped since; if so j narrows the sector for the points after it.
    const auto admet = [&](std::size_t j) {
        const Vecteur v{points[j].x - points[ancre].x, points[j].y - points[ancre].y};
        const double d = std::sqrt(v.x * v.x + v.y * v.y);
        if (!std::isfinite(d)) return false;
        // A chord that stops short of a point skipped before may pass more
        // than tolerance from it.
        if (d < loin) return false;
        loin = d;
        if (d <= tolerance) return true;  // any chord passes near it
        if (oriente && (vectoriel(bas, v) < 0.0 || vectoriel(v, haut) < 0.0)) return false;
        const double s = tolerance / d;
        const double c = std::sqrt(1.0 - s * s);
        const Vecteur u{v.x / d, v.y / d};
        const Vecteur moins{u.x * c + u.y * s, u.y * c - u.x * s};  // turned clockwise
        const Vecteur plus{u.x * c - u.y * s, u.y * c + u.x * s};   // and counterclockwise
        if (!oriente) {
            oriente = true;
            bas = moins;
            haut = plus;
        } else {
            if (vectoriel(bas, moins) > 0.0) bas = moins;
            if (vectoriel(plus, haut) > 0.0) haut = plus;
        }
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
