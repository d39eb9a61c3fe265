// SPDX-License-Identifier: GPL-3.0-or-later
// The asymptotic Bode plots of a rational transfer function, from the roots
// of its numerator and denominator.
#include "chart/asymptotes.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

namespace {

using complexe = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr double degres = 180.0 / pi;

// The exact phase of a factor (j omega - r), on the branch the asymptote
// starts on: right of the imaginary axis the factor never crosses the
// positive real axis, so [0, 360) keeps it continuous.
double phase_facteur(double omega, complexe r)
{
    double v = std::atan2(omega - r.imag(), -r.real()) * degres;
    if (r.real() > 0.0 && v < 0.0) v += 360.0;
    return v;
}

// The asymptotic phase of (j omega - r): 90 degrees above the corner |r|;
// below it 0, or 180 right of the imaginary axis.
double phase_asymptote(double omega, complexe r)
{
    if (r == complexe(0.0, 0.0) || omega >= std::abs(r)) return 90.0;
    return r.real() > 0.0 ? 180.0 : 0.0;
}

std::size_t degre(std::span<const double> c)
{
    std::size_t n = c.size();
    while (n > 0 && c[n - 1] == 0.0) --n;
    return n;  // one more than the degree; 0 for the zero polynomial
}

// The phase at w of the zeros over the poles, each factor's by `facteur`.
template <class Facteur>
double phase_des_facteurs(double w, double depart, const std::vector<complexe>& zeros,
                          const std::vector<complexe>& poles, Facteur facteur)
{
    double v = depart;
    for (const complexe& z : zeros) v += facteur(w, z);
    for (const complexe& p : poles) v -= facteur(w, p);
    return v;
}

}  // namespace

double pulsation(double log_f) { return 6.28319 * std::pow(10.0, log_f); }

double log_f_de(double omega) { return std::log10(omega / 6.28319); }

std::vector<complexe> racines_polynome(std::span<const double> coef)
{
    std::vector<complexe> r;
    const std::size_t n = degre(coef);
    if (n == 0) return r;
    std::size_t bas = 0;
    while (coef[bas] == 0.0) {
        r.emplace_back(0.0, 0.0);
        ++bas;
    }
    const std::size_t d = n - 1 - bas;
    if (d == 0) return r;
    // The companion matrix of the monic polynomial: its eigenvalues are the roots.
    Eigen::MatrixXd c = Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(d), static_cast<Eigen::Index>(d));
    const double tete = coef[n - 1];
    for (std::size_t i = 0; i < d; ++i) {
        const auto j = static_cast<Eigen::Index>(i);
        c(0, j) = -coef[n - 2 - i] / tete;
        if (i + 1 < d) c(j + 1, j) = 1.0;
    }
    const Eigen::EigenSolver<Eigen::MatrixXd> valeurs(c, false);
    if (valeurs.info() != Eigen::Success) return {};
    std::vector<complexe> z;
    for (Eigen::Index i = 0; i < valeurs.eigenvalues().size(); ++i) z.push_back(valeurs.eigenvalues()[i]);
    // A multiple root comes out as a small cluster (a triple root spread by
    // the cube root of the rounding): its mean is far nearer the root.
    std::vector<bool> pris(z.size(), false);
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (pris[i]) continue;
        std::vector<std::size_t> groupe{i};
        for (std::size_t j = i + 1; j < z.size(); ++j)
            if (!pris[j] && std::abs(z[j] - z[i]) < 1e-4 * std::abs(z[i])) groupe.push_back(j);
        complexe moyenne = 0.0;
        for (std::size_t j : groupe) moyenne += z[j];
        moyenne /= static_cast<double>(groupe.size());
        // A root the rounding put a hair off the imaginary axis or the real
        // one is on it: its side of the axis turns its phase.
        if (std::abs(moyenne.real()) < 1e-7 * std::abs(moyenne)) moyenne.real(0.0);
        if (std::abs(moyenne.imag()) < 1e-7 * std::abs(moyenne)) moyenne.imag(0.0);
        for (std::size_t j : groupe) {
            pris[j] = true;
            r.push_back(moyenne);
        }
    }
    return r;
}

std::optional<Asymptotes> asymptotes(std::span<const double> num, std::span<const double> den)
{
    const std::size_t n = degre(num);
    const std::size_t d = degre(den);
    if (n == 0 || d == 0 || n > 10 || d > 10) return std::nullopt;
    Asymptotes a;
    const double k = num[n - 1] / den[d - 1];
    a.gain_coef = 20.0 * std::log10(std::abs(k));
    a.phase_coef = k < 0.0 ? 180.0 : 0.0;
    a.zeros = racines_polynome(num.first(n));
    a.poles = racines_polynome(den.first(d));
    if (a.zeros.size() + 1 != n || a.poles.size() + 1 != d || !std::isfinite(a.gain_coef)) return std::nullopt;
    return a;
}

double Asymptotes::gain(double log_f) const
{
    const double w = pulsation(log_f);
    double g = gain_coef;
    for (const complexe& z : zeros) g += 20.0 * std::log10(std::max(w, std::abs(z)));
    for (const complexe& p : poles) g -= 20.0 * std::log10(std::max(w, std::abs(p)));
    return g;
}

double Asymptotes::phase(double log_f) const
{
    return phase_des_facteurs(pulsation(log_f), phase_coef, zeros, poles, phase_asymptote);
}

double Asymptotes::phase_exacte(double log_f) const
{
    return phase_des_facteurs(pulsation(log_f), phase_coef, zeros, poles, phase_facteur);
}

std::vector<double> Asymptotes::cassures() const
{
    std::vector<double> c;
    for (const auto* racines : {&zeros, &poles})
        for (const complexe& r : *racines)
            if (std::abs(r) > 0.0) c.push_back(log_f_de(std::abs(r)));
    std::sort(c.begin(), c.end());
    // A pair, or a multiple root, breaks once.
    c.erase(std::unique(c.begin(), c.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }), c.end());
    return c;
}
