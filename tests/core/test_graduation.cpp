// SPDX-License-Identifier: GPL-3.0-or-later
// The axes' ticks and texts: y from the computation's minimum and step, x for
// each view, the one short number form. The bounds are those real
// computations send (in single precision, as the chart receives them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "chart/enregistreur.h"
#include "chart/graduation.h"
#include "support/calcul_essai.h"
#include "support/dialogue_scripte.h"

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

// A label's number, as a reader takes it: comma or point, thousands apart.
double nombre(std::string t)
{
    std::erase(t, ' ');
    std::replace(t.begin(), t.end(), ',', '.');
    char* fin = nullptr;
    const double v = std::strtod(t.c_str(), &fin);
    EXPECT_EQ(*fin, '\0') << t;
    return v;
}

// Every text has its place centred under its tick (an end one moved inside
// [0, largeur]), none running into its neighbour: the chart moves none aside.
void toutes_separees(const std::vector<Graduation>& g, double min, double max, double largeur)
{
    std::vector<Etiquette_x> e;
    for (const Graduation& t : g) e.push_back({(t.position - min) / (max - min) * largeur, sept_par_caractere(t.texte)});
    const std::vector<std::optional<double>> places = place_etiquettes_x(e, 0.0, largeur, ecart_etiquettes, false);
    double fin_precedente = -1e300;
    for (std::size_t i = 0; i < g.size(); ++i) {
        ASSERT_TRUE(places[i].has_value()) << g[i].texte << " has no place";
        const double debut = *places[i];
        EXPECT_GE(debut, fin_precedente + ecart_etiquettes) << g[i].texte << " runs into the text before it";
        EXPECT_LE(debut, e[i].tick + 0.5) << g[i].texte;
        EXPECT_GE(debut + e[i].largeur, e[i].tick - 0.5) << g[i].texte;
        EXPECT_GE(debut, -0.5);
        EXPECT_LE(debut + e[i].largeur, largeur + 0.5);
        fin_precedente = debut + e[i].largeur;
    }
}

// A text that would run into an end one moved inside makes way, as long as
// it still stands over its tick; otherwise it is the one left out.
TEST(PlaceEtiquettesX, UnVoisinSEcarteAvantQuUnTexteSoitPerdu)
{
    struct Cas {
        const char* nom;
        std::vector<Etiquette_x> etiquettes;
        std::vector<std::optional<double>> attendu;
    };
    using O = std::optional<double>;
    const Cas cas[] = {
        {"centrées", {{20, 20}, {60, 20}, {90, 10}}, {O{10}, O{50}, O{85}}},
        // The first moved to 0 pushes the second right, to 38 (it stands over 40).
        {"poussée à droite", {{0, 30}, {40, 30}, {95, 10}}, {O{0}, O{38}, O{90}}},
        // The last moved to 70 pushes the one before it left, to 42.
        {"poussée à gauche", {{5, 10}, {62, 20}, {100, 30}}, {O{0}, O{42}, O{70}}},
        // At 72 it cannot leave room and still cover its tick.
        {"trop près", {{5, 10}, {72, 20}, {100, 30}}, {O{0}, O{52}, std::nullopt}},
        {"plus large que le tracé", {{50, 120}}, {std::nullopt}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(place_etiquettes_x(c.etiquettes, 0.0, 100.0, 8.0), c.attendu);
    }
    // Centred only, the pushed ones are lost.
    EXPECT_EQ(place_etiquettes_x(cas[1].etiquettes, 0.0, 100.0, 8.0, false),
              (std::vector<std::optional<double>>{0.0, std::nullopt, 90.0}));
}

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
        {"Bode of 1/(1+0,001p)",
         0.0,
         5.0,
         {vue_bode_gain, true, false},
         {"1", "10", "100", "1000", "10 000", "100 000"}},
        {"Bode, heavy loop",
         -3.0,
         2.0,
         {vue_bode_gain_phase, false, false},
         {"0.001", "0.01", "0.1", "1", "10", "100"}},
        // A frequency keeps its form whatever the loop: plain up to a megahertz
        // included. Was "1E4", "1E5" and "1E6" beside "1E7".
        {"Bode of 1/(1+1e-7p)",
         4.0,
         9.0,
         {vue_bode_gain, true, false},
         {"10 000", "100 000", "1 000 000", "1E7", "1E8", "1E9"}},
        {"Bode of 1/(1+1e6p)",
         -9.0,
         -4.0,
         {vue_bode_phase, true, false},
         {"1E-9", "1E-8", "1E-7", "1E-6", "1E-5", "0,0001"}},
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
         {"1E-9", "1E-6", "0.001", "1", "1000", "1 000 000", "1E9"}},
        // The time axes: the labels in the axis' unit, ms when its title says so.
        // Was "0,002" ... "0,01" under "Temps en ms".
        {"step of 1/(1+1000p)",
         0.0,
         10000.0,
         {vue_indicielle, true, false},
         {"0", "2000", "4000", "6000", "8000", "10000"}},
        {"step of 1/(1+0,001p), axis in ms", 0.0, 10.0, {vue_indicielle, true, true}, {"0", "2", "4", "6", "8", "10"}},
        {"step of 1/(1+0,0001p), axis in ms",
         0.0,
         1.0,
         {vue_impulsion, false, true},
         {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {"ms flag on a plane view: no effect", 0.0, 10.0, {vue_nyquist, false, true}, {"0", "2", "4", "6", "8", "10"}},
        // The end text moved inside the plot ran into its neighbour, which the
        // chart then left out: "-9000" and no "-8000".
        {"Black of 4/((1+p)(1+0,2p)), delay 0,5 s",
         -9000.0,
         -0.0,
         {vue_black, true, false},
         {"-8000", "-6000", "-4000", "-2000", "0"}},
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
        if (!g.empty()) toutes_separees(g, c.min, c.max, 401.0);
    }
}

// On a Bode axis a tick sits at the decade of the frequency it shows.
TEST(GraduationsX, BodeEnDecades)
{
    const std::vector<Graduation> g = graduations_x(0.0, 2.0, {vue_bode_gain, false, false}, 401.0, sept_par_caractere);
    ASSERT_EQ(g.size(), 7u);
    for (const Graduation& t : g) EXPECT_NEAR(t.position, std::log10(std::stod(t.texte)), 1e-12) << t.texte;
}

// Decades far beyond the doubles' range, as a zoom out or a damaged loop
// may show: ticks still come, none of them past the finite values.
TEST(GraduationsX, BodeAuxDecadesExtremes)
{
    for (const auto& [a, b] : {std::pair{-3e9, -2.9e9}, std::pair{400.0, 402.0}, std::pair{-400.0, -398.0},
                               std::pair{300.0, 400.0}}) {
        SCOPED_TRACE(a);
        for (const Graduation& t : graduations_x(a, b, {vue_bode_gain, false, false}, 401.0, sept_par_caractere)) {
            EXPECT_TRUE(std::isfinite(t.position));
            // A frequency a double holds, in the exponent form: never "inf" nor 0.
            const double hz = std::stod(t.texte);
            EXPECT_TRUE(std::isfinite(hz) && hz > 0.0) << t.texte;
            EXPECT_NEAR(t.position, std::log10(hz), 1e-9) << t.texte;
        }
    }
}

// Every view and time unit, from the computation to the ticks through the
// recording chart: each text says, in the unit the axis title names, the
// value at its tick, and every tick keeps its text.
TEST(GraduationsX, ChaqueVueEtChaqueUnite)
{
    using Op = Graphe_enregistreur::Operation;
    struct Cas {
        const char* nom;
        TVue vue;
        const char* retard;
        const char* densys;
        bool virgule;
        const char* titre_x;  // UTF-8 in this file, compared as the chart shows it
    };
    const Cas cas[] = {
        {"impulse of 1/(1+p), s", vue_impulsion, "0", "1+p", true, "Temps en s"},
        {"step of 1/(1+p), s", vue_indicielle, "0", "1+p", false, "Temps en s"},
        {"ramp of 1/(1+p), s", vue_rampe, "0", "1+p", true, "Temps en s"},
        {"impulse of 1/(1+0,005p), ms", vue_impulsion, "0", "1+0,005p", false, "Temps en ms"},
        {"step of 1/(1+0,005p), ms", vue_indicielle, "0", "1+0,005p", true, "Temps en ms"},
        {"ramp of 1/(1+0,005p), ms", vue_rampe, "0", "1+0,005p", true, "Temps en ms"},
        {"step of 1/(1+0,0001p), ms", vue_indicielle, "0", "1+0,0001p", false, "Temps en ms"},
        {"step of 1/(1+1000p), s", vue_indicielle, "0", "1+1000p", true, "Temps en s"},
        {"Black of 1/(1+p)", vue_black, "0", "1+p", true, "phase en degrés"},
        {"Black of 4/((1+p)(1+0,2p)), delay 0,5 s", vue_black, "0,5", "(1+p)(1+0,2p)", true, "phase en degrés"},
        {"Nyquist of 1/(1+p)", vue_nyquist, "0", "1+p", false, "Partie réelle"},
        {"Bode gain of 1/(1+p)", vue_bode_gain, "0", "1+p", true, "Fréquence (Hz, échelle logarithmique)"},
        {"Bode phase of 1/(1+0,001p)", vue_bode_phase, "0", "1+0,001p", false, "Fréquence (Hz, échelle logarithmique)"},
        {"Bode gain and phase of 1/(1+1e-7p)", vue_bode_gain_phase, "0", "1+1E-7p", true,
         "Fréquence (Hz, échelle logarithmique)"},
        {"Bode gain of 1/(1+1e6p)", vue_bode_gain, "0", "1+1E6p", true, "Fréquence (Hz, échelle logarithmique)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Calcul_essai essai;
        essai.champs.textes = {c.retard, "4", c.densys, "1", "1", "1", "1"};
        essai.etude.virgule = c.virgule;
        essai.etude.vue = c.vue;
        Graphe_enregistreur graphe;
        calcul(essai.etude, essai.env, graphe, c.vue);

        double xmin = 0.0, xmax = 0.0;
        Vue_axes vue;
        for (const auto& a : graphe.appels) {
            if (a.operation == Op::AxisScale && a.indice == 6) xmin = a.valeur;
            if (a.operation == Op::AxisScale && a.indice == 7) xmax = a.valeur;
            if (a.operation == Op::fixe_vue_axes) vue = Graphe_enregistreur::vue_axes(a);
        }
        ASSERT_EQ(graphe.TitleText(titre_axe_x), cp1252(c.titre_x));
        EXPECT_EQ(vue.vue, c.vue);
        EXPECT_EQ(vue.virgule, c.virgule);
        EXPECT_EQ(vue.millisecondes, graphe.TitleText(titre_axe_x) == "Temps en ms");

        const double largeur = 401.0;  // the plot of the graph window at its design size
        const std::vector<Graduation> g = graduations_x(xmin, xmax, vue, largeur, sept_par_caractere);
        ASSERT_GE(g.size(), 4u);
        const bool bode = c.vue >= vue_bode_gain;
        for (const Graduation& t : g) {
            SCOPED_TRACE(t.texte);
            EXPECT_EQ(t.texte.find(c.virgule ? '.' : ','), std::string::npos);
            const double v = nombre(t.texte);
            if (bode) {
                EXPECT_NEAR(v, std::pow(10.0, t.position), 1e-9 * v);
                // One form for a frequency whatever the loop: plain up to a megahertz.
                const bool plain = v >= 1e-4 * (1 - 1e-9) && v <= 1e6 * (1 + 1e-9);
                EXPECT_EQ(t.texte.find('E') == std::string::npos, plain);
            } else {
                EXPECT_NEAR(v, t.position, 1e-9 * (xmax - xmin));
            }
            EXPECT_GE(t.position, xmin - 1e-6 * (xmax - xmin));
            EXPECT_LE(t.position, xmax + 1e-6 * (xmax - xmin));
        }
        // The ticks span the axis: the last one is past its middle.
        EXPECT_GT(g.back().position, (xmin + xmax) / 2.0);
        toutes_separees(g, xmin, xmax, largeur);
    }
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
