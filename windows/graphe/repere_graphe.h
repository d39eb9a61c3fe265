// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's frame of reference: from axis values to the chart's pixels and back.
#pragma once

#include <QPointF>
#include <QRectF>

#include <algorithm>

struct Repere_graphe {
    QRectF zone;  // the plot area, in the chart's coordinates
    double xmin = 0.0;
    double xmax = 1.0;
    double ymin = 0.0;
    double ymax = 1.0;

    // A value far off the axes is held some spans beyond the plot, where the
    // painter's fixed-point arithmetic cannot overflow.
    QPointF point(double x, double y) const
    {
        const QPointF q = pixel(x, y);
        const double px = q.x();
        const double py = q.y();
        const double mx = 50.0 * zone.width();
        const double my = 50.0 * zone.height();
        return {std::clamp(px, zone.left() - mx, zone.right() + mx),
                std::clamp(py, zone.top() - my, zone.bottom() + my)};
    }
    // The same place, not held: for what clips its own lines to the plot.
    QPointF pixel(double x, double y) const
    {
        return {zone.left() + (x - xmin) / (xmax - xmin) * zone.width(),
                zone.bottom() - (y - ymin) / (ymax - ymin) * zone.height()};
    }
    double valeur_x(double px) const { return xmin + (px - zone.left()) / zone.width() * (xmax - xmin); }
    double valeur_y(double py) const { return ymin + (zone.bottom() - py) / zone.height() * (ymax - ymin); }
    // The axis units one pixel spans.
    double par_pixel_x() const { return (xmax - xmin) / std::max(zone.width(), 1.0); }
    double par_pixel_y() const { return (ymax - ymin) / std::max(zone.height(), 1.0); }
    bool dans_x(double x) const { return x >= std::min(xmin, xmax) && x <= std::max(xmin, xmax); }
    bool dans_y(double y) const { return y >= std::min(ymin, ymax) && y <= std::max(ymin, ymax); }
};

// The part of the segment a-b inside r (Liang-Barsky); false when none is.
inline bool coupe_segment(QPointF& a, QPointF& b, const QRectF& r)
{
    const QPointF d = b - a;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const QPointF debut = a;
    a = debut + t0 * d;
    b = debut + t1 * d;
    return true;
}
