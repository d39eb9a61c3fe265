// SPDX-License-Identifier: GPL-3.0-or-later
// Choice of the time base and of the frequency range: from the denominator and
// the three scroll bars, or from the three typed range texts.
#include "engine/plages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/valeurs_finies.h"
#include "formula/textes.h"

namespace {

// Every later stage takes the logarithm of T, divides by it and spans 10 T;
// these bounds keep all of that finite whatever the loop or the typed text.
constexpr double temps_min = 1e-300;
constexpr double temps_max = valeur_max;

// Zero included: a vanishing time constant becomes temps_min.
double borne_temps(double t) { return std::isnan(t) ? 1.0 : std::clamp(t, temps_min, temps_max); }

double borne_exposant(double e) { return std::isnan(e) ? 0.0 : std::clamp(e, -exposant_max, exposant_max); }

// Nearest whole number, halves to the even neighbour (the default rounding mode).
double arrondi(long double x) { return static_cast<double>(std::nearbyint(x)); }

void mode_automatique(TEtude& etude, const Reglages_plages& reglages, const TPolynome& den, double retard)
{
    const int n = degre(den);
    long double t;
    if (n < 0) {
        // A zero denominator has no time constant at all: take the 10 s span
        // that a typed zero simulation time also gives.
        t = 1.0L;
    } else if (den[0] != 0.0 && n > 0) {
        // In extended precision the ratio of two doubles neither overflows nor
        // underflows; the result is bounded below.
        const long double rapport = std::fabs(static_cast<long double>(den[n]) / den[0]);
        t = std::exp(std::log(rapport) / n);
    } else {
        // The sign of the highest coefficient flips the loop, not its speed.
        t = std::fabs(static_cast<long double>(den[n]));
    }
    if (retard > 0.0) t = t + retard;
    // Bounded while still in extended precision, where the ratio may have
    // left the doubles.
    const double base = borne_temps(static_cast<double>(std::clamp<long double>(t, 0.0L, temps_max)));

    const double log_fmin = -arrondi(std::log(static_cast<long double>(base)) / std::log(10.0L)) - 3.0;
    etude.log_fmin = log_fmin;
    etude.log_fmax = log_fmin + 5.0;

    // The time scroll bar comes after the frequency range and never moves it.
    const double facteur = std::exp(3.0 * (reglages.position(1) - 50) / 50.0);
    etude.constante_temps = base * facteur;
    etude.log_fmax = etude.log_fmax + (reglages.position(2) - 50) / 10.0;
    etude.log_fmin = etude.log_fmin + (reglages.position(3) - 50) / 10.0;
    if (etude.log_fmin > etude.log_fmax) etude.log_fmin = etude.log_fmax - 1.0;
}

// The typed exponent, rounded, or the previous one when the text is not a number.
double lit_exposant(const std::string& texte, double precedent)
{
    const Lecture_nombre l = lit_nombre(texte);
    return l.code == 0 ? arrondi(l.valeur) : precedent;
}

void mode_manuel(TEtude& etude, Reglages_plages& reglages)
{
    std::string temps = reglages.texte(Plage::temps);
    normalise_texte(temps);
    reglages.fixe_texte(Plage::temps, temps);
    const Lecture_nombre l = lit_nombre(temps);
    if (l.code == 0) etude.constante_temps = l.valeur / 10.0;
    if (etude.constante_temps < 0.0) etude.constante_temps = -etude.constante_temps;
    if (etude.constante_temps == 0.0) etude.constante_temps = 1.0;

    // The exponents are read as typed: a decimal comma makes them fail.
    etude.log_fmax = lit_exposant(reglages.texte(Plage::fmax), etude.log_fmax);
    etude.log_fmin = lit_exposant(reglages.texte(Plage::fmin), etude.log_fmin);
    if (etude.log_fmin > etude.log_fmax) etude.log_fmin = etude.log_fmax - 1.0;
}

}  // namespace

void choix_plages(TEtude& etude, Reglages_plages& reglages, TPolynome /*num*/, TPolynome den, TPolynome /*den_retard*/,
                  double retard)
{
    if (etude.mode_reglage == reglage_auto) {
        mode_automatique(etude, reglages, den, retard);
    } else if (etude.mode_reglage == reglage_manuel) {
        mode_manuel(etude, reglages);
    }

    // Both exponents go through the same monotone bound, so log_fmin <= log_fmax survives.
    etude.constante_temps = borne_temps(etude.constante_temps);
    etude.log_fmin = borne_exposant(etude.log_fmin);
    etude.log_fmax = borne_exposant(etude.log_fmax);
    if (etude.log_fmin > etude.log_fmax) etude.log_fmin = etude.log_fmax;

    reglages.fixe_texte(Plage::temps, texte_nombre(10.0 * etude.constante_temps));
    reglages.fixe_texte(Plage::fmax, texte_nombre(etude.log_fmax));
    reglages.fixe_texte(Plage::fmin, texte_nombre(etude.log_fmin));
}
