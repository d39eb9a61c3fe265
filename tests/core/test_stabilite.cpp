// SPDX-License-Identifier: GPL-3.0-or-later
// Stability verdicts and final values: Routh's array proven, disproven or
// undecided; a delay inside the loop against loops whose stability limit is
// known in closed form; the final value of a stable loop, delayed or not.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/stabilite.h"
#include "engine/valeur_finale.h"
#include "support/polynomes.h"

namespace {

constexpr auto stable = Stabilite::stable;
constexpr auto instable = Stabilite::instable;
constexpr auto non_etablie = Stabilite::non_etablie;

const char* nom(Stabilite s) { return s == stable ? "stable" : s == instable ? "instable" : "non etablie"; }

TEST(Stabilite, TableauDeRouth)
{
    struct Cas {
        const char* nom;
        TPolynome p;
        Stabilite attendue;
    };
    const Cas cas[] = {
        {"(1+p)^3", {1, 3, 3, 1}, stable},
        {"closed loop of 4/(1+p)^3", {5, 3, 3, 1}, stable},
        {"closed loop of 10/(1+p)^3: roots right", {11, 3, 3, 1}, instable},
        {"closed loop of 20/(1+p)^3: roots at +0.357 +- 2.35j", {21, 3, 3, 1}, instable},
        {"closed loop of 8/(1+p)^3: roots on the axis", {9, 3, 3, 1}, non_etablie},
        // (p2 + 4)(p + 7.55), its coefficients exact doubles: in extended
        // precision 4 - (1/7.55) 30.2 comes out 2^-62 above 0, which the
        // error bound shows to prove nothing.
        {"roots 2j and -2j, rounding says left", {30.2, 4, 7.55, 1}, non_etablie},
        {"just inside", {9 - 0x1p-40, 3, 3, 1}, stable},
        {"just outside", {9 + 0x1p-40, 3, 3, 1}, instable},
        {"negated coefficients", {-5, -3, -3, -1}, stable},
        {"a root at p = 0", {0, 1, 1}, instable},
        {"a missing term", {1, 0, 1}, instable},
        {"mixed signs", {1, -1}, instable},
        // The fifth roots of 1 but 1 itself: a zero lands in the first column,
        // which the array cannot sign.
        {"1 + p + p2 + p3 + p4", {1, 1, 1, 1, 1}, non_etablie},
        {"degree 9, all stable", puissance({1, 1}, 9), stable},
        {"degree 9, two roots right",
         [] {
             TPolynome p = puissance({1, 1}, 9);
             p[0] += 3;  // (1+p)^9 = -3 has roots with 1+p of modulus 1.13 at 20 degrees
             return p;
         }(),
         instable},
        {"constant", {2}, stable},
        {"zero polynomial", {}, non_etablie},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_STREQ(nom(stabilite_polynome(c.p)), nom(c.attendue));
        EXPECT_EQ(racines_a_gauche(c.p), c.attendue == stable);
    }
}

// den + den_retard e^(-retard p) for loops whose limit is known: the
// integrator K e^(-tau p)/p is stable for K tau < pi/2; K e^(-tau p)/(1+p)
// with K > 1 crosses 0 db at w = sqrt(K^2 - 1), and is stable while tau is
// below (pi - atan w)/w; with |K| < 1 it is stable whatever the delay.
TEST(Stabilite, RetardDansLaBoucle)
{
    const double pi = std::numbers::pi;
    const double limite_k2 = (pi - std::atan(std::sqrt(3.0))) / std::sqrt(3.0);  // 1.2092
    struct Cas {
        const char* nom;
        TPolynome den, den_retard;
        double retard;
        Stabilite attendue;
    };
    const Cas cas[] = {
        {"1/p, tau just under pi/2", {0, 1}, {1}, pi / 2 - 1e-3, stable},
        {"1/p, tau just over pi/2", {0, 1}, {1}, pi / 2 + 1e-3, instable},
        {"4/p, tau 0.35", {0, 1}, {4}, 0.35, stable},
        {"4/p, tau 0.45", {0, 1}, {4}, 0.45, instable},
        {"2/(1+p), tau 1", {1, 1}, {2}, 1, stable},
        {"2/(1+p), just under the limit", {1, 1}, {2}, limite_k2 - 1e-3, stable},
        {"2/(1+p), just over the limit", {1, 1}, {2}, limite_k2 + 1e-3, instable},
        {"2/(1+p), tau 3", {1, 1}, {2}, 3, instable},
        {"-0.5/(1+p), any delay: 1 s", {1, 1}, {-0.5}, 1, stable},
        // Millions of turns of the delay where its term is the smaller or the
        // larger: no turn to count, or far too many.
        {"0.5/(1+p), tau 1e6", {1, 1}, {0.5}, 1e6, stable},
        {"0.5/(1+p), tau 1e300", {1, 1}, {0.5}, 1e300, stable},
        {"2/(1+p), tau 1e6", {1, 1}, {2}, 1e6, instable},
        {"2/(1+p), tau 1e300", {1, 1}, {2}, 1e300, instable},
        // Poles of the open loop on the axis: at 0, and at +-j.
        {"1/(p(1+p)), tau 1: 6.8 degrees left", {0, 1, 1}, {1}, 1, stable},
        {"1/(p(1+p)), tau 2", {0, 1, 1}, {1}, 2, instable},
        {"(1+2p)/p2, tau 0.1: 64 degrees left", {0, 0, 1}, {1, 2}, 0.1, stable},
        {"(1+2p)/p2, tau 1", {0, 0, 1}, {1, 2}, 1, instable},
        {"0.1/(1+p2): the poles on the axis move right", {1, 0, 1}, {0.1}, 1, instable},
        // Degree 9: (1+p)^9 + 5 has roots right, a delay only adds lag.
        {"0.5/(1+p)^9, tau 3", puissance({1, 1}, 9), {0.5}, 3, stable},
        {"5/(1+p)^9, tau 0.01", puissance({1, 1}, 9), {5}, 0.01, instable},
        {"0.05/(1+p)^9 p, tau 20",
         [] {
             TPolynome d = puissance({1, 1}, 8);
             multiplie_par_p(d);
             return d;
         }(),
         {0.05},
         20,
         stable},
        // The delayed term of the same degree: its roots gather along a line
        // Re p = ln|b/a| / tau.
        {"neutral, 0.5 e^-p + 1", {1}, {0.5}, 1, stable},
        {"neutral, 0.5 p e^-2p + 1 + p", {1, 1}, {0, 0.5}, 2, stable},
        {"neutral, 2 e^-p + 1", {1}, {2}, 1, instable},
        {"neutral, e^-p + 1: roots on the axis", {1}, {1}, 1, non_etablie},
        {"advanced, p e^-p + 1", {1}, {0, 1}, 1, instable},
        {"a root at p = 0", {0, 1, 1}, {0, 1}, 1, instable},
        // No delay, or no delayed term: the polynomial.
        {"tau 0: den + den_retard", {1, 3, 3, 1}, {20}, 0, instable},
        {"no delayed term", {1, 3, 3, 1}, {}, 1, stable},
        {"den zero: den_retard's roots", {}, {1, 1}, 1, stable},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_STREQ(nom(stabilite_caracteristique(c.den, c.den_retard, c.retard)), nom(c.attendue));
    }
}

TEST(Stabilite, PetitRetardCommeSansRetard)
{
    // A delay of a microsecond moves no root across the axis of these loops:
    // the verdict is Routh's on den + den_retard.
    const TPolynome dens[] = {{1, 1}, {1, 3, 3, 1}, {0, 1, 1}, {0, 2, 3, 1}, puissance({1, 0.5}, 6)};
    for (const TPolynome& den : dens) {
        for (double k : {0.3, 2.0, 7.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << degre(den) << " " << k);
            TPolynome somme = den;
            somme_polynome(somme, TPolynome{k});
            const Stabilite routh = stabilite_polynome(somme);
            ASSERT_NE(routh, non_etablie);
            EXPECT_STREQ(nom(stabilite_caracteristique(den, {k}, 1e-6)), nom(routh));
        }
    }
}

TEST(Stabilite, FacteursPCommunsEtLignes)
{
    // p / (p (1 + p)): the integrator cancels; in closed loop with the delay
    // the common p of the three polynomials too.
    EXPECT_EQ(stabilite_boucle({0, 1}, {0, 1, 1}, {}, 0), stable);
    EXPECT_EQ(stabilite_boucle({1}, {0, 1, 1}, {}, 0), instable);
    EXPECT_EQ(stabilite_boucle({0, 2}, {0, 1, 1}, {0, 2}, 1), stable);
    EXPECT_EQ(stabilite_boucle({}, {}, {}, 0), non_etablie);

    EXPECT_EQ(ligne_stabilite(stable, true),
              "Boucle ferm\xE9"
              "e stable");
    EXPECT_EQ(ligne_stabilite(instable, true),
              "Boucle ferm\xE9"
              "e instable");
    EXPECT_EQ(ligne_stabilite(stable, false), "Boucle ouverte stable");
    EXPECT_EQ(ligne_stabilite(instable, false), "Boucle ouverte instable");
    EXPECT_EQ(ligne_stabilite(non_etablie, true), "Stabilit\xE9 non \xE9tablie");
    EXPECT_EQ(ligne_stabilite(non_etablie, false), "Stabilit\xE9 non \xE9tablie");
}

TEST(ValeurFinale, ValeurEnZero)
{
    EXPECT_EQ(valeur_finale({4}, {5, 3, 3, 1}, {}, 0), 0.8);
    EXPECT_EQ(valeur_finale({-1}, {1, 1}, {}, 0), -1.0);
    // p / (p (1 + p)): the integrator cancels.
    EXPECT_EQ(valeur_finale({0, 1}, {0, 1, 1}, {}, 0), 1.0);
    EXPECT_EQ(valeur_finale({0, 2}, {1, 1}, {}, 0), 0.0);
    EXPECT_EQ(valeur_finale({1}, {0, 1, 1}, {}, 0), std::nullopt);
    EXPECT_EQ(valeur_finale({1}, {-1, 1}, {}, 0), std::nullopt);
    EXPECT_EQ(valeur_finale({20}, {21, 3, 3, 1}, {}, 0), std::nullopt);
    // A delay inside the loop: num(0) / (den(0) + den_retard(0)) where stable.
    EXPECT_EQ(valeur_finale({2}, {1, 1}, {2}, 1), 2.0 / 3.0);
    EXPECT_EQ(valeur_finale({-2}, {1, 1}, {-0.5}, 1), -4.0);
    EXPECT_EQ(valeur_finale({2}, {1, 1}, {2}, 3), std::nullopt);
    EXPECT_EQ(valeur_finale({1}, {1}, {1}, 1), std::nullopt);

    const Issue_indicielle issue = issue_indicielle({2}, {1, 1}, {2}, 3);
    EXPECT_EQ(issue.stabilite, instable);
    EXPECT_EQ(issue.finale, std::nullopt);
}

}  // namespace
