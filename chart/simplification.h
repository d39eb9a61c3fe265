// SPDX-License-Identifier: GPL-3.0-or-later
// A polyline in pixels with the points it can do without: those that lie
// within a fraction of a pixel of the chord that skips them.
#pragma once

#include <cstddef>
#include <vector>

struct Point_pixel {
    double x = 0.0;
    double y = 0.0;
};

// The indices of the points to keep, the first and last among them, in order:
// each point left out lies within tolerance of the segment between the kept
// points around it. One pass, a few operations a point.
void points_utiles(const std::vector<Point_pixel>& points, double tolerance, std::vector<std::size_t>& gardes);
