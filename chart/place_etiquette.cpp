// SPDX-License-Identifier: GPL-3.0-or-later
// A label's place: the first candidate whose box meets nothing.
#include "chart/place_etiquette.h"

#include <algorithm>
#include <cmath>

namespace {

// Tries the candidate centres in order and returns the first whose box stays in the frame,
// overlaps no taken box and is met by no curve segment. The walk over the curves' points comes
// last, after the shorter box tests. Curve abscissas are multiplied by echelle_x before they are
// compared with a box.
bool fini(const Point_guide& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool coupe_segment(double ax, double ay, double bx, double by, const Boite& b)
{
    // Liang-Barsky: the part of the segment inside the box is empty or not.
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - b.x0, b.x1 - ax, ay - b.y0, b.y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            // The segment runs parallel to this side, so it is either wholly beyond it or not
            // limited by it.
            if (q[i] < 0.0) return false;
        } else {
            const double t = q[i] / p[i];
            // A negative p enters the box and raises t0, a positive one leaves it and lowers t1.
            // From x = -1 to 3 over a box from 0 to 1, t0 is 0.25 and t1 is 0.5.
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
    }
    return true;
}

// Strict comparisons let two boxes share an edge, whereas a curve that only touches a box counts
// as meeting it.
bool se_coupent(const Boite& a, const Boite& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

std::optional<Point_guide> place_etiquette(std::span<const Point_guide> candidats, double l, double h,
                                           const Cadre& cadre, std::span<const Boite> prises,
                                           std::span<const Courbe_vue> courbes)
{
    for (const Point_guide& p : candidats) {
        if (!fini(p)) continue;
        const Boite b{p.x - l / 2, p.y - h / 2, p.x + l / 2, p.y + h / 2};
        if (b.x0 < cadre.xmin || b.x1 > cadre.xmax || b.y0 < cadre.ymin || b.y1 > cadre.ymax) continue;
        if (std::any_of(prises.begin(), prises.end(), [&](const Boite& q) { return se_coupent(b, q); })) continue;
        bool libre = true;
        for (const Courbe_vue& c : courbes) {
            const std::size_t n = std::min(c.x.size(), c.y.size());
            for (std::size_t i = 0; libre && i < n; ++i) {
                const double x1 = c.x[i] * c.echelle_x;
                const double y1 = c.y[i];
                if (!std::isfinite(x1) || !std::isfinite(y1)) continue;
                // A point with no finite successor becomes a segment of zero length, so it still
                // blocks a box that contains it.
                const bool seul = i + 1 >= n || !std::isfinite(c.x[i + 1] * c.echelle_x) || !std::isfinite(c.y[i + 1]);
                const double x2 = seul ? x1 : c.x[i + 1] * c.echelle_x;
                const double y2 = seul ? y1 : c.y[i + 1];
                if (coupe_segment(x1, y1, x2, y2, b)) libre = false;
            }
            if (!libre) break;
        }
        if (libre) return p;
    }
    return std::nullopt;
}
