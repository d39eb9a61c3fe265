// SPDX-License-Identifier: GPL-3.0-or-later
// The closed-loop contours of the Black plane and the M-circles of the Nyquist plane.
#include "chart/abaque_black.h"

#include <cmath>
#include <complex>

namespace {

using complexe = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr double degres = 180.0 / pi;

}  // namespace

std::vector<Point_guide> contour_gain_black(double db, double gain_max)
{
    const double m = std::pow(10.0, db / 20.0);
    std::vector<Point_guide> p;
    constexpr int n = 360;
    if (std::abs(m - 1.0) < 1e-12) {
        // Re L = -1/2: |L| = 1 / (2 |cos phi|), up to the gain gain_max.
        const double g = std::pow(10.0, gain_max / 20.0);
        if (g <= 0.5) return p;
        const double beta = std::acos(1.0 / (2.0 * g)) * degres;
        for (int i = 0; i <= n; ++i) {
            const double phi = -180.0 - beta + 2.0 * beta * i / n;
            p.push_back({phi, -20.0 * std::log10(-2.0 * std::cos(phi / degres))});
        }
    } else if (m < 1.0) {
        // The contour surrounds L = 0: one gain for each phase, the positive
        // root of g^2 (1 - M^2) - 2 M^2 g cos phi - M^2 = 0.
        const double m2 = m * m;
        for (int i = 0; i <= n; ++i) {
            const double phi = -360.0 + 360.0 * i / n;
            const double co = std::cos(phi / degres);
            const double g = (m2 * co + std::sqrt(m2 * m2 * co * co + m2 * (1.0 - m2))) / (1.0 - m2);
            p.push_back({phi, 20.0 * std::log10(g)});
        }
    } else {
        // A closed contour around the critical point: L = T / (1 - T) for
        // T = M e^(j alpha) all round.
        for (int i = 0; i <= n; ++i) {
            const complexe t = std::polar(m, 2.0 * pi * i / n);
            const complexe l = t / (1.0 - t);
            double phi = std::arg(l) * degres;
            if (phi > 0.0) phi -= 360.0;
            p.push_back({phi, 20.0 * std::log10(std::abs(l))});
        }
    }
    return p;
}

std::vector<Point_guide> contour_phase_black(double d, double gain_min)
{
    // L = T / (1 - T) for T = r e^(j psi): L is about T while r is small, and
    // tends to -1 as r grows.
    std::vector<Point_guide> p;
    const double r0 = 0.5 * std::pow(10.0, std::max(gain_min, -300.0) / 20.0);
    const double r1 = 1e5;
    constexpr int n = 400;
    const complexe e = std::polar(1.0, d / degres);
    double precedente = d;
    for (int i = 0; i <= n; ++i) {
        const double r = r0 * std::pow(r1 / r0, static_cast<double>(i) / n);
        const complexe l = r * e / (1.0 - r * e);
        double phi = std::arg(l) * degres;
        phi += 360.0 * std::round((precedente - phi) / 360.0);
        precedente = phi;
        p.push_back({phi, 20.0 * std::log10(std::abs(l))});
    }
    return p;
}

Cercle cercle_m(double db)
{
    const double m = std::pow(10.0, db / 20.0);
    const double m2 = m * m;
    return {-m2 / (m2 - 1.0), 0.0, std::abs(m / (m2 - 1.0))};
}
