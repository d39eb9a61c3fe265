// SPDX-License-Identifier: GPL-3.0-or-later
// The pole view: marks, locus, verdict and report lines from the loop's polynomials.
#include "engine/vue_poles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/poles.h"
#include "engine/racines.h"
#include "engine/valeurs_finies.h"
#include "formula/developpement.h"
#include "formula/reglage_parametre.h"
#include "formula/textes.h"

namespace {

// \364 is the ô and \351 the é, in octal where a hex escape would take the
// letters after them as digits.
constexpr const char* titre_fermee = "P\364les de la boucle ferm\351e :";
constexpr const char* titre_ouverte = "P\364les de la boucle ouverte :";
constexpr const char* titre_zeros = "Z\351ros :";
constexpr const char* aucun = " aucun";

std::complex<double> fini(std::complex<double> z) { return {valeur_finie(z.real()), valeur_finie(z.imag())}; }

std::vector<std::complex<double>> finies(std::vector<Racine> r)
{
    for (Racine& z : r) z = fini(z);
    return r;
}

// One line per real root or pair: the pair's lower member is left out.
void ajoute_racines(std::vector<std::string>& lignes, const std::vector<std::complex<double>>& r)
{
    bool une = false;
    for (const std::complex<double>& z : r) {
        if (z.imag() < 0.0) continue;
        lignes.push_back(ligne_racine(z));
        une = true;
    }
    if (!une) lignes.emplace_back(aucun);
}

// The closed loop at another value of the slider's parameter: the formulas
// that hold its letter expanded again with that value, the others as read.
class Boucle_en {
public:
    Boucle_en(const Entree_poles& e, int rangee_reglee) : entree(e), table(e.parametres), rangee(rangee_reglee)
    {
        const char lettre = e.regle->nom.empty() ? '\0' : e.regle->nom[0];
        for (int c = 1; c < nb_champs; ++c)
            tient[static_cast<std::size_t>(c)] = e.textes[static_cast<std::size_t>(c)].find(lettre) != std::string::npos;
        retard_regle = e.textes[static_cast<std::size_t>(Champ::retard_txt)] == e.regle->nom;
    }

    std::optional<Equation_caracteristique> operator()(double v)
    {
        table.fixe_cellule(rangee, 1, texte_exact(v));
        Polynomes_champs p = entree.polynomes;
        TPolynome* champs[nb_champs] = {nullptr, &p.numsys, &p.densys, &p.numcor, &p.dencor, &p.numret, &p.denret};
        for (int c = 1; c < nb_champs; ++c) {
            if (!tient[static_cast<std::size_t>(c)]) continue;
            const std::optional<TPolynome> d =
                developpe_sans_dialogue(entree.textes[static_cast<std::size_t>(c)], table);
            if (!d) return std::nullopt;
            *champs[c] = *d;
        }
        const double tau = retard_regle ? v : entree.retard;
        const Boucle_composee b = compose_boucle(p, true, tau);
        return Equation_caracteristique{b.den, b.den_retard, tau};
    }

private:
    const Entree_poles& entree;
    Table_parametres table;
    int rangee;
    std::array<bool, nb_champs> tient{};
    bool retard_regle = false;
};

std::string ligne_plage(const char* debut, double a, double b)
{
    std::string s = debut;
    s += texte_nombre(a);
    s += " et ";
    s += texte_nombre(b);
    return s;
}

}  // namespace

std::string texte_exact(double v)
{
    if (!(v > 0.0)) return "0";
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.17g", v);
    std::string s = tampon;
    // No "+" in the exponent: the formula would read it as an addition.
    const auto e = s.find("e+");
    if (e != std::string::npos) s.erase(e + 1, 1);
    return s;
}

namespace {

// Everything a locus over the parameter of row `rangee` depends on: the
// fields, the loop, the delay, the slider's scale and the table but for that
// row's value, which the locus runs over.
std::string cle_lieu(const Entree_poles& e, int rangee)
{
    std::string cle;
    for (const std::string& t : e.textes) cle += t + '\x1f';
    cle += e.fermee ? '1' : '0';
    cle += texte_exact(e.retard) + '\x1f' + e.regle->nom + '\x1f' + texte_exact(e.regle->origine) + '\x1f';
    for (int r = 1; r < e.parametres.nb_rangees(); ++r)
        cle += e.parametres.cellule(r, 0) + '\x1e' + (r == rangee ? std::string() : e.parametres.cellule(r, 1)) + '\x1f';
    return cle;
}

}  // namespace

std::string ligne_racine(std::complex<double> r)
{
    std::string s = " " + texte_nombre(r.real());
    if (r.imag() != 0.0) {
        const double wn = std::abs(r);
        s += " \xB1 " + texte_nombre(std::fabs(r.imag())) + "j  zeta = " + texte_nombre(-r.real() / wn) +
             "  wn = " + texte_nombre(wn) + " rad/s";
    }
    coupe_texte(s);
    return s;
}

Resultat_poles calcule_poles(const Entree_poles& e, const Boucle_composee& boucle)
{
    Resultat_poles r;
    Poles_graphe& g = r.graphe;
    g.fermee = e.fermee;
    const Boucle_composee ouverte = boucle_ouverte(e.polynomes);
    g.poles_ouverts = finies(racines_polynome(ouverte.den));
    g.zeros_ouverts = finies(racines_polynome(ouverte.num));

    // The closed loop's equation, in either loop.
    Equation_caracteristique fermee{ouverte.den, ouverte.num, e.retard};
    if (e.retard == 0.0) {
        somme_polynome(fermee.den, fermee.den_retard);
        annule_polynome(fermee.den_retard);
    }
    if (e.fermee) fermee = {boucle.den, boucle.den_retard, e.retard};
    g.retard = e.retard > 0.0 && degre(fermee.den_retard) >= 0;
    // Without a delay the roots are those of a polynomial, wherever they lie.
    const Region recherche = g.retard ? region_retard(fermee) : Region{};
    std::optional<Racines_retard> avec_retard;
    std::vector<std::complex<double>> poles_boucle;
    if (g.retard) {
        avec_retard = racines_retard(fermee.den, fermee.den_retard, fermee.retard, recherche);
        poles_boucle = finies(avec_retard->racines);
    } else {
        poles_boucle = finies(racines_equation(fermee, recherche));
    }
    // Not from the roots found: the step view's test on the same loop, exact
    // on the polynomials and the argument principle with a delay, so that
    // the two views cannot disagree.
    r.stabilite = stabilite_boucle(boucle.num, boucle.den, boucle.den_retard, e.retard);

    if (e.fermee) {
        g.poles_fermes = poles_boucle;
        // The region the locus is refined over: the marks', or with a delay
        // the one its roots are looked for in.
        const Region region = g.retard ? recherche : region_affichee(g);
        const Parametre_regle* regle = e.regle ? &*e.regle : nullptr;
        const int rangee = regle ? e.parametres.cherche_parametre(regle->nom) : 0;
        if (regle && rangee > 0) {
            g.parametre = regle->nom;
            g.valeur = valeur_finie(lit_nombre(e.parametres.cellule(rangee, 1)).valeur);
            const Reglage_parametre echelle(regle->origine);
            std::vector<double> valeurs;
            for (int c = 0; c <= Reglage_parametre::crans; ++c) valeurs.push_back(echelle.valeur(c));
            r.cle_lieu = cle_lieu(e, rangee);
            if (e.precedent && !e.precedent->branches.empty() && r.cle_lieu == e.cle_precedente &&
                e.precedent->parametre == g.parametre) {
                g.branches = e.precedent->branches;
            } else {
                Boucle_en boucle_en(e, rangee);
                // A scale that starts from its middle is the logarithmic one.
                const bool log = echelle.cran_initial() != 0;
                g.branches = lieu_parametre([&](double v) { return boucle_en(v); }, valeurs, log, region);
            }
        } else {
            g.parametre = "k";
            g.gain_de_boucle = true;
            g.valeur = 1.0;
            g.branches = lieu_gain(ouverte.den, ouverte.num, g.retard ? e.retard : 0.0, region);
        }
        for (Branche_lieu& b : g.branches)
            for (Point_lieu& p : b.points) {
                p.p = fini(p.p);
                p.parametre = valeur_finie(p.parametre);
            }
    }

    std::vector<std::string>& l = r.lignes;
    l.emplace_back(e.fermee ? titre_fermee : titre_ouverte);
    if (e.fermee && g.retard) {
        l.emplace_back(" (racines de l'\351quation avec son retard, dans le plan trac\351)");
        if (avec_retard && !avec_retard->complet) l.emplace_back(" (certaines n'ont pas \351t\351 trouv\351es)");
    }
    ajoute_racines(l, e.fermee ? g.poles_fermes : g.poles_ouverts);
    l.emplace_back(titre_zeros);
    ajoute_racines(l, finies(racines_polynome(boucle.num)));
    l.push_back(ligne_stabilite(r.stabilite, e.fermee));
    g.description = l;

    const Region plan = region_affichee(g);
    g.xmin = plan.xmin;
    g.xmax = plan.xmax;
    g.ymin = plan.ymin;
    g.ymax = plan.ymax;
    const std::string y = ligne_plage("y compris entre ", g.ymin, g.ymax);
    const std::string x = ligne_plage("x compris entre ", g.xmin, g.xmax);
    l.push_back(y);
    l.push_back(x);
    r.plages = y + '\n' + x;
    return r;
}
