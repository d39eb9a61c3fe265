// Expansion of a formula text into its polynomial.
#pragma once

#include <string>

#include "formula/dialogue_syntaxe.h"
#include "formula/polynome.h"
#include "parameters/parametres.h"

// Checks f (holding the user in the dialog until it passes), expands it into p
// and returns the accepted text. p always receives a defined polynomial.
std::string developpe_formule(const std::string& f, TPolynome& p, const Table_parametres& parametres,
                              Dialogue_syntaxe& dialogue);

// Every parameter letter of s replaced by its value text (cut to 255).
void remplace_parametres(std::string& s, const Table_parametres& parametres);
