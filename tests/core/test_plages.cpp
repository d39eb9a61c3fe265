// SPDX-License-Identifier: GPL-3.0-or-later
// Choice of the time base and of the frequency range, automatic and typed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/plages.h"
#include "engine/ports_simples.h"

namespace {

// Keeps every text written into the temps edit, to see the normal form that
// is put back before the range in force replaces it.
struct Plages_suivies : Plages_texte {
    // In order of writing, oldest first; texte() alone would show just the last one.
    std::vector<std::string> ecrits_temps;
    void fixe_texte(Plage p, const std::string& t) override
    {
        if (p == Plage::temps) ecrits_temps.push_back(t);
        // The base class must still store the text, or later reads through texte() would miss what
        // was written.
        Plages_texte::fixe_texte(p, t);
    }
};

// One automatic setting: the inputs, then the expected time base, the exponents of the frequency
// range and the time text. That text shows ten time bases, so T = 1 reads "10.0".
struct Cas_auto {
    const char* nom;
    // Coefficients run from the constant term upwards: {1, 11, 10} is 1+11p+10p2.
    TPolynome den;
    double retard;
    // Bars for time, fmax and fmin, in that order, with 50 as the neutral position. With 73 and
    // 31, fmax moves by +2.3 to 4.3 and fmin by -1.9 to -4.9.
    std::array<int, 3> positions;
    double t, log_fmin, log_fmax;
    const char* temps;
};

}  // namespace

// For (1+p)(1+10p) the time base is the square root of 10/1, about 3.16. With a zero constant term
// the size of the highest coefficient serves, giving 10 for the ramp. A delay is added: 1 + 4 = 5.
// The frequency range moves by whole decades with the time base, but not with the time bar.
// Results stay within 1e-300 to 1e300, and exponents within -300 to 300.
TEST(ChoixPlages, ModeAutomatique)
{
    // The time bar multiplies by a power of e, from e^-3 at 0 to e^3 at 100: the latter gives
    // about 20.1, shown as "201".
    const double e = std::exp(1.0);
    const Cas_auto cas[] = {
        {"1+p", {1, 1}, 0, {50, 50, 50}, 1, -3, 2, "10.0"},
        {"p+p2: the highest coefficient", {0, 1, 1}, 0, {50, 50, 50}, 1, -3, 2, "10.0"},
        {"constant 2", {2}, 0, {50, 50, 50}, 2, -3, 2, "20.0"},
        {"(1+p)(1+10p)", {1, 11, 10}, 0, {50, 50, 50}, std::sqrt(10.0), -4, 1, "31.6"},
        {"the same times p (ramp)", {0, 1, 11, 10}, 0, {50, 50, 50}, 10, -4, 1, "100"},
        {"1+0.001p", {1, 0.001}, 0, {50, 50, 50}, 0.001, 0, 5, " 1.0E-0002"},
        {"delay 4 s", {1, 1}, 4, {50, 50, 50}, 5, -4, 1, "50.0"},
        {"time bar at 0", {1, 1}, 0, {0, 50, 50}, 1 / (e * e * e), -3, 2, "0.498"},
        {"time bar at 100", {1, 1}, 0, {100, 50, 50}, e * e * e, -3, 2, "201"},
        {"frequency bars shift by tenths", {1, 1}, 0, {50, 73, 31}, 1, -4.9, 4.3, "10.0"},
        {"fmin above fmax", {1, 1}, 0, {50, 0, 100}, 1, -4, -3, "10.0"},
        // Loops where the logarithm of the time base would be undefined.
        {"negative constant", {-2}, 0, {50, 50, 50}, 2, -3, 2, "20.0"},
        {"negative highest, zero constant", {0, 1, -1}, 0, {50, 50, 50}, 1, -3, 2, "10.0"},
        {"zero denominator", {}, 0, {50, 50, 50}, 1, -3, 2, "10.0"},
        {"zero denominator with delay", {}, 2, {50, 50, 50}, 3, -3, 2, "30.0"},
        {"time base beyond the doubles", {1e-200, 1e200}, 0, {50, 50, 50}, 1e300, -300, -298, " 1.0E+0301"},
        {"time base below the doubles", {1e200, 1e-200}, 0, {50, 50, 50}, 1e-300, 297, 300, " 1.0E-0299"},
    };
    for (const Cas_auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TEtude etude;
        etude.mode_reglage = reglage_auto;
        Plages_texte reglages;
        reglages.positions = c.positions;
        choix_plages(etude, reglages, TPolynome{1}, c.den, TPolynome{}, c.retard);
        // The tolerance is relative because the expected values span 600 decades; a fixed one
        // would be meaningless at either end.
        EXPECT_NEAR(etude.constante_temps, c.t, 1e-14 * c.t);
        EXPECT_DOUBLE_EQ(etude.log_fmin, c.log_fmin);
        EXPECT_DOUBLE_EQ(etude.log_fmax, c.log_fmax);
        EXPECT_LE(etude.log_fmin, etude.log_fmax);
        EXPECT_EQ(reglages.texte(Plage::temps), c.temps);
    }
}

// Neither object is adjusted first, so this also pins the defaults: a time base of 1 and exponents
// 2 and -3, each written with three significant digits.
TEST(ChoixPlages, TextesEcritsEnRetour)
{
    TEtude etude;
    Plages_texte reglages;
    choix_plages(etude, reglages, TPolynome{1}, TPolynome{1, 1}, TPolynome{}, 0);
    EXPECT_EQ(reglages.texte(Plage::temps), "10.0");
    EXPECT_EQ(reglages.texte(Plage::fmax), "2.00");
    EXPECT_EQ(reglages.texte(Plage::fmin), "-3.00");
}

namespace {

// The three typed texts, the values expected in force, then the texts expected in the edits.
struct Cas_manuel {
    const char* temps;
    const char* fmax;
    const char* fmin;
    double t, log_fmax, log_fmin;
    const char* temps_normalise;  // what the edit holds before the write-back
    const char* temps_apres;
    const char* fmax_apres;
    const char* fmin_apres;
};

}  // namespace

// The typed time is divided by ten: "2,5" gives 0.25. Its sign is dropped, zero gives 1, and
// unreadable text, a trailing blank included, keeps the previous value. Exponents round to whole
// numbers, halves to the even one (2.5 to 2, 3.5 to 4), and refuse the decimal comma that the time
// accepts. An fmin above fmax drops to one decade below it: 2 and 4 give 1.
TEST(ChoixPlages, ModeManuel)
{
    // The previous ranges: T = 0.7, exponents -2 and 3.
    const Cas_manuel cas[] = {
        {"2,5", "3", "-2", 0.25, 3, -2, "2.5", "2.50", "3.00", "-2.00"},
        {"  1E1", "3", "-2", 1, 3, -2, "  1e1", "10.0", "3.00", "-2.00"},
        {"-3", "3", "-2", 0.3, 3, -2, "-3", "3.00", "3.00", "-2.00"},
        {"0", "3", "-2", 1, 3, -2, "0", "10.0", "3.00", "-2.00"},
        {"abc", "3", "-2", 0.7, 3, -2, "ABC", "7.00", "3.00", "-2.00"},
        {"5 ", "3", "-2", 0.7, 3, -2, "5 ", "7.00", "3.00", "-2.00"},
        {"", "3", "-2", 0.7, 3, -2, "", "7.00", "3.00", "-2.00"},
        {"7", "2,5", "-2", 0.7, 3, -2, "7", "7.00", "3.00", "-2.00"},
        {"7", "5.6", "-2", 0.7, 6, -2, "7", "7.00", "6.00", "-2.00"},
        {"7", "2.5", "-2", 0.7, 2, -2, "7", "7.00", "2.00", "-2.00"},
        {"7", "3.5", "-2.5", 0.7, 4, -2, "7", "7.00", "4.00", "-2.00"},
        {"7", "2", "4", 0.7, 2, 1, "7", "7.00", "2.00", "1.00"},
        {"7", "1e6", "-1e6", 0.7, 300, -300, "7", "7.00", "300", "-300"},
        {"1e305", "3", "-2", 1e300, 3, -2, "1e305", " 1.0E+0301", "3.00", "-2.00"},
        {"1e-305", "3", "-2", 1e-300, 3, -2, "1e-305", " 1.0E-0299", "3.00", "-2.00"},
    };
    for (const Cas_manuel& c : cas) {
        // The quotes make blanks and empty texts visible in a failure message.
        SCOPED_TRACE(testing::Message() << '"' << c.temps << "\" \"" << c.fmax << "\" \"" << c.fmin << '"');
        TEtude etude;
        etude.mode_reglage = reglage_manuel;
        // These three values must differ from the defaults, so that a refused text is seen to keep
        // the previous range rather than reset it.
        etude.constante_temps = 0.7;
        etude.log_fmax = 3;
        etude.log_fmin = -2;
        Plages_suivies reglages;
        reglages.textes = {c.temps, c.fmax, c.fmin};
        choix_plages(etude, reglages, TPolynome{1}, TPolynome{1, 1}, TPolynome{}, 0);
        EXPECT_NEAR(etude.constante_temps, c.t, 1e-14 * c.t);
        EXPECT_EQ(etude.log_fmax, c.log_fmax);
        EXPECT_EQ(etude.log_fmin, c.log_fmin);
        // Exactly two writes: the normalised text, then the range in force. ASSERT stops here
        // because the next line indexes the list.
        ASSERT_EQ(reglages.ecrits_temps.size(), 2u);
        EXPECT_EQ(reglages.ecrits_temps[0], c.temps_normalise);
        EXPECT_EQ(reglages.texte(Plage::temps), c.temps_apres);
        EXPECT_EQ(reglages.texte(Plage::fmax), c.fmax_apres);
        EXPECT_EQ(reglages.texte(Plage::fmin), c.fmin_apres);
    }
}

// A delay of 3 would by itself push an automatic time base to at least 3; the typed 20 must still
// give exactly 2.
TEST(ChoixPlages, ManuelIgnoreLeDenominateurEtLeRetard)
{
    TEtude etude;
    etude.mode_reglage = reglage_manuel;
    Plages_texte reglages;
    reglages.textes = {"20", "1", "-1"};
    choix_plages(etude, reglages, TPolynome{1}, TPolynome{1, 0, 0, 5}, TPolynome{}, 3);
    EXPECT_EQ(etude.constante_temps, 2.0);
    EXPECT_EQ(etude.log_fmax, 1.0);
    EXPECT_EQ(etude.log_fmin, -1.0);
}

// With a mode that is neither automatic nor manual, the typed texts and the bars are both ignored.
// The range already in the study stays untouched and overwrites the edits, 0.4 showing as "4.00".
TEST(ChoixPlages, AutreModeEcritSeulementLesTextes)
{
    TEtude etude;
    etude.mode_reglage = 2;
    etude.constante_temps = 0.4;
    etude.log_fmin = -1;
    etude.log_fmax = 1;
    Plages_texte reglages;
    // Texts and bars are both set far from the study's values, so that reading either one would
    // change the result.
    reglages.textes = {"99", "9", "-9"};
    reglages.positions = {0, 0, 0};
    choix_plages(etude, reglages, TPolynome{1}, TPolynome{1, 1}, TPolynome{}, 0);
    EXPECT_EQ(etude.constante_temps, 0.4);
    EXPECT_EQ(etude.log_fmin, -1.0);
    EXPECT_EQ(etude.log_fmax, 1.0);
    EXPECT_EQ(reglages.texte(Plage::temps), "4.00");
    EXPECT_EQ(reglages.texte(Plage::fmax), "1.00");
    EXPECT_EQ(reglages.texte(Plage::fmin), "-1.00");
}
