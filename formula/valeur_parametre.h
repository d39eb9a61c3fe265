// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule for a typed parameter value, shared by the syntax error dialog,
// the parameter window and the batch program's --param.
#pragma once

#include <string>
#include <string_view>

// The typed text normalised by normalise_texte (and cut to 255 bytes); code is
// lit_nombre's result code on it, 0 when it is a number. The value itself is
// not kept.
std::string verifie_valeur(std::string_view texte, int& code);

struct Valeur_saisie {
    std::string normalise;  // what the dialog's edit shows after OK
    int code = 0;           // lit_nombre's code on normalise: 0 for a number
    // For a number, the text to store: no leading blank, no sign. A parameter
    // value never carries a minus sign; a "+" would be read as an addition
    // once the value stands in a formula («1+K» with K = «+3» gives «1++3»).
    std::string valeur;

    bool nombre() const { return code == 0; }
};

Valeur_saisie lit_valeur_saisie(std::string_view texte);
