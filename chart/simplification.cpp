// SPDX-License-Identifier: GPL-3.0-or-later
// Points a drawn polyline can do without, by the slopes of the chords from
// the last point kept that still pass near every point skipped since.
#include "chart/simplification.h"

#include <algorithm>
#include <cmath>

void points_utiles(const std::vector<Point_pixel>& points, double tolerance, std::vector<std::size_t>& gardes)
{
    gardes.clear();
    const std::size_t n = points.size();
    if (n == 0) return;
    gardes.push_back(0);
    if (n == 1) return;

    // From the anchor, the last point kept, each point in a frame along the
    // direction r of the first one farther than tolerance: a along r, b
    // across. A chord of slope m in that frame passes within tolerance of the
    // point when |b - m a| <= tolerance, a bound the true distance,
    // |b - m a| / sqrt(1 + m^2), never exceeds; the slopes every point
    // skipped allows make the interval [bas, haut]. A chord must also reach as
    // far along r as every point skipped: then each lies within tolerance of
    // the segment itself, not only of its line. No square root a point.
    std::size_t ancre = 0;
    bool oriente = false;
    double rx = 0.0, ry = 0.0, bas = 0.0, haut = 0.0, loin = 0.0;
    const auto repart = [&](std::size_t i) {
        ancre = i;
        oriente = false;
    };
    // Whether the chord from the anchor to point j passes near every point
    // skipped since; if so j narrows the slopes for the points after it.
    const auto admet = [&](std::size_t j) {
        const double vx = points[j].x - points[ancre].x;
        const double vy = points[j].y - points[ancre].y;
        if (!std::isfinite(vx) || !std::isfinite(vy)) return false;
        if (!oriente) {
            const double d2 = vx * vx + vy * vy;
            if (d2 <= tolerance * tolerance) return true;  // any chord passes near it
            const double d = std::sqrt(d2);
            rx = vx / d;
            ry = vy / d;
            oriente = true;
            loin = d;
            bas = -tolerance / d;
            haut = tolerance / d;
            return true;
        }
        const double a = vx * rx + vy * ry;
        if (!(a >= loin)) return false;
        const double b = rx * vy - ry * vx;
        const double inverse = 1.0 / a;
        const double pente = b * inverse;
        if (pente < bas || pente > haut) return false;
        loin = a;
        bas = std::max(bas, (b - tolerance) * inverse);
        haut = std::min(haut, (b + tolerance) * inverse);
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
