// SPDX-License-Identifier: GPL-3.0-or-later
// The legend of curves drawn together, from their parameters.
#include "chart/legende.h"

#include "chart/virgule.h"

// Compares the curves' parameters with the first curve's, position by position, then writes the
// single one that differs as each curve's text.
std::vector<std::string> legende_courbes(std::span<const Parametres_courbe> courbes, bool virgule)
{
    if (courbes.size() < 2) return {};
    const Parametres_courbe& premiere = courbes.front();
    // The size, one past the last index, stands for no difference found yet.
    std::size_t change = premiere.size();
    for (const Parametres_courbe& c : courbes) {
        if (c.size() != premiere.size()) return {};
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (c[i].first != premiere[i].first) return {};
            if (c[i].second == premiere[i].second) continue;
            // The same index may differ in several curves; a second index ends the search with no
            // legend.
            if (change != premiere.size() && change != i) return {};
            change = i;
        }
    }
    if (change == premiere.size()) return {};
    std::vector<std::string> textes;
    for (const Parametres_courbe& c : courbes) {
        std::string valeur = c[change].second;
        if (virgule) point_en_virgule(valeur);
        textes.push_back(c[change].first + " = " + valeur);
    }
    return textes;
}
