// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file: written by a safe replace, read line by line without
// ever holding more than a line's first 255 bytes; a file that is not this
// program's is kept aside before it is replaced.
#include "files/preferences.h"

#include "files/raison_francaise.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t longueur_max = 255;

// One line per call, its end (LF, or CR LF) removed and cut to 255 bytes; past
// the end of the file, empty lines. Past the bytes kept, a line is not read
// for nothing: a hole of a sparse file, which holds no line end, is skipped
// without being read, and a line that goes on for more than a mebibyte of data
// ends the reading there (no file of this program has one; the lines after it
// read as missing). So a file of any size costs one buffer and a bounded read.
class Lecteur_lignes {
public:
    explicit Lecteur_lignes(int descripteur) : fd(descripteur) {}

    // false on a read error, whose errno is in erreur.
    bool lit(std::string& ligne)
    {
        ligne.clear();
        bool cr_final = false;  // the last byte seen before the end was CR
        std::size_t jetes = 0;  // bytes of this line read past those kept
        for (;;) {
            if (debut == fin) {
                if (!fini && ligne.size() > longueur_max) saute_trou();
                if (fini) break;
                const ssize_t n = ::read(fd, tampon, sizeof tampon);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    erreur = errno;
                    return false;
                }
                if (n == 0) {
                    fini = true;
                    break;
                }
                debut = 0;
                fin = static_cast<std::size_t>(n);
            }
            const char* p = tampon + debut;
            const std::size_t disponible = fin - debut;
            const void* lf = std::memchr(p, '\n', disponible);
            const std::size_t morceau = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : disponible;
            // One byte more than kept, so that a CR just before the end can go.
            const std::size_t garde =
                ligne.size() <= longueur_max ? std::min(morceau, longueur_max + 1 - ligne.size()) : 0;
            ligne.append(p, garde);
            jetes += morceau - garde;
            if (morceau > 0) cr_final = p[morceau - 1] == '\r';
            debut += lf ? morceau + 1 : morceau;
            if (lf) break;
            if (jetes > borne_jetes) {
                fini = true;
                debut = fin;
                break;
            }
        }
        if (cr_final && ligne.size() <= longueur_max) ligne.pop_back();
        if (ligne.size() > longueur_max) ligne.resize(longueur_max);
        return true;
    }

    int erreur = 0;

private:
    static constexpr std::size_t borne_jetes = std::size_t{1} << 20;

    // From the current offset to the next data; a hole up to the end of the
    // file ends it. Where holes are not known the whole file is data.
    void saute_trou()
    {
        const off_t ici = ::lseek(fd, 0, SEEK_CUR);
        if (ici < 0) return;
        if (::lseek(fd, ici, SEEK_DATA) >= 0) return;
        if (errno == ENXIO)
            fini = true;
        else
            (void)::lseek(fd, ici, SEEK_SET);
    }

    int fd;
    char tampon[16384];
    std::size_t debut = 0;
    std::size_t fin = 0;
    bool fini = false;
};

// The whole line, after optional leading blanks, is an optional sign followed
// by decimal digits. The value saturates far beyond 16 bits, so that a long
// line of digits never wraps into range. A CR inside a line is a blank here,
// as the writer writes it: a line saved as read reads as the same integer.
std::optional<long long> lit_entier(std::string_view ligne)
{
    std::size_t i = 0;
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t' || ligne[i] == '\r')) ++i;
    bool negatif = false;
    if (i < ligne.size() && (ligne[i] == '+' || ligne[i] == '-')) negatif = ligne[i++] == '-';
    if (i == ligne.size()) return std::nullopt;
    constexpr long long plafond = 1'000'000'000'000LL;
    long long valeur = 0;
    for (; i < ligne.size(); ++i) {
        if (ligne[i] < '0' || ligne[i] > '9') return std::nullopt;
        valeur = std::min(plafond, valeur * 10 + (ligne[i] - '0'));
    }
    return negatif ? -valeur : valeur;
}

std::optional<int> entier_borne(std::string_view ligne, long long mini, long long maxi)
{
    const auto v = lit_entier(ligne);
    if (!v || *v < mini || *v > maxi) return std::nullopt;
    return static_cast<int>(*v);
}

// A text on one line of the file: at most 255 bytes, and no line end inside,
// which would shift every line after it.
void ajoute_texte(std::string& contenu, const std::string& texte)
{
    const std::size_t debut = contenu.size();
    contenu.append(texte, 0, longueur_max);
    for (std::size_t i = debut; i < contenu.size(); ++i)
        if (contenu[i] == '\r' || contenu[i] == '\n') contenu[i] = ' ';
    contenu += "\r\n";
}

void ajoute_entier(std::string& contenu, int valeur)
{
    char tampon[16];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, valeur).ptr;
    contenu.append(tampon, fin);
    contenu += "\r\n";
}

Resultat_fichier echec(int erreur) { return {false, raison_francaise(erreur)}; }

void defauts_textes(Preferences& prefs)
{
    const Preferences defauts;
    prefs.Separation = defauts.Separation;
    prefs.nb_pts = defauts.nb_pts;
    prefs.Dateok_menu = defauts.Dateok_menu;
    prefs.Reponses = defauts.Reponses;
}

// What reading the default file gives, for when it cannot be read back.
void defauts_etude(TEtude& etude)
{
    etude.virgule = true;
    etude.nb_pts = 500;
    etude.nb_affiches = 500;
    etude.vue = vue_impulsion;
    etude.methode = Methode_temporelle::exacte;
}

// The block of recent studies: its mark, then one path a line, written only
// when there is one. A path the
// reader would cut, or one with a line end, is left out: it could only name
// another file.
void ajoute_etudes_recentes(std::string& contenu, const std::vector<std::string>& recentes)
{
    std::string bloc = std::string(marque_etudes_recentes) + "\r\n";
    std::size_t n = 0;
    for (const std::string& chemin : recentes) {
        if (n == nb_etudes_recentes) break;
        if (chemin.empty() || chemin.size() > longueur_max || chemin.find_first_of("\r\n") != std::string::npos) continue;
        bloc += chemin;
        bloc += "\r\n";
        ++n;
    }
    // With none, the file keeps the lines before it alone.
    if (n > 0) contenu += bloc;
}

// After the lines before it; a file without the block has no recent study,
// and a read error ends the list where it is.
void lit_etudes_recentes(Lecteur_lignes& lecteur, Preferences& prefs)
{
    prefs.etudes_recentes.clear();
    std::string ligne;
    if (!lecteur.lit(ligne) || (ligne != marque_etudes_recentes && ligne != ancienne_marque_etudes_recentes)) return;
    while (prefs.etudes_recentes.size() < nb_etudes_recentes && lecteur.lit(ligne) && !ligne.empty())
        prefs.etudes_recentes.push_back(ligne);
}

// A first line this program may have written: a version marker "ver.<digits>"
// of any version, give or take case and blanks, or nothing (an empty file).
// Any other file is someone else's, and is not written over unasked.
bool premiere_ligne_de_korvane(std::string_view ligne)
{
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!ligne.empty() && blanc(ligne.front())) ligne.remove_prefix(1);
    while (!ligne.empty() && blanc(ligne.back())) ligne.remove_suffix(1);
    if (ligne.empty()) return true;
    if (ligne.size() < 5) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = ligne[i] >= 'A' && ligne[i] <= 'Z' ? static_cast<char>(ligne[i] - 'A' + 'a') : ligne[i];
        if (c != "ver."[i]) return false;
    }
    return std::all_of(ligne.begin() + 4, ligne.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// illisible: nothing was read, and the defaults are the values in force;
// pas_un_fichier: the same, for what is neither a plain file nor a folder;
// etrangere: the same, for a file whose first line is not one of this program.
enum class Lecture { lue, a_refaire, erreur, illisible, pas_un_fichier, etrangere };

// The file's lines after the version line, each applied as soon as it is
// read, so that a read error keeps what came before it.
Lecture applique_lignes(Lecteur_lignes& lecteur, Preferences& prefs, TEtude& etude)
{
    std::string ligne;
    if (!lecteur.lit(ligne)) return Lecture::illisible;
    if (ligne != version_prefs) return premiere_ligne_de_korvane(ligne) ? Lecture::a_refaire : Lecture::etrangere;

    if (!lecteur.lit(ligne)) return Lecture::illisible;
    prefs.Separation = ligne;
    etude.virgule = ligne == "Virgule";

    // The curve buffers hold 1000 points at most, and zero points cannot be computed.
    if (!lecteur.lit(ligne)) return Lecture::erreur;
    prefs.nb_pts = ligne;
    etude.nb_pts = static_cast<int16_t>(entier_borne(ligne, 1, taille_courbes - 1).value_or(500));
    etude.nb_affiches = etude.nb_pts;

    if (!lecteur.lit(ligne)) return Lecture::erreur;
    etude.vue = static_cast<TVue>(entier_borne(ligne, vue_impulsion, vue_poles).value_or(vue_impulsion));

    if (!lecteur.lit(ligne)) return Lecture::erreur;
    prefs.Dateok_menu = ligne;

    for (Place_fenetre& place : prefs.places) {
        for (int* coordonnee : {&place.gauche, &place.haut, &place.largeur, &place.hauteur}) {
            if (!lecteur.lit(ligne)) return Lecture::erreur;
            if (const auto v = entier_borne(ligne, INT16_MIN, INT16_MAX)) *coordonnee = *v;
        }
    }

    // The choices added since: past the end of the file a line reads as
    // empty, which gives each its default.
    if (!lecteur.lit(ligne)) return Lecture::erreur;
    prefs.Reponses = methode_du_texte(ligne);
    etude.methode = prefs.Reponses;
    lit_etudes_recentes(lecteur, prefs);
    return Lecture::lue;
}

// Reads the file if it exists and is of this version; erreur is set on an
// error. The defaults are put in force when nothing could be read. Only a
// plain file is read: the open does not wait (a pipe would wait for a writer
// for ever), and what it opened is checked before any read.
Lecture lit_fichier(const std::string& nom, Preferences& prefs, TEtude& etude, int& erreur)
{
    int fd;
    do fd = ::open(nom.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT) return Lecture::a_refaire;
    struct stat etat {};
    Lecture lecture = Lecture::illisible;
    if (fd < 0) {
        erreur = errno;
    } else if (::fstat(fd, &etat) != 0) {
        erreur = errno;
        ::close(fd);
    } else if (S_ISDIR(etat.st_mode)) {
        // Rewritten as a file, which fails with the folder's reason.
        ::close(fd);
        return Lecture::a_refaire;
    } else if (!S_ISREG(etat.st_mode)) {
        ::close(fd);
        lecture = Lecture::pas_un_fichier;
    } else {
        Lecteur_lignes lecteur(fd);
        lecture = applique_lignes(lecteur, prefs, etude);
        ::close(fd);
        erreur = lecteur.erreur;
    }
    if (lecture == Lecture::illisible || lecture == Lecture::pas_un_fichier || lecture == Lecture::etrangere) {
        defauts_textes(prefs);
        defauts_etude(etude);
    }
    return lecture;
}

// Whether the file is a plain file whose first line is not this program's.
bool fichier_etranger(const std::string& nom)
{
    int fd;
    do fd = ::open(nom.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat etat {};
    bool etranger = false;
    if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode)) {
        Lecteur_lignes lecteur(fd);
        std::string ligne;
        etranger = lecteur.lit(ligne) && !premiere_ligne_de_korvane(ligne);
    }
    ::close(fd);
    return etranger;
}

std::string nom_de_fichier(const std::string& chemin)
{
    const auto barre = chemin.find_last_of('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Someone else's file is kept beside the new one under the name of the copy:
// moved there, not copied, so that it stays whole whatever its size and a link
// stays a link, its target untouched. If the new file cannot be written, the
// old one goes back to its name.
Resultat_fichier remplace_en_gardant(const std::string& nom, std::string_view contenu)
{
    const std::string copie = nom + suffixe_copie_prefs;
    if (::rename(nom.c_str(), copie.c_str()) != 0) {
        const int e = errno;
        return {false, nom_de_fichier(copie) + " : " + raison_francaise(e)};
    }
    const Resultat_fichier r = remplace_fichier(nom, contenu);
    if (!r.reussi) (void)::rename(copie.c_str(), nom.c_str());
    return r;
}

}  // namespace

const char* texte_methode(Methode_temporelle m)
{
    return m == Methode_temporelle::differences ? reponses_differences : reponses_exactes;
}

Methode_temporelle methode_du_texte(const std::string& texte)
{
    return texte == reponses_differences ? Methode_temporelle::differences : Methode_temporelle::exacte;
}

Resultat_fichier sauve_prefs(const std::string& nom, const Preferences& prefs, TVue vue)
{
    std::string contenu;
    contenu.reserve(512);
    contenu += version_prefs;
    contenu += "\r\n";
    ajoute_texte(contenu, prefs.Separation);
    ajoute_texte(contenu, prefs.nb_pts);
    ajoute_entier(contenu, vue);
    ajoute_texte(contenu, prefs.Dateok_menu);
    for (const Place_fenetre& place : prefs.places) {
        ajoute_entier(contenu, place.gauche);
        ajoute_entier(contenu, place.haut);
        ajoute_entier(contenu, place.largeur);
        ajoute_entier(contenu, place.hauteur);
    }
    ajoute_texte(contenu, texte_methode(prefs.Reponses));
    ajoute_etudes_recentes(contenu, prefs.etudes_recentes);
    if (fichier_etranger(nom)) return remplace_en_gardant(nom, contenu);
    return remplace_fichier(nom, contenu);
}

void note_etude_recente(std::vector<std::string>& recentes, const std::string& chemin)
{
    std::erase(recentes, chemin);
    recentes.insert(recentes.begin(), chemin);
    if (recentes.size() > nb_etudes_recentes) recentes.resize(nb_etudes_recentes);
}

Resultat_fichier lire_prefs(const std::string& nom, Preferences& prefs, TEtude& etude)
{
    int erreur = 0;
    switch (lit_fichier(nom, prefs, etude, erreur)) {
    case Lecture::lue: return {};
    case Lecture::erreur:
    case Lecture::illisible: return echec(erreur);
    case Lecture::pas_un_fichier: return {false, raison_pas_un_fichier};
    case Lecture::etrangere:
        return {false,
                "ce n'est pas un fichier de préférences de Korvane. Les préférences par défaut sont prises ; "
                "le fichier ne sera remplacé qu'à « Quitter », et gardé sous le nom " +
                    nom_de_fichier(nom) + suffixe_copie_prefs + "."};
    case Lecture::a_refaire: break;
    }

    // Missing, or of another version: the defaults are written and read back.
    // They are in force in memory first, so that a file that cannot be written
    // leaves the program with them; and the file is read back once only, never
    // written again in a loop.
    defauts_textes(prefs);
    defauts_etude(etude);
    const Resultat_fichier ecrit = sauve_prefs(nom, prefs, vue_impulsion);
    if (!ecrit.reussi) return ecrit;
    switch (lit_fichier(nom, prefs, etude, erreur)) {
    case Lecture::erreur:
    case Lecture::illisible: return echec(erreur);
    case Lecture::pas_un_fichier: return {false, raison_pas_un_fichier};
    case Lecture::lue:
    case Lecture::a_refaire:
    case Lecture::etrangere: break;
    }
    return {};
}
