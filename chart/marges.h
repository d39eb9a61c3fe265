// SPDX-License-Identifier: GPL-3.0-or-later
// The stability margins where the analysis found them, as the chart marks them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "chart/vues.h"

// phase: the gain crosses 0 db there, and the margin is a phase (degrees);
// gain: the phase crosses -180 degrees, and the margin is a gain (db).
enum class Sorte_marge : uint8_t { phase, gain };

// One crossing, in the view's own plane: on the Bode views x is log10 f and
// y is 0 (db) for a phase margin, and for a gain margin the gain there (on the
// gain curve) or -180 (degrees) where the view has no gain; on the Black plane
// x is the phase and y the gain, so that a phase margin sits on y = 0 and a
// gain margin on x = -180.
struct Croisement_marge {
    Sorte_marge sorte = Sorte_marge::phase;
    double x = 0.0;
    double y = 0.0;
    // The margin, as its report line gives it; unknown on a Bode view that
    // holds the gain or the phase alone, where only the frequency is known.
    bool chiffree = false;
    double valeur = 0.0;
    // In closed loop, a crossing of the open loop (corrector, system and
    // feedback path, with the delay) at the closed-loop curve's frequencies:
    // its margins are the loop's stability margins. It sits on the view's
    // plane as the closed loop's own crossings do (on the Black plane, at the
    // closed-loop curve's point of that frequency), and keeps its frequency.
    bool boucle_ouverte = false;
    double frequence = 0.0;  // Hz
    bool operator==(const Croisement_marge&) const = default;
};

// What the chart draws for the margins of a view.
struct Guide_marges {
    bool horizontale = true;  // y = valeur across the plot; else x = valeur
    double valeur = 0.0;
    bool operator==(const Guide_marges&) const = default;
};

struct Marque_marge {
    // A dashed line across the plot at x (the Bode views), or on the Black
    // plane a dashed segment from (x, y) to the critical point (-180, 0),
    // whose length is the margin.
    bool verticale = true;
    double x = 0.0;
    double y = 0.0;     // the crossing's point, where the label goes
    std::string texte;  // Windows-1252: "MP = 27.1°", "MG = 6.02 dB", or "MP à 0.16 Hz"
    // A margin of the open loop: drawn apart from the curve's own marks (its
    // label says "BO"); on the Black plane a point of the closed-loop curve,
    // with no segment to the critical point, which is the open loop's.
    bool boucle_ouverte = false;
    // What a tooltip over the mark says, naming the loop: "Marge de phase de
    // la boucle ouverte = 70.4° à 0.292 Hz". Empty for the curve's own marks.
    std::string bulle = {};
    bool operator==(const Marque_marge&) const = default;
};

struct Marques_marges {
    std::vector<Guide_marges> guides;  // the 0 db and -180 degree lines the view has
    std::vector<Marque_marge> marques;
};

// The marks of the Bode views and of the Black plane; none for the others.
// On a Bode view of one curve the margin's value is unknown: its label says
// the frequency where the margin is to be read.
// The open loop's marks: "MP BO = 70.4°", "MG BO = 5.59 dB".
Marques_marges marques_marges(TVue vue, std::span<const Croisement_marge> croisements, bool virgule);
