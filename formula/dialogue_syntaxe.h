// SPDX-License-Identifier: GPL-3.0-or-later
// The port through which the syntax check and the delay reader show the
// syntax error dialog and take the user's correction.
#pragma once

#include <string>
#include <vector>

class Dialogue_syntaxe {
public:
    virtual ~Dialogue_syntaxe() = default;

    virtual void fixe_message(const std::string& message) = 0;  // label `erreur`
    virtual void fixe_texte(const std::string& texte) = 0;      // edit `Edit1`
    // The characters the stand-in bytes 0x81 of the field's text stand for,
    // in order (Texte_saisi), handed over with the field the computation
    // reads next, so that the message and the edit show what was typed.
    virtual void fixe_originaux(const std::vector<std::string>& originaux) = 0;
    virtual std::string texte() const = 0;            // edit `Edit1`
    virtual void montre_parametre(bool visible) = 0;  // button `Parametre`
    // The letter the dialog may define as a parameter (`param_manquant`).
    virtual void fixe_param_manquant(const std::string& lettre) = 0;
    // Shows the dialog modally; returns when it is closed.
    //
    // The check and the delay reader hold the user here until the text is
    // acceptable: they return only with a good text. When the program must end
    // while a computation is held in the dialog (the main window closed, the
    // session ending), montre_modal does not return: it throws Fin_programme
    // (formula/etat_dialogue.h). The check's routines hold nothing that needs
    // undoing, so the exception unwinds them and the computation; the caller
    // of calcul catches it and lets the program end. The table keeps any
    // parameter defined before.
    virtual void montre_modal() = 0;
};
