// SPDX-License-Identifier: GPL-3.0-or-later
// The margin marks of each view: guide lines, dashed marks and their labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/marges.h"
#include "formula/code_page.h"

namespace {

// Labels hold é, à and ° as single Windows-1252 bytes, so the expected texts written here in UTF-8
// are converted before the comparison. value() throws when a text has no such form, so a wrong
// expectation fails the test instead of comparing as an empty text.
std::string cp(const char* utf8) { return utf8_vers_cp1252(utf8).value(); }

using S = Sorte_marge;

}  // namespace

// Pins, for each view, which guides are drawn and how a crossing becomes a labelled mark. Guides
// depend on the view alone; marks follow the crossings in their order. Where the margin itself is
// known the label gives it to three significant digits, 27.08 becoming "27,1"; otherwise it gives
// the frequency where the margin is read.
TEST(MarquesMarges, ParVue)
{
    // Bode abscissas are the base-10 logarithm of the frequency. This one is about -0.796, and its
    // label must come back as 0,16 Hz, just as abscissa 1 reads 10 Hz.
    const double f = std::log10(0.16);
    struct Cas {
        const char* nom;
        TVue vue;
        bool virgule;
        // In order: the margin's kind, its point in the view, whether the margin's value is known,
        // and that value. Open-loop rows add a flag and the frequency in Hz that the tooltip
        // quotes.
        std::vector<Croisement_marge> croisements;
        // True is a level line at that ordinate, false an upright one at that abscissa: -180 is
        // level where phase is the ordinate, upright on the Black plane.
        std::vector<Guide_marges> guides;
        // The first flag is true on the Bode views and false on the Black plane.
        std::vector<Marque_marge> marques;
    };
    const Cas cas[] = {
        {"Bode gain and phase",
         vue_bode_gain_phase,
         true,
         {{S::gain, -0.5, -180, true, 6.0206}, {S::phase, 0.2, 0, true, 27.08}},
         {{true, 0.0}, {true, -180.0}},
         {{true, -0.5, -180, cp("MG = 6,02 dB")}, {true, 0.2, 0, cp("MP = 27,1°")}}},
        {"Black: points of the plane, -180 upright",
         vue_black,
         false,
         {{S::gain, -180, -6, true, 6}, {S::phase, -130, 0, true, 50}},
         {{true, 0.0}, {false, -180.0}},
         {{false, -180, -6, cp("MG = 6 dB")}, {false, -130, 0, cp("MP = 50°")}}},
        {"negative margins",
         vue_bode_gain_phase,
         true,
         {{S::gain, 0, -180, true, -1.94}, {S::phase, 1, 0, true, -7.03}},
         {{true, 0.0}, {true, -180.0}},
         {{true, 0, -180, cp("MG = -1,94 dB")}, {true, 1, 0, cp("MP = -7,03°")}}},
        {"gain alone: where the phase margin is read",
         vue_bode_gain,
         true,
         {{S::phase, f, 0, false, 0}},
         {{true, 0.0}},
         {{true, f, 0, cp("MP à 0,16 Hz")}}},
        {"phase alone: where the gain margin is read",
         vue_bode_phase,
         false,
         {{S::gain, 1, -180, false, 0}},
         {{true, -180.0}},
         {{true, 1, -180, cp("MG à 10 Hz")}}},
        {"Bode view, no crossing: the guides still", vue_bode_gain_phase, false, {}, {{true, 0.0}, {true, -180.0}}, {}},
        // In closed loop the open loop's margins, after the curve's own: on a
        // Bode view upright at their frequency, on the Black plane a point of
        // the closed-loop curve; the tooltip names the loop.
        {"open loop's margins on a Bode view",
         vue_bode_gain,
         true,
         {{S::phase, f, 0, false, 0},
          {S::phase, -0.56, 0, true, 70.43, true, 0.2757},
          {S::gain, -0.23, -180, true, 5.594, true, 0.5852}},
         {{true, 0.0}},
         {{true, f, 0, cp("MP à 0,16 Hz")},
          {true, -0.56, 0, cp("MP BO = 70,4°"), true, cp("Marge de phase de la boucle ouverte = 70,4° à 0,276 Hz")},
          {true, -0.23, -180, cp("MG BO = 5,59 dB"), true,
           cp("Marge de gain de la boucle ouverte = 5,59 dB à 0,585 Hz")}}},
        {"open loop's margin on the Black plane",
         vue_black,
         false,
         {{S::phase, -95, -2, true, 70.43, true, 0.2757}},
         {{true, 0.0}, {false, -180.0}},
         {{false, -95, -2, cp("MP BO = 70.4°"), true, cp("Marge de phase de la boucle ouverte = 70.4° à 0.276 Hz")}}},
        {"Nyquist: nothing", vue_nyquist, false, {{S::phase, 1, 0, true, 5}}, {}, {}},
        {"step: nothing", vue_indicielle, false, {{S::phase, 1, 0, true, 5}}, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Marques_marges m = marques_marges(c.vue, c.croisements, c.virgule);
        // Whole lists are compared, so a missing, extra or reordered entry fails. Coordinates must
        // match exactly, since the marks carry them over uncomputed.
        EXPECT_EQ(m.guides, c.guides);
        EXPECT_EQ(m.marques, c.marques);
    }
}
