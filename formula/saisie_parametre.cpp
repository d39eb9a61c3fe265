// The two buttons of the syntax error dialog without its widgets: correction, and the value entry of a parameter.
#include "formula/saisie_parametre.h"

#include "formula/textes.h"

std::string verifie_valeur(const std::string& texte, int& code)
{
    std::string v = texte;
    coupe_texte(v);
    normalise_texte(v);
    code = lit_nombre(v).code;
    return v;
}

void Saisie_parametre::ParametreClick()
{
    // A second click while the value is asked for would lose the saved formula.
    if (mode_valeur()) return;
    legende_sauvee = legende;
    legende = invite_valeur;
    parametre_visible = false;
    texte_sauve = edition;
    edition = "1";
}

bool Saisie_parametre::OKBtnClick()
{
    if (mode_valeur()) {
        int code = 0;
        edition = verifie_valeur(edition, code);
        if (code != 0) return false;
        // Leading blanks are allowed in a number; they must not hide its
        // minus sign, since a parameter value is stored without one.
        const std::size_t debut = edition.find_first_not_of(' ');
        edition.erase(0, debut == std::string::npos ? edition.size() : debut);
        if (!edition.empty() && edition[0] == '-') edition.erase(0, 1);
        table.ajoute_parametre(param_manquant, edition);
        montrer_parametres = true;
        legende = legende_sauvee;
        edition = texte_sauve;
    }
    return true;
}

void Saisie_parametre::ferme_autrement()
{
    // Closing while a value is asked for gives up the value: the check gets
    // back the formula it showed, not the value text.
    if (!mode_valeur()) return;
    legende = legende_sauvee;
    edition = texte_sauve;
}
