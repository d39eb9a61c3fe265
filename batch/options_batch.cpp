// SPDX-License-Identifier: GPL-3.0-or-later
// Reading korvane-batch's command line, and its parameter entries.
#include "batch/options_batch.h"

#include <charconv>
#include <optional>
#include <string>

#include "formula/caracteres.h"
#include "formula/code_page.h"
#include "formula/textes.h"
#include "formula/valeur_parametre.h"
#include "files/etude_fichier.h"

namespace {

// The number must fill the whole text: "12x" is refused because reading stops before the x, and a
// leading space, a plus sign or an overflow fails too. valeur may have been changed even when the
// result is false, so callers test the result first.
bool lit_entier(std::string_view s, int& valeur)
{
    if (s.empty()) return false;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), valeur);
    return erreur == std::errc() && fin == s.data() + s.size();
}

// Gives one part more than there are separators, empty ones included: "50,,50" yields three parts
// and an empty text yields one. The parts are views into s and must not outlive it.
std::vector<std::string_view> decoupe(std::string_view s, char separateur)
{
    std::vector<std::string_view> parties;
    std::size_t debut = 0;
    for (;;) {
        const auto p = s.find(separateur, debut);
        parties.push_back(s.substr(debut, p == std::string_view::npos ? std::string_view::npos : p - debut));
        if (p == std::string_view::npos) return parties;
        debut = p + 1;
    }
}

// An edit holds at most 255 characters: a longer text would be a different
// text once cut, so it is refused, never cut.
constexpr std::size_t longueur_champ = 255;

std::string message_trop_long(std::string_view option, std::size_t longueur)
{
    return std::string(option) + " : texte de " + std::to_string(longueur) + " caractères, un champ en tient " +
           std::to_string(longueur_champ) + " au plus";
}

// The Champ is used as the index into Options_batch::champs.
struct Option_champ {
    std::string_view nom;
    Champ champ;
};

// lit_options accepts whatever option is listed here; usage_batch has to be extended separately.
const Option_champ options_champs[] = {
    {"--retard", Champ::retard_txt}, {"--numsys", Champ::numsys}, {"--densys", Champ::densys},
    {"--numcor", Champ::numcor},     {"--dencor", Champ::dencor}, {"--numret", Champ::numret},
    {"--denret", Champ::denret},
};

}  // namespace

// Printed whole by --help and after a usage error. The defaults and limits are written out by
// hand, so they must change together with Options_batch and the tests in lit_options.
const char* const usage_batch =
    "korvane-batch [options]\n"
    "  --numsys F  --densys F  --numcor F  --dencor F  --numret F  --denret F\n"
    "                        formula texts (defaults \"1\", \"1+p\", \"1\", \"1\", \"1\", \"1\")\n"
    "  --retard T            delay text (default \"0\")\n"
    "  --fermee              closed loop (default: open loop)\n"
    "  --vue N               view 0 to 8 (default 0; 8 the poles and their locus)\n"
    "  --points N            100, 250, 500 or 1000 (default 500)\n"
    "  --methode M           time responses: exacte, or differences for the backward\n"
    "                        difference (default exacte)\n"
    "  --param L=V           define the parameter L with the value text V, as the syntax\n"
    "                        error dialog would store it; repeatable, in table order\n"
    "  --barres A,B,C        automatic ranges with these scroll-bar positions (default 50,50,50)\n"
    "  --manuel T,FMAX,FMIN  manual ranges with these texts in temps, fmax and fmin\n"
    "  --export FILE         write the export file of this computation to FILE\n"
    "  --courbe FILE         write points 0 to N-1 as tab-separated x, y (and y2 for view 7;\n"
    "                        for view 8 the current poles, real and imaginary parts),\n"
    "                        17 significant digits, one point a line\n"
    "  --etude FILE          start from the study in FILE (.korvane); the other options\n"
    "                        override its values\n"
    "  --help                print this usage\n";

// fichier_etude stays empty here on purpose: the second reading meets --etude again and would
// otherwise refuse it as given twice. The output files stay empty too, and come from the command
// line. The study's parameters go to table, not parametres, so that --param entries can replace
// their values.
Options_batch options_de_l_etude(const Etude_fichier& e)
{
    Options_batch o;
    o.champs = e.champs;
    o.fermee = e.boucle_fermee;
    o.vue = e.vue;
    o.points = e.nb_pts;
    o.manuel = e.mode_reglage == reglage_manuel;
    o.barres = e.barres;
    o.plages = e.plages;
    o.table = e.parametres;
    o.methode = e.methode;
    return o;
}

// Arguments are read left to right over a copy of depart. A repeated option replaces its earlier
// value, so "--vue 2 --vue 5" leaves 5, while --param entries add up. Usage errors return at once,
// but an overlong text is only noted and reported at the end, so a usage error or --help further
// on takes precedence over it.
Lecture_options lit_options(const std::vector<std::string_view>& arguments, const Options_batch& depart)
{
    Lecture_options lecture;
    lecture.options = depart;
    Options_batch& o = lecture.options;
    bool barres_vues = false;
    bool manuel_vu = false;
    // The returned copy still holds the options read so far, so issue must be checked before they
    // are used.
    auto refuse = [&lecture](std::string erreur) {
        lecture.issue = Lecture_options::Issue::usage;
        lecture.erreur = std::move(erreur);
        return lecture;
    };
    // The text of a field, or nothing when it is longer than a field holds.
    std::optional<std::string> trop_long;
    // The length is measured after conversion, so an "é", two bytes in UTF-8, counts as one. Only
    // the first overlong text is remembered; the text itself is still returned in full, and the
    // issue set after the loop keeps it from being computed.
    auto champ_depuis_utf8 = [&trop_long](std::string_view option, std::string_view utf8) {
        Texte_saisi t = depuis_utf8(utf8);
        if (t.octets.size() > longueur_champ && !trop_long) trop_long = message_trop_long(option, t.octets.size());
        return t;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        // Arguments after --help are not looked at. It counts only where an option is expected: in
        // "--vue --help" it is the value, and is refused as a view.
        if (option == "--help") {
            lecture.issue = Lecture_options::Issue::aide;
            return lecture;
        }
        if (option == "--fermee") {
            o.fermee = true;
            continue;
        }

        const Option_champ* champ = nullptr;
        for (const auto& c : options_champs)
            if (option == c.nom) champ = &c;
        // Tested before the value is taken, so a misspelt last argument is reported as unknown
        // rather than as lacking a value.
        const bool connue = champ != nullptr || option == "--vue" || option == "--points" || option == "--methode" ||
                            option == "--param" ||
                            option == "--barres" || option == "--manuel" || option == "--export" ||
                            option == "--courbe" || option == "--etude";
        if (!connue) return refuse("unknown argument: " + std::string(option));
        if (i + 1 >= arguments.size()) return refuse(std::string(option) + " needs a value");
        // The next argument is the value whatever it looks like, which lets a text begin with a
        // minus sign; "--numsys --fermee" therefore takes "--fermee" as the formula. The increment
        // makes the loop skip it.
        const std::string_view valeur = arguments[++i];

        if (champ != nullptr) {
            o.champs[static_cast<std::size_t>(champ->champ)] = champ_depuis_utf8(option, valeur);
            continue;
        }

        if (option == "--vue") {
            int n = 0;
            // The range is checked on the int, before the cast, so that o.vue never receives a
            // number outside the views.
            if (!lit_entier(valeur, n) || n < 0 || n > vue_poles) return refuse("--vue takes a view from 0 to 8");
            o.vue = static_cast<TVue>(n);
        } else if (option == "--points") {
            int n = 0;
            if (!lit_entier(valeur, n) || (n != 100 && n != 250 && n != 500 && n != 1000))
                return refuse("--points takes 100, 250, 500 or 1000");
            o.points = static_cast<int16_t>(n);
        } else if (option == "--methode") {
            if (valeur == "exacte")
                o.methode = Methode_temporelle::exacte;
            else if (valeur == "differences")
                o.methode = Methode_temporelle::differences;
            else
                return refuse("--methode takes exacte or differences");
        } else if (option == "--param") {
            // The first "=" separates: "A=1=2" gives the name A and the value "1=2". "=5" is
            // refused here, but "A=" passes with an empty value, which definit_parametre judges
            // later.
            const auto egal = valeur.find('=');
            if (egal == std::string_view::npos || egal == 0) return refuse("--param takes L=V");
            // The name is not checked here either, so a bad one ends as a refused text with status
            // 2, not as a usage error with status 64.
            o.parametres.push_back({champ_depuis_utf8(option, valeur.substr(0, egal)),
                                    champ_depuis_utf8(option, valeur.substr(egal + 1))});
        } else if (option == "--barres") {
            const auto parties = decoupe(valeur, ',');
            if (parties.size() != 3) return refuse("--barres takes three positions A,B,C");
            for (std::size_t k = 0; k < 3; ++k) {
                if (!lit_entier(parties[k], o.barres[k]) || o.barres[k] < 0 || o.barres[k] > 100)
                    return refuse("--barres takes positions from 0 to 100");
            }
            // A study may have brought manual ranges; giving positions puts the computation back
            // to automatic ones.
            o.manuel = false;
            barres_vues = true;
        } else if (option == "--manuel") {
            // With a ";" anywhere the texts are split there, so that a decimal
            // comma can stand inside them ("2,5;3;-2"); otherwise at the commas.
            const auto parties = decoupe(valeur, valeur.find(';') != std::string_view::npos ? ';' : ',');
            if (parties.size() != 3) return refuse("--manuel takes three texts T,FMAX,FMIN (or T;FMAX;FMIN)");
            // Only the converted bytes are kept, since plages holds plain strings. The parts are
            // not checked as numbers, and an empty one is accepted.
            for (std::size_t k = 0; k < 3; ++k) o.plages[k] = champ_depuis_utf8(option, parties[k]).octets;
            o.manuel = true;
            manuel_vu = true;
        } else if (option == "--etude") {
            if (valeur.empty()) return refuse("--etude needs a file name");
            // Only one study can serve as the starting point, so a second name is refused rather
            // than replacing the first.
            if (o.fichier_etude) return refuse("--etude is given once");
            o.fichier_etude = std::string(valeur);
        } else if (option == "--export" || option == "--courbe") {
            if (valeur.empty()) return refuse(std::string(option) + " needs a file name");
            (option == "--export" ? o.fichier_export : o.fichier_courbe) = std::string(valeur);
        }
    }
    // Checked after the loop so that the order of the two does not matter. The flags are needed
    // because o.manuel may come from the study and does not tell what the command line gave.
    if (barres_vues && manuel_vu) return refuse("--barres and --manuel exclude each other");
    if (trop_long) {
        lecture.issue = Lecture_options::Issue::trop_long;
        lecture.erreur = std::move(*trop_long);
    }
    return lecture;
}

// Both checks come before the table is touched, so a refusal leaves it unchanged. calcule_batch
// relies on this function twice: on an empty table to check and normalise an entry, then on the
// real one to add a new name.
std::optional<Refus_texte> definit_parametre(Table_parametres& table, const Parametre_batch& parametre)
{
    // A copy is normalised, and the refusal shows that form along with the originals of the name
    // as typed. The size test that follows also keeps an empty name from being indexed.
    std::string nom = parametre.nom.octets;
    normalise_texte(nom);
    // "p" and "e" normalise back to lower case: they are the variable and the
    // exponent mark, never parameters.
    if (nom.size() != 1 || !est_lettre(nom[0]))
        return Refus_texte{"Param\xE8tre = une seule lettre", nom, parametre.nom.originaux};

    // The value is parsed once, and the same result supplies the number to store or the normalised
    // text to show in the refusal.
    const Valeur_saisie valeur = lit_valeur_saisie(parametre.valeur.octets);
    if (!valeur.nombre()) {
        // A message is a text like any other: 255 bytes at most.
        std::string message = "Valeur de param\xE8tre incorrecte : " + valeur.normalise;
        coupe_texte(message);
        return Refus_texte{message, valeur.normalise, parametre.valeur.originaux};
    }
    table.ajoute_parametre(nom, valeur.valeur);
    return std::nullopt;
}
