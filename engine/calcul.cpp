// The computation driver: fields to polynomials, loop composition, then the stages.
#include "engine/calcul.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/analyse.h"
#include "engine/caracteristiques.h"
#include "engine/plages.h"
#include "engine/reponse_exacte.h"
#include "engine/reponse_frequentielle.h"
#include "engine/reponse_temporelle.h"
#include "engine/sortie_graphe.h"
#include "engine/valeur_finale.h"
#include "engine/valeurs_finies.h"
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

// Every coefficient within valeur_max, as every value the stages compute:
// the stages add the loop's polynomials (the delayed denominator to the
// other), and two coefficients near the top of the doubles would make an
// infinity there.
void borne(TPolynome& p)
{
    for (double& c : p.coef) c = valeur_finie(c);
}

// A product of the loop's polynomials, each finite, may leave the doubles (a
// gain of 1e300 fed back through another): such a product is done again in
// long double, where it is finite and has no infinity to cancel into a NaN.
// A product within range is the plain one, to the last bit.
void compose(TPolynome& a, const TPolynome& b)
{
    const TPolynome facteur = a;
    const TPolynome autre = b;
    produit_polynome(a, autre);
    if (!std::all_of(a.coef.begin(), a.coef.end(), [](double x) { return std::isfinite(x); })) {
        for (int k = 0; k < 10; ++k) {
            long double somme = 0.0L;
            for (int j = 0; j <= k; ++j) somme += static_cast<long double>(facteur[k - j]) * autre[j];
            a[k] = valeur_finie(somme);
        }
    }
    borne(a);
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
    TPolynome num;
    TPolynome den;
    TPolynome w;
    TPolynome v;

    lit_champ(env, Champ::numsys, "-- num\xE9rateur syst\xE8me : ", num);
    lit_champ(env, Champ::densys, "-- d\xE9nominateur syst\xE8me : ", den);
    lit_champ(env, Champ::numcor, "-- num\xE9rateur correcteur : ", w);
    compose(num, w);
    lit_champ(env, Champ::dencor, "-- d\xE9nominateur correcteur : ", w);
    compose(den, w);

    const bool fermee = etude.boucle_fermee == 1;
    // \351 is the é: a hex escape would take the "e" after it as a digit.
    ajoute(rapport, fermee ? "* Boucle Ferm\351e " : "* Boucle Ouverte ");
    lit_champ(env, Champ::numret, "-- num\xE9rateur retour : ", w);
    lit_champ(env, Champ::denret, "-- d\xE9nominateur retour : ", v);
    // R(0), for the static error of a closed loop's step response.
    std::optional<double> retour_statique;
    if (fermee && v[0] != 0.0) retour_statique = valeur_finie(static_cast<long double>(w[0]) / v[0]);
    // In closed loop the open loop, corrector, system and feedback path with
    // the delay, whose margins are the loop's stability margins.
    TPolynome num_bo;
    TPolynome den_bo;
    if (fermee) {
        compose(w, num);
        compose(num, v);
        compose(den, v);
        num_bo = w;
        den_bo = den;
        // Without a delay the feedback term folds into the denominator.
        if (etude.retard == 0.0) {
            somme_polynome(den, w);
            borne(den);
            annule_polynome(w);
        }
    } else {
        compose(num, w);
        compose(den, v);
        annule_polynome(w);
    }
    TPolynome& den_retard = w;

    ajoute(rapport, "-- Fonction de transfert : ");
    ajoute(rapport, texte_polynome(num));
    ajoute(rapport, "-----");
    ajoute(rapport, texte_polynome(den));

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
