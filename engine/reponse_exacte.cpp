// SPDX-License-Identifier: GPL-3.0-or-later
// Exact step responses. Without a delay inside the loop the response of a
// state form to a step is sampled exactly by its zero-order hold; a delay in
// open loop only shifts it, by a fraction of a step too. With a delay inside
// the loop the delayed output is itself an input: the method of steps runs on
// a grid whose step divides the delay, so that every point where the response
// loses smoothness (the multiples of the delay) is a grid point, and the
// delayed output enters each grid step as the cubic through four of its grid
// values in the same smooth piece, held exactly.
#include "engine/reponse_exacte.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/reponse_temporelle.h"

namespace {

// In double, as the exponential of every peer: kept as its difference from I,
// it loses no digit to the scaling.
using Matrice = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 16, 16>;

// Outputs are held within this bound, as the backward difference holds them.
constexpr double borne_reponse = 1e100;

double borne(double v)
{
    if (std::isnan(v)) return 0.0;
    return std::min(std::max(v, -borne_reponse), borne_reponse);
}

// e^(m 2^-k) - I for k = 0 to niveaux. The difference from I is what is kept
// and squared ((E - I)^2 + 2 (E - I) = E^2 - I), so that the small steps lose
// no digit to the 1 beside them. The start is a Taylor series of degree 8 on a
// matrix of norm below 2^-8: its error is below 2^-80.
std::vector<Matrice> echelle_expm1(const Matrice& m, int niveaux)
{
    const auto taille = m.rows();
    double norme = 0.0;
    for (Eigen::Index j = 0; j < taille; ++j) norme = std::max(norme, m.col(j).cwiseAbs().sum());
    int s = 0;
    if (norme > 0.0 && std::isfinite(norme)) s = std::max(0, std::ilogb(norme) + 1);
    const int depart = std::max(niveaux, s + 8);
    const Matrice x = m * std::ldexp(1.0, -depart);
    Matrice f = Matrice::Identity(taille, taille);
    for (int j = 9; j >= 2; --j) {
        f = (x * f / static_cast<double>(j)).eval();
        f.diagonal().array() += 1.0;
    }
    f = (x * f).eval();
    std::vector<Matrice> echelle(static_cast<std::size_t>(niveaux) + 1);
    for (int k = depart; k >= 0; --k) {
        if (k <= niveaux) echelle[static_cast<std::size_t>(k)] = f;
        if (k > 0) f = (2.0 * f + f * f).eval();
    }
    return echelle;
}

Matrice expm1(const Matrice& m) { return echelle_expm1(m, 0)[0]; }

// A time unit near the loop's own: the bound max |d_i / d_n|^(1/(n - i)) on
// its poles' size, so that the monic denominator's coefficients are at most 1
// and the state form is balanced.
long double unite_pulsation(const TPolynome& den, int n, double h)
{
    // Only a scale: its digits do not matter, its size does.
    double omega = 0.0;
    for (int i = 0; i < n; ++i) {
        if (den[i] == 0.0) continue;
        const double r = static_cast<double>(std::fabs(static_cast<long double>(den[i]) / den[n]));
        omega = std::max(omega, std::pow(r, 1.0 / (n - i)));
    }
    if (!(omega > 0.0) || !std::isfinite(omega)) omega = 1.0 / h;
    return omega;
}

// p = omega s, divided by the leading coefficient of den.
std::array<long double, 10> echelonne(const TPolynome& p, const TPolynome& den, int n, long double omega)
{
    std::array<long double, 10> c{};
    long double puissance = 1.0L;  // omega^(i - n), from i = n down, then up
    for (int i = n; i >= 0; --i, puissance /= omega)
        c[static_cast<std::size_t>(i)] = p[i] / static_cast<long double>(den[n]) * puissance;
    puissance = omega;
    for (int i = n + 1; i < 10; ++i, puissance *= omega)
        c[static_cast<std::size_t>(i)] = p[i] / static_cast<long double>(den[n]) * puissance;
    return c;
}

// The observable form of r(s) / a(s), a monic of degree n: x1' = -a0 xn + r0 u,
// xk' = x(k-1) - a(k-1) xn + r(k-1) u, y = xn; time in units of 1 / pas.
void forme_observable(Matrice& m, const std::array<long double, 10>& a, int n, long double pas)
{
    for (int k = 0; k < n; ++k) {
        if (k > 0) m(k, k - 1) = static_cast<double>(pas);
        m(k, n - 1) = static_cast<double>(-a[static_cast<std::size_t>(k)] * pas);
    }
}

// The numerator divided by the monic denominator of degree n: the remainder,
// of degree below n, is left in b, and the quotient's constant term (the
// direct term) returned; its terms in s and above are impulses and their
// derivatives, which have no value to show.
long double reste(std::array<long double, 10>& b, const std::array<long double, 10>& a, int n)
{
    long double direct = 0.0L;
    for (int d = 9; d >= n; --d) {
        const long double q = b[static_cast<std::size_t>(d)];
        if (q == 0.0L) continue;
        for (int k = 0; k <= n; ++k) b[static_cast<std::size_t>(d - n + k)] -= q * a[static_cast<std::size_t>(k)];
        b[static_cast<std::size_t>(d)] = 0.0L;
        if (d == n) direct = q;
    }
    return direct;
}

// --- without a delay inside the loop ---

// State i + 1 = phi state i + gamma, from the first one in etats to the
// nb-th; of a size known here, so that the products unroll, summed column by
// column so that the rows' sums do not wait on each other.
template <int N>
void propage(const std::vector<double>& phi, const std::vector<double>& gamma, std::vector<double>& etats, int nb)
{
    std::array<double, N * N> colonnes{};  // phi, column-major
    for (std::size_t l = 0; l < N; ++l)
        for (std::size_t j = 0; j < N; ++j) colonnes[j * N + l] = phi[l * N + j];
    std::array<double, N> x{};
    std::copy_n(etats.begin(), N, x.begin());
    for (int i = 1; i < nb; ++i) {
        std::array<double, N> suivant{};
        std::copy_n(gamma.begin(), N, suivant.begin());
#pragma GCC unroll 10
        for (std::size_t j = 0; j < N; ++j)
#pragma GCC unroll 10
            for (std::size_t l = 0; l < N; ++l) suivant[l] += colonnes[j * N + l] * x[j];
        for (std::size_t l = 0; l < N; ++l) x[l] = borne(suivant[l]);
        std::copy_n(x.begin(), N, etats.begin() + static_cast<std::ptrdiff_t>(i) * N);
    }
}

template <int... N>
void propage_selon_taille(int n, const std::vector<double>& phi, const std::vector<double>& gamma,
                          std::vector<double>& etats, int nb, std::integer_sequence<int, N...>)
{
    ((n == N ? propage<N>(phi, gamma, etats, nb) : void()), ...);
}

class Sans_retour final : public Reponse_continue {
public:
    int n = 0;
    long double retard_pas = 0.0L;  // the delay in steps
    int k = 0;                      // the first point at or after the delay
    long double phi = 0.0L;         // k - retard_pas: where point k falls after the delay
    double direct = 0.0;
    Matrice m;                    // the augmented [A r; 0 0], times the step
    std::vector<double> etats;    // the state at (j + phi) h after the delay, j = 0 to nb - k
    std::vector<double> phi_fin;  // e^(A h / 64), row-major, and its input column
    std::vector<double> gamma_fin;

    double sortie(const double* x) const { return (n > 0 ? x[n - 1] : 0.0) + direct; }
    // The slope per step: the last row of m applied to (x, 1).
    double pente(const double* x) const
    {
        if (n == 0) return 0.0;
        long double p = m(n - 1, n);
        for (int j = 0; j < n; ++j) p += m(n - 1, j) * x[j];
        return static_cast<double>(p);
    }
    void avance(std::vector<double>& x) const
    {
        std::array<double, 16> y{};
        for (int r = 0; r < n; ++r) {
            double s = gamma_fin[static_cast<std::size_t>(r)];
            for (int c = 0; c < n; ++c)
                s += phi_fin[static_cast<std::size_t>(r * n + c)] * x[static_cast<std::size_t>(c)];
            y[static_cast<std::size_t>(r)] = s;
        }
        std::copy(y.begin(), y.begin() + n, x.begin());
    }

    void segment(int i, Segment& y, Segment& d) const override
    {
        y.fill(0.0);
        d.fill(0.0);
        if (i < k - 1) return;
        std::vector<double> x(static_cast<std::size_t>(std::max(n, 1)));
        int premier = 0;  // the first of the 65 times after the delay
        if (i >= k) {
            std::copy_n(etats.begin() + static_cast<std::ptrdiff_t>(i - k) * n, n, x.begin());
        } else {
            // The delay ends inside this step: its first sixty-fourth after
            // the delay starts from the state of its own fraction of a step.
            const long double debut = phi - 1.0L;  // the delay's time of point i, in steps
            premier = static_cast<int>(std::ceil(-debut * parts_segment));
            if (premier > parts_segment) return;
            const long double r = debut + static_cast<long double>(premier) / parts_segment;
            const Matrice f = expm1(m * static_cast<double>(r));
            for (int j = 0; j < n; ++j) x[static_cast<std::size_t>(j)] = static_cast<double>(f(j, n));
        }
        for (int j = premier; j <= parts_segment; ++j) {
            if (j > premier) avance(x);
            y[static_cast<std::size_t>(j)] = sortie(x.data());
            d[static_cast<std::size_t>(j)] = pente(x.data());
        }
    }
};

Reponse_exacte sans_retour(TEtude& etude, TPolynome num, TPolynome den, double retard, double h, int nb)
{
    Reponse_exacte r;
    Courbe& y = etude.courbe_y;
    simplifie_facteurs_p(num, den);
    const int n = degre(den);
    if (n < 0) return r;  // nothing to divide by: the response stays 0
    if (degre(num) == n + 1 && retard == 0.0) r.dirac = num[n + 1] / den[n];

    auto c = std::make_unique<Sans_retour>();
    Sans_retour& s = *c;
    s.n = n;
    const long double omega = unite_pulsation(den, n, h);
    const std::array<long double, 10> a = echelonne(den, den, n, omega);
    std::array<long double, 10> b = echelonne(num, den, n, omega);
    s.direct = static_cast<double>(reste(b, a, n));

    const long double pas = omega * h;
    s.m = Matrice::Zero(n + 1, n + 1);
    forme_observable(s.m, a, n, pas);
    for (int j = 0; j < n; ++j) s.m(j, n) = static_cast<double>(b[static_cast<std::size_t>(j)] * pas);
    if (!s.m.allFinite()) return r;

    // The delay in steps: point i is (i - retard_pas) steps after it.
    if (retard > 0.0) {
        s.retard_pas = static_cast<long double>(retard) / h;
        if (!(s.retard_pas <= nb)) return r;  // never reached within the span: 0
        s.k = static_cast<int>(std::ceil(s.retard_pas));
        s.phi = s.k - s.retard_pas;
    }

    const std::vector<Matrice> echelle = echelle_expm1(s.m, 6);
    const auto en_double = [n](const Matrice& f, std::vector<double>& phi, std::vector<double>& gamma) {
        phi.assign(static_cast<std::size_t>(n * n), 0.0);
        gamma.assign(static_cast<std::size_t>(n), 0.0);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                phi[static_cast<std::size_t>(i * n + j)] = static_cast<double>(f(i, j) + (i == j ? 1.0L : 0.0L));
            gamma[static_cast<std::size_t>(i)] = static_cast<double>(f(i, n));
        }
    };
    std::vector<double> phi;
    std::vector<double> gamma;
    en_double(echelle[0], phi, gamma);
    en_double(echelle[6], s.phi_fin, s.gamma_fin);

    std::vector<double> x(static_cast<std::size_t>(std::max(n, 1)), 0.0);
    if (s.phi > 0.0L) {
        const Matrice f = expm1(s.m * static_cast<double>(s.phi));
        for (int j = 0; j < n; ++j) x[static_cast<std::size_t>(j)] = static_cast<double>(f(j, n));
    }
    s.etats.assign(static_cast<std::size_t>((nb - s.k + 1) * n), 0.0);
    std::copy_n(x.begin(), n, s.etats.begin());
    propage_selon_taille(n, phi, gamma, s.etats, nb - s.k + 1, std::make_integer_sequence<int, 10>{});
    for (int i = s.k; i <= nb; ++i)
        y[static_cast<std::size_t>(i)] = borne(s.sortie(s.etats.data() + static_cast<std::ptrdiff_t>(i - s.k) * n));
    r.continue_ = std::move(c);
    return r;
}

// --- with a delay inside the loop ---

// Grid steps per span: with the delayed output held as a cubic, the error
// falls as the fourth power of the grid step.
constexpr int pas_grille_par_plage = 2000;
// And at most this many, however fast the loop.
constexpr long double pas_grille_finesse_max = 200000.0L;
// Beyond this many grid steps (a delay below a few millionths of the span)
// the backward difference is used.
constexpr long long pas_grille_max = 1'000'000;

// Derivatives at 0 of the cubic through four values at origine, origine + 1,
// origine + 2, origine + 3: poids[k][q] for the k-th derivative, value q.
using Poids = std::array<std::array<long double, 4>, 4>;
Poids poids_cubique(int origine)
{
    Poids w{};
    for (int q = 0; q < 4; ++q) {
        // The Lagrange basis polynomial of node q, expanded in powers of s.
        std::array<long double, 4> c{1.0L, 0.0L, 0.0L, 0.0L};
        long double diviseur = 1.0L;
        for (int m = 0; m < 4; ++m) {
            if (m == q) continue;
            const long double noeud = origine + m;
            for (int d = 3; d >= 1; --d)
                c[static_cast<std::size_t>(d)] =
                    c[static_cast<std::size_t>(d - 1)] - noeud * c[static_cast<std::size_t>(d)];
            c[0] = -noeud * c[0];
            diviseur *= static_cast<long double>(q - m);
        }
        long double factorielle = 1.0L;
        for (int d = 0; d < 4; ++d) {
            if (d > 1) factorielle *= d;
            w[static_cast<std::size_t>(d)][static_cast<std::size_t>(q)] =
                c[static_cast<std::size_t>(d)] * factorielle / diviseur;
        }
    }
    return w;
}

class Avec_retour final : public Reponse_continue {
public:
    int K = 0;                   // grid steps per delay
    long double rapport = 0;     // grid steps per step h
    std::vector<double> gauche;  // the response at each grid point, from the left
    std::vector<double> droite;  // and from the right (they differ only where it jumps)

    double valeur_grille(long long p, long long debut_piece) const
    {
        return p == debut_piece + K ? gauche[static_cast<std::size_t>(p)] : droite[static_cast<std::size_t>(p)];
    }
    // The response and its slope per grid step at u grid steps, from the
    // cubic through four grid values of the smooth piece that holds u.
    void lit(long double u, double& v, double& d) const
    {
        // floor(u), without the switches of the x87 rounding mode that floorl
        // and its conversion cost at every read: the double nearest u is at
        // least floor(u) and below floor(u) + 2, so its integer part is
        // floor(u) or the integer after it. (Negative u is held at 0 below.)
        long long g = static_cast<long long>(static_cast<double>(u));
        if (static_cast<long double>(g) > u) --g;
        const long long dernier = static_cast<long long>(droite.size()) - 1;
        g = std::clamp<long long>(g, 0, dernier - 1);
        // At a multiple of the delay g starts its piece, and the piece's first
        // value is the one from the right.
        const long long debut = (g / K) * K;
        const long long depart = std::clamp<long long>(g - 1, debut, debut + K - 3);
        const long double s = u - depart;
        long double valeur = 0.0L;
        long double pente = 0.0L;
        // Unrolled, the divisors are known: those by 1 and 2 become the exact
        // products they are, and only the ones by 3 stay divisions.
#pragma GCC unroll 4
        for (int q = 0; q < 4; ++q) {
            long double l = 1.0L;
            long double dl = 0.0L;
#pragma GCC unroll 4
            for (int m = 0; m < 4; ++m) {
                if (m == q) continue;
                const long double facteur = (s - m) / (q - m);
                dl = dl * facteur + l / (q - m);
                l *= facteur;
            }
            const double yq = valeur_grille(depart + q, debut);
            valeur += l * yq;
            pente += dl * yq;
        }
        v = static_cast<double>(valeur);
        d = static_cast<double>(pente);
    }

    void segment(int i, Segment& y, Segment& d) const override
    {
        for (int j = 0; j <= parts_segment; ++j) {
            const long double u = (i + static_cast<long double>(j) / parts_segment) * rapport;
            double v = 0.0;
            double p = 0.0;
            lit(u, v, p);
            y[static_cast<std::size_t>(j)] = v;
            d[static_cast<std::size_t>(j)] = static_cast<double>(p * rapport);
        }
    }
};

// The cubic's weights in double, as the grid's steps apply them: [q][k] for
// value q and derivative k; for the grid point first in its piece, inside it,
// and last in it.
using Poids_double = std::array<std::array<double, 4>, 4>;

// Two rows side by side in a vector register: each lane's products and sums
// are the ones the scalar code gives, two at a time.
using Paire = double __attribute__((vector_size(16)));

// The method of steps on the grid: gauche and droite get the grid values from
// point K on. f is e^m - I for the augmented state form over one grid step. Of
// a state size known here, so that the products unroll; the rows are summed
// by pairs, each in the order of its terms.
template <int N>
void marche(const Matrice& f, const std::array<Poids_double, 3>& poids, double D1, double D2, int K,
            long long nb_grille, std::vector<double>& gauche, std::vector<double>& droite)
{
    // Column by column, two rows to a pair, a row of zeros below an odd
    // count: the delayed step w, the cubic's z0 .. z3, then e^A.
    constexpr std::size_t P = (N + 1) / 2;
    std::array<std::array<Paire, P>, 5> entrees{};
    std::array<std::array<Paire, P>, N> phi{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto ligne = static_cast<Eigen::Index>(i);
        for (std::size_t j = 0; j < N; ++j)
            phi[j][i / 2][i % 2] = static_cast<double>(f(ligne, static_cast<Eigen::Index>(j)) + (i == j ? 1.0L : 0.0L));
        for (std::size_t c = 0; c < 5; ++c)
            entrees[c][i / 2][i % 2] = static_cast<double>(f(ligne, N + static_cast<Eigen::Index>(c)));
    }
    std::array<double, N> x{};
    int place = 0;    // g's place in its piece of K grid steps, g = p - K
    int place_q = 1;  // q mod K, q = p + 1 (K is at least 3)
    for (long long p = 0; p < nb_grille; ++p) {
        const long long g = p - K;  // the delayed time's grid point
        if (g >= 0) {
            // The cubic through the four grid values of the piece from g on
            // at its start, from g - 1 inside it, from g - 2 at its end; the
            // value at the piece's end is the one from the left.
            const int o = place == 0 ? 0 : (place == K - 1 ? 2 : 1);
            const long long depart = g - o;
            const Poids_double& w = poids[static_cast<std::size_t>(o)];
            const double* v = droite.data() + depart;
            const std::array<double, 4> valeurs{
                v[0], v[1], v[2], place - o == K - 3 ? gauche[static_cast<std::size_t>(depart + 3)] : v[3]};
            std::array<double, 4> e{};
#pragma GCC unroll 4
            for (std::size_t q = 0; q < 4; ++q)
#pragma GCC unroll 4
                for (std::size_t k = 0; k < 4; ++k) e[k] += w[q][k] * valeurs[q];
            std::array<Paire, P> suivant = entrees[0];
#pragma GCC unroll 4
            for (std::size_t k = 0; k < 4; ++k) {
                const Paire ek{e[k], e[k]};
#pragma GCC unroll 5
                for (std::size_t l = 0; l < P; ++l) suivant[l] += entrees[k + 1][l] * ek;
            }
#pragma GCC unroll 9
            for (std::size_t j = 0; j < N; ++j) {
                const Paire xj{x[j], x[j]};
#pragma GCC unroll 5
                for (std::size_t l = 0; l < P; ++l) suivant[l] += phi[j][l] * xj;
            }
#pragma GCC unroll 9
            for (std::size_t l = 0; l < N; ++l) x[l] = borne(suivant[l / 2][l % 2]);
            if (++place == K) place = 0;
        }
        // The new grid point: its two sides differ where the delayed step or
        // the delayed output jumps, at the multiples of the delay.
        const long long gq = g + 1;
        if (gq >= 0) {
            double xn = 0.0;
            if constexpr (N > 0) xn = x[N - 1];
            const auto iq = static_cast<std::size_t>(p + 1);
            const auto ig = static_cast<std::size_t>(gq);
            if (place_q == 0) {
                const double wg = gq > 0 ? 1.0 : 0.0;
                gauche[iq] = borne(xn + D1 * wg + D2 * gauche[ig]);
                droite[iq] = borne(xn + D1 + D2 * droite[ig]);
            } else {
                const double vq = borne(xn + D1 + D2 * droite[ig]);
                gauche[iq] = vq;
                droite[iq] = vq;
            }
        }
        if (++place_q == K) place_q = 0;
    }
}

template <int... N>
void marche_selon_taille(int n, const Matrice& f, const std::array<Poids_double, 3>& poids, double D1, double D2, int K,
                         long long nb_grille, std::vector<double>& gauche, std::vector<double>& droite,
                         std::integer_sequence<int, N...>)
{
    ((n == N ? marche<N>(f, poids, D1, D2, K, nb_grille, gauche, droite) : void()), ...);
}

Reponse_exacte avec_retour(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard, double h,
                           int nb)
{
    Reponse_exacte r;
    // A factor p common to the three.
    while (degre(den) > 0 && den[0] == 0.0 && num[0] == 0.0 && den_retard[0] == 0.0) {
        divise_par_p(den);
        divise_par_p(num);
        divise_par_p(den_retard);
    }
    const int n = degre(den);
    if (n < 0 || degre(num) > n || degre(den_retard) > n) return r;

    const long double omega = unite_pulsation(den, n, h);
    const std::array<long double, 10> a = echelonne(den, den, n, omega);
    std::array<long double, 10> bn = echelonne(num, den, n, omega);
    std::array<long double, 10> br = echelonne(den_retard, den, n, omega);
    const long double d1 = reste(bn, a, n);
    const long double d2 = -reste(br, a, n);

    // The grid: K steps per delay, K at least 3 so that each piece holds a cubic.
    const long double plage = static_cast<long double>(nb) * h;
    // A grid step at most the span's 2000th, and at most twice the loop's
    // fastest time scale, so that a fast mode set off at a multiple of the
    // delay is followed; but never below the span's 200 000th.
    const long double pas_voulu =
        std::max(std::min(plage / pas_grille_par_plage, 2.0L / omega), plage / pas_grille_finesse_max);
    int K = static_cast<int>(std::ceil(static_cast<long double>(retard) / pas_voulu));
    K = std::max(K, 3);
    const long double delta = static_cast<long double>(retard) / K;  // seconds
    const long double rapport = h / delta;
    const long double points = nb * rapport + 4.0L;
    if (!(points < pas_grille_max)) return r;
    const long long nb_grille = static_cast<long long>(std::ceil(points));

    // [A bw bv 0 0 0] over x, the delayed step w, and the delayed output's
    // cubic z0 + z1 s + z2 s^2/2 + z3 s^3/6 in grid steps s.
    Matrice m = Matrice::Zero(n + 5, n + 5);
    const long double pas = omega * delta;
    forme_observable(m, a, n, pas);
    for (int j = 0; j < n; ++j) {
        m(j, n) = static_cast<double>(bn[static_cast<std::size_t>(j)] * pas);
        m(j, n + 1) = static_cast<double>(-br[static_cast<std::size_t>(j)] * pas);
    }
    for (int j = 0; j < 3; ++j) m(n + 1 + j, n + 2 + j) = 1.0L;
    if (!m.allFinite()) return r;
    const Matrice f = expm1(m);

    std::array<Poids_double, 3> poids{};
    for (std::size_t o = 0; o < 3; ++o) {
        const Poids w = poids_cubique(-static_cast<int>(o));
        for (std::size_t k = 0; k < 4; ++k)
            for (std::size_t q = 0; q < 4; ++q) poids[o][q][k] = static_cast<double>(w[k][q]);
    }

    auto c = std::make_unique<Avec_retour>();
    Avec_retour& s = *c;
    s.K = K;
    s.rapport = rapport;
    s.gauche.assign(static_cast<std::size_t>(nb_grille) + 1, 0.0);
    s.droite.assign(static_cast<std::size_t>(nb_grille) + 1, 0.0);
    marche_selon_taille(n, f, poids, static_cast<double>(d1), static_cast<double>(d2), K, nb_grille, s.gauche, s.droite,
                        std::make_integer_sequence<int, 10>{});

    Courbe& y = etude.courbe_y;
    for (int i = 0; i <= nb; ++i) {
        double v = 0.0;
        double d = 0.0;
        s.lit(i * rapport, v, d);
        y[static_cast<std::size_t>(i)] = borne(v);
    }
    r.continue_ = std::move(c);
    return r;
}

}  // namespace

Reponse_exacte reponse_exacte(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard,
                              double h)
{
    const int nb = std::clamp<int>(etude.nb_pts, 0, taille_courbes - 1);
    std::fill(etude.courbe_y.begin(), etude.courbe_y.begin() + nb + 1, 0.0);
    if (!(h > 0.0) || !std::isfinite(h)) return {};
    if (retard > 0.0 && degre(den_retard) >= 0) {
        Reponse_exacte r = avec_retour(etude, num, den, den_retard, retard, h, nb);
        if (!r.continue_) reponse_temporelle(etude, num, den, den_retard, retard, h);
        return r;
    }
    // Without a delay the driver has folded the delayed denominator in already.
    somme_polynome(den, den_retard);
    return sans_retour(etude, num, den, retard, h, nb);
}
