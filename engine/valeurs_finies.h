// SPDX-License-Identifier: GPL-3.0-or-later
// The bound on every real the core hands out, and the conversion of the chart's floats.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

// What leaves the core is finite. The stages hold what they compute - the
// responses, the time base, the frequencies, the margins and the overshoot -
// between -valeur_max and valeur_max, and write a NaN, which none should ever
// give, as 0. What is derived from those on the way out grows by a factor of
// ten at most (the simulation time 10 T of the range text, the time axis
// spanning it), so the export file, the report and the labels hold finite
// doubles; the chart's floats are bounded apart, below. A stage may hold its
// values tighter where its own arithmetic needs the headroom (the time
// response's recurrence).
constexpr double valeur_max = 1e300;
// Decimal exponents of the frequency range: 10^300 Hz is valeur_max, and
// 6.28319 times it is still a double.
constexpr double exposant_max = 300.0;

inline double valeur_finie(long double v)
{
    if (std::isnan(v)) return 0.0;
    return static_cast<double>(std::clamp<long double>(v, -valeur_max, valeur_max));
}

// The chart takes floats: a value beyond them is held at the largest float of
// its sign rather than sent as an infinity, and a NaN is sent as 0.
inline float en_float(double x)
{
    if (std::isnan(x)) return 0.0f;
    return static_cast<float>(std::clamp(x, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}
