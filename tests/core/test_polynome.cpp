// SPDX-License-Identifier: GPL-3.0-or-later
// Polynomial arithmetic and the axis graduation step.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "formula/polynome.h"

// Checks the arithmetic on polynomials held as ten coefficients in rising powers of p, then the
// rounding that turns a data range into axis bounds and a step. The products, shifts and range
// functions write their results into their arguments, so the table-driven tests work on copies and
// compare both the returned step and the changed bounds. The tests share no state and can run in
// any order.
TEST(Polynome, Degre)
{
    EXPECT_EQ(degre(TPolynome{}), -1);
    EXPECT_EQ(degre(TPolynome{3}), 0);
    TPolynome p9;
    p9[9] = 1;
    EXPECT_EQ(degre(p9), 9);
    // A negative zero compares equal to zero, so it does not count as a leading coefficient.
    EXPECT_EQ(degre(TPolynome{1, -0.0}), 0);
}

TEST(Polynome, ProduitAvecLuiMemeEtCoupure)
{
    TPolynome a{1, 1};
    // Both arguments are the same object, so the product must not read coefficients it has already
    // overwritten.
    produit_polynome(a, a);
    EXPECT_EQ(a, (TPolynome{1, 2, 1}));

    TPolynome c{1, 5, 10, 10, 5, 1};  // (1+p)^5
    // (1+p)^10 ends with 1 p^10, which has no slot: the product drops that term and keeps the ten
    // lower ones.
    produit_polynome(c, c);
    EXPECT_EQ(c, (TPolynome{1, 10, 45, 120, 210, 252, 210, 120, 45, 10}));
}

TEST(Polynome, DecalagesParP)
{
    TPolynome p9;
    p9[9] = 1;
    // The only coefficient moves past p^9 and is lost, which leaves the zero polynomial.
    multiplie_par_p(p9);
    EXPECT_EQ(degre(p9), -1);
    TPolynome p{0, 1};
    divise_par_p(p);
    EXPECT_EQ(p, TPolynome{1});
}

TEST(Polynome, FacteursPCommunsSimplifies)
{
    struct Cas {
        TPolynome num, den, num_apres, den_apres;
    };
    const Cas cas[] = {
        {{0, 1}, {0, 1, 1}, {1}, {1, 1}},  // p / (p + p^2)
        {{0, 0, 2}, {0, 3}, {0, 2}, {3}},  // one p only in den
        {{1}, {0, 1}, {1}, {0, 1}},        // none in num
        {{}, {0, 0, 1}, {}, {1}},          // a zero num takes every p of den
        {{}, {}, {}, {}},                  // two zero polynomials: nothing, and an end
    };
    for (const Cas& c : cas) {
        TPolynome num = c.num, den = c.den;
        simplifie_facteurs_p(num, den);
        EXPECT_EQ(num, c.num_apres);
        EXPECT_EQ(den, c.den_apres);
    }
}

TEST(Polynome, EntierInferieurEtArrondiMultiple)
{
    EXPECT_EQ(entier_inferieur(0.5), 0);
    // The result is strictly below the argument, so a whole number gives the one before it.
    EXPECT_EQ(entier_inferieur(0), -1);
    EXPECT_EQ(entier_inferieur(-0.5), -1);
    EXPECT_EQ(entier_inferieur(-1), -2);
    EXPECT_EQ(entier_inferieur(2.7), 2);
    // Too large for a 16-bit integer: the result is held at the upper limit.
    EXPECT_EQ(entier_inferieur(1e300), 32767);
    // Not plain rounding to the nearest: 0.3 is closer to 0.5 yet gives 0, whereas 1.3 below does
    // go up to 1.5.
    EXPECT_EQ(arrondi_multiple(0.3, 0.5), 0.0);
    EXPECT_EQ(arrondi_multiple(-0.3, 0.5), 0.0);
    EXPECT_EQ(arrondi_multiple(1.25, 0.5), 1.0);
    EXPECT_EQ(arrondi_multiple(1.3, 0.5), 1.5);
}

TEST(Polynome, PasGraduation)
{
    struct Cas {
        double a, b, a_apres, b_apres, pas;
    };
    // The bounds move outwards to whole multiples of the step: for 0 to 8 with a step of 1.5, 8 /
    // 1.5 = 5.33 goes up to 6 steps, hence 9.
    const Cas cas[] = {
        {0, 1, 0, 1, 0.2},          {0, 10, 0, 10, 2},       {0, 100, 0, 100, 20},     {0, 0.1, 0, 0.1, 0.02},
        {0, 2, 0, 2, 0.4},          {0, 3, 0, 3, 0.6},       {0, 4, 0, 4, 0.5},        {0, 8, 0, 9, 1.5},
        {0, 9, 0, 10, 2},           {-1, 1, -1.2, 1.2, 0.4}, {2.3, 7.9, 2, 8, 1},      {0.5, 1.5, 0.4, 1.6, 0.2},
        {-12.3, 45.6, -20, 50, 10}, {-180, 0, -180, 0, 20},  {0, 0.35, 0, 0.36, 0.06},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        double a = c.a, b = c.b;
        const double pas = pas_graduation(a, b);
        // The tolerance follows the step, so that a step of 0.02 is held as tightly as one of 20.
        EXPECT_NEAR(pas, c.pas, 1e-12 * c.pas);
        EXPECT_NEAR(a, c.a_apres, 1e-12 * c.pas);
        EXPECT_NEAR(b, c.b_apres, 1e-12 * c.pas);
    }
}

TEST(Polynome, PlagePlateElargie)
{
    struct Cas {
        double v, bas, haut;
    };
    // Half a unit each way as long as the double can show it, as at 1e10; near 1e20 doubles are
    // 16384 apart, so the widening becomes the value times 2^-20. A bound that would overflow
    // stays at DBL_MAX.
    const Cas cas[] = {
        {0, -0.5, 0.5},
        {2, 1.5, 2.5},
        {-1e10, -1e10 - 0.5, -1e10 + 0.5},
        {1e20, 1e20 - 1e20 * 0x1p-20, 1e20 + 1e20 * 0x1p-20},  // half a unit lost in the value
        {DBL_MAX, DBL_MAX - DBL_MAX * 0x1p-20, DBL_MAX},       // opened downwards only
        {-DBL_MAX, -DBL_MAX, -DBL_MAX + DBL_MAX * 0x1p-20},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.v);
        double bas = c.v, haut = c.v;
        elargit_plage(bas, haut);
        EXPECT_EQ(bas, c.bas);
        EXPECT_EQ(haut, c.haut);
    }
    // The widening in proportion leaves a range the chart's floats still hold.
    double grand_bas = 1e20, grand_haut = 1e20;
    elargit_plage(grand_bas, grand_haut);
    // Floats near 1e20 are about 8.8e12 apart and each side moves by about 9.5e13, so the two
    // bounds stay distinct.
    EXPECT_LT(static_cast<float>(grand_bas), static_cast<float>(grand_haut));
    double bas = 1, haut = 3;
    // A range that is already open is left as it is.
    elargit_plage(bas, haut);
    EXPECT_EQ(bas, 1);
    EXPECT_EQ(haut, 3);
}

TEST(Polynome, GraduationBorneeDUneColonnePlate)
{
    double a = 0, b = 0;
    // The flat range opens to -0.5 .. 0.5, then its bounds go out to multiples of 0.2, that is 3
    // steps each side.
    EXPECT_NEAR(graduation_bornee(a, b), 0.2, 1e-15);
    EXPECT_NEAR(a, -0.6, 1e-15);
    EXPECT_NEAR(b, 0.6, 1e-15);
    // The largest doubles: finite bounds and step, never an infinity.
    for (double v : {1e300, DBL_MAX, -DBL_MAX}) {
        SCOPED_TRACE(v);
        a = b = v;
        const double pas = graduation_bornee(a, b);
        EXPECT_TRUE(std::isfinite(a) && std::isfinite(b) && std::isfinite(pas));
        EXPECT_LT(a, b);
        EXPECT_GT(pas, 0);
    }
}
