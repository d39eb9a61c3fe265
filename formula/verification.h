// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax check of a formula text, with its French messages.
#pragma once

#include <string>

#include "formula/dialogue_syntaxe.h"
#include "parameters/parametres.h"

// The head of the message that shows a faulty piece of a formula.
extern const std::string formulation_incorrecte;

// Shows the message and the text in the dialog, modally; s := the corrected text.
void signale_erreur(const std::string& message, std::string& s, Dialogue_syntaxe& dialogue);

// The dialog step for a faulty character. An upper-case letter, while the
// table has room, may be an undefined parameter: the Parametre button then
// offers to define it. A blank gets a message of its own.
void signale_caractere(const std::string& message, char fautif, const Table_parametres& parametres, std::string& s,
                       Dialogue_syntaxe& dialogue);

// Returns only when s passes every rule; s is then the accepted, normalised text.
// The dialog may add parameters to the table while it is up.
void verifie_formule(std::string& s, const Table_parametres& parametres, Dialogue_syntaxe& dialogue);
