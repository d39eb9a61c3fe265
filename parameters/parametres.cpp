// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter table: title row, one row per one-letter parameter, lookups and row edits.
#include "parameters/parametres.h"

#include <algorithm>
#include <utility>

#include "formula/textes.h"

namespace {

// Keeps the parameters as rows of three texts, where row 0 holds the titles and a row's index is
// its number, so that 0 can mean "not found". Edits notify the observers around or after the
// change, so a view stays in step without a copy. Adding a parameter is built from the row and
// cell edits and sends their notices in turn. Reads outside the table return a reference to one
// shared empty string, and writes outside it do nothing.
const std::string texte_vide;

// Only what the formula code can name: one upper-case letter. Anything else
// would sit in the table where no formula could ever reach it.
bool nom_valide(const std::string& nom) { return nom.size() == 1 && nom[0] >= 'A' && nom[0] <= 'Z'; }

constexpr int nb_max_rangees = 1 + 25;  // the titles and at most 25 parameters

}  // namespace

Table_parametres::Table_parametres() { init_parametres(); }

Table_parametres::Table_parametres(const Table_parametres& autre) : rangees(autre.rangees) {}

Table_parametres& Table_parametres::operator=(const Table_parametres& autre)
{
    // Self-assignment changes no row, so it sends no reset notices; otherwise the observers of
    // this table stay and see a full reset.
    if (this == &autre) return *this;
    previent([](Observateur_table& o) { o.table_a_reinitialiser(); });
    rangees = autre.rangees;
    previent([](Observateur_table& o) { o.table_reinitialisee(); });
    return *this;
}

void Table_parametres::observe(Observateur_table* observateur)
{
    if (observateur == nullptr) return;
    if (std::find(observateurs.begin(), observateurs.end(), observateur) == observateurs.end())
        observateurs.push_back(observateur);
}

void Table_parametres::cesse_d_observer(Observateur_table* observateur) { std::erase(observateurs, observateur); }

void Table_parametres::init_parametres()
{
    previent([](Observateur_table& o) { o.table_a_reinitialiser(); });
    rangees.assign(1, Rangee{"Nom", "Valeurs", "Commentaires"});
    previent([](Observateur_table& o) { o.table_reinitialisee(); });
}

int16_t Table_parametres::cherche_parametre(const std::string& nom) const
{
    // Scans to the end without stopping, so if two rows hold the same name the lower one wins; 0,
    // the title row, means absent.
    int16_t trouve = 0;
    for (int r = 1; r < nb_rangees(); ++r)
        if (rangees[static_cast<std::size_t>(r)][0] == nom) trouve = static_cast<int16_t>(r);
    return trouve;
}

std::string Table_parametres::valeur_parametre(const std::string& nom) const
{
    const int16_t r = cherche_parametre(nom);
    // A parameter that is not in the table counts as 1, whereas an existing row with an empty
    // value returns the empty text.
    if (r == 0) return "1";
    return rangees[static_cast<std::size_t>(r)][1];
}

int16_t Table_parametres::nb_parametres() const { return static_cast<int16_t>(nb_rangees() - 1); }

void Table_parametres::ajoute_parametre(const std::string& nom, const std::string& valeur)
{
    if (!nom_valide(nom) || cherche_parametre(nom) != 0) return;
    const int16_t n = nb_parametres();
    if (nb_rangees() >= nb_max_rangees) return;
    ajoute_rangee();
    // n was taken before the row was added, so n + 1 is the new last row: with 2 parameters, n is
    // 2 and row 3 is filled.
    fixe_cellule(n + 1, 1, valeur);
    fixe_cellule(n + 1, 0, nom);
}

void Table_parametres::ajoute_rangee()
{
    // The table never grows past its 25 parameters, so that row numbers stay
    // small and the grid shows no row that no parameter fills.
    if (nb_rangees() >= nb_max_rangees) return;
    const int r = nb_rangees();
    previent([r](Observateur_table& o) { o.rangees_a_inserer(r, r); });
    rangees.push_back(Rangee{});
    previent([r](Observateur_table& o) { o.rangees_inserees(r, r); });
    // Sent last, once the row exists and the view knows it, so that the value cell can be
    // selected.
    previent([r](Observateur_table& o) { o.selection_changee(r, 1); });
}

void Table_parametres::supprime_rangee(int16_t rangee)
{
    const int n = nb_parametres();
    if (rangee < 1 || rangee > n) return;
    const int r = rangee;
    previent([r](Observateur_table& o) { o.rangees_a_supprimer(r, r); });
    rangees.erase(rangees.begin() + rangee);
    previent([r](Observateur_table& o) { o.rangees_supprimees(r, r); });
}

const std::string& Table_parametres::cellule(int rangee, int colonne) const
{
    if (rangee < 0 || rangee >= nb_rangees() || colonne < 0 || colonne >= colonnes) return texte_vide;
    return rangees[static_cast<std::size_t>(rangee)][static_cast<std::size_t>(colonne)];
}

void Table_parametres::fixe_cellule(int rangee, int colonne, const std::string& texte)
{
    if (rangee < 0 || rangee >= nb_rangees() || colonne < 0 || colonne >= colonnes) return;
    std::string nouveau = texte;
    coupe_texte(nouveau);
    std::string& c = rangees[static_cast<std::size_t>(rangee)][static_cast<std::size_t>(colonne)];
    // Compared after the cut, so a long text whose kept part equals the cell sends no notice.
    if (c == nouveau) return;
    c = std::move(nouveau);
    previent([rangee, colonne](Observateur_table& o) { o.cellule_changee(rangee, colonne); });
}
