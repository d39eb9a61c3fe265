// Fuzz target for the formula language: the syntax check, the expansion and the
// delay reader, driven through a scripted syntax error dialog.
//
// Input, in lines separated by '\n':
//   1. the parameter table: entries "N=value" separated by ';', added with
//      ajoute_parametre; an entry "!N=value" appends a raw row through the
//      grid instead, so that any byte can be a name;
//   2. the formula, also used as the delay text;
//   3. and on: the dialog's answers in turn. "~" presses OK on the text shown;
//      "=v" presses "Definir un Parametre" when it is shown and types v, then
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

#include "formula/caracteres.h"
#include "formula/developpement.h"
#include "formula/dialogue_syntaxe.h"
#include "formula/etat_dialogue.h"
#include "formula/polynome.h"
#include "formula/retard.h"
#include "formula/verification.h"
#include "parameters/parametres.h"
// A dialog that must never be shown: it throws, and the uncaught exception
// ends the run as a crash.
#include "support/dialogue_interdit.h"

namespace {

void exige(bool condition)
{
    if (!condition) __builtin_trap();
}

std::vector<std::string_view> decoupe(std::string_view texte, char separateur)
{
    std::vector<std::string_view> morceaux;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find(separateur, debut);
        morceaux.push_back(texte.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos) return morceaux;
        debut = fin + 1;
    }
}

void remplit_table(Table_parametres& table, std::string_view ligne)
{
    for (std::string_view entree : decoupe(ligne, ';')) {
        const bool brute = !entree.empty() && entree[0] == '!';
        if (brute) entree.remove_prefix(1);
        if (entree.size() < 2 || entree[1] != '=') continue;
        const std::string nom(1, entree[0]);
        const std::string valeur(entree.substr(2));
        if (brute) {
            table.ajoute_rangee();
            const int r = table.nb_rangees() - 1;
            if (r < 1) continue;
            table.fixe_cellule(r, 0, nom);
            table.fixe_cellule(r, 1, valeur);
        } else {
            table.ajoute_parametre(nom, valeur);
        }
    }
}

// The core's dialog state, with the view scripted and the port's inputs checked.
class Dialogue_fuzz : public Dialogue_etat {
public:
    Dialogue_fuzz(Table_parametres& t, const std::vector<std::string_view>& r, std::string s)
        : Dialogue_etat(t), table(t), reponses(r), secours(std::move(s))
    {
    }

    void fixe_message(const std::string& message) override
    {
        exige(message.size() <= 255);
        exige(!message.empty());
        Dialogue_etat::fixe_message(message);
    }
    void fixe_texte(const std::string& texte) override
    {
        exige(texte.size() <= 255);
        Dialogue_etat::fixe_texte(texte);
    }
    void fixe_param_manquant(const std::string& lettre) override
    {
        exige(lettre.size() == 1 && est_lettre(lettre[0]));
        Dialogue_etat::fixe_param_manquant(lettre);
    }

    void montre_modal() override
    {
        Etat_dialogue& saisie = etat;
        ++affichages;
        exige(affichages < 200);  // the fallback below always ends the check long before
        if (affichages > 16) table.init_parametres();
        if (affichages > 8 || suivante >= reponses.size()) {
            saisie.edition = secours;
            exige(saisie.OKBtnClick());
            return;
        }
        const std::string_view r = reponses[suivante++];
        if (!r.empty() && r[0] == '=' && saisie.parametre_visible) {
            saisie.ParametreClick();
            saisie.edition = std::string(r.substr(1));
            if (!saisie.OKBtnClick()) saisie.ferme_autrement();
            exige(!saisie.mode_valeur());
            saisie.montrer_parametres = false;
            return;
        }
        if (r != "~") saisie.edition = std::string(r);
        exige(saisie.OKBtnClick());
    }

    int affichages = 0;

private:
    Table_parametres& table;
    const std::vector<std::string_view>& reponses;
    std::size_t suivante = 0;
    std::string secours;
};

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
    const std::vector<std::string_view> reponses(lignes.begin() + std::min<std::size_t>(2, lignes.size()), lignes.end());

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
