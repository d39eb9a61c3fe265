// The axes' ticks and texts: y from the computation's minimum and step, x for
// each view, the one short number form. The bounds are those real
// computations send (in single precision, as the chart receives them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "chart/graduation.h"

namespace {

// A bound as the chart receives it.
double f(double v) { return static_cast<double>(static_cast<float>(v)); }

std::vector<std::string> textes(const std::vector<Graduation>& g)
{
    std::vector<std::string> t;
    for (const Graduation& x : g) t.push_back(x.texte);
    return t;
}

using V = std::vector<std::string>;

// Seven pixels a character: about what the chart's 11-pixel font takes.
double sept_par_caractere(std::string_view t) { return 7.0 * static_cast<double>(t.size()); }

TEST(GraduationsY, LeTickA0EstZeroEtLesTextesDUnSeulStyle)
{
    struct Cas {
        const char* nom;
        double min, max, pas;
        bool virgule;
        V attendus;
    };
    const Cas cas[] = {
        // Was "-0,00": -0.28 + 7 x 0.04 in single precision is -7.45e-9.
        {"Nyquist, closed loop 1/(1+p)",
         f(-0.28),
         -0.0,
         f(0.04),
         true,
         {"-0,28", "-0,24", "-0,2", "-0,16", "-0,12", "-0,08", "-0,04", "0"}},
        // Was "-0,0".
        {"impulse, closed loop 4/(1+p)3",
         f(-0.6),
         f(0.8),
         f(0.2),
         true,
         {"-0,6", "-0,4", "-0,2", "0", "0,2", "0,4", "0,6", "0,8"}},
        // Was "-0.0": a step that stays flat under a delay of 20 s.
        {"flat step, delay 20 s", f(-0.6), f(0.6), f(0.2), false, {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6"}},
        {"Nyquist, closed loop 4/(1+p)3",
         f(-2.4),
         f(0.4),
         f(0.4),
         false,
         {"-2.4", "-2", "-1.6", "-1.2", "-0.8", "-0.4", "0", "0.4"}},
        // Was "-3,64e-11" at 0, and "-5e-05" next to "-0,0001".
        {"Nyquist, gain 0,001",
         f(-0.0005),
         -0.0,
         f(5e-5),
         true,
         {"-5E-4", "-4,5E-4", "-4E-4", "-3,5E-4", "-3E-4", "-2,5E-4", "-2E-4", "-1,5E-4", "-1E-4", "-5E-5", "0"}},
        // Was "7,11e-15" at 0, and "2,5e-07" in the other exponent form.
        {"Nyquist, gain 1e-6",
         f(-5e-7),
         -0.0,
         f(5e-8),
         true,
         {"-5E-7", "-4,5E-7", "-4E-7", "-3,5E-7", "-3E-7", "-2,5E-7", "-2E-7", "-1,5E-7", "-1E-7", "-5E-8", "0"}},
        // Was "1e+06" and "8e+05".
        {"step, gain 1e6", 0.0, f(1e6), f(2e5), true, {"0", "2E5", "4E5", "6E5", "8E5", "1E6"}},
        {"Nyquist, gain 1e6: below 1e6, plain",
         f(-5e5),
         -0.0,
         f(1e5),
         false,
         {"-500000", "-400000", "-300000", "-200000", "-100000", "0"}},
        {"huge span", f(-2e38), f(2e38), f(1e38), false, {"-2E38", "-1E38", "0", "1E38", "2E38"}},
        {"tiny span", 0.0, 1e-30, 2.5e-31, true, {"0", "2,5E-31", "5E-31", "7,5E-31", "1E-30"}},
        {"steps of 1.5 away from 0", 1.5, 6.0, 1.5, true, {"1,5", "3", "4,5", "6"}},
        {"a bound off the step's multiples", 0.05, 0.45, 0.1, false, {"0.05", "0.15", "0.25", "0.35", "0.45"}},
        // No step, or one that would draw hundreds of lines: ten intervals.
        {"no step", 0.0, 1.0, 0.0, false, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        {"crowding step",
         -1.0,
         0.0,
         0.001,
         false,
         {"-1", "-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0"}},
        {"empty range", 1.0, 1.0, 0.1, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<Graduation> g = graduations_y(c.min, c.max, c.pas, c.virgule);
        EXPECT_EQ(textes(g), c.attendus);
        for (const Graduation& t : g) {
            if (t.texte == "0") {
                EXPECT_EQ(t.position, 0.0);
            }
        }
    }
    EXPECT_EQ(pas_grille(0.0, 1.0, 0.2), 0.2);
    EXPECT_EQ(pas_grille(0.0, 1.0, 0.01), 0.1);
}

TEST(GraduationsX, LesTextesSelonLaVue)
{
    struct Cas {
        const char* nom;
        double min, max;
        Vue_axes vue;
        V attendus;
    };
    const Cas cas[] = {
        // Was "-3E-7", cut off at the plot's edge.
        {"Black, closed loop 1/(1+p)",
         -90.0,
         -0.0,
         {vue_black, true, false},
         {"-90", "-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"}},
        // Was "-6.1E-7".
        {"Black, default loop, 1000 points",
         -90.0,
         -0.0,
         {vue_black, false, false},
         {"-90", "-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10", "0"}},
        // Was "1,3E-6" (open loop) and "2,9E-7" (closed).
        {"Black of 4/(1+p)3", -280.0, -0.0, {vue_black, true, false}, {"-250", "-200", "-150", "-100", "-50", "0"}},
        // Was "3E-9".
        {"Nyquist, closed loop 4/(1+p)3",
         -2.0,
         f(1.2),
         {vue_nyquist, false, false},
         {"-2", "-1.5", "-1", "-0.5", "0", "0.5", "1"}},
        // An integrator: every point at one abscissa, the range widened around
        // it. Was a label under the middle tick alone.
        {"Black of 1/p",
         f(-90.6),
         f(-89.4),
         {vue_black, true, false},
         {"-90,6", "-90,4", "-90,2", "-90", "-89,8", "-89,6", "-89,4"}},
        {"Nyquist of 1/p",
         f(-0.6),
         f(0.6),
         {vue_nyquist, true, false},
         {"-0,6", "-0,4", "-0,2", "0", "0,2", "0,4", "0,6"}},
        // Was "1E6" among plain labels on one axis.
        {"Nyquist, gain 1e6", 0.0, f(1e6), {vue_nyquist, false, false}, {"0", "2E5", "4E5", "6E5", "8E5", "1E6"}},
        {"Nyquist, gain 1e-4", 0.0, f(1e-4), {vue_nyquist, true, false}, {"0", "2E-5", "4E-5", "6E-5", "8E-5", "1E-4"}},
        {"Nyquist, gain 1e-6", 0.0, f(1e-6), {vue_nyquist, true, false}, {"0", "2E-7", "4E-7", "6E-7", "8E-7", "1E-6"}},
        // Decades, labelled in Hz.
        {"Bode of 1/(1+0,001p)", 0.0, 5.0, {vue_bode_gain, true, false}, {"1", "10", "100", "1000", "10000", "100000"}},
        {"Bode, heavy loop",
         -3.0,
         2.0,
         {vue_bode_gain_phase, false, false},
         {"0.001", "0.01", "0.1", "1", "10", "100"}},
        {"Bode of 1/(1+1e-7p)", 4.0, 9.0, {vue_bode_gain, true, false}, {"1E4", "1E5", "1E6", "1E7", "1E8", "1E9"}},
        {"Bode of 1/(1+1e6p)",
         -9.0,
         -4.0,
         {vue_bode_phase, true, false},
         {"1E-9", "1E-8", "1E-7", "1E-6", "1E-5", "1E-4"}},
        {"Bode over two decades: 1-2-5",
         0.0,
         2.0,
         {vue_bode_phase, true, false},
         {"1", "2", "5", "10", "20", "50", "100"}},
        {"Bode over a third of a decade",
         0.0,
         std::log10(2.0),
         {vue_bode_gain, true, false},
         {"1", "1,2", "1,4", "1,6", "1,8", "2"}},
        {"Bode over eighteen decades",
         -9.0,
         9.0,
         {vue_bode_gain, false, false},
         {"1E-9", "1E-7", "1E-5", "1E-3", "1E-1", "1E1", "1E3", "1E5", "1E7", "1E9"}},
        // The time axes: the labels show seconds, on a millisecond axis too.
        {"step of 1/(1+1000p)",
         0.0,
         10000.0,
         {vue_indicielle, true, false},
         {"0", "2000", "4000", "6000", "8000", "10000"}},
        {"step of 1/(1+0,001p), axis in ms",
         0.0,
         10.0,
         {vue_indicielle, true, true},
         {"0", "0,002", "0,004", "0,006", "0,008", "0,01"}},
        {"step of 1/(1+0,0001p), axis in ms",
         0.0,
         1.0,
         {vue_impulsion, false, true},
         {"0", "0.0002", "0.0004", "0.0006", "0.0008", "0.001"}},
        {"ms flag on a plane view: no effect", 0.0, 10.0, {vue_nyquist, false, true}, {"0", "2", "4", "6", "8", "10"}},
        {"empty range", 3.0, 3.0, {vue_black, false, false}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<Graduation> g = graduations_x(c.min, c.max, c.vue, 401.0, sept_par_caractere);
        EXPECT_EQ(textes(g), c.attendus);
        // Within the bounds, to their single-precision rounding.
        const double marge = 1e-7 * std::max(std::abs(c.min), std::abs(c.max));
        for (const Graduation& t : g) {
            EXPECT_GE(t.position, c.min - marge);
            EXPECT_LE(t.position, c.max + marge);
        }
    }
}

// On a Bode axis a tick sits at the decade of the frequency it shows.
TEST(GraduationsX, BodeEnDecades)
{
    const std::vector<Graduation> g = graduations_x(0.0, 2.0, {vue_bode_gain, false, false}, 401.0, sept_par_caractere);
    ASSERT_EQ(g.size(), 7u);
    for (const Graduation& t : g) EXPECT_NEAR(t.position, std::log10(std::stod(t.texte)), 1e-12) << t.texte;
}

// The count follows the width: the texts always fit between their ticks.
TEST(GraduationsX, AutantQueLaLargeurEnTient)
{
    for (double largeur : {60.0, 120.0, 200.0, 401.0, 1000.0}) {
        SCOPED_TRACE(largeur);
        const std::vector<Graduation> g =
            graduations_x(-280.0, 0.0, {vue_black, false, false}, largeur, sept_par_caractere);
        ASSERT_GE(g.size(), 2u);
        EXPECT_LE(g.size(), 11u);
        if (largeur >= 120.0) {
            const double ecart = (g[1].position - g[0].position) / 280.0 * largeur;
            for (const Graduation& t : g) EXPECT_LE(sept_par_caractere(t.texte) + 8.0, ecart) << t.texte;
        }
    }
    EXPECT_EQ(graduations_x(-280.0, 0.0, {vue_black, false, false}, 120.0, sept_par_caractere).size(), 3u);
}

TEST(TextesAxe, UnStyleParAxe)
{
    struct Cas {
        const char* nom;
        std::vector<double> valeurs;
        double tolerance;
        bool virgule;
        V attendus;
    };
    const Cas cas[] = {
        {"plain, fewest decimals", {-0.5, 0.25, 1.0, 1.125}, 1e-9, true, {"-0,5", "0,25", "1", "1,125"}},
        {"a value under the tolerance is 0", {-1e-12, 1e-12, 0.1}, 1e-9, false, {"0", "0", "0.1"}},
        {"one value past 1e6: all with exponents", {5e5, 1e6, 1.5e6}, 1.0, false, {"5E5", "1E6", "1.5E6"}},
        {"one value under 1e-4: all with exponents", {2e-5, 1e-4, -3e-4}, 1e-12, true, {"2E-5", "1E-4", "-3E-4"}},
        {"exponent with three digits", {1e-300, 2.5e300}, 0.0, false, {"1E-300", "2.5E300"}},
        {"rounding noise dropped", {0.30000000000000004, 0.7999999}, 1e-6, false, {"0.3", "0.8"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(textes_axe(c.valeurs, c.tolerance, c.virgule), c.attendus);
    }
}

}  // namespace
