// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax error dialog without its widgets: its two buttons, its close box, and the port over that state.
#include "formula/etat_dialogue.h"

#include "formula/textes.h"

void Etat_dialogue::fixe_edition(Texte_saisi saisi)
{
    edition = std::move(saisi.octets);
    coupe_texte(edition);
    originaux = std::move(saisi.originaux);
}

void Etat_dialogue::ParametreClick()
{
    // A second click while the value is asked for would lose the saved formula.
    if (mode_valeur()) return;
    legende = invite_valeur;
    parametre_visible = false;
    texte_sauve = edition;
    originaux_sauves = std::move(originaux);
    originaux.clear();
    edition = "1";
}

bool Etat_dialogue::OKBtnClick()
{
    if (mode_valeur()) {
        const Valeur_saisie v = lit_valeur_saisie(edition);
        edition = v.normalise;
        if (!v.nombre()) return false;
        table.ajoute_parametre(param_manquant, v.valeur);
        montrer_parametres = true;
        legende = invite_correction;
        edition = texte_sauve;
        originaux = originaux_sauves;
    }
    return true;
}

void Etat_dialogue::ferme_autrement()
{
    // Closing while a value is asked for gives up the value: the check gets
    // back the formula it showed, not the value text.
    if (!mode_valeur()) return;
    legende = invite_correction;
    edition = texte_sauve;
    originaux = originaux_sauves;
}

void Dialogue_etat::fixe_message(const std::string& message) { etat.message = message; }
void Dialogue_etat::fixe_texte(const std::string& texte) { etat.edition = texte; }
void Dialogue_etat::fixe_originaux(const std::vector<std::string>& originaux) { etat.originaux = originaux; }
std::string Dialogue_etat::texte() const { return etat.edition; }
void Dialogue_etat::montre_parametre(bool visible) { etat.parametre_visible = visible; }
void Dialogue_etat::fixe_param_manquant(const std::string& lettre) { etat.param_manquant = lettre; }
