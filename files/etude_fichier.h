// SPDX-License-Identifier: GPL-3.0-or-later
// The study file (.korvane): what makes a study, as UTF-8 "key = value" lines
// under a line that names the format and its version.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/etude.h"
#include "engine/ports.h"
#include "files/remplace_fichier.h"
#include "formula/code_page.h"
#include "parameters/parametres.h"

constexpr const char* format_etude = "korvane-etude";
constexpr int version_etude = 1;
constexpr const char* extension_etude = ".korvane";

// One study as the windows hold it. Texts are the core's Windows-1252 bytes;
// the fields keep what they were typed with, characters that code page lacks
// included.
struct Etude_fichier {
    // Indexed by Champ, as typed; the start-up texts by default.
    std::array<Texte_saisi, nb_champs> champs{
        {{"0", {}}, {"1", {}}, {"1+p", {}}, {"1", {}}, {"1", {}}, {"1", {}}, {"1", {}}}};
    bool boucle_fermee = false;
    TVue vue = vue_impulsion;
    int16_t nb_pts = 500;
    int16_t mode_reglage = reglage_auto;
    std::array<int, 3> barres{50, 50, 50};  // ScrollBar1 to ScrollBar3
    std::array<std::string, 3> plages;      // the texts of temps, fmax and fmin
    std::vector<Table_parametres::Rangee> parametres;  // the table's rows after the titles, in order
    Methode_temporelle methode = Methode_temporelle::exacte;
    // Keys this version does not know, in the order read, each with its value
    // as written in the file: written back as they came.
    std::vector<std::pair<std::string, std::string>> inconnues;
};

// The same study: every member, the unknown keys included.
bool operator==(const Etude_fichier& a, const Etude_fichier& b);

// The file's text.
std::string texte_etude(const Etude_fichier& etude);

struct Lecture_etude {
    bool reussie = false;
    Etude_fichier etude;  // filled only when reussie
    // What is wrong (UTF-8 French), when not reussie: at line ligne (0 for the
    // file as a whole).
    int ligne = 0;
    std::string raison;
    // Set when the file came from a newer version: what was kept aside.
    std::string avertissement;
};

// Reads a study from the file's bytes, whatever they are.
Lecture_etude lit_texte_etude(std::string_view contenu);

// Reads a study file: only a plain file, of at most taille_max_etude bytes.
constexpr std::size_t taille_max_etude = 1 << 20;
Lecture_etude ouvre_etude(const std::string& nom);

// The message for a study that could not be read, naming the file as given.
std::string message_etude_illisible(const std::string& nom, const Lecture_etude& lecture);

// Writes the study through the safe replace.
Resultat_fichier enregistre_etude(const std::string& nom, const Etude_fichier& etude);

// The study held by a state, the fields, the range controls and the table.
Etude_fichier capture_etude(const TEtude& etude, const Champs& champs, const Reglages_plages& reglages,
                            const Table_parametres& parametres);
// Puts a study's rows into the table, in order; the table is emptied first.
void remplit_table(Table_parametres& table, const Etude_fichier& etude);
