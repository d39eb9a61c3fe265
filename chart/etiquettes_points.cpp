// SPDX-License-Identifier: GPL-3.0-or-later
// The point labels: their text, and the chart operation's default that sends them one by one.
#include "chart/etiquettes_points.h"

#include "chart/graphe.h"
#include "chart/virgule.h"
#include "formula/textes.h"

std::size_t ecrit_etiquette(char (&tampon)[32], double valeur, bool virgule)
{
    const std::size_t l = ecrit_scientifique(tampon, valeur, 15);
    if (virgule) point_en_virgule(tampon, l);
    return l;
}

std::string texte_etiquette(double valeur, bool virgule)
{
    char tampon[32];
    return std::string(tampon, ecrit_etiquette(tampon, valeur, virgule));
}

void Graphe::fixe_etiquettes(std::span<const double> valeurs, bool virgule)
{
    char tampon[32];
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        PointLabel(static_cast<int>(i), std::string_view(tampon, ecrit_etiquette(tampon, valeurs[i], virgule)));
}
