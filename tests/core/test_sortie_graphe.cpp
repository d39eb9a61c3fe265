// SPDX-License-Identifier: GPL-3.0-or-later
// What the plot output sends to the chart, read back from the recording chart.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chart/enregistreur.h"
#include "engine/ports_simples.h"
#include "engine/sortie_graphe.h"
#include "formula/code_page.h"

namespace {

using Op = Graphe_enregistreur::Operation;

// Expected texts are typed in UTF-8 but the chart and the report hold code page bytes, so an
// accented text goes through here before a comparison. A text with no such form makes value()
// throw instead of comparing as something else.
std::string cp(const char* utf8) { return utf8_vers_cp1252(utf8).value(); }

// The chart's state after the calls: axis scales, each block's series, labels.
struct Lecture {
    // Filled by index, so the last value sent for a scale wins. The tests read it with at(), which
    // throws when that scale was never sent.
    std::map<int, float> echelles;
    std::map<int, std::map<int, std::vector<float>>> series;  // block -> series -> values
    std::vector<std::string> etiquettes;
    // Kept as a sequence and not as a map, because the tests check how the blocks nest as well as
    // which ones were opened.
    std::vector<std::pair<Op, int>> blocs;  // DataBlockOpen / Close in order, with the block
    // Points in the high 16 bits, series in the low ones: 10 points of 2 series give (10 << 16) |
    // 2 = 655362.
    std::map<int, int32_t> tailles_blocs;
    std::map<int, uint32_t> couleurs;
};

// Replays the whole log from its start. The log grows until efface() is called, so after two
// traces without it the labels and blocks of both come out one after the other, while scales,
// colours and points keep their latest values.
Lecture lit(const Graphe_enregistreur& g)
{
    Lecture l;
    // The current series is a state of the chart: it holds for all the points that follow, until
    // the next ThisSerie.
    int serie = 0;
    for (const auto& a : g.appels) {
        switch (a.operation) {
        case Op::AxisScale: l.echelles[a.indice] = static_cast<float>(a.valeur); break;
        case Op::ThisSerie: serie = static_cast<int>(a.valeur); break;
        case Op::PointValue:
        case Op::PointXValue: {
            // The block is deduced from the operation, 1 for y values and 6 for x values, and not
            // from the block last opened: in the Bode gain and phase view both are open at once.
            auto& v = l.series[a.operation == Op::PointValue ? 1 : 6][serie];
            // Points may come in any order. A gap left by a skipped index reads as 0, and a point
            // sent twice keeps its second value.
            if (static_cast<int>(v.size()) <= a.indice) v.resize(static_cast<std::size_t>(a.indice) + 1);
            v[static_cast<std::size_t>(a.indice)] = static_cast<float>(a.valeur);
            break;
        }
        case Op::PointLabel: l.etiquettes.emplace_back(g.texte(a)); break;
        case Op::DataBlockOpen:
            l.tailles_blocs[a.indice] = static_cast<int32_t>(a.valeur);
            l.blocs.emplace_back(a.operation, a.indice);
            break;
        case Op::DataBlockClose: l.blocs.emplace_back(a.operation, a.indice); break;
        case Op::SeriesColor: l.couleurs[a.indice] = static_cast<uint32_t>(a.valeur); break;
        // Titles, visibility, axes view and description are not part of this state; the tests that
        // need them ask the recording chart directly.
        default: break;
        }
    }
    return l;
}

// The product is taken in double and narrowed to float once, as lit() narrows the recorded values,
// so that the tests can compare with exact equality instead of a tolerance.
std::vector<float> en_floats(const Courbe& c, int n, double facteur = 1.0)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(static_cast<float>(facteur * c[static_cast<std::size_t>(i)]));
    return v;
}

// A study of ten points traced into a recording chart. GoogleTest builds a new fixture for each
// test, so changes to the study do not leak from one test to another, but they do last from one
// case to the next inside a loop.
class SortieGraphe : public ::testing::Test {
protected:
    TEtude etude;
    Graphe_enregistreur graphe;
    Rapport_lignes rapport;
    Date_fixe date;
    // Lowest and highest x, lowest and highest y, then the text of the ranges. For the time views
    // x counts in time constants: 10 with a constant of 0.005 s is a span of 0.05 s.
    Bornes bornes{0.0, 10.0, 0.0, 1.0, {}};

    void SetUp() override
    {
        // With as many points displayed as computed, the sampling step is 1 and every point is
        // sent.
        etude.nb_pts = etude.nb_affiches = 10;
        etude.constante_temps = 1.0;
        for (int i = 0; i < 10; ++i) {
            etude.courbe_x[i] = 0.5 * i;
            etude.courbe_y[i] = 0.1 * i;
            etude.courbe_y2[i] = -2.0 * i;
        }
    }

    // Does not clear the chart first: a test that traces several times and uses the returned state
    // calls graphe.efface() before each trace.
    Lecture trace(TVue vue)
    {
        sortie_graphe(etude, vue, bornes, graphe, rapport, date);
        return lit(graphe);
    }
};

}  // namespace

TEST_F(SortieGraphe, AxeDesTempsEnSecondesOuEnMillisecondes)
{
    struct Cas {
        double t;
        float axe7;
        const char* legende;
        double facteur;
        const char* etiquette_1;
    };
    // The span is 10 time constants, and milliseconds start strictly below 0.1 s: 10 x 0.005 =
    // 0.05 s gives an axis up to 50 ms, whereas 10 x 0.01 = 0.1 s gives an axis up to 0.1 s.
    const Cas cas[] = {
        {0.005, 50.0f, "Temps en ms", 1000.0, " 5.00000000000000E-0003"},  // span 0.05 s
        {0.01, 0.1f, "Temps en s", 1.0, " 1.00000000000000E-0002"},        // exactly 0.1 s stays in seconds
        {1.0, 10.0f, "Temps en s", 1.0, " 1.00000000000000E+0000"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.t);
        // Without this, etiquettes[1] would still be the label of the first case.
        graphe.efface();
        etude.constante_temps = c.t;
        // Point 1 lies at exactly one time constant, so its label is c.t itself.
        for (int i = 0; i < 10; ++i) etude.courbe_x[i] = i * c.t;
        const Lecture l = trace(vue_indicielle);
        EXPECT_EQ(l.echelles.at(echelle_x_min), 0.0f);
        EXPECT_EQ(l.echelles.at(echelle_x_max), c.axe7);
        EXPECT_EQ(graphe.TitleText(titre_axe_x), c.legende);
        for (int serie = 0; serie < 2; ++serie)
            EXPECT_EQ(l.series.at(6).at(serie), en_floats(etude.courbe_x, 10, c.facteur));
        // The labels show seconds whatever the axis unit.
        EXPECT_EQ(l.etiquettes[1], c.etiquette_1);
    }
}

TEST_F(SortieGraphe, SerieDEntreeDesVuesTemporelles)
{
    etude.constante_temps = 0.005;  // the ramp input stays in seconds on a millisecond axis
    struct Cas {
        TVue vue;
        std::vector<float> entree;
    };
    const Cas cas[] = {
        {vue_impulsion, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {vue_indicielle, std::vector<float>(10, 1.0f)},
        {vue_rampe, en_floats(etude.courbe_x, 10)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vue);
        graphe.efface();
        const Lecture l = trace(c.vue);
        EXPECT_EQ(l.tailles_blocs.at(1), (10 << 16) | 2);
        EXPECT_EQ(l.tailles_blocs.at(6), (10 << 16) | 2);
        // In the time views series 0 is the input and series 1 the response. The frequency views
        // have no input, and there courbe_y is series 0.
        EXPECT_EQ(l.series.at(1).at(0), c.entree);
        EXPECT_EQ(l.series.at(1).at(1), en_floats(etude.courbe_y, 10));
    }
}

TEST_F(SortieGraphe, CouleursEchelleYEtOrdreDesBlocs)
{
    using B = std::vector<std::pair<Op, int>>;
    const B separes{{Op::DataBlockOpen, 3},  {Op::DataBlockClose, 3}, {Op::DataBlockOpen, 1},
                    {Op::DataBlockClose, 1}, {Op::DataBlockOpen, 6},  {Op::DataBlockClose, 6}};
    // Bode gain and phase closes its y block only after filling its x block.
    const B imbriques{{Op::DataBlockOpen, 3}, {Op::DataBlockClose, 3}, {Op::DataBlockOpen, 1},
                      {Op::DataBlockOpen, 6}, {Op::DataBlockClose, 1}, {Op::DataBlockClose, 6}};
    // A view is a plain integer, so the loop can run through the whole range, single-curve views
    // included: the colours of both series are expected in every one.
    for (TVue vue = 0; vue <= 7; ++vue) {
        SCOPED_TRACE(vue);
        graphe.efface();
        const Lecture l = trace(vue);
        EXPECT_EQ(l.blocs, vue == vue_bode_gain_phase ? imbriques : separes);
        EXPECT_EQ(l.tailles_blocs.at(3), 2);
        EXPECT_EQ(l.couleurs.at(0), 0xFF0000u);
        EXPECT_EQ(l.couleurs.at(1), 0x0000FFu);
        // 0..1 graduated by pas_graduation: step 0.2.
        EXPECT_FLOAT_EQ(l.echelles.at(echelle_y_pas), 0.2f);
        EXPECT_EQ(l.echelles.at(echelle_y_min), 0.0f);
        EXPECT_EQ(l.echelles.at(echelle_y_max), 1.0f);
        ASSERT_FALSE(graphe.appels.empty());
        // The chart is shown last, once data, scales and titles are in place.
        EXPECT_EQ(graphe.appels.back().operation, Op::Visible);
        EXPECT_EQ(graphe.appels.back().valeur, 1.0);
    }
}

TEST_F(SortieGraphe, VuesFrequentiellesSeriesEtEtiquettesEnHertz)
{
    for (int i = 0; i < 10; ++i) etude.courbe_x[i] = -1.0 + i;  // decades: 0.1 Hz to 100 MHz
    // The y range spans both curves: courbe_y rises to 0.9 and courbe_y2 goes down to -18.
    bornes = {-1.0, 8.0, -18.0, 0.9, {}};
    struct Cas {
        TVue vue;
        int nb_series;
        // Whether the label is 10 to the power x, or x as it stands.
        bool hertz;
    };
    const Cas cas[] = {{vue_black, 1, false},
                       {vue_nyquist, 1, false},
                       {vue_bode_gain, 1, true},
                       {vue_bode_phase, 1, true},
                       {vue_bode_gain_phase, 2, true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vue);
        graphe.efface();
        const Lecture l = trace(c.vue);
        EXPECT_EQ(l.tailles_blocs.at(1), (10 << 16) | c.nb_series);
        // Counts the series really filled, so a stray second curve in a single-curve view fails
        // even if the declared block size is right.
        EXPECT_EQ(l.series.at(1).size(), static_cast<std::size_t>(c.nb_series));
        EXPECT_EQ(l.series.at(1).at(0), en_floats(etude.courbe_y, 10));
        if (c.nb_series == 2) {
            EXPECT_EQ(l.series.at(1).at(1), en_floats(etude.courbe_y2, 10));
        }
        for (int serie = 0; serie < c.nb_series; ++serie)
            EXPECT_EQ(l.series.at(6).at(serie), en_floats(etude.courbe_x, 10));
        // -1..8 graduated: step 2, hence -2..8.
        EXPECT_EQ(l.echelles.at(echelle_x_min), -2.0f);
        // 8 is already a multiple of the step and stays, while -1 is pushed out to -2.
        EXPECT_EQ(l.echelles.at(echelle_x_max), 8.0f);
        ASSERT_EQ(l.etiquettes.size(), 10u);
        // Point 4 has x = -1 + 4 = 3: 10^3 = 1000 Hz in the Bode views, plain 3 in the others.
        EXPECT_EQ(l.etiquettes[4], c.hertz ? " 1.00000000000000E+0003" : " 3.00000000000000E+0000");
        // The first column holds the sign, a blank when positive, so both texts have the same
        // width.
        EXPECT_EQ(l.etiquettes[0], c.hertz ? " 1.00000000000000E-0001" : "-1.00000000000000E+0000");
    }
}

TEST_F(SortieGraphe, EtiquettesAvecLaVirgule)
{
    for (int i = 0; i < 10; ++i) etude.courbe_x[i] = -1.0 + i;
    etude.virgule = true;
    const Lecture l = trace(vue_bode_gain);
    EXPECT_EQ(l.etiquettes[4], " 1,00000000000000E+0003");
    for (const auto& e : l.etiquettes) {
        // Sign, digit, comma, 14 decimals, E, exponent sign and 4 exponent digits: 1 + 1 + 1 + 14
        // + 1 + 1 + 4 = 23. The comma replaces the point without changing the length.
        EXPECT_EQ(e.size(), 23u);
        EXPECT_EQ(e.find('.'), std::string::npos);
    }
}

TEST_F(SortieGraphe, TitresDeChaqueVueEtDerniereLigneDuRapport)
{
    struct Cas {
        TVue vue;
        const char* principal;
        const char* axe_x;
        const char* axe_y;
    };
    const Cas cas[] = {
        {vue_impulsion, "Réponse impulsionnelle", "Temps en s", "réponse relative"},
        {vue_indicielle, "Réponse indicielle", "Temps en s", "réponse relative"},
        {vue_rampe, "Réponse à une rampe", "Temps en s", "réponse relative"},
        {vue_black, "Plan de Black", "phase en degrés", "gain en dB"},
        {vue_nyquist, "Plan de Nyquist", "Partie réelle", "Partie imaginaire"},
        {vue_bode_gain, "Plan de Bode : gain", "Fréquence (Hz, échelle logarithmique)", "gain en dB"},
        {vue_bode_phase, "Plan de Bode : phase", "Fréquence (Hz, échelle logarithmique)", "phase en degrés"},
        {vue_bode_gain_phase, "Plan de Bode : phase (bleu) et gain (rouge)", "Fréquence (Hz, échelle logarithmique)",
         "phase en degrés et gain en dB"},
    };
    for (const auto& c : cas) {
        for (const int16_t boucle : {int16_t{0}, int16_t{1}, int16_t{2}}) {  // 2: anything but 1 is the open loop
            SCOPED_TRACE(std::to_string(c.vue) + " boucle " + std::to_string(boucle));
            etude.boucle_fermee = boucle;
            // A line already in the report: finding two lines afterwards shows that the trace adds
            // exactly one and keeps what was there.
            rapport.ajoute_ligne("avant");
            // The chart is not cleared here, since the titles of this case must replace those of
            // the previous one.
            trace(c.vue);
            // Only the closed loop suffix has an accent to convert; the other is plain ASCII, the
            // same bytes in both encodings.
            const std::string principal =
                cp(c.principal) + (boucle == 1 ? cp(" - Boucle Fermée") : " - Boucle Ouverte");
            EXPECT_EQ(graphe.TitleText(titre_principal), principal);
            EXPECT_EQ(graphe.TitleText(titre_axe_x), cp(c.axe_x));
            EXPECT_EQ(graphe.TitleText(titre_axe_y), cp(c.axe_y));
            ASSERT_EQ(rapport.lignes.size(), 2u);
            EXPECT_EQ(rapport.lignes.back(), principal);
            // Back to an empty report, or the count of two would fail at the next case.
            rapport.efface();
        }
    }
    etude.boucle_fermee = 0;
    trace(vue_bode_phase);
    EXPECT_EQ(rapport.lignes.back(), "Plan de Bode : phase - Boucle Ouverte");
}

TEST_F(SortieGraphe, DateSeulementPourOuiExactement)
{
    date.maintenant = "12/03/2024 14:05:09";
    // The choice is compared byte for byte: another case or a trailing space counts as a no.
    const std::pair<const char*, const char*> cas[] = {
        {"Oui", "12/03/2024 14:05:09"}, {"Non", ""}, {"oui", ""}, {"Oui ", ""}};
    for (const auto& [choix, attendu] : cas) {
        SCOPED_TRACE(choix);
        // An old date is set first, so that an empty title proves the trace erased it and did not
        // merely leave it unset.
        graphe.TitleText(titre_date, "ancienne date");
        date.dateok = choix;
        trace(vue_black);
        EXPECT_EQ(graphe.TitleText(titre_date), attendu);
    }
}

TEST_F(SortieGraphe, PointsPrisTousLesPasQuandMoinsSontAffiches)
{
    etude.nb_affiches = 5;  // pas = 10 div 5 = 2
    const Lecture l = trace(vue_nyquist);
    EXPECT_EQ(l.tailles_blocs.at(1), (5 << 16) | 1);
    // Points 0, 2, 4, 6 and 8 of the curve, renumbered 0 to 4 in the chart.
    EXPECT_EQ(l.series.at(1).at(0), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(l.series.at(6).at(0), (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(l.etiquettes.size(), 5u);
    // Labels follow the sampled points: the second one belongs to point 2, where x = 0.5 x 2 = 1.
    EXPECT_EQ(l.etiquettes[1], " 1.00000000000000E+0000");
}

TEST_F(SortieGraphe, RienDeNonFiniNAtteintLeGraphe)
{
    // Finite as a double but far above FLT_MAX, about 3.4e38, so it has to be limited before it
    // becomes a float.
    etude.courbe_y[3] = 1e300;
    etude.courbe_y[4] = -1e300;
    // 10^400 also exceeds the largest double, about 1.8e308, so the conversion to hertz for the
    // label would overflow to infinity.
    etude.courbe_x[5] = 400.0;  // a decade typed far out of range: 10^400 Hz
    bornes = {-1e300, 1e300, -1e300, 1e300, {}};
    for (TVue vue : {vue_indicielle, vue_black, vue_bode_gain, vue_bode_gain_phase}) {
        SCOPED_TRACE(vue);
        graphe.efface();
        const Lecture l = trace(vue);
        for (const auto& a : graphe.appels) {
            // Looks at the recorded doubles, before the narrowing to float done by lit().
            if (a.operation == Op::PointValue || a.operation == Op::PointXValue || a.operation == Op::AxisScale) {
                EXPECT_TRUE(std::isfinite(a.valeur)) << static_cast<int>(a.operation) << " " << a.indice;
            }
        }
        // The response is series 1 in the time views and series 0 in the others. Values out of
        // range end up at the nearest float limit, with their sign kept.
        EXPECT_EQ(l.series.at(1).at(vue <= vue_rampe ? 1 : 0)[3], FLT_MAX);
        EXPECT_EQ(l.series.at(1).at(vue <= vue_rampe ? 1 : 0)[4], -FLT_MAX);
        // The accepted characters are those of a number, so a label such as "inf" or "nan" is
        // caught by its letters.
        for (const auto& e : l.etiquettes) EXPECT_EQ(e.find_first_not_of(" -+.0123456789E"), std::string::npos) << e;
    }
}

TEST_F(SortieGraphe, NombresDePointsHorsBornesRestentDansLesTampons)
{
    struct Cas {
        int16_t nb_pts, nb_affiches;
        int envoyes;
    };
    // The number sent stays between 1 and 1000: 30000 points are cut to 1000, asking for 2000 out
    // of 1000 gives 1000, and zero or negative counts still send one point.
    const Cas cas[] = {{30000, 30000, 1000}, {1000, 2000, 1000}, {0, 0, 1}, {-5, 3, 1}, {10, 0, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.nb_pts) + "/" + std::to_string(c.nb_affiches));
        graphe.efface();
        etude.nb_pts = c.nb_pts;
        etude.nb_affiches = c.nb_affiches;
        const Lecture l = trace(vue_rampe);
        EXPECT_EQ(l.series.at(1).at(1).size(), static_cast<std::size_t>(c.envoyes));
        EXPECT_EQ(l.etiquettes.size(), static_cast<std::size_t>(c.envoyes));
    }
}

// Beside the numbered operations: the view, the comma and the time unit the
// ticks need, and the report's ranges for the chart's description.
TEST_F(SortieGraphe, VueDesAxesEtDescription)
{
    // The expected value holds the view, the decimal comma and whether the time axis is in
    // milliseconds.
    struct Cas {
        TVue vue;
        double t;
        bool virgule;
        Vue_axes attendue;
    };
    // A view number out of range is replaced, 9 by Black and -2 by the step response, and the axes
    // must receive the replacement, not the number asked for.
    const Cas cas[] = {
        {vue_indicielle, 0.005, true, {vue_indicielle, true, true}},  // span 0.05 s: ms
        {vue_rampe, 1.0, false, {vue_rampe, false, false}},
        {vue_bode_phase, 0.005, false, {vue_bode_phase, false, false}},  // ms is for the time views
        {vue_black, 1.0, true, {vue_black, true, false}},
        {9, 1.0, false, {vue_black, false, false}},  // drawn as the view it is drawn as
        {-2, 1.0, false, {vue_indicielle, false, false}},
    };
    // Two lines in one text: the description must arrive whole, line break included.
    bornes.plages = "y compris entre 0 et 1.00\nx compris entre 0 et 4.50";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.vue);
        graphe.efface();
        etude.constante_temps = c.t;
        etude.virgule = c.virgule;
        trace(c.vue);
        // The comparisons below run only when the operation is met, so without these counts a call
        // never made would pass unnoticed.
        int vues = 0;
        int descriptions = 0;
        for (const auto& a : graphe.appels) {
            if (a.operation == Op::fixe_vue_axes) {
                ++vues;
                EXPECT_EQ(Graphe_enregistreur::vue_axes(a), c.attendue);
            } else if (a.operation == Op::fixe_description) {
                ++descriptions;
                EXPECT_EQ(graphe.texte(a), bornes.plages);
            }
        }
        EXPECT_EQ(vues, 1);
        EXPECT_EQ(descriptions, 1);
    }
}
