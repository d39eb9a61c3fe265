// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of korvane-batch: options, argument texts, parameter entries.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/etude.h"
#include "engine/ports.h"
#include "formula/code_page.h"
#include "parameters/parametres.h"

struct Parametre_batch {
    Texte_saisi nom;
    Texte_saisi valeur;
};

struct Options_batch {
    // Indexed by Champ: delay, then the six formulas.
    std::array<Texte_saisi, nb_champs> champs{
        {{"0", {}}, {"1", {}}, {"1+p", {}}, {"1", {}}, {"1", {}}, {"1", {}}, {"1", {}}}};
    bool fermee = false;
    TVue vue = vue_impulsion;
    int16_t points = 500;
    Methode_temporelle methode = Methode_temporelle::exacte;
    std::vector<Parametre_batch> parametres;
    bool manuel = false;
    std::array<int, 3> barres{50, 50, 50};
    std::array<std::string, 3> plages;  // temps, fmax, fmin (Windows-1252)
    std::optional<std::string> fichier_export;
    std::optional<std::string> fichier_courbe;
    // From a study file: its table's rows, which the --param entries follow
    // (an entry of a name already there gives it its value).
    std::optional<std::string> fichier_etude;
    std::vector<Table_parametres::Rangee> table;
};

struct Etude_fichier;
// The options a study file gives, for the command line to override.
Options_batch options_de_l_etude(const Etude_fichier& etude);

struct Lecture_options {
    // trop_long: a text longer than a field holds (255 characters), which the
    // windows would not take either; erreur says which, in French.
    enum class Issue { calcul, aide, usage, trop_long };
    Issue issue = Issue::calcul;
    Options_batch options;
    std::string erreur;  // what was wrong with the command line (UTF-8)
};

// The options read over depart: what the command line does not give keeps
// depart's value (the defaults, or a study's).
Lecture_options lit_options(const std::vector<std::string_view>& arguments, const Options_batch& depart = {});

extern const char* const usage_batch;

// A text the batch cannot correct, as the syntax error dialog would show it.
struct Refus_texte {
    std::string message;  // Windows-1252, may hold 0x81 (see Texte_saisi)
    std::string texte;
    std::vector<std::string> originaux;
};

// Defines the parameter as the dialog's value entry would: the name must be
// one letter A to Z once normalised, the value a number, stored by the one
// value rule (formula/valeur_parametre.h): never with a sign. Nothing is added
// when the name is already there or the table full.
std::optional<Refus_texte> definit_parametre(Table_parametres& table, const Parametre_batch& parametre);
