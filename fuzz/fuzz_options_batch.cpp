// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for korvane-batch's command line: the input's lines are the
// arguments, read by lit_options and computed by calcule_batch as the program
// does; no file is written.
//
// Checked: an option read is in its range, a refused command line says why,
// and a computation keeps the program's promises (report lines of at most 255
// bytes, finite values to the chart and in the curves, one --courbe line a
// point), or ends with the refusal of a text in UTF-8.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/calcul_batch.h"
#include "batch/options_batch.h"
#include "chart/enregistreur.h"
#include "dialogue_fuzz.h"
#include "formula/code_page.h"
#include "utf8_valide.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    std::vector<std::string_view> arguments = decoupe(entree, '\n');
    if (entree.empty()) arguments.clear();
    const Lecture_options lecture = lit_options(arguments);
    if (lecture.issue == Lecture_options::Issue::usage || lecture.issue == Lecture_options::Issue::trop_long) {
        exige(!lecture.erreur.empty());
        return 0;
    }
    exige(lecture.erreur.empty());
    if (lecture.issue == Lecture_options::Issue::aide) return 0;

    const Options_batch& o = lecture.options;
    exige(o.vue >= 0 && o.vue <= vue_poles);
    exige(o.points == 100 || o.points == 250 || o.points == 500 || o.points == 1000);
    for (int b : o.barres) exige(b >= 0 && b <= 100);
    for (const Texte_saisi& t : o.champs) exige(t.octets.size() <= 255);
    for (const std::string& t : o.plages) exige(t.size() <= 255);
    exige(!o.fichier_export || !o.fichier_export->empty());
    exige(!o.fichier_courbe || !o.fichier_courbe->empty());

    Graphe_enregistreur graphe;
    const Resultat_batch r = calcule_batch(o, graphe);
    if (r.refus) {
        exige(!r.refus->message.empty() && r.refus->message.size() <= 255 && r.refus->texte.size() <= 255);
        exige(r.rapport.empty());
        // As the program prints it: the field's own characters in UTF-8.
        exige(utf8_valide(vers_utf8(r.refus->message, r.refus->originaux)));
        exige(utf8_valide(vers_utf8(r.refus->texte, r.refus->originaux)));
        return 0;
    }
    exige(r.etude.nb_pts == o.points && r.etude.vue == o.vue);
    exige(!r.rapport.empty());
    for (const std::string& ligne : r.rapport) exige(ligne.size() <= 255);
    for (const Graphe_enregistreur::Appel& appel : graphe.appels) exige(std::isfinite(appel.valeur));
    const std::string courbe = contenu_courbe(r.etude);
    std::size_t lignes = 0;
    for (std::string_view l : decoupe(courbe, '\n')) {
        if (l.empty()) continue;
        ++lignes;
        for (std::string_view nombre : decoupe(l, '\t')) {
            const std::string n(nombre);
            char* fin = nullptr;
            exige(std::isfinite(std::strtod(n.c_str(), &fin)) && *fin == '\0' && fin != n.c_str());
        }
    }
    // The pole view's file holds its poles, every other view its points.
    const int attendues = r.etude.vue == vue_poles ? r.etude.nb_poles_courbe : o.points;
    exige(attendues >= 0 && lignes == static_cast<std::size_t>(attendues));
    return 0;
}
