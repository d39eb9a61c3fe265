// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the preferences file reader: the input is the file, read
// through lire_prefs from a file in memory, then saved and read again.
//
// Checked: the values handed on stay in their ranges (1 to 1000 points, the
// same count shown, a view 0 to 7, texts of one line of at most 255 bytes
// (a CR alone is a character),
// places in 16 bits or as they were); a file of this version gives each
// line's first 255 bytes, CR LF or LF, and lines past the end read as empty;
// and what was read, saved, reads back the same, but for a CR alone,
// written as a blank. A file whose first line is no version marker of this
// program is neither read nor written by the reader, and is kept aside by the
// save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fuzz.h"
#include "files/preferences.h"

namespace {

const std::string& fichier()
{
    static const std::string nom = [] {
        const char* dossier = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
        return std::string(dossier) + "/korvane-fuzz-" + std::to_string(getpid()) + ".txt";
    }();
    return nom;
}

void ecrit(const std::string& nom, std::string_view contenu)
{
    std::FILE* f = std::fopen(nom.c_str(), "wb");
    exige(f != nullptr);
    exige(std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size());
    exige(std::fclose(f) == 0);
}

// The file's lines as the format reads them: ended by LF, a CR before it
// dropped, the first 255 bytes kept; past the end, empty lines.
std::string ligne_attendue(const std::vector<std::string_view>& lignes, std::size_t i)
{
    if (i >= lignes.size()) return {};
    std::string_view l = lignes[i];
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return std::string(l.substr(0, 255));
}

// After optional blanks (a CR inside a line is one), an optional sign and
// decimal digits, the whole line.
std::optional<long long> entier(std::string_view l)
{
    std::size_t i = l.find_first_not_of(" \t\r");
    if (i == std::string_view::npos) return std::nullopt;
    bool negatif = false;
    if (l[i] == '+' || l[i] == '-') negatif = l[i++] == '-';
    if (i == l.size()) return std::nullopt;
    long long v = 0;
    for (; i < l.size(); ++i) {
        if (l[i] < '0' || l[i] > '9') return std::nullopt;
        v = std::min(v * 10 + (l[i] - '0'), 1'000'000'000'000LL);
    }
    return negatif ? -v : v;
}

// A CR alone is a character of its line, handed on as it stands; the writer
// puts a blank in its place, for the readers that would end a line there.
std::string ecrit_comme(std::string texte)
{
    for (char& c : texte)
        if (c == '\r') c = ' ';
    return texte;
}

std::string lit_tout(const std::string& nom)
{
    std::string contenu;
    std::FILE* f = std::fopen(nom.c_str(), "rb");
    exige(f != nullptr);
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) contenu.append(tampon, n);
    std::fclose(f);
    return contenu;
}

// A first line this program may have written: "ver." and digits, case and
// blanks around aside, or nothing.
bool de_korvane(std::string_view l)
{
    const std::size_t debut = l.find_first_not_of(" \t\r");
    if (debut == std::string_view::npos) return true;
    l = l.substr(debut, l.find_last_not_of(" \t\r") + 1 - debut);
    if (l.size() < 5) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if ((l[i] >= 'A' && l[i] <= 'Z' ? l[i] - 'A' + 'a' : l[i]) != "ver."[i]) return false;
    return l.find_first_not_of("0123456789", 4) == std::string_view::npos;
}

Preferences places_initiales()
{
    Preferences p;
    for (int k = 0; k < nb_fenetres_prefs; ++k)
        p.places[static_cast<std::size_t>(k)] = {100000 + k, -100000 - k, 70000 + k, 1 + k};
    return p;
}

void verifie_bornes(const Preferences& prefs, const TEtude& etude, const Preferences& avant)
{
    exige(etude.nb_pts >= 1 && etude.nb_pts <= taille_courbes - 1);
    exige(etude.nb_affiches == etude.nb_pts);
    exige(etude.vue >= vue_impulsion && etude.vue <= vue_poles);
    exige(etude.virgule == (prefs.Separation == "Virgule"));
    for (const std::string* t : {&prefs.Separation, &prefs.nb_pts, &prefs.Dateok_menu}) {
        exige(t->size() <= 255);
        exige(t->find('\n') == std::string::npos);
    }
    for (std::size_t k = 0; k < prefs.places.size(); ++k) {
        const Place_fenetre& p = prefs.places[k];
        const Place_fenetre& a = avant.places[k];
        for (auto [v, ancien] :
             {std::pair{p.gauche, a.gauche}, {p.haut, a.haut}, {p.largeur, a.largeur}, {p.hauteur, a.hauteur}})
            exige(v == ancien || (v >= INT16_MIN && v <= INT16_MAX));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
    const std::string& nom = fichier();
    ecrit(nom, contenu);

    const Preferences avant = places_initiales();
    Preferences prefs = avant;
    TEtude etude;
    etude.nb_pts = 77;  // not a value the reader gives: it must set them all
    etude.vue = -5;
    const std::vector<std::string_view> lignes = decoupe(contenu, '\n');
    const bool etranger = !de_korvane(ligne_attendue(lignes, 0));
    exige(lire_prefs(nom, prefs, etude).reussi == !etranger);
    verifie_bornes(prefs, etude, avant);
    if (etranger) exige(lit_tout(nom) == contenu);
    if (ligne_attendue(lignes, 0) == version_prefs) {
        exige(prefs.Separation == ligne_attendue(lignes, 1));
        exige(prefs.nb_pts == ligne_attendue(lignes, 2));
        const auto n = entier(ligne_attendue(lignes, 2));
        exige(etude.nb_pts == (n && *n >= 1 && *n <= 1000 ? *n : 500));
        const auto v = entier(ligne_attendue(lignes, 3));
        exige(etude.vue == (v && *v >= 0 && *v <= vue_poles ? *v : 0));
        exige(prefs.Dateok_menu == ligne_attendue(lignes, 4));
        for (std::size_t k = 0; k < prefs.places.size(); ++k) {
            const Place_fenetre& p = prefs.places[k];
            const Place_fenetre& a = avant.places[k];
            const int lus[4] = {p.gauche, p.haut, p.largeur, p.hauteur};
            const int anciens[4] = {a.gauche, a.haut, a.largeur, a.hauteur};
            for (std::size_t c = 0; c < 4; ++c) {
                const auto x = entier(ligne_attendue(lignes, 5 + 4 * k + c));
                exige(lus[c] == (x && *x >= INT16_MIN && *x <= INT16_MAX ? *x : anciens[c]));
            }
        }
    } else {
        // Another version, or no version: the defaults, written and read
        // back, or only in force for someone else's file.
        exige(prefs.Separation == "Virgule" && prefs.nb_pts == "500" && prefs.Dateok_menu == "Oui");
        exige(etude.nb_pts == 500 && etude.vue == vue_impulsion && etude.virgule);
        exige(prefs.places == avant.places);
    }

    // Saved as read, it reads back the same.
    exige(sauve_prefs(nom, prefs, etude.vue).reussi);
    const std::string copie = nom + suffixe_copie_prefs;
    if (etranger) {
        exige(lit_tout(copie) == contenu);
        std::remove(copie.c_str());
    }
    Preferences relu = places_initiales();
    TEtude etude_relue;
    exige(lire_prefs(nom, relu, etude_relue).reussi);
    exige(relu.Separation == ecrit_comme(prefs.Separation) && relu.nb_pts == ecrit_comme(prefs.nb_pts) &&
          relu.Dateok_menu == ecrit_comme(prefs.Dateok_menu));
    exige(relu.places == prefs.places);
    exige(etude_relue.nb_pts == etude.nb_pts && etude_relue.vue == etude.vue && etude_relue.virgule == etude.virgule);
    std::remove(nom.c_str());
    return 0;
}
