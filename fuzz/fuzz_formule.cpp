// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the formula language: the syntax check, the expansion and the
// delay reader, driven through a scripted syntax error dialog.
//
// Input, in lines separated by '\n':
//   1. the parameter table: entries "N=value" separated by ';', added with
//      ajoute_parametre; an entry "!N=value" appends a raw row through the
//      grid instead, so that any byte can be a name;
//   2. the formula, also used as the delay text;
//   3. and on: the dialog's answers in turn. "~" presses OK on the text shown;
//      "=v" presses "Définir un paramètre" when it is shown and types v, then
//      closes by the close box if v is refused; anything else is the correction.
// After eight displays the dialog answers a fixed valid text, and after
// sixteen it also empties the table (a raw row may name any character, even
// those of the fixed text), so that every run ends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fuzz.h"
#include "formula/developpement.h"
#include "formula/dialogue_syntaxe.h"
#include "formula/polynome.h"
#include "formula/retard.h"
#include "formula/verification.h"
#include "parameters/parametres.h"
// A dialog that must never be shown: it throws, and the uncaught exception
// ends the run as a crash.
#include "support/dialogue_interdit.h"

namespace {

bool fini(const TPolynome& p)
{
    for (double x : p.coef)
        if (!std::isfinite(x)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const std::vector<std::string_view> lignes = decoupe(entree, '\n');
    const std::string formule(lignes.size() > 1 ? lignes[1] : std::string_view{});
    const std::vector<std::string_view> reponses(lignes.begin() + std::min<std::size_t>(2, lignes.size()),
                                                 lignes.end());

    {
        Table_parametres table;
        remplit_table(table, lignes[0]);
        std::string s = formule;
        remplace_parametres(s, table);
        exige(s.size() <= 255);
    }

    {
        Table_parametres table;
        remplit_table(table, lignes[0]);
        Dialogue_fuzz dialogue(table, reponses, "1+p");
        TPolynome p;
        p.coef.fill(NAN);
        const std::string accepte = developpe_formule(formule, p, table, dialogue);
        exige(accepte.size() <= 255);
        exige(fini(p));

        // The accepted text passes again without a dialog, to the same polynomial.
        Dialogue_interdit muet;
        std::string s = accepte;
        verifie_formule(s, table, muet);
        exige(s == accepte);
        TPolynome q;
        exige(developpe_formule(accepte, q, table, muet) == accepte);
        exige(q == p);
    }

    {
        Table_parametres table;
        remplit_table(table, lignes[0]);
        Dialogue_fuzz dialogue(table, reponses, "0");
        const Retard_lu lu = lit_retard(formule, table, dialogue);
        exige(lu.texte.size() <= 255);
        exige(std::isfinite(lu.retard) && lu.retard >= 0 && !std::signbit(lu.retard));
    }
    return 0;
}
