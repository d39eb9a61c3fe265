// The stability margins where the analysis found them, as the chart marks them.
#pragma once

#include <cstdint>

// phase: the gain crosses 0 db there, and the margin is a phase (degrees);
// gain: the phase crosses -180 degrees, and the margin is a gain (db).
enum class Sorte_marge : uint8_t { phase, gain };

// One crossing, in the view's own plane: on the Bode views x is log10 f and
// y is 0 (db) or -180 (degrees); on the Black plane x is the phase and y the
// gain, so that a phase margin sits on y = 0 and a gain margin on x = -180.
struct Croisement_marge {
    Sorte_marge sorte = Sorte_marge::phase;
    double x = 0.0;
    double y = 0.0;
    // The margin, as its report line gives it; unknown on a Bode view that
    // holds the gain or the phase alone, where only the frequency is known.
    bool chiffree = false;
    double valeur = 0.0;
    bool operator==(const Croisement_marge&) const = default;
};
