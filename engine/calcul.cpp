// SPDX-License-Identifier: GPL-3.0-or-later
// The computation driver: fields to polynomials, loop composition, then the stages.
#include "engine/calcul.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/analyse.h"
#include "engine/caracteristiques.h"
#include "engine/composition.h"
#include "engine/plages.h"
#include "engine/reponse_exacte.h"
#include "engine/reponse_frequentielle.h"
#include "engine/reponse_temporelle.h"
#include "engine/sortie_graphe.h"
#include "engine/valeur_finale.h"
#include "engine/valeurs_finies.h"
#include "engine/vue_poles.h"
#include "formula/developpement.h"
#include "formula/polynome.h"
#include "formula/retard.h"
#include "formula/textes.h"

namespace {

void ajoute(Rapport& rapport, std::string ligne)
{
    coupe_texte(ligne);
    rapport.ajoute_ligne(ligne);
}

// One formula field: expanded into p, its accepted text written back, and its
// two report lines.
void lit_champ(Environnement_calcul& env, Champ champ, const char* libelle, TPolynome& p)
{
    const Texte_saisi saisi = env.champs.texte(champ);
    env.dialogue.fixe_originaux(saisi.originaux);
    const std::string accepte = developpe_formule(saisi.octets, p, env.parametres, env.dialogue);
    env.champs.fixe_texte(champ, accepte);
    ajoute(env.rapport, libelle + env.champs.texte(champ).octets);
    ajoute(env.rapport, " = " + texte_polynome(p));
}

// The fields' texts as accepted, indexed by Champ.
std::array<std::string, nb_champs> textes_acceptes(const Champs& champs)
{
    std::array<std::string, nb_champs> t;
    for (int c = 0; c < nb_champs; ++c) t[static_cast<std::size_t>(c)] = champs.texte(static_cast<Champ>(c)).octets;
    return t;
}

}  // namespace

void calcul(TEtude& etude, Environnement_calcul& env, Graphe& chart, TVue vue)
{
    // Every stage indexes the 1001-point buffers by these counts: a damaged
    // value must not carry a stage past them, nor leave it nothing to draw.
    etude.nb_pts = std::clamp<int16_t>(etude.nb_pts, 1, taille_courbes - 1);
    etude.nb_affiches = std::clamp<int16_t>(etude.nb_affiches, 1, etude.nb_pts);

    Rapport& rapport = env.rapport;
    rapport.efface();
    rapport.ajoute_ligne("");

    const Texte_saisi retard = env.champs.texte(Champ::retard_txt);
    env.dialogue.fixe_originaux(retard.originaux);
    const Retard_lu lu = lit_retard(retard.octets, env.parametres, env.dialogue);
    etude.retard = lu.retard;
    env.champs.fixe_texte(Champ::retard_txt, lu.texte);
    ajoute(rapport, "-- analyse du retard : -" + env.champs.texte(Champ::retard_txt).octets);

    // Zero to start with, so that no coefficient is ever undefined.
    Polynomes_champs champs;
    lit_champ(env, Champ::numsys, "-- num\xE9rateur syst\xE8me : ", champs.numsys);
    lit_champ(env, Champ::densys, "-- d\xE9nominateur syst\xE8me : ", champs.densys);
    lit_champ(env, Champ::numcor, "-- num\xE9rateur correcteur : ", champs.numcor);
    lit_champ(env, Champ::dencor, "-- d\xE9nominateur correcteur : ", champs.dencor);

    const bool fermee = etude.boucle_fermee == 1;
    // \351 is the é: a hex escape would take the "e" after it as a digit.
    ajoute(rapport, fermee ? "* Boucle Ferm\351e " : "* Boucle Ouverte ");
    lit_champ(env, Champ::numret, "-- num\xE9rateur retour : ", champs.numret);
    lit_champ(env, Champ::denret, "-- d\xE9nominateur retour : ", champs.denret);
    // R(0), for the static error of a closed loop's step response.
    std::optional<double> retour_statique;
    if (fermee && champs.denret[0] != 0.0)
        retour_statique = valeur_finie(static_cast<long double>(champs.numret[0]) / champs.denret[0]);
    Boucle_composee boucle = compose_boucle(champs, fermee, etude.retard);
    TPolynome& num = boucle.num;
    TPolynome& den = boucle.den;
    TPolynome& den_retard = boucle.den_retard;
    // In closed loop the open loop, corrector, system and feedback path with
    // the delay, whose margins are the loop's stability margins.
    const TPolynome& num_bo = boucle.num_bo;
    const TPolynome& den_bo = boucle.den_bo;

    ajoute(rapport, "-- Fonction de transfert : ");
    ajoute(rapport, texte_polynome(num));
    ajoute(rapport, "-----");
    ajoute(rapport, texte_polynome(den));

    etude.nb_poles_courbe = -1;
    if (vue == vue_poles) {
        const Entree_poles entree{champs,
                                  fermee,
                                  etude.retard,
                                  env.parametres,
                                  textes_acceptes(env.champs),
                                  env.reglage ? env.reglage->parametre_regle() : std::nullopt,
                                  &etude.poles,
                                  etude.cle_lieu};
        Resultat_poles poles = calcule_poles(entree, boucle);
        etude.cle_lieu = poles.cle_lieu;
        for (const std::string& l : poles.lignes) ajoute(rapport, l);
        sortie_poles(etude, std::move(poles), chart, rapport, env.date);
        return;
    }

    // The time stage always computes a step response: p in the numerator makes
    // it the impulse response, p in the whole denominator the ramp response.
    if (vue == vue_impulsion) {
        multiplie_par_p(num);
    } else if (vue == vue_rampe) {
        multiplie_par_p(den);
        multiplie_par_p(den_retard);
    }

    choix_plages(etude, env.reglages, num, den, den_retard, etude.retard);

    ajoute(rapport, "* Nombre de points calcul\xE9s : " + texte_nombre(etude.nb_pts));

    const int n = etude.nb_pts;
    Reponse_exacte exacte;
    double dt = 0.0;
    if (vue > vue_rampe) {
        reponse_frequentielle(etude, num, den, den_retard, etude.retard, vue);
    } else {
        dt = static_cast<double>(10.0L * etude.constante_temps / n);
        if (etude.methode == Methode_temporelle::differences)
            reponse_temporelle(etude, num, den, den_retard, etude.retard, dt);
        else
            exacte = reponse_exacte(etude, num, den, den_retard, etude.retard, dt);
        // A running sum, as the curve has always been drawn, not i * dt.
        etude.courbe_x[0] = 0.0;
        for (int i = 1; i < n; ++i) etude.courbe_x[i] = etude.courbe_x[i - 1] + dt;
    }

    // Only a step response is compared with where it settles.
    const Issue_indicielle issue =
        vue == vue_indicielle ? issue_indicielle(num, den, den_retard, etude.retard) : Issue_indicielle{};
    etude.caracteristiques.reset();
    if (issue.finale && exacte.continue_)
        etude.caracteristiques = caracteristiques(etude, *exacte.continue_, *issue.finale, retour_statique, dt);
    const std::optional<double> dirac = vue == vue_impulsion ? exacte.dirac : std::nullopt;
    const bool avec_marges = vue == vue_black || (vue >= vue_bode_gain && vue <= vue_bode_gain_phase);
    Bornes bornes;
    if (fermee && avec_marges) {
        // The open loop at the same frequencies, as the Bode gain and phase
        // view computes it.
        auto bo = std::make_unique<TEtude>();
        bo->nb_pts = etude.nb_pts;
        bo->log_fmin = etude.log_fmin;
        bo->log_fmax = etude.log_fmax;
        reponse_frequentielle(*bo, num_bo, den_bo, TPolynome{}, etude.retard, vue_bode_gain_phase);
        const Boucle_ouverte_bode courbes{bo->courbe_x, bo->courbe_y, bo->courbe_y2};
        bornes = analyse_resultats(etude, vue, issue, rapport, dirac, &courbes);
    } else {
        bornes = analyse_resultats(etude, vue, issue, rapport, dirac);
    }
    Entree_guides guides;
    guides.fermee = fermee;
    guides.num.assign(num.coef.begin(), num.coef.end());
    guides.den.assign(den.coef.begin(), den.coef.end());
    guides.den_retard.assign(den_retard.coef.begin(), den_retard.coef.end());
    guides.retard = etude.retard;
    guides.caracteristiques.finale = issue.finale;
    if (etude.caracteristiques) {
        // The marks carry the report's own measures.
        const Caracteristiques_indicielle& c = *etude.caracteristiques;
        if (c.premier_maximum)
            guides.caracteristiques.premier_maximum = Caracteristiques_guides::Maximum{
                c.premier_maximum->t, c.premier_maximum->y,
                valeur_finie(100.0 * (c.premier_maximum->y - c.valeur_finale) / c.valeur_finale)};
        guides.caracteristiques.t5 = c.temps_reponse;
    }
    sortie_graphe(etude, vue, bornes, chart, rapport, env.date, guides);
}
