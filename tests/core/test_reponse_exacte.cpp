// SPDX-License-Identifier: GPL-3.0-or-later
// The exact time responses against independent references: closed forms for
// first and second orders and a third-order closed loop, the method of steps
// in closed form for two loops with a delay inside; the largest error at
// N = 100, 500 and 1000, beside the backward difference's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/reponse_exacte.h"
#include "engine/reponse_temporelle.h"

namespace {

using Reference = std::function<long double(long double)>;

// The method of steps, solved in closed form, for y' + a y = K u(t - tau) -
// K y(t - tau): on each piece [j tau, (j + 1) tau], in s = t - j tau, the
// response is P_j(s) e^(-a s) + Q_j(s), the polynomials found piece by piece
// from the one before. Long double throughout.
class Pas_de_retard {
public:
    Pas_de_retard(long double a, long double k, long double tau, int pieces) : a_(a), tau_(tau)
    {
        morceaux_.push_back({{0.0L}, {0.0L}});
        for (int j = 1; j <= pieces; ++j) {
            const Morceau& avant = morceaux_.back();
            Morceau m;
            // P_j = -K * integral of P_(j-1), plus the constant that joins the pieces.
            m.p.assign(avant.p.size() + 1, 0.0L);
            for (std::size_t d = 0; d < avant.p.size(); ++d) m.p[d + 1] = -k * avant.p[d] / (d + 1);
            // Q_j: R' + a R = K - K Q_(j-1).
            std::vector<long double> g = avant.q;
            for (long double& c : g) c = -k * c;
            g[0] += k;
            if (a == 0.0L) {
                m.q.assign(g.size() + 1, 0.0L);
                for (std::size_t d = 0; d < g.size(); ++d) m.q[d + 1] = g[d] / (d + 1);
            } else {
                m.q.assign(g.size(), 0.0L);
                for (std::size_t d = g.size(); d-- > 0;)
                    m.q[d] = (g[d] - (d + 1 < g.size() ? (d + 1) * m.q[d + 1] : 0.0L)) / a;
            }
            m.p[0] = valeur(avant, tau) - m.q[0];
            morceaux_.push_back(m);
        }
    }

    long double operator()(long double t) const
    {
        if (t < tau_) return 0.0L;
        std::size_t j = static_cast<std::size_t>(std::floor(t / tau_));
        j = std::min(j, morceaux_.size() - 1);
        return valeur(morceaux_[j], t - j * tau_);
    }

private:
    struct Morceau {
        std::vector<long double> p;
        std::vector<long double> q;
    };
    static long double horner(const std::vector<long double>& c, long double s)
    {
        long double v = 0.0L;
        for (std::size_t d = c.size(); d-- > 0;) v = v * s + c[d];
        return v;
    }
    long double valeur(const Morceau& m, long double s) const
    {
        return horner(m.p, s) * std::exp(-a_ * s) + horner(m.q, s);
    }

    long double a_;
    long double tau_;
    std::vector<Morceau> morceaux_;
};

// The second order 1 / (1 + 2 zeta p + p^2) to a step.
long double second_ordre(long double zeta, long double t)
{
    const long double wd = std::sqrt(1.0L - zeta * zeta);
    return 1.0L - std::exp(-zeta * t) * (std::cos(wd * t) + zeta / wd * std::sin(wd * t));
}

// 4 / (1 + p)^3 in closed loop: the poles are -1 + 4^(1/3) e^(j pi (2k + 1) / 3),
// and the step response 4/5 plus the residues of 4 e^(p t) / (p den(p)),
// den'(p) = 3 (1 + p)^2.
long double troisieme_ordre(long double t)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    std::complex<long double> somme = 0.8L;
    for (int k = 0; k < 3; ++k) {
        const std::complex<long double> pole =
            -1.0L + std::cbrt(4.0L) * std::exp(std::complex<long double>(0.0L, pi * (2 * k + 1) / 3.0L));
        somme += 4.0L * std::exp(pole * t) / (pole * 3.0L * (1.0L + pole) * (1.0L + pole));
    }
    return somme.real();
}

struct Boucle {
    const char* nom;
    TPolynome num;
    TPolynome den;
    TPolynome den_retard;
    double retard;
    double duree;  // the span, seconds
    Reference y;
    double tolerance;  // of the exact method, relative to the largest value
};

const Pas_de_retard premier_ordre_retarde(1.0L, 2.0L, 0.5L, 60);
const Pas_de_retard integrateur_retarde(0.0L, 1.0L, 1.0L, 40);

const Boucle boucles[] = {
    {"1/(1+p)", {1}, {1, 1}, {}, 0.0, 10.0, [](long double t) { return 1.0L - std::exp(-t); }, 1e-13},
    {"impulsion de 1/(1+p)", {0, 1}, {1, 1}, {}, 0.0, 10.0, [](long double t) { return std::exp(-t); }, 1e-13},
    {"rampe de 1/(1+p)", {1}, {0, 1, 1}, {}, 0.0, 10.0, [](long double t) { return t - 1.0L + std::exp(-t); }, 1e-13},
    {"(1+3p)/(1+p)", {1, 3}, {1, 1}, {}, 0.0, 10.0, [](long double t) { return 1.0L + 2.0L * std::exp(-t); }, 1e-13},
    {"1/(1+p+p2)", {1}, {1, 1, 1}, {}, 0.0, 20.0, [](long double t) { return second_ordre(0.5L, t); }, 1e-13},
    {"1/(1+0.2p+p2)", {1}, {1, 0.2, 1}, {}, 0.0, 60.0, [](long double t) { return second_ordre(0.1L, t); }, 1e-12},
    {"1/(1+p) retard 0.37",
     {1},
     {1, 1},
     {},
     0.37,
     10.0,
     [](long double t) { return t < 0.37L ? 0.0L : 1.0L - std::exp(-(t - 0.37L)); },
     1e-13},
    {"4/(1+p)3 en boucle fermee", {4}, {5, 3, 3, 1}, {}, 0.0, 20.0, troisieme_ordre, 1e-12},
    {"2/(1+p) retard 0.5 en boucle fermee",
     {2},
     {1, 1},
     {2},
     0.5,
     20.0,
     [](long double t) { return premier_ordre_retarde(t); },
     1e-6},
    {"1/p retard 1 en boucle fermee",
     {1},
     {0, 1},
     {1},
     1.0,
     30.0,
     [](long double t) { return integrateur_retarde(t); },
     1e-6},
};

// The largest error over points 0 to n - 1, relative to the reference's largest value.
double erreur(const Boucle& b, int n, bool exacte)
{
    TEtude etude;
    etude.nb_pts = static_cast<int16_t>(n);
    const double h = b.duree / n;
    if (exacte)
        reponse_exacte(etude, b.num, b.den, b.den_retard, b.retard, h);
    else
        reponse_temporelle(etude, b.num, b.den, b.den_retard, b.retard, h);
    long double plus_grand = 0.0L;
    long double ecart = 0.0L;
    double t = 0.0;  // the driver's running sum
    for (int i = 0; i < n; ++i) {
        const long double r = b.y(t);
        plus_grand = std::max(plus_grand, std::fabs(r));
        ecart = std::max(ecart, std::fabs(etude.courbe_y[static_cast<std::size_t>(i)] - r));
        t += h;
    }
    return static_cast<double>(ecart / plus_grand);
}

TEST(Reponse_exacte, ErreurContreLesReferences)
{
    std::printf("%-40s %10s %10s %10s | %10s %10s %10s\n", "boucle", "exact 100", "500", "1000", "diff. 100", "500",
                "1000");
    for (const Boucle& b : boucles) {
        SCOPED_TRACE(b.nom);
        std::printf("%-40s", b.nom);
        for (int n : {100, 500, 1000}) {
            const double e = erreur(b, n, true);
            EXPECT_LE(e, b.tolerance) << n << " points";
            std::printf(" %10.2e", e);
        }
        std::printf(" |");
        for (int n : {100, 500, 1000}) std::printf(" %10.2e", erreur(b, n, false));
        std::printf("\n");
    }
}

TEST(Reponse_exacte, TousLesNombresDePointsDUneBoucleRetardee)
{
    // Every N from 100 to 1000, the delay falling anywhere on the grid.
    for (int n = 100; n <= 1000; n += 1) {
        EXPECT_LE(erreur(boucles[8], n, true), 1e-6) << n;
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(Reponse_exacte, RetardDeTroisPasDeGrille)
{
    // p e^(-tau p) / (1 + p + e^(-tau p)) jumps by 1 at tau. With tau short
    // against the span the delay holds only three grid steps, and every
    // cubic of the first piece reaches its last value, the one from the left,
    // before the jump; a span ten times shorter puts thirty steps in the
    // delay. Both grids agree at the times they share.
    TEtude court;
    TEtude fin;
    court.nb_pts = 100;
    fin.nb_pts = 100;
    reponse_exacte(court, {0, 1}, {1, 1}, {1}, 0.00737, 0.05);
    reponse_exacte(fin, {0, 1}, {1, 1}, {1}, 0.00737, 0.005);
    for (std::size_t k = 0; k <= 10; ++k) EXPECT_NEAR(court.courbe_y[k], fin.courbe_y[10 * k], 1e-9) << k;
    EXPECT_GT(court.courbe_y[1], 0.9);  // just after the jump, not yet fallen back
}

TEST(Reponse_exacte, ImpulsionDeDirac)
{
    // The step of p (1 + 0.5 p) / (1 + p): an impulse of weight 0.5 at 0, then
    // 0.5 e^-t; without p in the numerator's excess, none.
    TEtude etude;
    etude.nb_pts = 100;
    const Reponse_exacte r = reponse_exacte(etude, {0, 1, 0.5}, {1, 1}, {}, 0.0, 0.1);
    ASSERT_TRUE(r.dirac.has_value());
    EXPECT_DOUBLE_EQ(*r.dirac, 0.5);
    EXPECT_NEAR(etude.courbe_y[0], 0.5, 1e-15);
    EXPECT_NEAR(etude.courbe_y[10], 0.5 * std::exp(-1.0), 1e-15);
    EXPECT_FALSE(reponse_exacte(etude, {0, 1}, {1, 1}, {}, 0.0, 0.1).dirac.has_value());
    // Delayed, the impulse is not at 0.
    EXPECT_FALSE(reponse_exacte(etude, {0, 1, 0.5}, {1, 1}, {}, 0.25, 0.1).dirac.has_value());
}

TEST(Reponse_exacte, CasLimites)
{
    TEtude etude;
    etude.nb_pts = 100;
    // A delay beyond the span: 0 everywhere; no denominator: 0.
    reponse_exacte(etude, {1}, {1, 1}, {}, 20.0, 0.1);
    EXPECT_TRUE(std::all_of(etude.courbe_y.begin(), etude.courbe_y.begin() + 101, [](double v) { return v == 0.0; }));
    reponse_exacte(etude, {1}, {}, {}, 0.0, 0.1);
    EXPECT_TRUE(std::all_of(etude.courbe_y.begin(), etude.courbe_y.begin() + 101, [](double v) { return v == 0.0; }));
    // A constant loop: 2 from t = 0.
    reponse_exacte(etude, {2}, {1}, {}, 0.0, 0.1);
    EXPECT_EQ(etude.courbe_y[0], 2.0);
    EXPECT_EQ(etude.courbe_y[100], 2.0);
    // A common factor p: p / (p + p^2) is 1 / (1 + p).
    reponse_exacte(etude, {0, 1}, {0, 1, 1}, {}, 0.0, 0.1);
    EXPECT_NEAR(etude.courbe_y[10], 1.0 - std::exp(-1.0), 1e-15);
    // An unstable loop grows but stays finite.
    reponse_exacte(etude, {1}, {-1, 1}, {}, 0.0, 10.0);
    EXPECT_TRUE(
        std::all_of(etude.courbe_y.begin(), etude.courbe_y.begin() + 101, [](double v) { return std::isfinite(v); }));
    EXPECT_EQ(etude.courbe_y[100], 1e100);
    // A delayed loop whose delayed term is of a higher degree: the backward
    // difference answers, and no continuous form is given.
    EXPECT_EQ(reponse_exacte(etude, {1}, {1}, {0, 1}, 0.5, 0.1).continue_, nullptr);
}

TEST(Reponse_exacte, BoucleNeutre)
{
    // y = 0.5 u(t - 1) - 0.5 y(t - 1) (den and den_retard constants): steps of
    // 0.5, 0.25, 0.375 ... at each multiple of the delay, from the right.
    TEtude etude;
    etude.nb_pts = 100;
    reponse_exacte(etude, {0.5}, {1}, {0.5}, 1.0, 0.05);
    EXPECT_EQ(etude.courbe_y[19], 0.0);
    EXPECT_NEAR(etude.courbe_y[20], 0.5, 1e-15);
    EXPECT_NEAR(etude.courbe_y[39], 0.5, 1e-15);
    EXPECT_NEAR(etude.courbe_y[40], 0.25, 1e-15);
    EXPECT_NEAR(etude.courbe_y[60], 0.375, 1e-15);
}

}  // namespace
