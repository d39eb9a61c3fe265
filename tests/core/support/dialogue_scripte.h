// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted syntax error dialog for the core tests: answers from a list, and a record of every display.
//
// Use:
//     Table_parametres table;
//     Dialogue_scripte dialogue({corrige("1+p"), definit("2,5")}, &table);
//     developpe_formule("k(1+p", p, table, dialogue);
//     dialogue.messages()   // every message shown, in order
//
// Each display (montre_modal) is recorded as an Affichage (message, edit
// text, visibility of the "Définir un paramètre" button, param_manquant, the
// characters behind the text's stand-in bytes) and
// answered by the next step of the script:
//   corrige(t)           puts t into the edit and presses OK;
//   garde()              presses OK on the text shown;
//   definit(v, ...)      presses "Définir un paramètre", then types each value
//                        in turn and presses OK until the dialog closes; when
//                        no value closes it, it is closed by its close box.
//                        The dialog is the core's Dialogue_etat on the table
//                        given to the constructor (the one the check reads),
//                        so its buttons are the program's own.
// A display beyond the end of the script fails the test and throws
// Script_epuise: a check that would hold the user forever ends the test
// instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formula/code_page.h"
#include "formula/dialogue_syntaxe.h"
#include "formula/etat_dialogue.h"
#include "parameters/parametres.h"

// Windows-1252 bytes of a UTF-8 literal, so that expectations read as French.
inline std::string cp1252(std::string_view utf8)
{
    const std::optional<std::string> octets = utf8_vers_cp1252(utf8);
    if (!octets) throw std::invalid_argument("not representable in Windows-1252");
    return *octets;
}

struct Etape_dialogue {
    std::optional<std::string> texte;  // the correction; none keeps the text shown
    bool definit = false;              // press "Définir un paramètre" first
    std::vector<std::string> valeurs;  // typed in turn, each followed by OK
};

inline Etape_dialogue corrige(std::string texte) { return {std::move(texte), false, {}}; }
inline Etape_dialogue garde() { return {std::nullopt, false, {}}; }
template <class... Textes>
Etape_dialogue definit(const Textes&... valeurs)
{
    return {std::nullopt, true, std::vector<std::string>{std::string(valeurs)...}};
}

struct Affichage {
    std::string message;
    std::string texte;
    bool parametre_visible = false;
    std::string param_manquant;
    std::vector<std::string> originaux;  // behind the stand-in bytes of texte
};

struct Script_epuise : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The table a script without one works on; a base, so that it exists before
// the Dialogue_etat that refers to it.
struct Table_de_secours {
    Table_parametres table_interne;
};

class Dialogue_scripte : private Table_de_secours, public Dialogue_etat {
public:
    explicit Dialogue_scripte(std::vector<Etape_dialogue> etapes = {}, Table_parametres* table = nullptr)
        : Dialogue_etat(table != nullptr ? *table : table_interne), script(std::move(etapes)), table_externe(table)
    {
    }

    void montre_modal() override
    {
        Etat_dialogue& saisie = etat;
        affichages.push_back(
            {saisie.message, saisie.edition, saisie.parametre_visible, saisie.param_manquant, saisie.originaux});
        if (suivante >= script.size()) {
            ADD_FAILURE() << "dialog shown once more than scripted (display " << affichages.size() << "), message \""
                          << saisie.message << "\", text \"" << saisie.edition << "\"";
            throw Script_epuise("syntax error dialog: script exhausted");
        }
        const Etape_dialogue& etape = script[suivante++];
        if (!etape.definit) {
            if (etape.texte) saisie.edition = *etape.texte;
            EXPECT_TRUE(saisie.OKBtnClick()) << "OK must close the dialog in correction mode";
            return;
        }
        EXPECT_NE(table_externe, nullptr) << "a parameter definition needs the table the check reads";
        EXPECT_TRUE(saisie.parametre_visible) << "\"Définir un paramètre\" pressed while hidden";
        saisie.ParametreClick();
        bool ferme = false;
        for (const std::string& v : etape.valeurs) {
            saisie.edition = v;
            if (saisie.OKBtnClick()) {
                ferme = true;
                break;
            }
        }
        if (!ferme) saisie.ferme_autrement();
        if (saisie.montrer_parametres) {
            ++demandes_fenetre_parametres;
            saisie.montrer_parametres = false;
        }
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> m;
        for (const Affichage& a : affichages) m.push_back(a.message);
        return m;
    }

    // Every step used: a test that scripted more corrections than the check
    // asked for has not seen the dialogs it expected.
    bool script_fini() const { return suivante == script.size(); }

    std::vector<Affichage> affichages;
    int demandes_fenetre_parametres = 0;  // times the parameter window was asked for

private:
    std::vector<Etape_dialogue> script;
    std::size_t suivante = 0;
    Table_parametres* table_externe;
};
