// korvane-batch: one computation from the command line, the report on standard output.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/export_courbe.h"
#include "batch/options_batch.h"
#include "chart/enregistreur.h"
#include "engine/calcul.h"
#include "engine/ports_simples.h"
#include "formula/code_page.h"
#include "files/raison_francaise.h"
#include "files/remplace_fichier.h"

namespace {

constexpr int statut_entree_sortie = 1;
constexpr int statut_texte_refuse = 2;
constexpr int statut_usage = 64;

// Nobody can correct a text here: the first dialog ends the run.
struct Texte_refuse {
    std::string message;
    std::string texte;
    std::vector<std::string> originaux;  // of the field the dialog was about
};

class Dialogue_batch : public Dialogue_syntaxe {
public:
    void fixe_message(const std::string& m) override { message = m; }
    void fixe_texte(const std::string& t) override { edition = t; }
    void fixe_originaux(const std::vector<std::string>& o) override { originaux = o; }
    std::string texte() const override { return edition; }
    void montre_parametre(bool) override {}
    void fixe_param_manquant(const std::string&) override {}
    void montre_modal() override { throw Texte_refuse{message, edition, originaux}; }

private:
    std::string message;
    std::string edition;
    std::vector<std::string> originaux;
};

int refuse(const std::string& message, const std::string& texte, const std::vector<std::string>& originaux)
{
    // The dialog's messages break their lines with carriage returns.
    std::string lignes = vers_utf8(message, originaux);
    for (char& c : lignes)
        if (c == '\r') c = '\n';
    std::fprintf(stderr, "%s\n%s\n", lignes.c_str(), vers_utf8(texte, originaux).c_str());
    return statut_texte_refuse;
}

int erreur_fichier(const std::string& nom, const std::string& raison)
{
    std::fprintf(stderr, "korvane-batch: %s: %s\n", nom.c_str(), raison.c_str());
    return statut_entree_sortie;
}

std::string contenu_courbe(const TEtude& etude)
{
    std::string contenu;
    char ligne[96];
    for (int i = 0; i < etude.nb_pts; ++i) {
        int l = 0;
        if (etude.vue == vue_bode_gain_phase)
            l = std::snprintf(ligne, sizeof ligne, "%.17g\t%.17g\t%.17g\n", etude.courbe_x[i], etude.courbe_y[i],
                              etude.courbe_y2[i]);
        else
            l = std::snprintf(ligne, sizeof ligne, "%.17g\t%.17g\n", etude.courbe_x[i], etude.courbe_y[i]);
        contenu.append(ligne, static_cast<std::size_t>(l));
    }
    return contenu;
}

}  // namespace

int main(int argc, char** argv)
{
    // Under a limit on file sizes a write past it would end the program;
    // ignored, the write fails with EFBIG and the reason is printed.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const Lecture_options lecture = lit_options(arguments);
    if (lecture.issue == Lecture_options::Issue::aide) {
        std::fputs(usage_batch, stdout);
        return std::fflush(stdout) == 0 ? 0 : statut_entree_sortie;
    }
    if (lecture.issue == Lecture_options::Issue::usage) {
        std::fprintf(stderr, "korvane-batch: %s\n%s", lecture.erreur.c_str(), usage_batch);
        return statut_usage;
    }
    const Options_batch& o = lecture.options;

    Table_parametres parametres;
    for (const auto& p : o.parametres) {
        if (const auto refus = definit_parametre(parametres, p)) return refuse(refus->message, refus->texte, refus->originaux);
    }

    TEtude etude;
    etude.vue = o.vue;
    etude.boucle_fermee = o.fermee ? 1 : 0;
    etude.mode_reglage = o.manuel ? reglage_manuel : reglage_auto;
    etude.nb_pts = o.points;
    etude.nb_affiches = o.points;

    Champs_texte champs;
    for (std::size_t c = 0; c < champs.textes.size(); ++c) {
        champs.textes[c] = o.champs[c].octets;
        champs.originaux[c] = o.champs[c].originaux;
    }
    Plages_texte reglages;
    reglages.positions = o.barres;
    reglages.textes = o.plages;
    Rapport_lignes rapport;
    Date_fixe date;  // "Non": no chart is shown, so no date on it
    Dialogue_batch dialogue;
    Environnement_calcul env{champs, reglages, rapport, date, parametres, dialogue};
    Graphe_enregistreur graphe;

    try {
        calcul(etude, env, graphe, etude.vue);
    } catch (const Texte_refuse& refus) {
        return refuse(refus.message, refus.texte, refus.originaux);
    }

    for (const std::string& ligne : rapport.lignes) {
        std::fputs(cp1252_vers_utf8(ligne).c_str(), stdout);
        std::fputc('\n', stdout);
    }
    if (std::fflush(stdout) != 0) return erreur_fichier("standard output", raison_francaise(errno));

    if (o.fichier_export) {
        const Resultat_fichier r = exporte_courbe(etude, *o.fichier_export);
        if (!r.reussi) return erreur_fichier(*o.fichier_export, r.raison);
    }
    if (o.fichier_courbe) {
        const Resultat_fichier r = remplace_fichier(*o.fichier_courbe, contenu_courbe(etude));
        if (!r.reussi) return erreur_fichier(*o.fichier_courbe, r.raison);
    }
    return 0;
}
