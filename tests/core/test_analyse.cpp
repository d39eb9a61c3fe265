// SPDX-License-Identifier: GPL-3.0-or-later
// The report lines on the computed curve: margins (with and without the phase
// jump), the y and x ranges and their widening, the overshoot.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/analyse.h"
#include "engine/ports_simples.h"
#include "engine/reponse_frequentielle.h"
#include "engine/reponse_temporelle.h"
#include "formula/textes.h"

namespace {

using Lignes = std::vector<std::string>;

struct Courbes {
    std::vector<double> x, y, y2;
};

TEtude etude_de(const Courbes& c)
{
    TEtude etude;
    etude.nb_pts = static_cast<int16_t>(c.y.size());
    for (std::size_t i = 0; i < c.y.size(); ++i) {
        etude.courbe_x[i] = i < c.x.size() ? c.x[i] : static_cast<double>(i);
        etude.courbe_y[i] = c.y[i];
        etude.courbe_y2[i] = i < c.y2.size() ? c.y2[i] : 0.0;
    }
    return etude;
}

Lignes analyse(const TEtude& etude, TVue vue, Bornes* bornes = nullptr, const Issue_indicielle& issue = {})
{
    Rapport_lignes rapport;
    TEtude copie = etude;
    const Bornes b = analyse_resultats(copie, vue, issue, rapport);
    if (bornes) *bornes = b;
    return rapport.lignes;
}

// Only the margin lines of a report.
Lignes marges(const Lignes& lignes)
{
    Lignes m;
    for (const std::string& l : lignes)
        if (l.rfind("Marge de ", 0) == 0) m.push_back(l);
    return m;
}

}  // namespace

TEST(AnalyseResultats, LignesDeMarge)
{
    struct Cas {
        const char* nom;
        std::vector<double> phase, gain;
        Lignes attendues;
    };
    const Cas cas[] = {
        {"gain crossing between two points", {-100, -110, -130, -150}, {2, 1, -1, -2}, {"Marge de phase = 60.0\xB0"}},
        {"gain exactly 0 at a point: one line", {-100, -120, -140}, {1, 0, -1}, {"Marge de phase = 60.0\xB0"}},
        {"gain 0 at point 0 only", {-100, -120, -140}, {0, -1, -2}, {}},
        {"phase crossing between two points", {-170, -190}, {-5, -7}, {"Marge de gain = 6.00dB"}},
        {"phase exactly -180 at a point: one line", {-170, -180, -190}, {-1, -2, -3}, {"Marge de gain = 2.00dB"}},
        {"both at one pair: phase first", {-170, -190}, {1, -1}, {"Marge de phase = 0\xB0", "Marge de gain = 0dB"}},
        {"several crossings, in order",
         {-150, -170, -200, -210, -190, -160},
         {4, 2, -2, -3, -1, 1},
         {"Marge de phase = -5.00\xB0", "Marge de gain = -0.667dB", "Marge de phase = 5.00\xB0",
          "Marge de gain = 0.333dB"}},
        // The phase rising beyond +90 falls to about -270: not a crossing,
        // and no phase to interpolate across either.
        {"phase jump", {80, 95, -265, -250}, {1, 2, 3, 4}, {}},
        {"phase jump at a gain crossing", {80, 95, -265, -250}, {2, 1, -1, -2}, {}},
        {"phase jump, gain exactly 0 after it", {80, 95, -265, -250}, {2, 1, 0, -2}, {"Marge de phase = -85.0\xB0"}},
        {"neighbours exactly half a turn apart", {-90, -270}, {-1, -2}, {}},
        {"neighbours just under half a turn apart", {-91, -270}, {-1, -2}, {"Marge de gain = 1.50dB"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TEtude etude = etude_de({{}, c.phase, c.gain});
        EXPECT_EQ(marges(analyse(etude, vue_bode_gain_phase)), c.attendues);
        // No other view writes a margin line, whatever its buffers hold.
        for (TVue vue :
             {vue_impulsion, vue_indicielle, vue_rampe, vue_black, vue_nyquist, vue_bode_gain, vue_bode_phase})
            EXPECT_TRUE(marges(analyse(etude, vue)).empty()) << vue;
    }
}

TEST(AnalyseResultats, MargesDeBouclesReelles)
{
    struct Cas {
        const char* nom;
        TPolynome num, den;
        Lignes attendues;
    };
    const Cas cas[] = {
        {"1/(1+p): none", {1}, {1, 1}, {}},
        // Phase -180 at w = sqrt 3 where the gain is 20 log10(10/8); 0 dB
        // at w = sqrt(10^(2/3) - 1), where the phase is about -187.03.
        {"10/(1+p)^3", {10}, {1, 3, 3, 1}, {"Marge de gain = -1.94dB", "Marge de phase = -7.03\xB0"}},
        // Its gain never falls below 0 dB and its phase never nears -180,
        // but jumps from above +90 to about -270.
        {"(1+p)2 over 1", {1, 2, 1}, {1}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEtude etude;
        etude.nb_pts = 1000;
        etude.log_fmin = -3;
        etude.log_fmax = 2;
        reponse_frequentielle(etude, c.num, c.den, TPolynome{}, 0, vue_bode_gain_phase);
        EXPECT_EQ(marges(analyse(etude, vue_bode_gain_phase)), c.attendues);
    }
}

// The margin lines a list of crossings stands for, written as the report does.
Lignes lignes_de(const std::vector<Croisement_marge>& croisements)
{
    Lignes l;
    for (const Croisement_marge& c : croisements) {
        if (!c.chiffree) continue;
        l.push_back(c.sorte == Sorte_marge::phase ? "Marge de phase = " + texte_nombre(c.valeur) + "\xB0"
                                                  : "Marge de gain = " + texte_nombre(c.valeur) + "dB");
    }
    return l;
}

TEST(AnalyseResultats, CroisementsGardesDansLEtude)
{
    using S = Sorte_marge;
    struct Cas {
        const char* nom;
        TVue vue;
        Courbes courbes;
        std::vector<Croisement_marge> attendus;
    };
    const Cas cas[] = {
        {"Bode: gain crossing, x interpolated",
         vue_bode_gain_phase,
         {{0, 1, 2, 3}, {-100, -110, -130, -150}, {2, 1, -1, -2}},
         {{S::phase, 1.5, 0, true, 60}}},
        {"Bode: phase crossing",
         vue_bode_gain_phase,
         {{0, 1}, {-170, -190}, {-5, -7}},
         {{S::gain, 0.5, -6, true, 6}}},
        {"Bode: phase -180 at a point",
         vue_bode_gain_phase,
         {{0, 1, 2}, {-170, -180, -190}, {-1, -2, -3}},
         {{S::gain, 1, -2, true, 2}}},
        {"Bode: gain 0 at a point",
         vue_bode_gain_phase,
         {{0, 1, 2}, {-100, -120, -140}, {1, 0, -1}},
         {{S::phase, 1, 0, true, 60}}},
        // Black: x is the phase, y the gain; a margin is a point of the plane.
        {"Black: gain crossing on y = 0", vue_black, {{-120, -140}, {1, -1}, {}}, {{S::phase, -130, 0, true, 50}}},
        {"Black: phase crossing on x = -180", vue_black, {{-170, -190}, {-5, -7}, {}}, {{S::gain, -180, -6, true, 6}}},
        {"Black: phase jump", vue_black, {{80, 95, -265}, {2, 1, -1}, {}}, {}},
        // The gain view holds its phase undrawn in y2: both margins, the gain
        // margin on the gain curve.
        {"gain view: 0 db crossing",
         vue_bode_gain,
         {{0, 1, 2}, {2, 1, -1}, {-100, -110, -130}},
         {{S::phase, 1.5, 0, true, 60}}},
        {"gain view: phase crossing", vue_bode_gain, {{0, 1}, {-5, -7}, {-170, -190}}, {{S::gain, 0.5, -6, true, 6}}},
        // The phase alone: where, but not how much.
        {"phase alone: -180 crossing", vue_bode_phase, {{0, 1}, {-170, -190}, {}}, {{S::gain, 0.5, -180, false, 0}}},
        {"phase alone: jump", vue_bode_phase, {{0, 1, 2}, {80, 95, -265}, {}}, {}},
        {"Nyquist: none", vue_nyquist, {{-170, -190}, {1, -1}, {}}, {}},
        {"step: none", vue_indicielle, {{0, 1}, {-170, -190}, {1, -1}}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEtude etude = etude_de(c.courbes);
        // Whatever an earlier view left there goes.
        etude.marges.push_back({S::gain, 9, 9, true, 9});
        Rapport_lignes rapport;
        analyse_resultats(etude, c.vue, {}, rapport);
        EXPECT_EQ(etude.marges, c.attendus);
        // The report's margin lines are the kept crossings, and only one view has them.
        EXPECT_EQ(marges(rapport.lignes), c.vue == vue_bode_gain_phase ? lignes_de(etude.marges) : Lignes{});
    }
}

TEST(AnalyseResultats, LesVuesDUneBoucleMarquentLesMemesMarges)
{
    // 10/(1+p)^3: -1.94 db of gain margin, -7.03 degrees of phase margin.
    std::vector<Croisement_marge> par_vue[8];
    Lignes rapport_bode;
    for (TVue vue : {vue_black, vue_bode_gain, vue_bode_phase, vue_bode_gain_phase}) {
        TEtude etude;
        etude.nb_pts = 1000;
        etude.log_fmin = -3;
        etude.log_fmax = 2;
        reponse_frequentielle(etude, {10}, {1, 3, 3, 1}, TPolynome{}, 0, vue);
        Rapport_lignes rapport;
        analyse_resultats(etude, vue, {}, rapport);
        par_vue[vue] = etude.marges;
        if (vue == vue_bode_gain_phase)
            rapport_bode = marges(rapport.lignes);
        else
            EXPECT_TRUE(marges(rapport.lignes).empty()) << vue;
    }
    const auto& bode = par_vue[vue_bode_gain_phase];
    ASSERT_EQ(bode.size(), 2u);
    EXPECT_EQ(lignes_de(bode), rapport_bode);
    EXPECT_EQ(rapport_bode, (Lignes{"Marge de gain = -1.94dB", "Marge de phase = -7.03\xB0"}));
    // -180 degrees at w = sqrt 3, 0 db at w = sqrt(10^(2/3) - 1).
    EXPECT_NEAR(bode[0].x, std::log10(std::sqrt(3.0) / 6.28319), 2e-3);
    EXPECT_NEAR(bode[1].x, std::log10(std::sqrt(std::pow(10.0, 2.0 / 3.0) - 1.0) / 6.28319), 2e-3);

    // The Black plane computes the same curve: the same margins, at their points.
    const auto& black = par_vue[vue_black];
    ASSERT_EQ(black.size(), 2u);
    EXPECT_EQ(lignes_de(black), rapport_bode);
    EXPECT_EQ(black[0].x, -180.0);
    EXPECT_EQ(black[0].y, -black[0].valeur);
    EXPECT_EQ(black[1].x, black[1].valeur - 180.0);
    EXPECT_EQ(black[1].y, 0.0);

    // On Bode the gain margin sits on the gain curve: -(-1.94) db there.
    EXPECT_EQ(bode[0].y, -bode[0].valeur);
    // The gain view, its phase computed undrawn, has the same two; the phase
    // view the frequency of its own crossing, with no value.
    EXPECT_EQ(par_vue[vue_bode_gain], bode);
    ASSERT_EQ(par_vue[vue_bode_phase].size(), 1u);
    EXPECT_EQ(par_vue[vue_bode_phase][0], (Croisement_marge{Sorte_marge::gain, bode[0].x, -180, false, 0}));
}

TEST(AnalyseResultats, LignesDePlageEtDepassement)
{
    struct Cas {
        const char* nom;
        TVue vue;
        Courbes courbes;
        Lignes attendues;
        struct {
            double xmin, xmax, ymin, ymax;
        } bornes;
        Issue_indicielle issue = {};  // where the response is known to go
    };
    constexpr auto stable = Stabilite::stable;
    const Cas cas[] = {
        {"step with overshoot",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.2, 1.0}, {}},
         {"y compris entre 0 et 1.20", "D\xE9passement : 20.0%", "Stabilit\xE9 non \xE9tablie",
          "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.2}},
        {"step never above its last value",
         vue_indicielle,
         {{0, 1, 2}, {0, 0.5, 1}, {}},
         {"y compris entre 0 et 1.00", "D\xE9passement : 0%", "Stabilit\xE9 non \xE9tablie", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1}},
        {"zero step response: widened, no overshoot",
         vue_indicielle,
         {{0, 1, 2}, {0, 0, 0}, {}},
         {"y compris entre -0.500 et 0.500", "Stabilit\xE9 non \xE9tablie", "x compris entre 0 et 2.00"},
         {0, 2, -0.5, 0.5}},
        {"last value zero",
         vue_indicielle,
         {{0, 1, 2}, {0, 1, 0}, {}},
         {"y compris entre 0 et 1.00", "Stabilit\xE9 non \xE9tablie", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1}},
        {"known final value below the last point",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.2, 1.0}, {}},
         {"y compris entre 0 et 1.20", "D\xE9passement : 50.0%", "Boucle ouverte stable", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.2},
         {stable, 0.8}},
        {"known final value above the peak: 0",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.2, 1.0}, {}},
         {"y compris entre 0 et 1.20", "D\xE9passement : 0%", "Boucle ouverte stable", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.2},
         {stable, 1.5}},
        {"known final value, a negative loop",
         vue_indicielle,
         {{0, 1, 2}, {0, -1.5, -1.8}, {}},
         {"y compris entre -1.80 et 0", "D\xE9passement : -100%", "Boucle ouverte stable", "x compris entre 0 et 2.00"},
         {0, 2, -1.8, 0},
         {stable, -2}},
        // The widening of a flat range is no peak.
        {"known final value, not reached yet",
         vue_indicielle,
         {{0, 1, 2}, {0, 0, 0}, {}},
         {"y compris entre -0.500 et 0.500", "D\xE9passement : 0%", "Boucle ouverte stable", "x compris entre 0 et 2.00"},
         {0, 2, -0.5, 0.5},
         {stable, 1}},
        {"known final value zero: no line",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.2, 0.1}, {}},
         {"y compris entre 0 et 1.20", "Boucle ouverte stable", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.2},
         {stable, 0}},
        // A settled response computed to its last bits: its rounding above the
        // exact value is no overshoot, one part in 1e11 is.
        {"rounding above the final value: 0",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.0 + 6.7e-16, 1.0}, {}},
         {"y compris entre 0 et 1.00", "D\xE9passement : 0%", "Boucle ouverte stable", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.0 + 6.7e-16},
         {stable, 1.0}},
        {"a true overshoot of 1e-11",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.0 + 1e-11, 1.0}, {}},
         {"y compris entre 0 et 1.00", "D\xE9passement :  1.0E-0009%", "Boucle ouverte stable",
          "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.0 + 1e-11},
         {stable, 1.0}},
        // An unstable loop settles nowhere: no overshoot to read.
        {"unstable loop",
         vue_indicielle,
         {{0, 1, 2}, {0, 1.2, 1.0}, {}},
         {"y compris entre 0 et 1.20", "Boucle ouverte instable", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.2},
         {Stabilite::instable, std::nullopt}},
        {"impulse: no overshoot line",
         vue_impulsion,
         {{0, 1, 2}, {0, 1.2, 1.0}, {}},
         {"y compris entre 0 et 1.20", "x compris entre 0 et 2.00"},
         {0, 2, 0, 1.2}},
        {"flat x: widened after its line",
         vue_nyquist,
         {{2, 2, 2}, {1, -3, 2}, {}},
         {"y compris entre -3.00 et 2.00", "x compris entre 2.00 et 2.00"},
         {1.5, 2.5, -3, 2}},
        // The y range takes both curves, but not the gain of point 0.
        {"gain and phase",
         vue_bode_gain_phase,
         {{-1, 0, 1}, {-10, -20, -30}, {100, 5, -50}},
         {"Marge de phase = 159\xB0", "y compris entre -50.0 et 5.00", "x compris entre -1.00 et 1.00"},
         {-1, 1, -50, 5}},
        {"gain alone: one curve",
         vue_bode_gain,
         {{-1, 0, 1}, {100, 5, -50}, {7, 8, 9}},
         {"y compris entre -50.0 et 100", "x compris entre -1.00 et 1.00"},
         {-1, 1, -50, 100}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bornes b;
        // The overshoot's rule of the backward difference, against the last
        // point or a known final value alike.
        TEtude etude = etude_de(c.courbes);
        etude.methode = Methode_temporelle::differences;
        EXPECT_EQ(analyse(etude, c.vue, &b, c.issue), c.attendues);
        EXPECT_EQ(b.xmin, c.bornes.xmin);
        EXPECT_EQ(b.xmax, c.bornes.xmax);
        EXPECT_EQ(b.ymin, c.bornes.ymin);
        EXPECT_EQ(b.ymax, c.bornes.ymax);
        // The chart's description: the two range lines as the report has them.
        std::string plages;
        for (const std::string& l : c.attendues)
            if (l.find(" compris entre ") == 1) plages += (plages.empty() ? "" : "\n") + l;
        EXPECT_EQ(b.plages, plages);
    }
}

TEST(AnalyseResultats, ReponseIndicielleDuPremierOrdre)
{
    // The curve the driver hands over: 500 points 0.02 s apart, a running sum.
    TEtude etude;
    etude.nb_pts = 500;
    reponse_temporelle(etude, TPolynome{1}, TPolynome{1, 1}, TPolynome{}, 0, 0.02);
    etude.courbe_x[0] = 0;
    for (int i = 1; i < 500; ++i) etude.courbe_x[i] = etude.courbe_x[i - 1] + 0.02;
    const Lignes lignes = analyse(etude, vue_indicielle, nullptr, {Stabilite::stable, 1.0});
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(lignes[0], "y compris entre 0 et 1.000");  // just below 1 at 10 s
    EXPECT_EQ(lignes[1], "D\xE9passement : 0%");
    EXPECT_EQ(lignes[2], "Boucle ouverte stable");
    EXPECT_EQ(lignes[3], "x compris entre 0 et 9.98");
}

TEST(AnalyseResultats, ValeursExtremesRestentFinies)
{
    // A flat range too large for half a unit to widen it still gets a height.
    Bornes b;
    analyse(etude_de({{1e300, 1e300}, {-1e300, -1e300}, {}}), vue_nyquist, &b);
    EXPECT_LT(b.xmin, b.xmax);
    EXPECT_LT(b.ymin, b.ymax);
    analyse(etude_de({{1.7976931348623157e308, 1.7976931348623157e308}, {1, 2}, {}}), vue_nyquist, &b);
    EXPECT_TRUE(std::isfinite(b.xmax));
    EXPECT_LT(b.xmin, b.xmax);

    // An overshoot over a vanishing last value is held finite.
    const Lignes l = analyse(etude_de({{0, 1, 2}, {0, 1e300, 1e-300}, {}}), vue_indicielle);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1], "D\xE9passement :  1.0E+0300%");
}
