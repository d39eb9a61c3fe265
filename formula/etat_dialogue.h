// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax error dialog without its widgets: the state its two buttons act
// on, and the port implemented over that state. The Qt dialog shows it; the
// tests and the fuzzer script it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "formula/code_page.h"
#include "formula/dialogue_syntaxe.h"
#include "formula/valeur_parametre.h"
#include "parameters/parametres.h"

// Correction mode, and the value entry that defines a missing parameter
// (the dialog's Label1, Edit1, Parametre and param_manquant).
class Etat_dialogue {
public:
    static constexpr const char* invite_correction = "Corrigez votre formulation";
    static constexpr const char* invite_valeur = "Donnez la valeur de votre param\xE8tre";

    explicit Etat_dialogue(Table_parametres& parametres) : table(parametres) {}

    std::string message;                      // label erreur
    std::string legende = invite_correction;  // caption of Label1
    std::string edition;                      // text of Edit1
    // The characters behind the stand-in bytes of edition (Texte_saisi): the
    // field's, then those of whatever the user typed in Edit1.
    std::vector<std::string> originaux;
    bool parametre_visible = false;  // button Parametre
    std::string param_manquant;

    bool mode_valeur() const { return legende == invite_valeur; }

    // What the user typed in Edit1, cut to what an edit holds; only its own
    // characters stand behind its stand-in bytes from now on.
    void fixe_edition(Texte_saisi saisi);

    // "D\351finir un param\xE8tre": asks for the value, the formula and its
    // characters saved aside.
    void ParametreClick();
    // Returns true when the dialog closes, false when it stays open (a value
    // that is not a number, left in the edit in normal form). After a
    // parameter definition, montrer_parametres is set (the caller clears it).
    bool OKBtnClick();
    // Closing by any other way than OK (Escape, the close box): in value mode
    // the value is given up and the formula comes back with its characters.
    void ferme_autrement();

    bool montrer_parametres = false;

private:
    Table_parametres& table;
    std::string texte_sauve;
    std::vector<std::string> originaux_sauves;
};

// Thrown by montre_modal when the program is ending while the dialog is up:
// the check's loop has no other way out, and the computation unwinds.
struct Fin_programme : std::runtime_error {
    Fin_programme() : std::runtime_error("program ending") {}
};

// Dialogue_syntaxe over an Etat_dialogue; montre_modal is the view's.
class Dialogue_etat : public Dialogue_syntaxe {
public:
    explicit Dialogue_etat(Table_parametres& parametres) : etat(parametres) {}

    void fixe_message(const std::string& message) override;
    void fixe_texte(const std::string& texte) override;
    void fixe_originaux(const std::vector<std::string>& originaux) override;
    std::string texte() const override;
    void montre_parametre(bool visible) override;
    void fixe_param_manquant(const std::string& lettre) override;

    Etat_dialogue etat;
};
