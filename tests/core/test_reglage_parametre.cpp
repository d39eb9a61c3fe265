// SPDX-License-Identifier: GPL-3.0-or-later
// The slider's scale: a decade either side of the value in 200 steps, 0 to 1
// for a value of 0, and a stored text the value-entry rule keeps as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/reglage_parametre.h"
#include "formula/textes.h"
#include "formula/valeur_parametre.h"

namespace {

TEST(ReglageParametre, DecadeDePartEtDAutre)
{
    // Stop 100 is the origin and 100 stops make a decade, so a stop c gives origine * 10^((c -
    // 100) / 100): from 2.5, stop 150 is half a decade up, about 7.91. Stops outside 0 to 200,
    // here -7 and 999, give the value of the nearer end.
    const struct {
        double origine;
        int cran;
        double attendu;
    } cas[] = {
        {2.5, 100, 2.5}, {2.5, 0, 0.25},   {2.5, 200, 25.0}, {2.5, 150, 2.5 * std::sqrt(10.0)},
        {2.5, -7, 0.25}, {2.5, 999, 25.0}, {1e-9, 0, 1e-10}, {4.0, 101, 4.0 * std::pow(10.0, 0.01)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.origine << " at " << c.cran);
        const Reglage_parametre r(c.origine);
        EXPECT_EQ(r.cran_initial(), 100);
        // The tolerance is relative, since the expected values run from 1e-10 to 25.
        EXPECT_NEAR(r.valeur(c.cran), c.attendu, 1e-12 * c.attendu);
    }
}

TEST(ReglageParametre, ZeroVaDeZeroAUnLineairement)
{
    // A negative or NaN origin has no logarithmic scale and takes the same linear one as 0.
    for (const double origine : {0.0, -3.0, std::nan("")}) {
        const Reglage_parametre r(origine);
        EXPECT_EQ(r.cran_initial(), 0);
        EXPECT_EQ(r.valeur(0), 0.0);
        EXPECT_DOUBLE_EQ(r.valeur(50), 0.25);
        EXPECT_EQ(r.valeur(200), 1.0);
        EXPECT_EQ(r.cran(0.5), 100);
    }
}

TEST(ReglageParametre, LeCranDUneValeurEstSonInverse)
{
    const Reglage_parametre r(7.0);
    for (int c = 0; c <= Reglage_parametre::crans; ++c) EXPECT_EQ(r.cran(r.valeur(c)), c) << c;
    // Values off the scale go to the nearer end. Zero, which has no logarithm, must land on stop 0
    // too.
    EXPECT_EQ(r.cran(1e-300), 0);
    EXPECT_EQ(r.cran(1e300), 200);
    EXPECT_EQ(r.cran(0.0), 0);
}

TEST(ReglageParametre, LeHautDeLEchelleResteFini)
{
    // A decade above 1.7e308 exceeds the largest double, about 1.8e308, so a plain multiplication
    // by 10 would give infinity at the top stop.
    const Reglage_parametre r(1.7e308);
    EXPECT_TRUE(std::isfinite(r.valeur(200)));
    EXPECT_TRUE(std::isfinite(r.valeur(0)));
}

// The scale of a row's value text, and where a value typed later falls.
TEST(ReglageParametre, EchelleDuTexteDUneRangee)
{
    // A text gets a scale only if the whole of it reads as a finite number: "2.5x" has a trailing
    // letter and "1e999" overflows a double.
    const struct {
        const char* texte;
        bool reglable;
        bool lineaire;
    } cas[] = {
        {"2.5", true, false}, {"1e-3", true, false}, {"0", true, true},      {"0.0", true, true},
        {"", false, false},   {"abc", false, false}, {"2.5x", false, false}, {"1e999", false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto r = reglage_de(c.texte);
        ASSERT_EQ(r.has_value(), c.reglable);
        if (r) {
            // A linear scale starts at its left end, a logarithmic one in its middle.
            EXPECT_EQ(r->cran_initial(), c.lineaire ? 0 : Reglage_parametre::crans / 2);
        }
    }
    EXPECT_DOUBLE_EQ(reglage_de("2.5")->valeur(100), 2.5);

    // Unlike cran(), cran_de() gives no stop for a value off the scale. "7.91" on 2.5 falls at 100
    // + 100 * log10(3.164), about 150.02, hence stop 150.
    const struct {
        const char* origine;
        const char* texte;
        int cran;  // -1: off the scale, or not a number
    } places[] = {
        {"2.5", "2.5", 100}, {"2.5", "0.25", 0}, {"2.5", "25", 200}, {"2.5", "7.91", 150},
        {"2.5", "0.2", -1},  {"2.5", "26", -1},  {"2.5", "0", -1},   {"2.5", "", -1},
        {"0", "0", 0},       {"0", "1", 200},    {"0", "0.5", 100},  {"0", "1.5", -1},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(testing::Message() << p.texte << " on " << p.origine);
        const std::optional<int> c = reglage_de(p.origine)->cran_de(p.texte);
        EXPECT_EQ(c.value_or(-1), p.cran);
    }
}

TEST(ReglageParametre, TexteATroisChiffresQueLaRegleGardeTelQuel)
{
    // Rounding to three digits can carry into the next power of ten: 999.6 becomes "1e3".
    const struct {
        double v;
        const char* texte;
    } cas[] = {
        {2.5, "2.5"},         {0.25, "0.25"},           {25.0, "25"},     {7.90569415, "7.91"},
        {123456.0, "1.23e5"}, {0.000012345, "1.23e-5"}, {1e-10, "1e-10"}, {0.0, "0"},
        {1.0, "1"},           {999.6, "1e3"},           {1e300, "1e300"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const std::string t = texte_reglage(c.v);
        EXPECT_EQ(t, c.texte);
        const Valeur_saisie s = lit_valeur_saisie(t);
        ASSERT_TRUE(s.nombre());
        EXPECT_EQ(s.valeur, t);
        const Lecture_nombre l = lit_nombre(t);
        ASSERT_EQ(l.code, 0);
        // Three digits are off by at most 0.5 %, the worst case being a mantissa near 1.00. For 0
        // the tolerance is itself 0, so the reading must be exact.
        EXPECT_NEAR(l.valeur, c.v, 5e-3 * c.v);
    }
}

}  // namespace
