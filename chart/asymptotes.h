// SPDX-License-Identifier: GPL-3.0-or-later
// The asymptotic Bode plots of num / den: straight lines of 20 n db per
// decade and steps of 90 degrees per order at the corner frequencies.
#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

// The pulsation in rad/s of a Bode abscissa log10 f, as the frequency grid
// turns hertz into rad/s (6.28319 f), and back.
double pulsation(double log_f);
double log_f_de(double omega);

// The roots of a real polynomial (coefficients by increasing power, degree
// at most 9 after its zero top coefficients are dropped), from the
// eigenvalues of its companion matrix; exact zeros for its zero low
// coefficients.
std::vector<std::complex<double>> racines_polynome(std::span<const double> coef);

// The asymptotic gain (db) and phase (degrees) of num / den at log10 f, and
// the corner frequencies' log10 f, in increasing order.
struct Asymptotes {
    double gain_coef = 0.0;   // 20 log10 of the top coefficients' ratio
    double phase_coef = 0.0;  // its phase: 0 or 180
    std::vector<std::complex<double>> zeros;
    std::vector<std::complex<double>> poles;
    double gain(double log_f) const;
    double phase(double log_f) const;
    // The exact phase of num / den, on the branch the asymptote starts on.
    double phase_exacte(double log_f) const;
    std::vector<double> cassures() const;
};
// Nothing for a zero numerator or denominator.
std::optional<Asymptotes> asymptotes(std::span<const double> num, std::span<const double> den);
