// SPDX-License-Identifier: GPL-3.0-or-later
// Polynomial roots: companion-matrix eigenvalues (Eigen), Newton in long double, clusters.
#include "engine/racines.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Complexe = std::complex<long double>;
// Up to the degree of the delay's approximations on the stack, any above on the heap.
constexpr int degre_pile = 32;
using Matrice_pile = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor, degre_pile, degre_pile>;

// The value of the k-th derivative of q at x, and the sum of the moduli of
// its terms there: the scale of its rounding.
struct Valeur {
    Complexe v;
    long double echelle;
};

Valeur derivee(const std::vector<long double>& q, int k, Complexe x)
{
    const int n = static_cast<int>(q.size()) - 1;
    Complexe v = 0.0L;
    long double e = 0.0L;
    const long double ax = std::abs(x);
    for (int i = n; i >= k; --i) {
        long double f = q[static_cast<std::size_t>(i)];
        for (int j = 0; j < k; ++j) f *= static_cast<long double>(i - j);
        v = v * x + f;
        e = e * ax + std::fabs(f);
    }
    return {v, e};
}

// The k-th derivative's value alone, with its coefficients' factors.
Complexe valeur_derivee(const std::vector<long double>& q, int k, Complexe x)
{
    const int n = static_cast<int>(q.size()) - 1;
    Complexe v = 0.0L;
    for (int i = n; i >= k; --i) {
        long double f = q[static_cast<std::size_t>(i)];
        for (int j = 0; j < k; ++j) f *= static_cast<long double>(i - j);
        v = v * x + f;
    }
    return v;
}

// q(x) and q'(x) together.
void valeur_et_pente(const std::vector<long double>& q, Complexe x, Complexe& v, Complexe& d)
{
    v = 0.0L;
    d = 0.0L;
    for (std::size_t i = q.size(); i-- > 0;) {
        d = d * x + v;
        v = v * x + q[i];
    }
}

// Newton's method on the k-th derivative of q from x. Stops when the step no
// longer shrinks the value; far from where it started (beyond `rayon`) it has
// left for another root and the start is kept.
Complexe newton(const std::vector<long double>& q, int k, Complexe x, long double rayon)
{
    const Complexe depart = x;
    Complexe f = valeur_derivee(q, k, x);
    constexpr long double eps2 = 16.0L * std::numeric_limits<long double>::epsilon() *
                                 std::numeric_limits<long double>::epsilon();
    for (int iteration = 0; iteration < 80 && std::norm(f) > 0.0L; ++iteration) {
        const Complexe d = valeur_derivee(q, k + 1, x);
        if (std::norm(d) == 0.0L) break;
        const Complexe pas = f / d;
        const Complexe suivant = x - pas;
        const Complexe g = valeur_derivee(q, k, suivant);
        if (!(std::norm(g) < std::norm(f))) break;
        x = suivant;
        f = g;
        if (std::norm(pas) <= eps2 * std::norm(x)) break;
    }
    if (!(std::norm(x - depart) <= rayon * rayon)) return depart;
    return x;
}

template <class Matrice>
std::vector<Complexe> compagne(const std::vector<long double>& r, long double s)
{
    const int m = static_cast<int>(r.size()) - 1;
    Matrice c = Matrice::Zero(m, m);
    for (int i = 1; i < m; ++i) c(i, i - 1) = 1.0;
    for (int i = 0; i < m; ++i)
        c(i, m - 1) = static_cast<double>(-r[static_cast<std::size_t>(i)] / r[static_cast<std::size_t>(m)]);
    Eigen::EigenSolver<Matrice> solveur(c, false);
    std::vector<Complexe> v;
    if (solveur.info() != Eigen::Success) return v;
    for (int i = 0; i < m; ++i) {
        const std::complex<double> l = solveur.eigenvalues()(i);
        v.emplace_back(s * static_cast<long double>(l.real()), s * static_cast<long double>(l.imag()));
    }
    return v;
}

// The eigenvalues of the companion matrix of q (degree >= 1), the variable
// scaled so that the roots' geometric mean modulus is 1: coefficients spread
// over many decades then stay near each other.
std::vector<Complexe> valeurs_propres(const std::vector<long double>& q)
{
    const int m = static_cast<int>(q.size()) - 1;
    long double s = std::pow(std::fabs(q[0] / q[static_cast<std::size_t>(m)]), 1.0L / m);
    if (!std::isfinite(s) || !(s > 0.0L)) s = 1.0L;
    std::vector<long double> r(q.size());
    long double sk = 1.0L;
    bool finie = true;
    for (int k = 0; k <= m; ++k) {
        r[static_cast<std::size_t>(k)] = q[static_cast<std::size_t>(k)] * sk;
        finie = finie && std::isfinite(r[static_cast<std::size_t>(k)]);
        sk *= s;
    }
    if (!finie) {
        s = 1.0L;
        r = q;
    }
    return m <= degre_pile ? compagne<Matrice_pile>(r, s) : compagne<Eigen::MatrixXd>(r, s);
}

long double distance_voisine(const std::vector<Complexe>& v, std::size_t i)
{
    long double d = std::numeric_limits<long double>::infinity();
    for (std::size_t j = 0; j < v.size(); ++j)
        if (j != i) d = std::min(d, std::norm(v[j] - v[i]));
    return std::sqrt(d);
}

// Whether q and its first m - 1 derivatives vanish at c to within rounding of
// the double coefficients: c is then a root of multiplicity m.
bool multiple(const std::vector<long double>& q, int m, Complexe c, long double tolerance = 1e-13L)
{
    for (int k = 0; k < m; ++k) {
        const Valeur v = derivee(q, k, c);
        if (!(std::abs(v.v) <= tolerance * v.echelle)) return false;
    }
    return true;
}

// Roots close together are either a multiple root, which the eigenvalues
// scatter around it by the m-th root of the rounding, or distinct roots. A
// group's mean is refined as the simple root of the (m-1)-th derivative and
// kept as an m-fold root only where the lower derivatives vanish there.
void regroupe(const std::vector<long double>& q, std::vector<Complexe>& v)
{
    const std::size_t n = v.size();
    std::vector<bool> pris(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (pris[i]) continue;
        const long double rayon2 = 0.0625L * std::norm(v[i]);
        std::vector<std::size_t> proches;
        for (std::size_t j = 0; j < n; ++j)
            if (!pris[j] && std::norm(v[j] - v[i]) <= rayon2) proches.push_back(j);
        if (proches.size() < 2) continue;
        const long double rayon = std::sqrt(rayon2);
        std::sort(proches.begin(), proches.end(),
                  [&](std::size_t a, std::size_t b) { return std::norm(v[a] - v[i]) < std::norm(v[b] - v[i]); });
        for (std::size_t m = proches.size(); m >= 2; --m) {
            Complexe c = 0.0L;
            long double somme_im = 0.0L;
            long double etendue = 0.0L;
            for (std::size_t k = 0; k < m; ++k) {
                c += v[proches[k]];
                somme_im += std::fabs(v[proches[k]].imag());
                etendue = std::max(etendue, std::norm(v[proches[k]] - v[i]));
            }
            c /= static_cast<long double>(m);
            etendue = std::sqrt(etendue);
            // A group about the real axis has a real centre.
            if (std::fabs(c.imag()) <= 1e-6L * somme_im) c = c.real();
            // The mean of a multiple root's scattered eigenvalues is already
            // close to it (their sum is well conditioned): distinct roots
            // fail here, before any refinement.
            if (!multiple(q, static_cast<int>(m), c, 1e-6L)) continue;
            c = newton(q, static_cast<int>(m) - 1, c, 2.0L * etendue + rayon);
            if (!multiple(q, static_cast<int>(m), c)) continue;
            for (std::size_t k = 0; k < m; ++k) {
                v[proches[k]] = c;
                pris[proches[k]] = true;
            }
            break;
        }
    }
}

// Exact conjugate pairs: each root of positive imaginary part with the
// nearest unpaired one below the axis, both set to their mean.
void apparie(std::vector<Racine>& r)
{
    std::vector<bool> pris(r.size(), false);
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (pris[i] || !(r[i].imag() > 0.0)) continue;
        std::size_t meilleur = r.size();
        double d = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < r.size(); ++j) {
            if (pris[j] || j == i || !(r[j].imag() < 0.0)) continue;
            const double dj = std::abs(r[j] - std::conj(r[i]));
            if (dj < d) {
                d = dj;
                meilleur = j;
            }
        }
        if (meilleur == r.size()) continue;
        const double re = 0.5 * (r[i].real() + r[meilleur].real());
        const double im = 0.5 * (r[i].imag() - r[meilleur].imag());
        r[i] = {re, im};
        r[meilleur] = {re, -im};
        pris[i] = pris[meilleur] = true;
    }
}

}  // namespace

void ordonne_racines(std::vector<Racine>& r)
{
    std::stable_sort(r.begin(), r.end(), [](const Racine& a, const Racine& b) {
        if (a.real() != b.real()) return a.real() > b.real();
        return a.imag() > b.imag();
    });
}

std::vector<Racine> racines(std::span<const double> coef)
{
    std::vector<Racine> r;
    for (double c : coef)
        if (!std::isfinite(c)) return r;
    std::size_t haut = coef.size();
    while (haut > 0 && coef[haut - 1] == 0.0) --haut;
    if (haut <= 1) return r;
    // The p factors, exactly.
    std::size_t bas = 0;
    while (coef[bas] == 0.0) ++bas;
    r.assign(bas, Racine(0.0, 0.0));

    std::vector<long double> q(coef.begin() + static_cast<std::ptrdiff_t>(bas),
                               coef.begin() + static_cast<std::ptrdiff_t>(haut));
    if (q.size() == 2) {
        r.emplace_back(static_cast<double>(-q[0] / q[1]), 0.0);
    } else if (q.size() > 2) {
        std::vector<Complexe> v = valeurs_propres(q);
        std::vector<Complexe> polies(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A real eigenvalue is polished on the real line, where Newton
            // keeps it.
            if (v[i].imag() == 0.0L) v[i] = v[i].real();
            polies[i] = newton(q, 0, v[i], 0.5L * distance_voisine(v, i));
        }
        regroupe(q, polies);
        for (const Complexe& x : polies) r.emplace_back(static_cast<double>(x.real()), static_cast<double>(x.imag()));
    }
    apparie(r);
    ordonne_racines(r);
    return r;
}

std::vector<Racine> racines_polynome(const TPolynome& p) { return racines(p.coef); }

std::optional<std::vector<Racine>> racines_suivies(const TPolynome& p, const std::vector<Racine>& depart)
{
    int haut = 9;
    while (haut >= 0 && p[haut] == 0.0) --haut;
    if (haut < 1 || p[0] == 0.0 || static_cast<std::size_t>(haut) != depart.size()) return std::nullopt;
    for (double c : p.coef)
        if (!std::isfinite(c)) return std::nullopt;
    const std::vector<long double> q(p.coef.begin(), p.coef.begin() + haut + 1);
    // The last step in double, relative: (1e-10)^2, above the rounding of
    // roots a few together; two more in long double finish them.
    constexpr double fin2 = 1e-20;
    std::vector<Racine> r;
    r.reserve(depart.size());
    for (std::size_t i = 0; i < depart.size(); ++i) {
        const Complexe x0(depart[i].real(), depart[i].imag());
        if (std::norm(x0) == 0.0L) return std::nullopt;
        // Another start's root is at least half the way to it.
        long double voisin = std::numeric_limits<long double>::infinity();
        for (std::size_t j = 0; j < depart.size(); ++j)
            if (j != i) voisin = std::min(voisin, std::norm(Complexe(depart[j].real(), depart[j].imag()) - x0));
        // The steps in double, the last one in long double.
        std::complex<double> y = depart[i];
        bool arrive = false;
        for (int iteration = 0; iteration < 12; ++iteration) {
            std::complex<double> v = 0.0;
            std::complex<double> d = 0.0;
            for (int k = haut; k >= 0; --k) {
                d = d * y + v;
                v = v * y + p[k];
            }
            const double n = std::norm(d);
            if (n == 0.0) return std::nullopt;
            const std::complex<double> pas = v * std::conj(d) / n;
            y -= pas;
            if (std::norm(pas) <= fin2 * std::norm(y)) {
                arrive = true;
                break;
            }
        }
        if (!arrive) return std::nullopt;
        Complexe x(y.real(), y.imag());
        for (int fin = 0; fin < 2; ++fin) {
            Complexe v;
            Complexe d;
            valeur_et_pente(q, x, v, d);
            if (std::norm(d) > 0.0L) x -= v * std::conj(d) / std::norm(d);
        }
        if (!(std::norm(x - x0) <= 0.25L * voisin)) return std::nullopt;
        // A pair about to meet on the real axis: racines decides there.
        if (x.imag() != 0.0L && x.imag() * x.imag() <= 1e-18L * std::norm(x)) return std::nullopt;
        r.emplace_back(static_cast<double>(x.real()), static_cast<double>(x.imag()));
    }
    apparie(r);
    ordonne_racines(r);
    return r;
}
