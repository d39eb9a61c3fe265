// The final value of a step response: Routh's test proven or undecided, the
// cancelled factors p, and the loops for which nothing is decided.
#include <gtest/gtest.h>

#include "engine/valeur_finale.h"
#include "support/polynomes.h"

namespace {

TEST(ValeurFinale, RacinesAGauche)
{
    struct Cas {
        const char* nom;
        TPolynome p;
        bool attendu;
    };
    const Cas cas[] = {
        {"(1+p)^3", {1, 3, 3, 1}, true},
        {"closed loop of 4/(1+p)^3", {5, 3, 3, 1}, true},
        {"closed loop of 10/(1+p)^3: roots right", {11, 3, 3, 1}, false},
        {"closed loop of 8/(1+p)^3: roots on the axis", {9, 3, 3, 1}, false},
        // (p2 + 4)(p + 7.55), its coefficients exact doubles: in extended
        // precision 4 - (1/7.55) 30.2 comes out 2^-62 above 0, which the
        // error bound shows to prove nothing.
        {"roots 2j and -2j, rounding says left", {30.2, 4, 7.55, 1}, false},
        {"just inside", {9 - 0x1p-40, 3, 3, 1}, true},
        {"negated coefficients", {-5, -3, -3, -1}, true},
        {"a root at p = 0", {0, 1, 1}, false},
        {"a missing term", {1, 0, 1}, false},
        {"mixed signs", {1, -1}, false},
        // The fifth roots of 1 but 1 itself: one sign throughout, two roots right.
        {"1 + p + p2 + p3 + p4", {1, 1, 1, 1, 1}, false},
        {"degree 9, all stable", puissance({1, 1}, 9), true},
        {"constant", {2}, true},
        {"zero polynomial", {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(racines_a_gauche(c.p), c.attendu);
    }
}

TEST(ValeurFinale, ValeurEnZero)
{
    EXPECT_EQ(valeur_finale({4}, {5, 3, 3, 1}, {}), 0.8);
    // p / (p (1 + p)): the integrator cancels.
    EXPECT_EQ(valeur_finale({0, 1}, {0, 1, 1}, {}), 1.0);
    EXPECT_EQ(valeur_finale({0, 2}, {1, 1}, {}), 0.0);
    EXPECT_EQ(valeur_finale({1}, {0, 1, 1}, {}), std::nullopt);
    EXPECT_EQ(valeur_finale({1}, {-1, 1}, {}), std::nullopt);
    // A delayed feedback term: a characteristic equation with no polynomial.
    EXPECT_EQ(valeur_finale({1}, {1, 1}, {1}), std::nullopt);
}

}  // namespace
