// SPDX-License-Identifier: GPL-3.0-or-later
// The delay field: a non-negative number or one parameter letter.
#pragma once

#include <string>

#include "formula/dialogue_syntaxe.h"
#include "parameters/parametres.h"

struct Retard_lu {
    std::string texte;    // the accepted text, to put back into the field
    double retard = 0.0;  // tau in seconds
};

Retard_lu lit_retard(const std::string& s, const Table_parametres& parametres, Dialogue_syntaxe& dialogue);
