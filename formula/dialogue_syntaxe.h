// The port through which the syntax check and the delay reader show the
// syntax error dialog and take the user's correction.
#pragma once

#include <string>

class Dialogue_syntaxe {
public:
    virtual ~Dialogue_syntaxe() = default;

    virtual void fixe_message(const std::string& message) = 0;  // label `erreur`
    virtual void fixe_texte(const std::string& texte) = 0;      // edit `Edit1`
    virtual std::string texte() const = 0;                      // edit `Edit1`
    virtual void montre_parametre(bool visible) = 0;            // button `Parametre`
    // The letter the dialog may define as a parameter (`param_manquant`).
    virtual void fixe_param_manquant(const std::string& lettre) = 0;
    // Shows the dialog modally; returns when it is closed.
    virtual void montre_modal() = 0;
};
