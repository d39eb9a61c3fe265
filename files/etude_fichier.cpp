// SPDX-License-Identifier: GPL-3.0-or-later
// The study file: its writer, its reader (which trusts no byte of what it is
// given), and the study taken from and put back into the program's state.
#include "files/etude_fichier.h"

#include "files/raison_francaise.h"
#include "formula/code_page.h"
#include "formula/textes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

namespace {

// The keys of the fields, indexed by Champ.
constexpr std::array<const char*, nb_champs> cles_champs{"retard", "numsys", "densys", "numcor",
                                                         "dencor", "numret", "denret"};
// The order they are written in: the loop from left to right, the delay where it sits.
constexpr std::array<Champ, nb_champs> ordre_champs{Champ::numcor, Champ::dencor, Champ::retard_txt, Champ::numsys,
                                                    Champ::densys, Champ::numret, Champ::denret};
constexpr std::array<const char*, 3> cles_barres{"barre1", "barre2", "barre3"};
constexpr std::array<const char*, 3> cles_plages{"temps", "fmax", "fmin"};
// Counted on the Windows-1252 bytes after conversion, not on the file's UTF-8: an "é" takes two
// bytes in the file but counts as one here.
constexpr std::size_t longueur_cellule = 255;

// The first files wrote some keys and words without their accents; they read
// as the accented ones written today.
struct Ancienne_forme {
    // Both views point at string literals, so a form handed out by forme_actuelle stays valid for
    // the whole run.
    std::string_view ancienne;
    std::string_view actuelle;
};
constexpr std::array<Ancienne_forme, 3> anciennes_cles{
    {{"parametre", "paramètre"}, {"reglage", "réglage"}, {"methode", "méthode"}}};
constexpr std::array<Ancienne_forme, 2> anciens_mots{{{"fermee", "fermée"}, {"differences", "différences"}}};

// Gives back the accented form when mot is an old one, otherwise mot itself. In the second case
// the result still views the caller's text and lives no longer than it.
std::string_view forme_actuelle(std::string_view mot, const auto& formes)
{
    for (const auto& f : formes)
        if (mot == f.ancienne) return f.actuelle;
    return mot;
}

// Two texts can share the same code page bytes and still differ in the characters that page lacks,
// so originaux has to be compared as well.
bool egaux(const Texte_saisi& a, const Texte_saisi& b) { return a.octets == b.octets && a.originaux == b.originaux; }

// A value on one line: the backslash, the line ends and (in a parameter's
// row) the column bar are written as two-character sequences.
std::string echappe(std::string_view texte, bool barre)
{
    // With barre set, a\b|c becomes a\\b\|c. Without it the bar is copied as it is, since outside
    // a parameter's row it separates nothing.
    std::string s;
    s.reserve(texte.size());
    for (char c : texte) {
        switch (c) {
        case '\\': s += "\\\\"; break;
        case '\n': s += "\\n"; break;
        case '\r': s += "\\r"; break;
        case '|':
            if (barre) {
                s += "\\|";
                break;
            }
            [[fallthrough]];
        default: s += c;
        }
    }
    return s;
}

// The inverse of echappe. It accepts an escaped bar whatever the key, so it needs no barre
// argument. On a lone final backslash or an unknown sequence it returns nothing and puts the cause
// in raison.
std::optional<std::string> desechappe(std::string_view texte, std::string& raison)
{
    std::string s;
    s.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '\\') {
            s += texte[i];
            continue;
        }
        if (i + 1 == texte.size()) {
            raison = "la valeur finit par une barre oblique inverse seule";
            return std::nullopt;
        }
        // The index moves onto the second character here, and the loop's own increment then steps
        // past it. The test above guarantees that this character exists.
        switch (texte[++i]) {
        case '\\': s += '\\'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case '|': s += '|'; break;
        default:
            raison = "la séquence « \\" + std::string(1, texte[i]) + " » est inconnue";
            return std::nullopt;
        }
    }
    return s;
}

// Where the text stops being well-formed UTF-8 (overlong forms, surrogates and
// what lies past U+10FFFF included), or npos.
std::size_t premier_octet_invalide(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        // A length of 1 is right for an ASCII byte alone; with a byte of 0x80 or more it means
        // that no well-formed sequence starts here. Otherwise the whole sequence is skipped at
        // once.
        const std::size_t l = longueur_sequence_utf8(s, i);
        if (l == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return i;
        i += l;
    }
    return std::string_view::npos;
}

// The whole text must be the number: "12x", " 12" and "+12" give nothing, and so does a value too
// large for long long. A minus sign is accepted, so ranges are left to the caller.
std::optional<long long> entier(std::string_view s)
{
    long long v = 0;
    if (s.empty()) return std::nullopt;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erreur != std::errc() || fin != s.data() + s.size()) return std::nullopt;
    return v;
}

// valeur must already be free of raw line ends, through echappe or because it came from a single
// line; otherwise it would spill onto a line of its own and be read as another key.
void ajoute(std::string& contenu, std::string_view cle, std::string_view valeur)
{
    contenu += cle;
    contenu += " = ";
    contenu += valeur;
    contenu += '\n';
}

std::string entier_texte(long long v)
{
    // Large enough for the longest long long, 20 characters with its sign, so to_chars cannot run
    // out of room. It writes no final zero, hence the string built from the two pointers.
    char tampon[24];
    return std::string(tampon, std::to_chars(tampon, tampon + sizeof tampon, v).ptr);
}

// Blanks at both ends off (the key's, around "=").
std::string_view sans_blancs(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The writer puts one blank each side of "=" and of a parameter's bars; the
// reader takes one off where it finds it, so that blanks of the text itself,
// at its ends included, come back as they were.
std::string_view sans_un_blanc_devant(std::string_view s)
{
    if (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}
std::string_view sans_un_blanc_derriere(std::string_view s)
{
    if (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Takes the lines after the first one by one and fills the study inside the Lecture_etude it was
// given. plus_recente has to be set before the first call to ligne, because it decides whether a
// value out of range stops the reading or is skipped. termine comes last and turns the counts into
// the warning.
class Lecteur {
public:
    explicit Lecteur(Lecture_etude& l) : lecture(l) {}

    // False once the file is found damaged (lecture says why).
    bool ligne(int numero, std::string_view texte);
    bool termine();

    bool plus_recente = false;

private:
    // Returns false in every case, so that a caller can record the reason and stop in one
    // statement. The line recorded is the one ligne was last called with.
    bool refuse(std::string raison)
    {
        lecture.ligne = numero_courant;
        lecture.raison = std::move(raison);
        return false;
    }
    // A value this version cannot take: damage, unless the file is newer,
    // where the line is left out and the study keeps its value for that key
    // (kept aside, it would be written back beside that value and make the
    // file unreadable here).
    bool valeur_refusee(std::string_view, std::string_view, const std::string& raison)
    {
        if (!plus_recente) return refuse(raison);
        ++ignorees;
        return true;
    }
    bool texte_cp1252(std::string_view cle, std::string_view brute, std::string& sortie, bool borne);
    bool parametre(std::string_view brute);

    Lecture_etude& lecture;
    // Initialised from lecture, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    Etude_fichier& etude = lecture.etude;
    int numero_courant = 0;
    std::vector<std::pair<std::string, int>> vues;  // known keys already given, with their lines
    int gardees = 0;   // unknown keys of a newer file
    int ignorees = 0;  // known keys of a newer file with a value this version cannot take
};

// The steps fail differently. A bad escape is damage whatever the version, while a character
// outside the code page or an excess length goes through valeur_refusee and is skipped in a newer
// file. sortie is written only on success, so a skipped value leaves the study's default in place.
bool Lecteur::texte_cp1252(std::string_view cle, std::string_view brute, std::string& sortie, bool borne)
{
    std::string raison;
    const auto texte = desechappe(brute, raison);
    if (!texte) return refuse(raison);
    const auto octets = utf8_vers_cp1252(*texte);
    if (!octets)
        return valeur_refusee(cle, brute, "« " + std::string(cle) + " » tient un caractère que Korvane ne sait pas écrire ici");
    if (borne && octets->size() > longueur_cellule)
        return valeur_refusee(cle, brute, "« " + std::string(cle) + " » dépasse 255 caractères");
    sortie = *octets;
    return true;
}

bool Lecteur::parametre(std::string_view brute)
{
    // Three columns split at the bars that are not escaped.
    std::vector<std::string_view> colonnes;
    std::size_t debut = 0;
    // The character after a backslash is jumped over, so an escaped bar does not split, while a
    // bar that follows an escaped backslash does. The cells are unescaped further down, after the
    // split; done earlier, the two kinds of bar could no longer be told apart.
    for (std::size_t i = 0; i < brute.size(); ++i) {
        if (brute[i] == '\\') {
            ++i;
        } else if (brute[i] == '|') {
            colonnes.push_back(brute.substr(debut, i - debut));
            debut = i + 1;
        }
    }
    // What follows the last bar is a column too, even when empty: two bars always give three
    // columns.
    colonnes.push_back(brute.substr(debut));
    if (colonnes.size() != 3)
        return valeur_refusee("paramètre", brute,
                              "un paramètre s'écrit « nom | valeur | commentaire » (trois colonnes, " +
                                  entier_texte(static_cast<long long>(colonnes.size())) + " trouvées)");
    // For "K | 2 | gain" the pieces are "K ", " 2 " and " gain". The first has lost its leading
    // blank in ligne already, so only the one before the bar comes off here, and the last keeps
    // its trailing blanks as part of the text.
    colonnes[0] = sans_un_blanc_derriere(colonnes[0]);
    colonnes[1] = sans_un_blanc_derriere(sans_un_blanc_devant(colonnes[1]));
    colonnes[2] = sans_un_blanc_devant(colonnes[2]);
    // Tested before the row is added, and through refuse rather than valeur_refusee: too many rows
    // stop the reading even when the file is newer.
    if (static_cast<int>(etude.parametres.size()) >= Table_parametres::nb_max_parametres())
        return refuse("la table tient au plus " + entier_texte(Table_parametres::nb_max_parametres()) +
                      " paramètres");
    Table_parametres::Rangee rangee;
    const std::array<const char*, 3> noms{"nom du paramètre", "valeur du paramètre", "commentaire du paramètre"};
    for (std::size_t k = 0; k < 3; ++k) {
        std::string raison;
        const auto texte = desechappe(colonnes[k], raison);
        if (!texte) return refuse(raison);
        const auto octets = utf8_vers_cp1252(*texte);
        if (!octets) return valeur_refusee("paramètre", brute, std::string("le ") + noms[k] + " tient un caractère que Korvane ne sait pas écrire ici");
        if (octets->size() > longueur_cellule)
            return valeur_refusee("paramètre", brute, std::string("le ") + noms[k] + " dépasse 255 caractères");
        rangee[k] = *octets;
    }
    // Reached once the three cells have passed, so a row skipped in a newer file leaves no partial
    // row behind.
    etude.parametres.push_back(std::move(rangee));
    return true;
}

bool Lecteur::ligne(int numero, std::string_view texte)
{
    numero_courant = numero;
    // A file saved by an editor with CR LF ends reads the same; a CR of a
    // value is always written escaped.
    while (!texte.empty() && texte.back() == '\r') texte.remove_suffix(1);
    // Blank lines and lines starting with # are passed over without being stored, so they do not
    // come back when the study is written again.
    if (sans_blancs(texte).empty() || sans_blancs(texte).front() == '#') return true;
    // The first "=" separates, so a value may contain others: "numsys = a=b" gives the value
    // "a=b".
    const auto egal = texte.find('=');
    if (egal == std::string_view::npos) return refuse("il manque « = » entre la clé et sa valeur");
    // The old spellings are replaced before any comparison, so an old and a new form of the same
    // key count as one for the duplicate test below.
    const std::string_view cle = forme_actuelle(sans_blancs(texte.substr(0, egal)), anciennes_cles);
    const std::string_view brute = sans_un_blanc_devant(texte.substr(egal + 1));
    if (cle.empty()) return refuse("la clé manque devant « = »");

    // Handled ahead of the duplicate test because this key is repeated, one line per row of the
    // table.
    if (cle == "paramètre") return parametre(brute);

    // Records a known key at its first appearance and refuses it at the second, quoting the
    // earlier line. The branches below call it before looking at the value, so a key whose value
    // was skipped counts as given.
    auto une_fois = [&]() {
        for (const auto& [c, l] : vues)
            if (c == cle) return refuse("« " + std::string(cle) + " » est déjà donnée ligne " + entier_texte(l));
        vues.emplace_back(std::string(cle), numero);
        return true;
    };
    // Gives the number when it lies within mini and maxi, both included. An empty result covers
    // two cases, a refusal and a value skipped in a newer file; the callers tell them apart by
    // whether lecture.raison has been filled.
    auto borne = [&](long long mini, long long maxi, const char* quoi) -> std::optional<long long> {
        const auto v = entier(brute);
        if (v && *v >= mini && *v <= maxi) return v;
        valeur_refusee(cle, brute,
                       "« " + std::string(brute) + " » n'est pas une valeur de « " + std::string(cle) + " » (" + quoi + ")");
        return std::nullopt;
    };
    // True does not prove that sortie was set: in a newer file an unknown word is skipped and also
    // gives true. A caller whose destination is not the study's own member has to check the word
    // again before using the result.
    auto choix = [&](const char* oui, const char* non, bool& sortie) {
        const std::string_view mot = forme_actuelle(brute, anciens_mots);
        if (mot == oui || mot == non) {
            sortie = mot == oui;
            return true;
        }
        return valeur_refusee(cle, brute,
                              "« " + std::string(cle) + " » vaut « " + oui + " » ou « " + non + " », pas « " +
                                  std::string(brute) + " »");
    };

    for (std::size_t c = 0; c < nb_champs; ++c) {
        if (cle != cles_champs[c]) continue;
        if (!une_fois()) return false;
        std::string raison;
        const auto t = desechappe(brute, raison);
        if (!t) return refuse(raison);
        // Unlike the ranges and the table, a field may hold characters the code page lacks:
        // depuis_utf8 yields a Texte_saisi, which has room for them, so there is no refusal on
        // that ground and no length limit here.
        etude.champs[c] = depuis_utf8(*t);
        return true;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        if (cle == cles_barres[k]) {
            if (!une_fois()) return false;
            if (const auto v = borne(0, 100, "une position de 0 à 100")) etude.barres[k] = static_cast<int>(*v);
            // Empty both when the position was stored and when a newer file's value was skipped;
            // filled when borne refused it, which must stop the reading.
            return lecture.raison.empty();
        }
        if (cle == cles_plages[k]) {
            if (!une_fois()) return false;
            // No length limit for the range texts, unlike the table's cells.
            return texte_cp1252(cle, brute, etude.plages[k], false);
        }
    }
    if (cle == "boucle") {
        if (!une_fois()) return false;
        // Written straight into the study: choix leaves it alone when the word is unknown, so the
        // default survives without a second check.
        return choix("fermée", "ouverte", etude.boucle_fermee);
    }
    if (cle == "vue") {
        if (!une_fois()) return false;
        // The accepted range comes from the constants but the message spells it out by hand, so
        // the two have to be changed together. The same holds for the points below.
        if (const auto v = borne(vue_impulsion, vue_poles, "un entier de 0 à 8"))
            etude.vue = static_cast<TVue>(*v);
        return lecture.raison.empty();
    }
    if (cle == "points") {
        if (!une_fois()) return false;
        if (const auto v = borne(1, taille_courbes - 1, "un entier de 1 à 1000")) etude.nb_pts = static_cast<int16_t>(*v);
        return lecture.raison.empty();
    }
    if (cle == "réglage") {
        if (!une_fois()) return false;
        bool manuel = false;
        if (!choix("manuel", "automatique", manuel)) return false;
        // The word is tested again because choix also returns true for one skipped in a newer
        // file. Without this, manuel would still be false and the mode would be set to automatic
        // instead of being left alone.
        if (brute == "manuel" || brute == "automatique") etude.mode_reglage = manuel ? reglage_manuel : reglage_auto;
        return true;
    }
    if (cle == "méthode") {
        if (!une_fois()) return false;
        bool differences = false;
        if (!choix("différences", "exacte", differences)) return false;
        // Same second check as for the mode, made on the current form, since choix also accepts
        // "differences" without its accent.
        if (const auto mot = forme_actuelle(brute, anciens_mots); mot == "différences" || mot == "exacte")
            etude.methode = differences ? Methode_temporelle::differences : Methode_temporelle::exacte;
        return true;
    }
    // Kept as written, to be written back.
    etude.inconnues.emplace_back(std::string(cle), std::string(brute));
    if (plus_recente) ++gardees;
    return true;
}

bool Lecteur::termine()
{
    // Unknown lines in a file of this version or older are kept without a word; the warning is for
    // newer files, and is given even when both counts are zero.
    if (!plus_recente) return true;
    std::string m = "Elle vient d'une version plus récente de Korvane.";
    if (gardees > 0)
        m += " " + entier_texte(gardees) +
             (gardees == 1 ? " ligne inconnue est gardée telle quelle" : " lignes inconnues sont gardées telles quelles") +
             " et réécrite" + (gardees == 1 ? "" : "s") + " à l'enregistrement.";
    if (ignorees > 0)
        m += " " + entier_texte(ignorees) +
             (ignorees == 1 ? " ligne dont la valeur est inconnue ici est ignorée"
                            : " lignes dont la valeur est inconnue ici sont ignorées") +
             " : l'étude garde la valeur de départ.";
    lecture.avertissement = m;
    return true;
}

// The start of a line, to quote it in a message: 40 bytes at most, cut
// between two characters.
std::string extrait(std::string_view ligne)
{
    // A byte of the form 10xxxxxx continues a character. If the cut at 40 would fall on one, it
    // moves back to that character's first byte: an "é" at bytes 39 and 40 is left out whole,
    // giving 39 bytes.
    std::size_t n = std::min<std::size_t>(ligne.size(), 40);
    while (n > 0 && n < ligne.size() && (static_cast<unsigned char>(ligne[n]) & 0xC0) == 0x80) --n;
    return std::string(ligne.substr(0, n));
}

}  // namespace

bool operator==(const Etude_fichier& a, const Etude_fichier& b)
{
    // The fields go through egaux, one by one; the other members have an equality of their own. A
    // member added to Etude_fichier must be added here too, or two studies that differ by it would
    // compare equal.
    for (std::size_t c = 0; c < nb_champs; ++c)
        if (!egaux(a.champs[c], b.champs[c])) return false;
    return a.boucle_fermee == b.boucle_fermee && a.vue == b.vue && a.nb_pts == b.nb_pts &&
           a.mode_reglage == b.mode_reglage && a.barres == b.barres && a.plages == b.plages &&
           a.parametres == b.parametres && a.methode == b.methode && a.inconnues == b.inconnues;
}

// The layout has to stay one that Lecteur reads back: the same keys and words, one blank around
// "=" and the bars, and escapes inside the values.
std::string texte_etude(const Etude_fichier& etude)
{
    std::string contenu;
    contenu += format_etude;
    contenu += ' ';
    contenu += entier_texte(version_etude);
    contenu += '\n';
    for (Champ c : ordre_champs) {
        const auto i = static_cast<std::size_t>(c);
        ajoute(contenu, cles_champs[i], echappe(vers_utf8(etude.champs[i].octets, etude.champs[i].originaux), false));
    }
    ajoute(contenu, "boucle", etude.boucle_fermee ? "fermée" : "ouverte");
    ajoute(contenu, "vue", entier_texte(etude.vue));
    ajoute(contenu, "points", entier_texte(etude.nb_pts));
    ajoute(contenu, "méthode", etude.methode == Methode_temporelle::differences ? "différences" : "exacte");
    ajoute(contenu, "réglage", etude.mode_reglage == reglage_manuel ? "manuel" : "automatique");
    for (std::size_t k = 0; k < 3; ++k) ajoute(contenu, cles_barres[k], entier_texte(etude.barres[k]));
    for (std::size_t k = 0; k < 3; ++k) ajoute(contenu, cles_plages[k], echappe(cp1252_vers_utf8(etude.plages[k]), false));
    for (const auto& rangee : etude.parametres)
        ajoute(contenu, "paramètre",
               echappe(cp1252_vers_utf8(rangee[0]), true) + " | " + echappe(cp1252_vers_utf8(rangee[1]), true) + " | " +
                   echappe(cp1252_vers_utf8(rangee[2]), true));
    // Written without echappe: these values were never unescaped on reading, and escaping them now
    // would double their backslashes at every save.
    for (const auto& [cle, valeur] : etude.inconnues) ajoute(contenu, cle, valeur);
    return contenu;
}

Lecture_etude lit_texte_etude(std::string_view contenu)
{
    Lecture_etude lecture;
    Lecteur lecteur(lecture);
    // Puts an empty study back before returning, so that a failure halfway through does not hand
    // out the lines read so far.
    auto echec = [&lecture](int ligne, std::string raison) {
        lecture.ligne = ligne;
        lecture.raison = std::move(raison);
        lecture.etude = Etude_fichier{};
        return lecture;
    };

    // A byte order mark, which some editors put in front.
    if (contenu.substr(0, 3) == "\xEF\xBB\xBF") contenu.remove_prefix(3);
    // Checked over the whole text before any line is parsed, so the pieces of the file quoted in
    // later messages are valid UTF-8. The line number is one more than the line ends found before
    // the bad byte.
    if (const auto mauvais = premier_octet_invalide(contenu); mauvais != std::string_view::npos) {
        int ligne = 1;
        for (std::size_t i = 0; i < mauvais; ++i) ligne += contenu[i] == '\n';
        return echec(ligne, "le texte n'est pas de l'UTF-8 valide");
    }
    if (contenu.find('\0') != std::string_view::npos) {
        int ligne = 1;
        for (std::size_t i = 0; i < contenu.find('\0'); ++i) ligne += contenu[i] == '\n';
        return echec(ligne, "le fichier contient un octet nul");
    }

    std::size_t debut = 0;
    int numero = 0;
    // The second condition lets an empty file through once, so that it fails on its missing first
    // line instead of being taken for an empty study. A final line end does not produce an extra
    // empty line.
    while (debut < contenu.size() || numero == 0) {
        const auto fin = contenu.find('\n', debut);
        std::string_view ligne = contenu.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        debut = fin == std::string_view::npos ? contenu.size() : fin + 1;
        ++numero;
        if (numero == 1) {
            if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
            const std::string prefixe = std::string(format_etude) + " ";
            if (ligne.substr(0, prefixe.size()) != prefixe)
                return echec(1, "ce n'est pas une étude de Korvane (la première ligne devrait être « " +
                                    std::string(format_etude) + " " + entier_texte(version_etude) + " », elle est « " +
                                    extrait(ligne) + " »)");
            const auto version = entier(ligne.substr(prefixe.size()));
            if (!version || *version < 1)
                return echec(1, "la version « " + extrait(ligne.substr(prefixe.size())) + " » est illisible");
            // Set while handling the first line, before Lecteur sees another one, since its
            // refusals depend on it. A newer version is not an error in itself.
            lecteur.plus_recente = *version > version_etude;
            continue;
        }
        if (!lecteur.ligne(numero, ligne)) {
            // The reason is taken out of lecture first, because echec writes over the same fields.
            const int l = lecture.ligne;
            std::string raison = std::move(lecture.raison);
            return echec(l, std::move(raison));
        }
    }
    lecteur.termine();
    lecture.reussie = true;
    return lecture;
}

Lecture_etude ouvre_etude(const std::string& nom)
{
    Lecture_etude lecture;
    auto echec = [&lecture](std::string raison) {
        lecture.raison = std::move(raison);
        return lecture;
    };
    int fd;
    // O_NONBLOCK keeps the opening of a named pipe without a writer from waiting forever; such a
    // file is then turned away by the test on its type. O_NOCTTY keeps a terminal from becoming
    // the program's controlling one.
    do fd = ::open(nom.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return echec(raison_francaise(errno));
    struct stat etat {};
    if (::fstat(fd, &etat) != 0) {
        // Saved before close, which may change errno.
        const int e = errno;
        ::close(fd);
        return echec(raison_francaise(e));
    }
    if (!S_ISREG(etat.st_mode)) {
        ::close(fd);
        return echec(S_ISDIR(etat.st_mode) ? "c'est un dossier" : raison_pas_un_fichier);
    }
    // Turns away a file already too large before reading it; the test inside the loop covers one
    // whose size changes afterwards. Exactly taille_max_etude bytes is accepted.
    if (static_cast<unsigned long long>(etat.st_size) > taille_max_etude) {
        ::close(fd);
        return echec("le fichier est trop grand pour une étude (plus d'un mégaoctet)");
    }
    std::string contenu;
    char tampon[16384];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0) {
            // A read interrupted by a signal has taken nothing, so it is simply tried again.
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return echec(raison_francaise(e));
        }
        if (n == 0) break;
        contenu.append(tampon, static_cast<std::size_t>(n));
        // It may grow while it is read.
        if (contenu.size() > taille_max_etude) {
            ::close(fd);
            return echec("le fichier est trop grand pour une étude (plus d'un mégaoctet)");
        }
    }
    ::close(fd);
    return lit_texte_etude(contenu);
}

std::string message_etude_illisible(const std::string& nom, const Lecture_etude& lecture)
{
    std::string m = "L'étude « " + nom + " » ne peut pas être ouverte : ";
    if (lecture.ligne > 0) m += "ligne " + entier_texte(lecture.ligne) + ", ";
    m += lecture.raison + ".";
    return m;
}

Resultat_fichier enregistre_etude(const std::string& nom, const Etude_fichier& etude)
{
    return remplace_fichier(nom, texte_etude(etude));
}

Etude_fichier capture_etude(const TEtude& etude, const Champs& champs, const Reglages_plages& reglages,
                            const Table_parametres& parametres)
{
    // inconnues stays empty, since none of the arguments carries the unknown keys. A caller that
    // wants them written back has to put them in the result itself.
    Etude_fichier e;
    for (std::size_t c = 0; c < nb_champs; ++c) e.champs[c] = champs.texte(static_cast<Champ>(c));
    e.boucle_fermee = etude.boucle_fermee != 0;
    e.vue = etude.vue;
    e.nb_pts = etude.nb_pts;
    // Any mode other than manual is stored as automatic, which matches the two words the file can
    // hold.
    e.mode_reglage = etude.mode_reglage == reglage_manuel ? reglage_manuel : reglage_auto;
    // The bars are numbered from 1 in Reglages_plages and from 0 in the study.
    for (int k = 0; k < 3; ++k) e.barres[static_cast<std::size_t>(k)] = reglages.position(k + 1);
    for (std::size_t k = 0; k < 3; ++k) e.plages[k] = reglages.texte(static_cast<Plage>(k));
    // Starts at 1 because row 0 holds the titles, which are not part of the study.
    for (int r = 1; r < parametres.nb_rangees(); ++r)
        e.parametres.push_back({parametres.cellule(r, 0), parametres.cellule(r, 1), parametres.cellule(r, 2)});
    e.methode = etude.methode;
    return e;
}

void remplit_table(Table_parametres& table, const Etude_fichier& etude)
{
    table.init_parametres();
    for (const auto& rangee : etude.parametres) {
        table.ajoute_rangee();
        // Read again after each addition: the new row is the last one, whatever rows
        // init_parametres leaves at the top.
        const int r = table.nb_rangees() - 1;
        for (int k = 0; k < Table_parametres::colonnes; ++k) table.fixe_cellule(r, k, rangee[static_cast<std::size_t>(k)]);
    }
}
