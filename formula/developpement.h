// SPDX-License-Identifier: GPL-3.0-or-later
// Expansion of a formula text into its polynomial.
#pragma once

#include <optional>
#include <string>

#include "formula/dialogue_syntaxe.h"
#include "formula/polynome.h"
#include "parameters/parametres.h"

// Checks f (holding the user in the dialog until it passes), expands it into p
// and returns the accepted text. p always receives a defined polynomial.
std::string developpe_formule(const std::string& f, TPolynome& p, const Table_parametres& parametres,
                              Dialogue_syntaxe& dialogue);

// The polynomial of a text that has passed the check once, with the table's
// values as they are now; none where it no longer expands. Never asks the
// user: for recomputing a formula at other values of its parameters.
std::optional<TPolynome> developpe_sans_dialogue(const std::string& f, const Table_parametres& parametres);

// Every parameter letter of s replaced by its value text (cut to 255).
void remplace_parametres(std::string& s, const Table_parametres& parametres);
