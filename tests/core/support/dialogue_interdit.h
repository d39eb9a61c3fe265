// SPDX-License-Identifier: GPL-3.0-or-later
// A syntax error dialog for computations whose fields are all valid: being shown is a fault.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "formula/dialogue_syntaxe.h"

// Keeps the text it is given, as the check reads it back; montre_modal throws,
// so a test that reaches the dialog fails, and a benchmark ends, instead of
// waiting for an answer that never comes.
class Dialogue_interdit : public Dialogue_syntaxe {
public:
    void fixe_message(const std::string&) override {}
    void fixe_texte(const std::string& t) override { texte_courant = t; }
    void fixe_originaux(const std::vector<std::string>&) override {}
    std::string texte() const override { return texte_courant; }
    void montre_parametre(bool) override {}
    void fixe_param_manquant(const std::string&) override {}
    void montre_modal() override { throw std::runtime_error("syntax error dialog shown"); }

private:
    std::string texte_courant;
};
