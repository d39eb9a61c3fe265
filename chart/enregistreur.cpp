// The recording chart: every call kept in order, its texts in one pool.
#include "chart/enregistreur.h"

namespace {

// Titles 0 to 3 exist; anything else is recorded but has no title to keep.
bool titre_connu(int indice) { return indice >= 0 && indice < 4; }

}  // namespace

void Graphe_enregistreur::efface()
{
    // clear() keeps the capacity of both the call list and the text pool, so a
    // chart recorded over and over stops allocating after the first round.
    appels.clear();
    reserve_textes.clear();
}

std::string_view Graphe_enregistreur::texte(const Appel& appel) const
{
    if (appel.debut > reserve_textes.size() || appel.longueur > reserve_textes.size() - appel.debut) return {};
    return std::string_view(reserve_textes).substr(appel.debut, appel.longueur);
}

void Graphe_enregistreur::DataBlockOpen(int16_t bloc, int32_t valeur)
{
    appels.push_back({Operation::DataBlockOpen, bloc, static_cast<double>(valeur)});
}

void Graphe_enregistreur::DataBlockClose(int16_t bloc) { appels.push_back({Operation::DataBlockClose, bloc, 0.0}); }

void Graphe_enregistreur::PointValue(int point, float y) { appels.push_back({Operation::PointValue, point, y}); }

void Graphe_enregistreur::PointXValue(int point, float x) { appels.push_back({Operation::PointXValue, point, x}); }

void Graphe_enregistreur::SeriesColor(int serie, uint32_t rgb)
{
    appels.push_back({Operation::SeriesColor, serie, static_cast<double>(rgb)});
}

void Graphe_enregistreur::AxisScale(int indice, float valeur)
{
    appels.push_back({Operation::AxisScale, indice, valeur});
}

void Graphe_enregistreur::TitleText(int indice, std::string_view t)
{
    Appel appel{Operation::TitleText, indice, 0.0};
    appel.debut = static_cast<uint32_t>(reserve_textes.size());
    appel.longueur = static_cast<uint32_t>(t.size());
    reserve_textes.append(t);
    appels.push_back(appel);
    if (titre_connu(indice)) titres[indice].assign(t);
}

std::string Graphe_enregistreur::TitleText(int indice) const
{
    if (!titre_connu(indice)) return {};
    return titres[indice];
}

void Graphe_enregistreur::PointLabel(int point, std::string_view t)
{
    Appel appel{Operation::PointLabel, point, 0.0};
    appel.debut = static_cast<uint32_t>(reserve_textes.size());
    appel.longueur = static_cast<uint32_t>(t.size());
    reserve_textes.append(t);
    appels.push_back(appel);
}

void Graphe_enregistreur::ThisSerie(int16_t serie) { appels.push_back({Operation::ThisSerie, -1, static_cast<double>(serie)}); }

void Graphe_enregistreur::Visible(bool visible)
{
    appels.push_back({Operation::Visible, -1, visible ? 1.0 : 0.0});
}
