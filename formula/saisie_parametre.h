// What the syntax error dialog does with its two buttons, without widgets:
// the correction mode, and the value entry that defines a missing parameter.
// The Qt dialog shows this state; the tests drive it directly.
#pragma once

#include <string>

#include "parameters/parametres.h"

// Normalised text, and in code the result code of lit_nombre on it.
std::string verifie_valeur(const std::string& texte, int& code);

class Saisie_parametre {
public:
    static constexpr const char* invite_correction = "Corrigez votre formulation";
    static constexpr const char* invite_valeur = "Donner la valeur de votre param\xE8tre";

    explicit Saisie_parametre(Table_parametres& parametres) : table(parametres) {}

    // State the dialog shows (Windows-1252 texts).
    std::string legende = invite_correction;  // caption of Label1
    std::string edition;                      // text of Edit1
    bool parametre_visible = false;           // button Parametre
    std::string param_manquant;

    bool mode_valeur() const { return legende == invite_valeur; }

    // "Definir un Parametre".
    void ParametreClick();
    // OK: returns true when the dialog closes, false when it stays open.
    // After a parameter definition, requests the parameter window.
    bool OKBtnClick();
    // Closing by any other way than OK.
    void ferme_autrement();

    // Set by OKBtnClick when it has added a parameter: the parameter window
    // is to be shown. The caller clears it.
    bool montrer_parametres = false;

private:
    Table_parametres& table;
    std::string legende_sauvee;
    std::string texte_sauve;
};
