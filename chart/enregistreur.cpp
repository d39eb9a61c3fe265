// SPDX-License-Identifier: GPL-3.0-or-later
// The recording chart: every call kept in order, its texts in one pool.
#include "chart/enregistreur.h"

#include <algorithm>

namespace {

// Titles 0 to 3 exist; anything else is recorded but has no title to keep.
bool titre_connu(int indice) { return indice >= 0 && indice < 4; }

}  // namespace

// Thousands of calls per computation: the common path is a capacity check and
// a few stores, with the growth kept out of line.
[[gnu::always_inline]] inline void Graphe_enregistreur::ajoute(Operation operation, int indice, double valeur,
                                                               uint32_t debut, uint32_t longueur)
{
    // Fields stored one by one into the new element: copying a temporary
    // built of narrow stores stalls on reloading it as wide words.
    Appel& appel = appels.ajoute();
    appel.operation = operation;
    appel.indice = indice;
    appel.valeur = valeur;
    appel.debut = debut;
    appel.longueur = longueur;
}

// Inlined as ajoute is: a computation sends a thousand labels.
[[gnu::always_inline]] inline void Graphe_enregistreur::ajoute_texte(Operation operation, int indice,
                                                                     std::string_view t)
{
    ajoute(operation, indice, 0.0, static_cast<uint32_t>(reserve_textes.size()), static_cast<uint32_t>(t.size()));
    reserve_textes.append(t);
}

void Graphe_enregistreur::Journal::agrandit()
{
    const std::size_t nouvelle = std::max<std::size_t>(4096, 2 * capacite);
    auto plus = std::make_unique<Appel[]>(nouvelle);
    std::copy(begin(), end(), plus.get());
    donnees = std::move(plus);
    capacite = nouvelle;
}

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
    ajoute(Operation::DataBlockOpen, bloc, static_cast<double>(valeur));
}

void Graphe_enregistreur::DataBlockClose(int16_t bloc) { ajoute(Operation::DataBlockClose, bloc, 0.0); }

void Graphe_enregistreur::PointValue(int point, float y) { ajoute(Operation::PointValue, point, y); }

void Graphe_enregistreur::PointXValue(int point, float x) { ajoute(Operation::PointXValue, point, x); }

void Graphe_enregistreur::SeriesColor(int serie, uint32_t rgb)
{
    ajoute(Operation::SeriesColor, serie, static_cast<double>(rgb));
}

void Graphe_enregistreur::AxisScale(int indice, float valeur) { ajoute(Operation::AxisScale, indice, valeur); }

void Graphe_enregistreur::TitleText(int indice, std::string_view t)
{
    ajoute_texte(Operation::TitleText, indice, t);
    if (titre_connu(indice)) titres[indice].assign(t);
}

std::string Graphe_enregistreur::TitleText(int indice) const
{
    if (!titre_connu(indice)) return {};
    return titres[indice];
}

void Graphe_enregistreur::PointLabel(int point, std::string_view t) { ajoute_texte(Operation::PointLabel, point, t); }

void Graphe_enregistreur::ThisSerie(int16_t serie) { ajoute(Operation::ThisSerie, -1, static_cast<double>(serie)); }

void Graphe_enregistreur::Visible(bool visible) { ajoute(Operation::Visible, -1, visible ? 1.0 : 0.0); }

void Graphe_enregistreur::fixe_vue_axes(const Vue_axes& vue)
{
    ajoute(Operation::fixe_vue_axes, vue.vue, (vue.virgule ? 1.0 : 0.0) + (vue.millisecondes ? 2.0 : 0.0));
}

void Graphe_enregistreur::fixe_description(std::string_view plages)
{
    ajoute_texte(Operation::fixe_description, -1, plages);
}

Vue_axes Graphe_enregistreur::vue_axes(const Appel& appel)
{
    const int drapeaux = static_cast<int>(appel.valeur);
    return {static_cast<TVue>(appel.indice), (drapeaux & 1) != 0, (drapeaux & 2) != 0};
}

void Graphe_enregistreur::fixe_frequences(std::span<const float> f)
{
    ajoute(Operation::fixe_frequences, static_cast<int>(f.size()), 0.0);
    frequences.assign(f.begin(), f.end());
}

void Graphe_enregistreur::fixe_marges(std::span<const Croisement_marge> m)
{
    ajoute(Operation::fixe_marges, static_cast<int>(m.size()), 0.0);
    marges.assign(m.begin(), m.end());
}

void Graphe_enregistreur::fixe_poles(const Poles_graphe& p)
{
    ajoute(Operation::fixe_poles, static_cast<int>(p.branches.size()), 0.0);
    poles = p;
}

void Graphe_enregistreur::fixe_guides(const Guides& g)
{
    ajoute(Operation::fixe_guides, static_cast<int>(g.traces.size()), 0.0);
    guides = g;
}
