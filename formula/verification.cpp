// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax check of a formula: passes of fixed rules, each fault shown in the syntax error dialog.
#include "formula/verification.h"

#include "formula/caracteres.h"
#include "formula/textes.h"

namespace {

// Given to refuse_paires as its class test, so two neighbours are refused in any mix: pp, ee, pe
// or ep.
bool est_variable_ou_exposant(char c) { return c == 'p' || c == 'e'; }

bool caractere_acceptable(char c, const Table_parametres& parametres)
{
    if (est_chiffre(c)) return true;
    switch (c) {
    case 'p':
    case 'P':
    case 'e':
    case 'E':
    case '.':
    case ',':
    case '(':
    case ')':
    case '+':
    case '-': return true;
    // The table is searched afresh on each call, so a letter defined through the dialog passes
    // from then on. A result of 0 means that no parameter has this name.
    default: return est_lettre(c) && parametres.cherche_parametre(std::string(1, c)) != 0;
    }
}

// One scan for two neighbours of the same class, each such pair shown between
// avant and apres. Its last position is fixed when it starts; a correction
// shown from inside it only shortens it.
bool refuse_paires(std::string& s, bool (*classe)(char), const std::string& avant, const char* apres,
                   Dialogue_syntaxe& dialogue)
{
    bool signale = false;
    // The empty case is apart because size() - 1 is unsigned and would wrap.
    const std::size_t dernier = s.empty() ? 0 : s.size() - 1;
    // The second test is needed because a correction may have shortened s. With "ppe" left
    // unchanged, i = 0 reports "pp" and i = 1 reports "pe".
    for (std::size_t i = 0; i < dernier && i + 1 < s.size(); ++i) {
        if (!classe(s[i]) || !classe(s[i + 1])) continue;
        signale_erreur(avant + s.substr(i, 2) + apres, s, dialogue);
        signale = true;
    }
    return signale;
}

// The power after a group, then the parentheses.
bool verifie_groupes(std::string& s, Dialogue_syntaxe& dialogue)
{
    bool signale = false;
    bool puissance_apres_groupe = false;
    // Only a flag is set, so several ")p" give a single message.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ')' && s[i + 1] == 'p') puissance_apres_groupe = true;
    if (puissance_apres_groupe) {
        signale_erreur("Pas de p apr\xE8s une parenth\xE8se : (1+p)p est interdit", s, dialogue);
        signale = true;
    }

    enum class Marque { aucune, fermante_avant_ouvrante, trop_profond };
    // A later mark replaces an earlier one: ")(((" goes through depths -1, 0, 1, 2 and ends as
    // trop_profond.
    Marque marque = Marque::aucune;
    int profondeur = 0;
    for (char c : s) {
        if (c == '(')
            ++profondeur;
        else if (c == ')')
            --profondeur;
        if (profondeur < 0) marque = Marque::fermante_avant_ouvrante;
        if (profondeur > 1) marque = Marque::trop_profond;
    }
    if (marque == Marque::fermante_avant_ouvrante) {
        signale_erreur("Probl\xE8me de parenth\xE8se : ) avant (", s, dialogue);
        signale = true;
    }
    if (marque == Marque::trop_profond) {
        signale_erreur("Trop de parenth\xE8ses : (( est interdit", s, dialogue);
        signale = true;
    }
    // The depth is that of the text as scanned, before any correction above.
    if (profondeur != 0 && marque != Marque::fermante_avant_ouvrante) {
        // A negative final depth marks fermante_avant_ouvrante on the last character, so the depth
        // is positive here. "((1)" ends at 1 and gets this message after the one for depth.
        signale_erreur("Erreur de parenth\xE8se : ( sans )", s, dialogue);
        signale = true;
    }
    return signale;
}

// The last rule: every character must belong to the formula alphabet.
bool verifie_caracteres(std::string& s, const Table_parametres& parametres, Dialogue_syntaxe& dialogue)
{
    bool signale = false;
    const std::size_t dernier = s.size();
    for (std::size_t i = 0; i < dernier && i < s.size(); ++i) {
        // Copied because the dialog step replaces s.
        const char c = s[i];
        if (caractere_acceptable(c, parametres)) continue;
        signale = true;
        signale_caractere("Caract\xE8re incorrect : " + std::string(1, c), c, parametres, s, dialogue);
    }
    return signale;
}

}  // namespace

const std::string formulation_incorrecte = "Formulation incorrecte : ";

void signale_caractere(const std::string& message, char fautif, const Table_parametres& parametres, std::string& s,
                       Dialogue_syntaxe& dialogue)
{
    if (est_lettre(fautif) && parametres.nb_parametres() <= Table_parametres::nb_max_parametres()) {
        // The button and the letter must be set before signale_erreur, which shows the dialog and
        // returns only after it closes.
        dialogue.montre_parametre(true);
        dialogue.fixe_param_manquant(std::string(1, fautif));
        signale_erreur(message, s, dialogue);
    } else {
        // An earlier fault of the same scan may have left the button shown.
        dialogue.montre_parametre(false);
        signale_erreur(fautif == ' ' ? std::string("Pas d'espace, s'il vous pla\xEEt") : message, s, dialogue);
    }
}

void signale_erreur(const std::string& message, std::string& s, Dialogue_syntaxe& dialogue)
{
    dialogue.fixe_message(message);
    dialogue.fixe_texte(s);
    dialogue.montre_modal();
    s = dialogue.texte();
    // The corrected text can exceed the limit again. It is not normalised here; that waits for the
    // next round of verifie_formule.
    coupe_texte(s);
}

void verifie_formule(std::string& s, const Table_parametres& parametres, Dialogue_syntaxe& dialogue)
{
    bool signale = true;
    // A round that showed a dialog is always followed by another, over the whole text. The last
    // round shows none, so s is still as normalise_texte left it.
    while (signale) {
        signale = false;
        coupe_texte(s);
        normalise_texte(s);
        dialogue.montre_parametre(false);

        if (s.empty()) {
            signale_erreur("Champ vide", s, dialogue);
            signale = true;
        }

        // Each pass is called whatever the earlier ones found, and works on the text they
        // corrected.
        if (verifie_groupes(s, dialogue)) signale = true;

        if (refuse_paires(s, est_lettre, formulation_incorrecte, "\r\rParam\xE8tre = une seule lettre", dialogue))
            signale = true;
        if (refuse_paires(s, est_variable_ou_exposant, " " + formulation_incorrecte, "", dialogue)) signale = true;
        if (refuse_paires(s, est_signe, " " + formulation_incorrecte, "", dialogue)) signale = true;

        // Skipped after any fault in the round, so an unknown letter is reported only once the
        // structure is sound: "AB" is first refused as a pair.
        if (!signale && verifie_caracteres(s, parametres, dialogue)) signale = true;
    }
}
