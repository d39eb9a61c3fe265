// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file: three texts, the view and the places of six windows
// in 29 CR LF lines of Windows-1252, then the choices added since, a line each.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/etude.h"
#include "files/remplace_fichier.h"

constexpr const char* fichier_prefs = "prefkor.txt";
constexpr const char* version_prefs = "ver.22";
// Appended to the file's name for the file that was there when it was not
// this program's (its first line is no version marker).
constexpr const char* suffixe_copie_prefs = ".illisible";

// The texts of the combo box Reponses, the way the time views are computed.
constexpr const char* reponses_exactes = "Exactes";
constexpr const char* reponses_differences = "Diff\xE9rences (Euler implicite)";

// A window's outer left, top, width and height in screen pixels.
struct Place_fenetre {
    int gauche = 0;
    int haut = 0;
    int largeur = 0;
    int hauteur = 0;
    friend bool operator==(const Place_fenetre&, const Place_fenetre&) = default;
};

// The six windows, in the order of the file.
enum Fenetre_prefs : int {
    fenetre_prefs = 0,
    fenetre_Form2,
    fenetre_Korvane,
    fenetre_Param_Form,
    fenetre_Form8,
    fenetre_Form3,
    nb_fenetres_prefs
};

// The file's content as the windows hand it over and take it back.
struct Preferences {
    std::string Separation = "Virgule";  // text of the combo box Separation
    std::string nb_pts = "500";          // text of the combo box nb_pts
    std::string Dateok_menu = "Oui";     // text of the combo box Dateok_menu
    std::array<Place_fenetre, nb_fenetres_prefs> places{};
    // Line 30 on: one line each, in this order; a file that stops before one
    // reads as its default.
    Methode_temporelle Reponses = Methode_temporelle::exacte;  // the combo box Reponses

    // The last studies opened or saved, the latest first: absolute paths as
    // the system names them, after the lines above in a block of their own.
    std::vector<std::string> etudes_recentes;
};

// The combo box's text for a method, and the method a line of the file
// stands for: "Exactes" for any text but the other item's.
const char* texte_methode(Methode_temporelle m);
Methode_temporelle methode_du_texte(const std::string& texte);

constexpr std::size_t nb_etudes_recentes = 5;
// The line that opens the block of recent studies; the first files wrote it
// without its accents, and that line still opens it.
constexpr const char* marque_etudes_recentes = "\xE9tudes r\351centes";  // \351: a hex escape would take the "ce"
constexpr const char* ancienne_marque_etudes_recentes = "etudes recentes";

// Puts the path first in the list, once, and keeps the five latest.
void note_etude_recente(std::vector<std::string>& recentes, const std::string& chemin);

// Writes the file from the texts, vue and the places. A file there whose first
// line is not a version marker is someone else's: it is first moved to the
// name with suffixe_copie_prefs, replacing an earlier one.
Resultat_fichier sauve_prefs(const std::string& nom, const Preferences& prefs, TVue vue);

// Reads the file into prefs and etude (virgule, nb_pts, nb_affiches, vue,
// methode), or
// writes the defaults and reads them back. The caller fills prefs.places with
// the windows' current places first: a coordinate the file does not give as an
// integer keeps its value. On failure the values read so far are kept. A file
// whose first line is no version marker of this program is neither read nor
// written: the defaults are in force, and the reason says that it will be
// replaced at the next save, kept under the name with suffixe_copie_prefs.
Resultat_fichier lire_prefs(const std::string& nom, Preferences& prefs, TEtude& etude);
