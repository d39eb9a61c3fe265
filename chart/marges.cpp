// SPDX-License-Identifier: GPL-3.0-or-later
// The margin marks of a view: its guide lines, and a dashed mark and a label
// for each crossing.
#include "chart/marges.h"

#include <cmath>

#include "chart/lecture.h"

// Lays down the view's guide lines, then turns each crossing into one mark with its label. Views
// other than Bode and Black get an empty result. Open-loop crossings take a branch of their own,
// which writes the value without consulting chiffree and adds the tooltip.
Marques_marges marques_marges(TVue vue, std::span<const Croisement_marge> croisements, bool virgule)
{
    Marques_marges m;
    const bool bode = vue >= vue_bode_gain && vue <= vue_bode_gain_phase;
    if (!bode && vue != vue_black) return m;
    if (vue != vue_bode_phase) m.guides.push_back({true, 0.0});
    if (vue == vue_black)
        m.guides.push_back({false, -180.0});
    else if (vue != vue_bode_gain)
        m.guides.push_back({true, -180.0});

    for (const Croisement_marge& c : croisements) {
        const bool phase = c.sorte == Sorte_marge::phase;
        if (c.boucle_ouverte) {
            const std::string valeur = texte_lecture(c.valeur, virgule) + (phase ? "\xB0" : " dB");
            std::string bulle = phase ? "Marge de phase" : "Marge de gain";
            bulle += " de la boucle ouverte = " + valeur + " \xE0 " + texte_lecture(c.frequence, virgule) + " Hz";
            m.marques.push_back({bode, c.x, c.y, (phase ? "MP BO = " : "MG BO = ") + valeur, true, std::move(bulle)});
            continue;
        }
        // Without a known value, a Bode label gives the frequency instead, from the log10
        // abscissa: x = -1 reads as 0.1 Hz. On the Black plane it stays a bare "MP" or "MG".
        std::string t = phase ? "MP" : "MG";
        if (c.chiffree)
            t += " = " + texte_lecture(c.valeur, virgule) + (phase ? "\xB0" : " dB");
        else if (bode)
            t += " \xE0 " + texte_lecture(std::pow(10.0, c.x), virgule) + " Hz";
        m.marques.push_back({bode, c.x, c.y, std::move(t)});
    }
    return m;
}
