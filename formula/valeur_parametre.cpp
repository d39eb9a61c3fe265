// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a typed parameter value: normal form, number or not, the text stored.
#include "formula/valeur_parametre.h"

#include <algorithm>

#include "formula/textes.h"

std::string verifie_valeur(std::string_view texte, int& code)
{
    std::string v(texte);
    coupe_texte(v);
    normalise_texte(v);
    code = lit_nombre(v).code;
    return v;
}

Valeur_saisie lit_valeur_saisie(std::string_view texte)
{
    Valeur_saisie s;
    s.normalise = verifie_valeur(texte, s.code);
    if (!s.nombre()) return s;
    // lit_nombre allows leading blanks, which would otherwise hide the sign.
    std::string_view v = s.normalise;
    v.remove_prefix(std::min(v.find_first_not_of(' '), v.size()));
    if (!v.empty() && (v[0] == '-' || v[0] == '+')) v.remove_prefix(1);
    s.valeur = std::string(v);
    return s;
}
