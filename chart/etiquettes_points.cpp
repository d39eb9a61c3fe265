// The point labels: their text, and the chart operation's default that sends them one by one.
#include "chart/etiquettes_points.h"

#include "chart/graphe.h"
#include "chart/virgule.h"
#include "formula/textes.h"

std::string texte_etiquette(double valeur, bool virgule)
{
    char tampon[32];
    const std::size_t l = ecrit_scientifique(tampon, valeur, 15);
    if (virgule) point_en_virgule(tampon, l);
    return std::string(tampon, l);
}

void Graphe::fixe_etiquettes(std::span<const double> valeurs, bool virgule)
{
    for (std::size_t i = 0; i < valeurs.size(); ++i)
        PointLabel(static_cast<int>(i), texte_etiquette(valeurs[i], virgule));
}
