// SPDX-License-Identifier: GPL-3.0-or-later
// korvane-batch's computation: a dialog that refuses with the characters of its field.
#include "batch/calcul_batch.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/calcul.h"
#include "engine/ports_simples.h"

namespace {

// Thrown by montre_modal to leave calcul from any depth, and turned into a Refus_texte by
// calcule_batch. It has no base class, so a handler for std::exception would not stop it.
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
    // The throw copies the three members as they stand, so message, text and originals must be set
    // before the display. Control never returns to the caller, which therefore gets no corrected
    // text to read.
    void montre_modal() override { throw Texte_refuse{message, edition, originaux}; }

private:
    std::string message;
    std::string edition;
    std::vector<std::string> originaux;
};

}  // namespace

Resultat_batch calcule_batch(const Options_batch& o, Graphe& graphe)
{
    Resultat_batch resultat;
    Table_parametres parametres;
    // The study's rows go in first, so that the --param entries below can find them by name.
    for (const auto& rangee : o.table) {
        parametres.ajoute_rangee();
        const int r = parametres.nb_rangees() - 1;
        for (int k = 0; k < Table_parametres::colonnes; ++k) parametres.fixe_cellule(r, k, rangee[static_cast<std::size_t>(k)]);
    }
    for (const auto& p : o.parametres) {
        // Checked and normalised alone, then a value for the study's row of
        // that name, or a new row.
        Table_parametres seul;
        // The assignment is intended: a filled optional is a refusal, and it is already in the
        // result when the function returns.
        if ((resultat.refus = definit_parametre(seul, p))) return resultat;
        // 0 means no such name; the first parameter sits in row 1, as the lookup in seul shows.
        // With A=2 in the study, "--param A=5" keeps A's row and changes its value; a repeated
        // --param does the same.
        const int16_t existant = parametres.cherche_parametre(seul.cellule(1, 0));
        if (existant != 0)
            parametres.fixe_cellule(existant, 1, seul.cellule(1, 1));
        else
            definit_parametre(parametres, p);
    }

    // A reference into the result: calcul works directly on the study that is returned, so after a
    // refusal it may be partly changed and refus must be tested first.
    TEtude& etude = resultat.etude;
    etude.vue = o.vue;
    etude.boucle_fermee = o.fermee ? 1 : 0;
    etude.mode_reglage = o.manuel ? reglage_manuel : reglage_auto;
    etude.nb_pts = o.points;
    etude.nb_affiches = o.points;
    etude.methode = o.methode;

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

    try {
        calcul(etude, env, graphe, etude.vue);
    } catch (const Texte_refuse& refus) {
        resultat.refus = Refus_texte{refus.message, refus.texte, refus.originaux};
        return resultat;
    }
    resultat.rapport = std::move(rapport.lignes);
    return resultat;
}

std::string contenu_courbe(const TEtude& etude)
{
    std::string contenu;
    // At 17 digits a double takes at most 24 characters, as in -1.7976931348623157e+308, so three
    // of them, two tabs and the newline make 75, within the 96.
    char ligne[96];
    // A negative pole count means the curve holds nb_pts ordinary points; zero is a real count and
    // gives an empty text.
    const int n = etude.nb_poles_courbe >= 0 ? etude.nb_poles_courbe : etude.nb_pts;
    for (int i = 0; i < n; ++i) {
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
