// SPDX-License-Identifier: GPL-3.0-or-later
// The curve readout: the point read in each view and the texts it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/lecture.h"
#include "formula/code_page.h"

namespace {

using Lignes = std::vector<std::string>;

std::string cp(const char* utf8) { return utf8_vers_cp1252(utf8).value(); }

Lignes cp(std::initializer_list<const char*> utf8)
{
    Lignes l;
    for (const char* t : utf8) l.push_back(cp(t));
    return l;
}

// Points of one chart: the same x for every series, as the computation sends them.
struct Graphe_lu {
    std::vector<float> x;
    std::vector<std::vector<float>> y;
    std::vector<Serie_lue> series() const
    {
        std::vector<Serie_lue> s;
        for (const auto& v : y) s.push_back({x, v});
        return s;
    }
};

}  // namespace

TEST(Lecture, TexteDUneValeur)
{
    struct Cas {
        double v;
        bool virgule;
        const char* attendu;
    };
    const Cas cas[] = {
        {1.2534, true, "1,25"},    {1.25, false, "1.25"},         {3.2, true, "3,2"},        {-6.1, true, "-6,1"},
        {-135.23, true, "-135,2"}, {27.08, true, "27,1"},         {6.0206, true, "6,02"},    {0.0, true, "0"},
        {-0.0, false, "0"},        {0.000123, false, "0.000123"}, {1234.56, true, "1234,6"}, {-1.5e-5, true, "-1,5E-5"},
        {2.5e7, false, "2.5E7"},   {-0.04, false, "-0.04"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(texte_lecture(c.v, c.virgule), c.attendu);
    }
}

TEST(Lecture, TextesDeChaqueVue)
{
    const float f32 = static_cast<float>(std::log10(3.2));
    struct Cas {
        const char* nom;
        Vue_axes vue;
        Graphe_lu graphe;
        double x, y;  // the pointer
        int point;
        Lignes attendues;
    };
    const Cas cas[] = {
        {"step, seconds",
         {vue_indicielle, true, false},
         {{0.0f, 1.25f, 2.5f}, {{1, 1, 1}, {0, 0.632f, 0.95f}}},
         1.4,
         0.0,
         1,
         cp({"t = 1,25 s", "entrée = 1", "réponse = 0,632"})},
        {"impulse, milliseconds",
         {vue_impulsion, false, true},
         {{0.0f, 12.5f, 25.0f}, {{1, 0, 0}, {0, 0.5f, 0.25f}}},
         20.0,
         0.0,
         2,
         cp({"t = 25 ms", "entrée = 0", "réponse = 0.25"})},
        {"Black",
         {vue_black, true, false},
         {{-90.0f, -135.2f, -170.0f}, {{3.0f, -6.1f, -20.0f}}},
         -135.0,
         -6.0,
         1,
         cp({"phase = -135,2°", "gain = -6,1 dB"})},
        {"Nyquist",
         {vue_nyquist, true, false},
         {{1.0f, 0.5f, 0.0f}, {{0.0f, -0.5f, -0.25f}}},
         0.45,
         -0.45,
         1,
         cp({"partie réelle = 0,5", "partie imaginaire = -0,5"})},
        {"Bode gain",
         {vue_bode_gain, true, false},
         {{0.0f, f32, 1.0f}, {{0.0f, -6.1f, -20.0f}}},
         0.5,
         100.0,
         1,
         cp({"f = 3,2 Hz", "gain = -6,1 dB"})},
        {"Bode phase",
         {vue_bode_phase, false, false},
         {{0.0f, f32, 1.0f}, {{-45.0f, -135.2f, -170.0f}}},
         0.9,
         0.0,
         2,
         cp({"f = 10 Hz", "phase = -170°"})},
        {"Bode gain and phase: phase blue, gain red",
         {vue_bode_gain_phase, true, false},
         {{-1.0f, f32, 1.0f}, {{-45.0f, -135.2f, -170.0f}, {0.0f, -6.1f, -20.0f}}},
         0.4,
         0.0,
         1,
         cp({"f = 3,2 Hz", "phase = -135,2°", "gain = -6,1 dB"})},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<Serie_lue> series = c.graphe.series();
        const auto l = lecture_courbe(c.vue, series, c.x, c.y, 1.0, 1.0);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->lignes, c.attendues);
        EXPECT_EQ(l->x, c.graphe.x[static_cast<std::size_t>(c.point)]);
        for (int p : l->points) EXPECT_EQ(p, c.point);
    }
}

TEST(Lecture, PointLeplusProcheSurLEcranDansLesPlans)
{
    // A Black curve folding back: nearest in x is point 0, on the screen point 2.
    const Graphe_lu black{{-100.0f, -200.0f, -101.0f}, {{10.0f, 0.0f, -10.0f}}};
    const auto series = black.series();
    auto point = [&](TVue vue, double x, double y, double px, double py) {
        const auto l = lecture_courbe({vue, false, false}, series, x, y, px, py);
        return l ? l->points.at(0) : -2;
    };
    EXPECT_EQ(point(vue_black, -100.0, -9.0, 1.0, 1.0), 2);
    EXPECT_EQ(point(vue_nyquist, -100.0, -9.0, 1.0, 1.0), 2);
    // Off the planes only x counts: a time curve is read straight above the pointer.
    EXPECT_EQ(point(vue_indicielle, -100.0, -9.0, 1.0, 1.0), 0);
    // Distances are weighed in pixels: 1 degree a pixel across, 100 db a pixel up,
    // the gain's 20 db between points 0 and 2 vanish and point 0 is nearer.
    EXPECT_EQ(point(vue_black, -100.0, -9.0, 1.0, 100.0), 0);
}

// In the planes the point's frequency comes last, from the chart's
// frequencies; none off the planes, nor where the chart has none for it.
TEST(Lecture, FrequenceDuPointDansLesPlans)
{
    const Graphe_lu black{{-100.0f, -200.0f, -101.0f}, {{10.0f, 0.0f, -10.0f}}};
    const auto series = black.series();
    const float f[] = {0.1f, 0.219f, 0.5f};
    const auto l = lecture_courbe({vue_black, true, false}, series, -101.0, -10.0, 1.0, 1.0, f);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->lignes.back(), "f = 0,5 Hz");
    const auto n = lecture_courbe({vue_nyquist, false, false}, series, -200.0, 0.0, 1.0, 1.0, f);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->lignes.back(), "f = 0.219 Hz");
    const auto t = lecture_courbe({vue_indicielle, false, false}, series, -200.0, 0.0, 1.0, 1.0, f);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->lignes.size(), 2u);
    const auto sans = lecture_courbe({vue_black, false, false}, series, -101.0, -10.0, 1.0, 1.0, std::span(f, 2));
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->lignes.size(), 2u);
}

TEST(Lecture, PointsNonFinisEtSeriesVides)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A y never written is not drawn, so it is not read either.
    const Graphe_lu trous{{0.0f, 1.0f, 2.0f}, {{1, 1, 1}, {0.0f, nan, 0.5f}}};
    const auto series = trous.series();
    const auto l = lecture_courbe({vue_indicielle, false, false}, series, 1.1, 0.0, 1.0, 1.0);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->points, (std::vector<int>{1, 2}));
    EXPECT_EQ(l->lignes, cp({"t = 1 s", "entrée = 1", "réponse = 0.5"}));

    const Graphe_lu vide{{}, {{}}};
    const auto sv = vide.series();
    EXPECT_FALSE(lecture_courbe({vue_indicielle, false, false}, sv, 0.0, 0.0, 1.0, 1.0));
    EXPECT_FALSE(lecture_courbe({vue_indicielle, false, false}, {}, 0.0, 0.0, 1.0, 1.0));
    const Graphe_lu que_nan{{0.0f}, {{nan}}};
    const auto sn = que_nan.series();
    EXPECT_FALSE(lecture_courbe({vue_black, false, false}, sn, 0.0, 0.0, 1.0, 1.0));
}
