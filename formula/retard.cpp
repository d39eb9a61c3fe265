// SPDX-License-Identifier: GPL-3.0-or-later
// The delay field: a non-negative number or one parameter letter, checked through the syntax error dialog.
#include "formula/retard.h"

#include "formula/caracteres.h"
#include "formula/developpement.h"
#include "formula/textes.h"
#include "formula/verification.h"

namespace {

// The passes of the check; returns the accepted text.
std::string verifie_retard(std::string s, const Table_parametres& parametres, Dialogue_syntaxe& dialogue)
{
    bool signale = true;
    while (signale) {
        coupe_texte(s);
        normalise_texte(s);
        signale = false;
        dialogue.montre_parametre(false);

        if (s.empty()) {
            signale = true;
            signale_erreur("Champ vide", s, dialogue);
        }

        const Lecture_nombre lu = lit_nombre(s);
        if (lu.valeur < 0) {
            signale = true;
            signale_erreur("Le retard doit \xEAtre positif ou nul", s, dialogue);
        }

        if (lu.code != 0) {
            signale = true;
            if (!s.empty() && est_lettre(s[0])) {
                if (parametres.cherche_parametre(s.substr(0, 1)) != 0) signale = false;
                s.resize(1);  // a letter stands alone: the rest is dropped
            }
            if (signale) {
                std::string message = "Formulation incorrecte : " + s;
                coupe_texte(message);
                signale_caractere(message, s.empty() ? '\0' : s[0], parametres, s, dialogue);
            }
        }
    }
    return s;
}

}  // namespace

Retard_lu lit_retard(const std::string& s, const Table_parametres& parametres, Dialogue_syntaxe& dialogue)
{
    Retard_lu r;
    r.texte = s;
    for (;;) {
        r.texte = verifie_retard(r.texte, parametres, dialogue);
        std::string valeur = r.texte;
        remplace_parametres(valeur, parametres);
        r.retard = lit_nombre(valeur).valeur;
        // A parameter's value is a number without a sign when it comes from
        // the windows; a table filled otherwise must still not hand a negative
        // delay to the computation.
        if (r.retard >= 0) break;
        dialogue.montre_parametre(false);
        signale_erreur("Le retard doit \xEAtre positif ou nul", r.texte, dialogue);
    }
    if (r.retard == 0) r.retard = 0.0;  // no negative zero
    return r;
}
