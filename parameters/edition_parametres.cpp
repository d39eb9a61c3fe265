// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter window's three routines on the table: entry, deletion of a selection, copy of a cell.
#include "parameters/edition_parametres.h"

#include <algorithm>

#include "formula/valeur_parametre.h"

void saisie_parametre(Table_parametres& table, const std::string& texte, int rangee_haut)
{
    if (rangee_haut < 1 || rangee_haut >= table.nb_rangees()) return;
    const Valeur_saisie v = lit_valeur_saisie(texte);
    if (v.nombre())
        table.fixe_cellule(rangee_haut, 1, v.valeur);
    else
        table.fixe_cellule(rangee_haut, 2, texte);
}

void supprime_selection(Table_parametres& table, int rangee_haut, int rangee_bas)
{
    const int premiere = std::max(rangee_haut, 1);
    const int derniere = std::min(rangee_bas, static_cast<int>(table.nb_parametres()));
    // Each deletion moves the rows below up by one: the next row to go is
    // always at the same number.
    for (int k = premiere; k <= derniere; ++k) table.supprime_rangee(static_cast<int16_t>(premiere));
}

std::string copie_cellule(const Table_parametres& table, int colonne, int rangee)
{
    return table.cellule(rangee, colonne);
}
