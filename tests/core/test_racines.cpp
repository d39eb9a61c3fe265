// SPDX-License-Identifier: GPL-3.0-or-later
// The roots of a polynomial against closed forms and reference values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/racines.h"
#include "support/polynomes.h"

namespace {

struct Cas {
    std::string nom;
    std::vector<double> coef;  // from p^0 upwards
    std::vector<Racine> attendues;
    double tolerance;  // relative to the root's modulus (absolute for 0)
};

std::vector<double> coefficients(const TPolynome& p) { return {p.coef.begin(), p.coef.end()}; }

std::vector<Racine> repete(Racine r, int n) { return std::vector<Racine>(static_cast<std::size_t>(n), r); }

std::vector<Racine> joint(std::vector<Racine> a, const std::vector<Racine>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void compare(const Cas& c)
{
    SCOPED_TRACE(c.nom);
    const std::vector<Racine> r = racines(c.coef);
    ASSERT_EQ(r.size(), c.attendues.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        const double echelle = std::abs(c.attendues[i]) > 0.0 ? std::abs(c.attendues[i]) : 1.0;
        EXPECT_LE(std::abs(r[i] - c.attendues[i]), c.tolerance * echelle)
            << r[i].real() << " " << r[i].imag() << " vs " << c.attendues[i].real() << " " << c.attendues[i].imag();
        // Pairs are exact conjugates, and a real root has no imaginary part.
        if (c.attendues[i].imag() == 0.0) {
            EXPECT_EQ(r[i].imag(), 0.0);
        }
    }
    for (const Racine& x : r)
        EXPECT_EQ(std::count(r.begin(), r.end(), x), std::count(r.begin(), r.end(), std::conj(x)));
}

}  // namespace

// Polynomials whose roots are known exactly. The multiple roots come out
// multiple, with one value: the eigenvalues alone scatter a 9-fold root over
// a circle of a few hundredths.
TEST(Racines, FormesClosesMultiplicitesEtFacteursP)
{
    const double s3 = std::sqrt(3.0) / 2.0;
    TPolynome etages = puissance({1, 0.1}, 3);
    produit_polynome(etages, puissance({1, 10}, 2));
    TPolynome gros = puissance({1, 1}, 4);
    multiplie_par_p(gros);
    multiplie_par_p(gros);
    const Cas cas[] = {
        {"1+p+p2", {1, 1, 1}, {{-0.5, s3}, {-0.5, -s3}}, 1e-15},
        {"(1+p)9", coefficients(puissance({1, 1}, 9)), repete({-1, 0}, 9), 1e-15},
        {"(1+0,5p)9", coefficients(puissance({1, 0.5}, 9)), repete({-2, 0}, 9), 1e-14},
        // The p factors are exact zeros, wherever they fall in the order.
        {"p3(2+3p+p2)", {0, 0, 0, 2, 3, 1}, joint(repete({0, 0}, 3), {{-1, 0}, {-2, 0}}), 1e-15},
        {"p2(p-1)", {0, 0, -1, 1}, {{1, 0}, {0, 0}, {0, 0}}, 1e-15},
        {"p2(1+p)4", coefficients(gros), joint(repete({0, 0}, 2), repete({-1, 0}, 4)), 1e-15},
        {"(p2+2p+5)2", {25, 20, 14, 4, 1}, {{-1, 2}, {-1, 2}, {-1, -2}, {-1, -2}}, 1e-14},
        {"(1+0,1p)3(1+10p)2", coefficients(etages), joint(repete({-0.1, 0}, 2), repete({-10, 0}, 3)), 1e-13},
        {"1+2p", {1, 2}, {{-0.5, 0}}, 0.0},
        {"p", {0, 1}, {{0, 0}}, 0.0},
        {"constante", {3}, {}, 0.0},
        {"zero", {}, {}, 0.0},
        {"coefficient infini", {1, INFINITY, 1}, {}, 0.0},
    };
    for (const Cas& c : cas) compare(c);
}

// Reference roots from mpmath.polyroots at 50 digits on the same double
// coefficients (numpy.roots agrees with them to 2e-11 or better on each).
TEST(Racines, ValeursDeReference)
{
    const Cas cas[] = {
        // Coefficients from 1e6 down to 1e-6, signs mixed.
        {"etendue 1e-6 a 1e6",
         {-1845070.0, 53887.6, 3356.06, -136.808, 5.63926, 0.298567, -0.0142816, 0.000747919, 3.74093e-05,
          1.01529e-06},
         {{15.79387295043894, 12.93121969169048},
          {15.79387295043894, -12.93121969169048},
          {15.438896631668083, 0},
          {3.3778909035602869, 20.803195349527684},
          {3.3778909035602869, -20.803195349527684},
          {-19.405112425165882, 6.6121900843477404},
          {-19.405112425165882, -6.6121900843477404},
          {-25.909062641967665, 29.017377989500098},
          {-25.909062641967665, -29.017377989500098}},
         1e-12},
        // (p+1)(p+2)...(p+9): distinct roots, ill-conditioned coefficients.
        {"(p+1)...(p+9)",
         {362880.0, 1026576.0, 1172700.0, 723680.0, 269325.0, 63273.0, 9450.0, 870.0, 45.0, 1.0},
         {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-5, 0}, {-6, 0}, {-7, 0}, {-8, 0}, {-9, 0}},
         1e-12},
        // (1+1e3p)(1+p)(1+1e-3p): six decades between the roots.
        {"trois echelles", {1.0, 1001.001, 1001.001, 1.0}, {{-0.001, 0}, {-1, 0}, {-1000, 0}}, 1e-14},
        {"degre 9",
         {3.0, 6.1, 11.069999999999999, 13.372999999999998, 9.876, 4.611, 1.3579999999999999, 0.24300000000000002,
          0.024, 0.001},
         {{-0.037486653897828244, 0.74291735649359303},
          {-0.037486653897828244, -0.74291735649359303},
          {-1.4788735086766485, 1.6867724433216882},
          {-1.4788735086766485, -1.6867724433216882},
          {-2.0000000000000022, 0},
          {-3.8546229409527109, 1.3879363873894925},
          {-3.8546229409527109, -1.3879363873894925},
          {-5.6290168964728116, 0.63947357413167838},
          {-5.6290168964728116, -0.63947357413167838}},
         1e-13},
    };
    for (const Cas& c : cas) compare(c);
}

// Two distinct roots closer than the clustering's reach stay two.
TEST(Racines, RacinesVoisinesDistinctes)
{
    // (p+1)(p+1.01), and (p+1)(p+1+1e-4) (conditioned by the gap: 1e-12 each)
    const std::vector<Racine> r = racines(std::vector<double>{1.01, 2.01, 1.0});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0].real(), -1.0, 1e-12);
    EXPECT_NEAR(r[1].real(), -1.01, 1e-12);
    const std::vector<Racine> s = racines(std::vector<double>{1.0001, 2.0001, 1.0});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].real(), -1.0, 1e-10);
    EXPECT_NEAR(s[1].real(), -1.0001, 1e-10);
}
