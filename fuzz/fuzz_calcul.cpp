// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the whole computation: fields, parameters, view, points,
// loop and ranges from the input, the syntax error dialog answered from it, and
// what the program promises of the chart, the report, the curves and the export.
//
// Input, in lines separated by '\n':
//   1. integers separated by blanks, each optional: view, points, loop (0 open),
//      range mode (3 manual), the three scroll-bar positions, decimal comma
//      (0 no), date shown (0 no), and a second view: when it is given (0 to 7)
//      a second computation follows on the same study, as after a view item;
//   2. the parameter table (fuzz/dialogue_fuzz.h);
//   3. to 9. the seven fields: delay, system, corrector and feedback
//      numerators and denominators;
//   10. to 12. the manual range texts: time, highest and lowest frequency;
//   13. and on: the dialog's answers in turn (fuzz/dialogue_fuzz.h), counted
//      afresh for each field, with "0" for the delay and "1+p" for a formula
//      as the valid texts after a few rounds.
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "chart/enregistreur.h"
#include "dialogue_fuzz.h"
#include "engine/calcul.h"
#include "engine/ports_simples.h"
#include "files/export_courbe.h"
#include "formula/textes.h"

namespace {

// The one the computation read last is the field a dialog is about.
class Champs_fuzz : public Champs_texte {
public:
    explicit Champs_fuzz(Dialogue_fuzz& d) : dialogue(d) {}
    Texte_saisi texte(Champ c) const override
    {
        if (c != dernier) dialogue.recommence(c == Champ::retard_txt ? "0" : "1+p");
        dernier = c;
        return Champs_texte::texte(c);
    }

private:
    Dialogue_fuzz& dialogue;
    mutable Champ dernier = Champ::denret;  // so that the first field read starts the count
};

std::vector<long long> entiers(std::string_view ligne)
{
    std::vector<long long> valeurs;
    for (std::string_view mot : decoupe(ligne, ' ')) {
        long long v = 0;
        const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
        valeurs.push_back(erreur == std::errc() && fin == mot.data() + mot.size() ? v : -1);
    }
    return valeurs;
}

// Into 0 to n - 1 whatever the value; -1 (absent, or not an integer) gives defaut.
int dans(long long v, int n, int defaut)
{
    if (v == -1) return defaut;
    const long long r = v % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

// Every maximal run of digits, points or commas (the labels' decimal comma)
// and an exponent reads as a finite real. The checks are left out of the
// coverage, which is the core's to measure, and cost little: a thousand
// labels a computation go through here.
[[clang::no_sanitize("coverage")]] bool nombres_finis(std::string_view ligne)
{
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < ligne.size();) {
        if (!chiffre(ligne[i])) {
            // strtod would take these for numbers; no writer of the core gives them.
            const char c = static_cast<char>(ligne[i] | 0x20);
            if ((c == 'i' || c == 'n') && i + 3 <= ligne.size()) {
                const std::string_view mot = ligne.substr(i, 3);
                for (const char* interdit : {"inf", "nan", "INF", "NAN", "Inf", "NaN", "Nan"})
                    if (mot == interdit) return false;
            }
            ++i;
            continue;
        }
        char nombre[300];
        std::size_t l = 0;
        const auto prend = [&](char c) {
            if (l + 1 < sizeof nombre) nombre[l++] = c;
        };
        while (i < ligne.size() && (chiffre(ligne[i]) || ligne[i] == '.' || ligne[i] == ','))
            prend(ligne[i] == ',' ? '.' : ligne[i]), ++i;
        if (i + 1 < ligne.size() && (ligne[i] == 'E' || ligne[i] == 'e') &&
            (ligne[i + 1] == '+' || ligne[i + 1] == '-' || chiffre(ligne[i + 1]))) {
            prend(ligne[i++]);
            if (ligne[i] == '+' || ligne[i] == '-') prend(ligne[i++]);
            while (i < ligne.size() && chiffre(ligne[i])) prend(ligne[i++]);
        }
        nombre[l] = '\0';
        if (!std::isfinite(std::strtod(nombre, nullptr))) return false;
    }
    return true;
}

// The lines that repeat what the user typed (the delay and the six formulas)
// may hold any letters; the others are the program's own words and numbers.
[[clang::no_sanitize("coverage")]] bool repete_un_champ(std::string_view ligne)
{
    return ligne.starts_with("-- analyse du retard : ") ||
           (ligne.starts_with("-- ") && ligne.find(" : ") != std::string_view::npos &&
            !ligne.starts_with("-- Fonction de transfert"));
}

[[clang::no_sanitize("coverage")]] void verifie_graphe(const Graphe_enregistreur& graphe)
{
    for (const Graphe_enregistreur::Appel& appel : graphe.appels) {
        exige(std::isfinite(appel.valeur));
        exige(graphe.texte(appel).size() <= 255);
        if (appel.operation == Graphe_enregistreur::Operation::PointLabel) exige(nombres_finis(graphe.texte(appel)));
    }
}

[[clang::no_sanitize("coverage")]] void verifie_rapport(const std::vector<std::string>& lignes)
{
    exige(!lignes.empty());
    for (const std::string& ligne : lignes) {
        exige(ligne.size() <= 255);
        // A field's own line: its numbers are the user's, checked by the
        // formula target; its " = " line is the polynomial read.
        if (!repete_un_champ(ligne)) exige(nombres_finis(ligne));
    }
}

// The pole view's marks, locus and region: finite, the locus's values too.
[[clang::no_sanitize("coverage")]] void verifie_poles(const Poles_graphe& g)
{
    const auto finie = [](std::complex<double> z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); };
    for (const auto* v : {&g.poles_ouverts, &g.zeros_ouverts, &g.poles_fermes})
        for (const std::complex<double>& z : *v) exige(finie(z));
    for (const Branche_lieu& b : g.branches)
        for (const Point_lieu& p : b.points) exige(finie(p.p) && std::isfinite(p.parametre));
    exige(std::isfinite(g.xmin) && std::isfinite(g.xmax) && std::isfinite(g.ymin) && std::isfinite(g.ymax));
    exige(g.xmin < g.xmax && g.ymin < g.ymax);
}

// The slider's parameter: none, or a row of the table with its value as origin.
class Reglage_fuzz : public Choix_reglage {
public:
    std::optional<Parametre_regle> choix;
    std::optional<Parametre_regle> parametre_regle() const override { return choix; }
};

[[clang::no_sanitize("coverage")]] void verifie_courbes(const TEtude& etude)
{
    exige(etude.nb_pts >= 1 && etude.nb_pts < taille_courbes);
    for (int i = 0; i < etude.nb_pts; ++i) {
        exige(std::isfinite(etude.courbe_x[i]));
        exige(std::isfinite(etude.courbe_y[i]));
        exige(std::isfinite(etude.courbe_y2[i]));
    }
}

// One file per process: -fork and -jobs run several side by side. A folder
// in memory when there is one, so that the safe replace costs little.
const std::string& fichier_export()
{
    static const std::string nom = [] {
        const char* dossier = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : P_tmpdir;
        return std::string(dossier) + "/korvane-fuzz-" + std::to_string(getpid()) + ".kvx";
    }();
    return nom;
}

[[clang::no_sanitize("coverage")]] void verifie_export(const TEtude& etude)
{
    const std::string& nom = fichier_export();
    exige(exporte_courbe(etude, nom).reussi);
    std::ifstream f(nom, std::ios::binary);
    const std::string contenu{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::remove(nom.c_str());
    std::size_t lignes = 0;
    for (std::string_view ligne : decoupe(contenu, '\n')) {
        if (ligne.empty()) continue;  // after the last line end
        exige(ligne.back() == '\r');
        ligne.remove_suffix(1);
        ++lignes;
        if (ligne == "reglages" || ligne == "x" || ligne == "y") continue;
        char* fin = nullptr;
        const std::string nombre(ligne);
        exige(std::isfinite(std::strtod(nombre.c_str(), &fin)) && fin != nombre.c_str());
    }
    const int points = etude.nb_poles_courbe >= 0 ? etude.nb_poles_courbe : etude.nb_pts;
    exige(lignes == static_cast<std::size_t>(2 * points + 9));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    const std::vector<std::string_view> lignes = decoupe(entree, '\n');
    const auto ligne = [&](std::size_t i) { return i < lignes.size() ? lignes[i] : std::string_view{}; };

    std::vector<long long> n = entiers(ligne(0));
    n.resize(11, -1);

    Table_parametres parametres;
    remplit_table(parametres, ligne(1));
    Dialogue_fuzz dialogue(
        parametres,
        std::vector<std::string_view>(lignes.begin() + std::min<std::size_t>(12, lignes.size()), lignes.end()), "1+p");
    Champs_fuzz champs(dialogue);
    for (std::size_t c = 0; c < champs.textes.size(); ++c) champs.textes[c] = std::string(ligne(2 + c));
    Plages_texte reglages;
    for (std::size_t b = 0; b < 3; ++b) reglages.positions[b] = dans(n[4 + b], 101, 50);
    for (std::size_t p = 0; p < 3; ++p) reglages.textes[p] = std::string(ligne(9 + p));
    Rapport_lignes rapport;
    Date_fixe date;
    date.dateok = dans(n[8], 2, 0) == 1 ? "Oui" : "Non";

    // The study as the preferences and the menus leave it: 1 to 1000 points.
    TEtude etude;
    etude.nb_pts = static_cast<int16_t>(1 + dans(n[1] - 1, 1000, 499));
    etude.nb_affiches = etude.nb_pts;
    etude.boucle_fermee = static_cast<int16_t>(dans(n[2], 2, 0));
    etude.mode_reglage = n[3] == reglage_manuel ? reglage_manuel : reglage_auto;
    etude.virgule = dans(n[7], 2, 1) == 1;
    Reglage_fuzz reglage;
    // The eleventh number picks the slider's row (0: none).
    if (const int rangee = dans(n[10], parametres.nb_parametres() + 1, 0); rangee > 0)
        reglage.choix = Parametre_regle{parametres.cellule(rangee, 0), lit_nombre(parametres.cellule(rangee, 1)).valeur};
    Environnement_calcul env{champs, reglages, rapport, date, parametres, dialogue, &reglage};

    std::vector<TVue> vues{static_cast<TVue>(dans(n[0], 9, vue_indicielle))};
    if (n[9] >= 0 && n[9] <= vue_poles) vues.push_back(static_cast<TVue>(n[9]));
    // Kept from run to run, as the program keeps its chart: recording then
    // costs no allocation.
    static Graphe_enregistreur graphe;
    for (std::size_t k = 0; k < vues.size(); ++k) {
        const TVue vue = vues[k];
        const int avant = dialogue.total;
        etude.vue = vue;
        graphe.efface();
        calcul(etude, env, graphe, vue);
        // The accepted texts stand in the fields, so a second computation asks
        // nothing, unless the table they relied on was emptied.
        if (k > 0 && !dialogue.table_videe) exige(dialogue.total == avant);
        verifie_graphe(graphe);
        verifie_rapport(rapport.lignes);
        verifie_courbes(etude);
        if (vue == vue_poles) verifie_poles(etude.poles);
        for (const std::string& t : champs.textes) exige(t.size() <= 255);
        for (const std::string& t : reglages.textes) exige(t.size() <= 255);
    }
    verifie_export(etude);
    return 0;
}
