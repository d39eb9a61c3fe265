// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: the check that ends a run, the input's lines,
// the parameter table line, and the syntax error dialog answered from the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formula/caracteres.h"
#include "formula/etat_dialogue.h"
#include "parameters/parametres.h"

// A broken promise ends the run as a crash, with the input kept.
inline void exige(bool condition)
{
    if (!condition) __builtin_trap();
}

inline std::vector<std::string_view> decoupe(std::string_view texte, char separateur)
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

// Entries "N=value" separated by ';', added with ajoute_parametre; an entry
// "!N=value" appends a raw row through the grid instead, so that any byte can
// be a name.
inline void remplit_table(Table_parametres& table, std::string_view ligne)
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
// Answers, in turn: "~" presses OK on the text shown; "=v" presses "Définir un
// paramètre" when it is shown and types v, then closes by the close box if v
// is refused; anything else is the correction. After eight displays since
// recommence() the dialog answers the valid text secours, and after sixteen it
// also empties the table (a raw row may name any character, even those of
// secours), so that every check ends.
class Dialogue_fuzz : public Dialogue_etat {
public:
    Dialogue_fuzz(Table_parametres& t, std::vector<std::string_view> r, std::string s)
        : Dialogue_etat(t), secours(std::move(s)), table(t), reponses(std::move(r))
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
        ++total;
        exige(affichages < 200);  // the fallback below always ends the check long before
        if (affichages > 16) {
            table.init_parametres();
            table_videe = true;
        }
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

    // A new check starts: its displays are counted afresh.
    void recommence(std::string valide)
    {
        secours = std::move(valide);
        affichages = 0;
    }

    int affichages = 0;
    int total = 0;             // displays since the dialog was made
    bool table_videe = false;  // the fallback emptied the table
    std::string secours;

private:
    Table_parametres& table;
    std::vector<std::string_view> reponses;
    std::size_t suivante = 0;
};
