// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-batch: one computation from the command line, the report on standard output.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch/calcul_batch.h"
#include "batch/options_batch.h"
#include "chart/enregistreur.h"
#include "files/etude_fichier.h"
#include "files/export_courbe.h"
#include "files/raison_francaise.h"
#include "files/remplace_fichier.h"
#include "formula/code_page.h"

namespace {

// Status 1 covers a study that cannot be read, standard output that cannot be flushed and a file
// that cannot be written; 2 a refused or overlong text; 64 a misused command line.
constexpr int statut_entree_sortie = 1;
constexpr int statut_texte_refuse = 2;
constexpr int statut_usage = 64;

// Message and text are both converted with the same originaux, so the list must be that of the
// field the refusal is about.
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

}  // namespace

int main(int argc, char** argv)
{
    // Under a limit on file sizes a write past it would end the program;
    // ignored, the write fails with EFBIG and the reason is printed.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // This first pass finds --etude and also checks the whole command line, so a usage error or
    // --help ends the run before any study is opened.
    Lecture_options lecture = lit_options(arguments);
    // A study is read first, and the command line read again over it.
    if (lecture.issue == Lecture_options::Issue::calcul && lecture.options.fichier_etude) {
        const std::string& nom = *lecture.options.fichier_etude;
        const Lecture_etude etude = ouvre_etude(nom);
        if (!etude.reussie) {
            std::fprintf(stderr, "korvane-batch: %s\n", message_etude_illisible(nom, etude).c_str());
            return statut_entree_sortie;
        }
        if (!etude.avertissement.empty()) std::fprintf(stderr, "korvane-batch: %s : %s\n", nom.c_str(), etude.avertissement.c_str());
        // Reading everything again over the study makes the place of --etude irrelevant: "--vue 3
        // --etude F" still shows view 3. The assignment replaces the string nom refers to, so nom
        // must not be used after it.
        lecture = lit_options(arguments, options_de_l_etude(etude.etude));
    }
    // These three tests come after the study so that they serve the outcome of either pass.
    if (lecture.issue == Lecture_options::Issue::aide) {
        std::fputs(usage_batch, stdout);
        return std::fflush(stdout) == 0 ? 0 : statut_entree_sortie;
    }
    if (lecture.issue == Lecture_options::Issue::usage) {
        std::fprintf(stderr, "korvane-batch: %s\n%s", lecture.erreur.c_str(), usage_batch);
        return statut_usage;
    }
    if (lecture.issue == Lecture_options::Issue::trop_long) {
        std::fprintf(stderr, "korvane-batch : %s\n", lecture.erreur.c_str());
        return statut_texte_refuse;
    }
    const Options_batch& o = lecture.options;

    Graphe_enregistreur graphe;
    const Resultat_batch resultat = calcule_batch(o, graphe);
    // A refusal leaves before anything is written to standard output or to a file.
    if (const auto& refus = resultat.refus) return refuse(refus->message, refus->texte, refus->originaux);
    const TEtude& etude = resultat.etude;

    for (const std::string& ligne : resultat.rapport) {
        std::fputs(cp1252_vers_utf8(ligne).c_str(), stdout);
        std::fputc('\n', stdout);
    }
    // The flush comes before the files, so a failure it reports ends the run with neither --export
    // nor --courbe written.
    if (std::fflush(stdout) != 0) return erreur_fichier("standard output", raison_francaise(errno));

    if (o.fichier_export) {
        const Resultat_fichier r = exporte_courbe(etude, *o.fichier_export);
        if (!r.reussi) return erreur_fichier(*o.fichier_export, r.raison);
    }
    // Reached only once the export, if asked for, has succeeded; when the curve then fails, the
    // export file stays.
    if (o.fichier_courbe) {
        const Resultat_fichier r = remplace_fichier(*o.fichier_courbe, contenu_courbe(etude));
        if (!r.reussi) return erreur_fichier(*o.fichier_courbe, r.raison);
    }
    return 0;
}
