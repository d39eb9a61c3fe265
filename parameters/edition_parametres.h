// SPDX-License-Identifier: GPL-3.0-or-later
// What the parameter window does to the table: enter a text, delete the
// selected rows, copy a cell. Rows are the table's numbers, row 0 the titles.
#pragma once

#include <string>

#include "parameters/parametres.h"

// Enters a typed text at the selection's top row r: a number (by the value
// rule, stored without sign) replaces the value of row r, anything else (an
// empty text too) replaces its comment, as typed. Row 0 (the titles, or no
// selection) is never written, nor is the name column.
void saisie_parametre(Table_parametres& table, const std::string& texte, int rangee_haut);

// Deletes the rows from the selection's top row to its bottom row, as they
// were numbered before, row 0 excluded.
void supprime_selection(Table_parametres& table, int rangee_haut, int rangee_bas);

// The text of the cell a click selected, for the entry edit.
std::string copie_cellule(const Table_parametres& table, int colonne, int rangee);
