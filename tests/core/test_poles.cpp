// SPDX-License-Identifier: GPL-3.0-or-later
// The roots with a delay against an independent solver, and the root loci.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/poles.h"
#include "support/polynomes.h"

namespace {

struct Cas_retard {
    std::string nom;
    TPolynome den;
    TPolynome dr;
    double tau;
    std::optional<Region> region;  // region_retard's when none
    std::vector<Racine> attendues;
};

}  // namespace

// Every root of den + dr e^(-tau p) in the region, to 1e-9. References from
// mpmath.findroot at 40 digits started from a 60 x 31 grid over the region
// (the first case also equals W_k(-e) - 1, by Lambert's W).
TEST(RacinesRetard, ContreUnSolveurIndependant)
{
    const Cas_retard cas[] = {
        {"1+p+e^-p", {1, 1}, {1}, 1.0, std::nullopt,
         {{-0.60502091729270657, 1.7881880413836293}, {-0.60502091729270657, -1.7881880413836293}}},
        {"1+p+e^-p, la chaine", {1, 1}, {1}, 1.0, Region{-6, 2, -30, 30},
         {{-0.60502091729270657, 1.7881880413836293},
          {-0.60502091729270657, -1.7881880413836293},
          {-2.052826482071592, 7.7184137887709179},
          {-2.052826482071592, -7.7184137887709179},
          {-2.647355223529825, 14.020204573895336},
          {-2.647355223529825, -14.020204573895336},
          {-3.0165761923805992, 20.321442156706791},
          {-3.0165761923805992, -20.321442156706791},
          {-3.285255624026012, 26.617893456332297},
          {-3.285255624026012, -26.617893456332297}}},
        {"p+p2+e^-0,5p", {0, 1, 1}, {1}, 0.5, std::nullopt,
         {{-0.22923827160073953, 0.91123965012452335}, {-0.22923827160073953, -0.91123965012452335}}},
        {"1+p+0,5e^-p", {1, 1}, {0.5}, 1.0, std::nullopt,
         {{-1.1026594768180491, 1.5025802096948044}, {-1.1026594768180491, -1.5025802096948044}}},
        {"(1+p)3+2e^-0,3p", puissance({1, 1}, 3), {2}, 0.3, std::nullopt,
         {{-0.2416145247278382, 1.0444347481848082},
          {-0.2416145247278382, -1.0444347481848082},
          {-2.6406923064332872, 0}}},
        {"p+p2+0,2e^-3p", {0, 1, 1}, {0.2}, 3.0, Region{-2, 1, -6, 6},
         {{-0.12039699814138957, 0.28599307357105974},
          {-0.12039699814138957, -0.28599307357105974},
          {-1.0156527999574936, 1.9302346100944967},
          {-1.0156527999574936, -1.9302346100944967},
          {-1.4895175913237038, 4.0305052225833586},
          {-1.4895175913237038, -4.0305052225833586}}},
    };
    for (const Cas_retard& c : cas) {
        SCOPED_TRACE(c.nom);
        const Region region = c.region.value_or(region_retard({c.den, c.dr, c.tau}));
        const Racines_retard r = racines_retard(c.den, c.dr, c.tau, region);
        EXPECT_TRUE(r.complet);
        EXPECT_EQ(r.compte, static_cast<int>(c.attendues.size()));
        ASSERT_EQ(r.racines.size(), c.attendues.size());
        for (std::size_t i = 0; i < r.racines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_LE(std::abs(r.racines[i] - c.attendues[i]), 1e-9 * std::abs(c.attendues[i]));
        }
    }
}

// Without a delay the equation is the polynomial den + dr.
TEST(RacinesRetard, SansRetardLePolynome)
{
    const std::vector<Racine> r = racines_equation({{0, 1, 1}, {1}, 0.0}, Region{});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].real(), -0.5, 1e-15);
    EXPECT_NEAR(r[0].imag(), std::sqrt(3.0) / 2.0, 1e-15);
}

namespace {

// Each branch moves by small steps within the region, and the parameter
// grows along it.
void continues(const std::vector<Branche_lieu>& b, const Region& region, double pas_max)
{
    for (const Branche_lieu& branche : b) {
        for (std::size_t i = 1; i < branche.points.size(); ++i) {
            if (region.contient(branche.points[i].p)) {
                EXPECT_LE(std::abs(branche.points[i].p - branche.points[i - 1].p), pas_max) << i;
            }
            EXPECT_GT(branche.points[i].parametre, branche.points[i - 1].parametre);
        }
    }
}

}  // namespace

// 1/(p(1+p)(1+0.2p)) under a gain k: three branches from 0, -1 and -5; two
// leave the real axis between 0 and -1 and go out along the asymptotes at
// +-60 degrees from the centroid -2, crossing the imaginary axis at
// sqrt(5) j for k = 6 (Routh); the third goes to -infinity.
TEST(Lieu, GainClassiqueTroisPoles)
{
    TPolynome den{0, 1};
    produit_polynome(den, {1, 1});
    produit_polynome(den, {1, 0.2});
    const TPolynome num{1};
    const Region region{-7, 2, -5, 5};
    const std::vector<Branche_lieu> b = lieu_gain(den, num, 0.0, region);
    ASSERT_EQ(b.size(), 3u);
    continues(b, region, 0.02 * 10 + 1e-12);
    // They start at the open loop's poles with k = 0.
    std::vector<double> departs;
    for (const Branche_lieu& x : b) {
        EXPECT_EQ(x.points.front().parametre, 0.0);
        EXPECT_EQ(x.points.front().p.imag(), 0.0);
        departs.push_back(x.points.front().p.real());
    }
    std::sort(departs.begin(), departs.end());
    EXPECT_NEAR(departs[0], -5.0, 1e-12);
    EXPECT_NEAR(departs[1], -1.0, 1e-12);
    EXPECT_NEAR(departs[2], 0.0, 1e-12);
    // The branch that crosses the imaginary axis does so near k = 6, at sqrt(5).
    bool croise = false;
    for (const Branche_lieu& x : b) {
        for (std::size_t i = 1; i < x.points.size(); ++i) {
            const Point_lieu& a = x.points[i - 1];
            const Point_lieu& c = x.points[i];
            if (a.p.real() < 0.0 && c.p.real() >= 0.0 && a.p.imag() > 0.0) {
                croise = true;
                const double t = -a.p.real() / (c.p.real() - a.p.real());
                EXPECT_NEAR(a.parametre + t * (c.parametre - a.parametre), 6.0, 0.1);
                EXPECT_NEAR(a.p.imag() + t * (c.p.imag() - a.p.imag()), std::sqrt(5.0), 0.02);
            }
        }
    }
    EXPECT_TRUE(croise);
    // At the far end, the complex branches follow the asymptotes' angle.
    for (const Branche_lieu& x : b) {
        const std::complex<double> fin = x.points.back().p;
        if (fin.imag() > 0.0) {
            EXPECT_NEAR(std::arg(fin - std::complex<double>(-2.0, 0.0)), M_PI / 3.0, 0.02);
        }
    }
}

// Branches that end at the open loop's zeros: (1+0.5p)/(p(1+p)) gives the
// circle about the zero -2, and its branches end at -2 and along -infinity.
TEST(Lieu, GainFinitAuxZeros)
{
    const Region region{-5, 1, -3, 3};
    const std::vector<Branche_lieu> b = lieu_gain({0, 1, 1}, {1, 0.5}, 0.0, region);
    ASSERT_EQ(b.size(), 2u);
    continues(b, region, 0.02 * 6 + 1e-12);
    int au_zero = 0;
    for (const Branche_lieu& x : b)
        if (std::abs(x.points.back().p - std::complex<double>(-2.0, 0.0)) < 1e-4) ++au_zero;
    EXPECT_EQ(au_zero, 1);
    // On the circle |p + 2| = sqrt(2) while complex.
    for (const Branche_lieu& x : b)
        for (const Point_lieu& p : x.points)
            if (std::fabs(p.p.imag()) > 1e-6) {
                EXPECT_NEAR(std::abs(p.p + 2.0), std::sqrt(2.0), 1e-9);
            }
}

// Over a parameter at given values: the time constant T of (1+Tp) in
// den = p(1+Tp) + 1; each branch continuous, and the far-apart steps refined.
TEST(Lieu, ParametreAvecAffinage)
{
    std::vector<double> t;
    for (int i = 0; i <= 200; ++i) t.push_back(0.1 * std::pow(100.0, i / 200.0));
    const Equation_en equation = [](double v) -> std::optional<Equation_caracteristique> {
        return Equation_caracteristique{{1, 1, v}, {}, 0.0};
    };
    const Region region{-12, 1, -3, 3};
    const std::vector<Branche_lieu> b = lieu_parametre(equation, t, true, region);
    // T goes from 0.1 (roots -1.13 and -8.87) through 0.25 (double root -2)
    // to 10 (a slow pair): two branches.
    ASSERT_EQ(b.size(), 2u);
    continues(b, region, 0.02 * 13 + 1e-12);
    EXPECT_GT(b[0].points.size() + b[1].points.size(), 2u * 201u);
    for (const Branche_lieu& x : b) {
        for (const Point_lieu& p : x.points) {
            // Each point is a root of T p2 + p + 1 at its own T.
            const std::complex<double> z = p.p;
            EXPECT_LE(std::abs(p.parametre * z * z + z + 1.0), 1e-12 * (1.0 + std::abs(p.parametre * z * z)));
        }
    }
}

// With a delay, the locus of the roots in the region, each root of its equation.
TEST(Lieu, AvecRetard)
{
    const Region region{-5, 2, -6, 6};
    const std::vector<Branche_lieu> b = lieu_gain({0, 1, 1}, {1}, 0.5, region);
    ASSERT_FALSE(b.empty());
    for (const Branche_lieu& x : b)
        for (const Point_lieu& p : x.points) {
            const std::complex<double> z = p.p;
            const std::complex<double> f = z + z * z + p.parametre * std::exp(-0.5 * z);
            EXPECT_LE(std::abs(f), 1e-9 * (1.0 + std::abs(z * z)));
            EXPECT_TRUE(region.contient(z));
        }
}

TEST(Lieu, RegionAfficheeSymetriqueAvecLAxe)
{
    Poles_graphe g;
    g.poles_ouverts = {{-1, 0}, {-5, 0}};
    g.zeros_ouverts = {{-3, 0}};
    g.poles_fermes = {{-2, 1}, {-2, -1}};
    // A locus point far out is left off; one within reach counts.
    g.branches = {{{{{-100, 0}, 1.0}, {{-4, 3}, 2.0}}}};
    const Region r = region_affichee(g);
    EXPECT_GT(r.xmax, 0.0);  // the imaginary axis is in view
    EXPECT_LT(r.xmin, -5.0);
    EXPECT_GT(r.xmin, -7.0);
    EXPECT_EQ(r.ymin, -r.ymax);
    EXPECT_GT(r.ymax, 3.0);
}
