// SPDX-License-Identifier: GPL-3.0-or-later
// The step response's measures: found on the computed points, then placed
// between two of them on the continuous response, by a cubic on value and
// slope over a sixty-fourth of a step.
#include "engine/caracteristiques.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/etude.h"
#include "engine/ports.h"
#include "engine/reponse_exacte.h"
#include "engine/valeurs_finies.h"
#include "formula/textes.h"

namespace {

// The computed response reaches an exact final value only to its rounding: a
// peak that close is no overshoot (it would read "6.7E-0014%").
constexpr double arrondi_reponse = 1e-12;

// One step of the response, in the final value's direction (z = sens y), with
// its slopes per sixty-fourth of a step.
struct Pas_lu {
    Segment z{};
    Segment pente{};
};

Pas_lu lit_pas(const Reponse_continue& r, int i, double sens)
{
    Pas_lu p;
    r.segment(i, p.z, p.pente);
    for (std::size_t j = 0; j < p.z.size(); ++j) {
        p.z[j] *= sens;
        p.pente[j] *= sens / parts_segment;
    }
    return p;
}

// The cubic of values z0, z1 and slopes m0, m1 on [0, 1].
double hermite(double z0, double z1, double m0, double m1, double s)
{
    const double s2 = s * s;
    const double s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * z0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * z1 + (s3 - s2) * m1;
}
double hermite_pente(double z0, double z1, double m0, double m1, double s)
{
    const double s2 = s * s;
    return (6 * s2 - 6 * s) * z0 + (3 * s2 - 4 * s + 1) * m0 + (-6 * s2 + 6 * s) * z1 + (3 * s2 - 2 * s) * m1;
}

// Where f changes sign on [0, 1], f(0) and f(1) of opposite signs or zero.
template <class F>
double bissection(F f)
{
    double a = 0.0;
    double b = 1.0;
    const bool signe_a = f(0.0) < 0.0;
    for (int k = 0; k < 60; ++k) {
        const double m = 0.5 * (a + b);
        ((f(m) < 0.0) == signe_a ? a : b) = m;
    }
    return 0.5 * (a + b);
}

// Where z crosses niveau within step i, from the side it is on at the
// sixty-fourth debut; the step's end where the fine values do not cross.
double croisement(const Pas_lu& p, int debut, double niveau)
{
    const bool dessous = p.z[static_cast<std::size_t>(debut)] < niveau;
    for (int j = debut; j < parts_segment; ++j) {
        const std::size_t a = static_cast<std::size_t>(j);
        if ((p.z[a + 1] < niveau) == dessous) continue;
        const double s =
            bissection([&](double u) { return hermite(p.z[a], p.z[a + 1], p.pente[a], p.pente[a + 1], u) - niveau; });
        return (j + s) / parts_segment;
    }
    return 1.0;
}

// The largest value near point i (within the steps either side of it), as
// the time in steps from point i - 1 and the value.
Point_reponse sommet(const Reponse_continue& r, int i, int nb, double sens)
{
    Point_reponse meilleur{static_cast<double>(i), -HUGE_VAL};
    for (int pas = std::max(i - 1, 0); pas <= std::min(i, nb - 2); ++pas) {
        const Pas_lu p = lit_pas(r, pas, sens);
        for (int j = 0; j < parts_segment; ++j) {
            const std::size_t a = static_cast<std::size_t>(j);
            // A rise then a fall within this sixty-fourth, or its ends.
            const auto z = [&](double u) { return hermite(p.z[a], p.z[a + 1], p.pente[a], p.pente[a + 1], u); };
            double u = p.z[a] >= p.z[a + 1] ? 0.0 : 1.0;
            if (p.pente[a] > 0.0 && p.pente[a + 1] < 0.0)
                u = bissection(
                    [&](double v) { return -hermite_pente(p.z[a], p.z[a + 1], p.pente[a], p.pente[a + 1], v); });
            const double v = z(u);
            if (v > meilleur.y) meilleur = {pas + (j + u) / parts_segment, v};
        }
    }
    return meilleur;
}

std::string temps(double t, bool ms) { return texte_nombre(valeur_finie(ms ? 1000.0L * t : t)) + (ms ? " ms" : " s"); }

void ajoute(Rapport& rapport, std::string ligne)
{
    coupe_texte(ligne);
    rapport.ajoute_ligne(ligne);
}

}  // namespace

std::optional<Caracteristiques_indicielle> caracteristiques(const TEtude& etude, const Reponse_continue& reponse,
                                                            double finale, std::optional<double> retour_statique,
                                                            double h)
{
    if (finale == 0.0 || !std::isfinite(finale)) return std::nullopt;
    const int nb = std::clamp<int>(etude.nb_pts, 1, taille_courbes - 1);
    const Courbe& y = etude.courbe_y;
    const Courbe& x = etude.courbe_x;
    const double sens = finale > 0.0 ? 1.0 : -1.0;
    const double zf = std::fabs(finale);
    const auto z = [&](int i) { return sens * y[static_cast<std::size_t>(i)]; };
    const auto instant = [&](int i, double fraction) {
        return valeur_finie(x[static_cast<std::size_t>(i)] + fraction * static_cast<long double>(h));
    };

    Caracteristiques_indicielle c;
    c.valeur_finale = finale;
    c.fin = x[static_cast<std::size_t>(nb - 1)];
    c.millisecondes = etude.constante_temps * 10.0 < 0.1;
    if (retour_statique) c.erreur_statique = valeur_finie(1.0L - static_cast<long double>(*retour_statique) * finale);

    // The first local maximum above the final value, on the points, then placed.
    for (int i = 1; i + 1 < nb; ++i) {
        if (z(i) > zf && z(i) >= z(i - 1) && z(i) >= z(i + 1)) {
            const Point_reponse s = sommet(reponse, i, nb, sens);
            c.premier_maximum = Point_reponse{instant(0, s.t), sens * s.y};
            break;
        }
    }
    // The largest value, where the overshoot is read.
    int plus_grand = 0;
    for (int i = 1; i < nb; ++i)
        if (z(i) > z(plus_grand)) plus_grand = i;
    Point_reponse pic{x[static_cast<std::size_t>(plus_grand)], z(plus_grand)};
    if (plus_grand > 0 && plus_grand + 1 < nb) {
        const Point_reponse s = sommet(reponse, plus_grand, nb, sens);
        pic = {instant(0, s.t), std::max(s.y, pic.y)};
    }
    if (std::fabs(pic.y - zf) <= arrondi_reponse * zf) pic.y = zf;
    c.pic = {pic.t, sens * pic.y};
    c.depassement = valeur_finie((static_cast<long double>(std::max(pic.y, zf)) - zf) * 100.0L / zf);

    // The first times at 10 % and 90 %.
    const auto atteint = [&](double part) -> std::optional<double> {
        const double niveau = part * zf;
        for (int i = 0; i < nb; ++i) {
            if (z(i) < niveau) continue;
            if (i == 0) return 0.0;
            return instant(i - 1, croisement(lit_pas(reponse, i - 1, sens), 0, niveau));
        }
        return std::nullopt;
    };
    c.t10 = atteint(0.1);
    c.t90 = atteint(0.9);

    // The last time the response enters the 5 % band.
    const double bande = 0.05 * zf;
    int dehors = -1;
    for (int i = nb - 1; i >= 0; --i) {
        if (std::fabs(z(i) - zf) > bande) {
            dehors = i;
            break;
        }
    }
    if (dehors < 0) {
        c.temps_reponse = 0.0;
    } else if (dehors + 1 < nb) {
        const Pas_lu p = lit_pas(reponse, dehors, sens);
        int dernier = 0;  // the last sixty-fourth outside the band
        for (int j = 0; j <= parts_segment; ++j)
            if (std::fabs(p.z[static_cast<std::size_t>(j)] - zf) > bande) dernier = j;
        const double bord = p.z[static_cast<std::size_t>(dernier)] > zf ? zf + bande : zf - bande;
        c.temps_reponse = dernier == parts_segment ? x[static_cast<std::size_t>(dehors + 1)]
                                                   : instant(dehors, croisement(p, dernier, bord));
    }
    return c;
}

void lignes_caracteristiques(const Caracteristiques_indicielle& c, Rapport& rapport)
{
    const bool ms = c.millisecondes;
    ajoute(rapport, "D\xE9passement : " + texte_nombre(c.depassement) + "%");
    ajoute(rapport, "Valeur finale : " + texte_nombre(c.valeur_finale));
    if (c.premier_maximum)
        ajoute(rapport,
               "Premier maximum : " + texte_nombre(c.premier_maximum->y) + " \xE0 " + temps(c.premier_maximum->t, ms));
    if (c.t10 && c.t90)
        ajoute(rapport,
               "Temps de mont\xE9"
               "e (10 % \xE0 90 %) : " +
                   temps(*c.t90 - *c.t10, ms));
    ajoute(rapport, c.temps_reponse ? "Temps de r\xE9ponse \xE0 5 % : " + temps(*c.temps_reponse, ms)
                                    : "Temps de r\xE9ponse \xE0 5 % : non atteint en " + temps(c.fin, ms));
    if (c.erreur_statique) ajoute(rapport, "Erreur statique : " + texte_nombre(*c.erreur_statique));
}
