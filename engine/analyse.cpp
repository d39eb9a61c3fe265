// SPDX-License-Identifier: GPL-3.0-or-later
// The report lines on the computed curve: gain and phase margins, the ranges
// of y and x, the overshoot of a step response; and the bounds for the chart.
#include "engine/analyse.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/valeurs_finies.h"
#include "formula/textes.h"

namespace {

std::string ligne(const char* debut, double v, const char* fin)
{
    std::string s = debut;
    s += texte_nombre(v);
    s += fin;
    coupe_texte(s);
    return s;
}

// The curves a margin search reads; a view that holds only one of the gain
// and the phase leaves the other out, and the Black plane has no frequency.
struct Courbes_marges {
    const Courbe* phase = nullptr;
    const Courbe* gain = nullptr;
    const Courbe* log_f = nullptr;
};

// The one search for the margins: every crossing goes into the study state,
// and where a report is given (the Bode gain and phase view) each also gives
// its line, so that the chart's marks and the report cannot disagree.
void marges(const Courbes_marges& c, int nb, std::vector<Croisement_marge>& sortie, Rapport* rapport)
{
    const Courbe* phi = c.phase;
    const Courbe* g = c.gain;
    // Where the crossing is on the view's x: the frequency interpolated as the
    // margin is, or on the Black plane the phase or -180.
    const auto x_de = [&](std::size_t i, long double t, long double x_black) {
        if (!c.log_f) return valeur_finie(x_black);
        const Courbe& lf = *c.log_f;
        return valeur_finie(lf[i - 1] + t * (static_cast<long double>(lf[i]) - lf[i - 1]));
    };
    const auto garde = [&](Sorte_marge sorte, double x, double y, bool chiffree, double valeur) {
        sortie.push_back({sorte, x, y, chiffree, chiffree ? valeur : 0.0});
        if (rapport && chiffree) {
            rapport->ajoute_ligne(sorte == Sorte_marge::phase ? ligne("Marge de phase = ", valeur, "\xB0")
                                                              : ligne("Marge de gain = ", valeur, "dB"));
        }
    };
    for (std::size_t i = 1; i < static_cast<std::size_t>(nb); ++i) {
        // When the phase rises beyond +90 degrees it falls to about -270 at the
        // next point: neighbours half a turn or more apart straddle that jump,
        // which is no crossing of -180, and across which no phase can be
        // interpolated either.
        const bool saut = phi && !(std::fabs(static_cast<long double>((*phi)[i]) - (*phi)[i - 1]) < 180.0L);

        if (g && (*g)[i] * (*g)[i - 1] < 0.0 && !saut) {
            const long double g0 = (*g)[i - 1];
            const long double g1 = (*g)[i];
            const long double t = g0 / (g0 - g1);
            if (phi) {
                const long double phic =
                    (static_cast<long double>((*phi)[i]) * g0 - static_cast<long double>((*phi)[i - 1]) * g1) /
                    (g0 - g1);
                garde(Sorte_marge::phase, x_de(i, t, phic), 0.0, true, valeur_finie(phic + 180.0L));
            } else {
                garde(Sorte_marge::phase, x_de(i, t, 0.0L), 0.0, false, 0.0);
            }
        }
        if (g && (*g)[i] == 0.0) {
            const long double p = phi ? (*phi)[i] : 0.0L;
            garde(Sorte_marge::phase, x_de(i, 1.0L, p), 0.0, phi != nullptr, valeur_finie(180.0L + p));
        }

        if (phi) {
            const double a = (*phi)[i] + 180.0;
            const double b = (*phi)[i - 1] + 180.0;
            // The crossing's point is on the gain curve, where the margin is
            // read: on the Black plane at x = -180, on Bode at its frequency.
            const auto place = [&](long double t, long double gc) {
                if (!g)
                    garde(Sorte_marge::gain, x_de(i, t, -180.0L), -180.0, false, 0.0);
                else
                    garde(Sorte_marge::gain, x_de(i, t, -180.0L), valeur_finie(gc), true, valeur_finie(-gc));
            };
            if (a * b < 0.0 && !saut) {
                const long double gc =
                    g ? (static_cast<long double>(a) * (*g)[i - 1] - static_cast<long double>(b) * (*g)[i]) /
                            (static_cast<long double>((*phi)[i]) - (*phi)[i - 1])
                      : 0.0L;
                place(static_cast<long double>(b) / (static_cast<long double>(b) - a), gc);
            }
            if ((*phi)[i] + 180.0 == 0.0) place(1.0L, g ? static_cast<long double>((*g)[i]) : 0.0L);
        }
    }
}

// The computed response of a settled loop reaches its exact final value only
// to its own rounding, a few thousand operations' worth; a peak that close is
// no overshoot (it would read "6.7E-0014%").
constexpr double arrondi_reponse = 1e-12;

// The overshoot of the peak over the value the response settles to; a peak
// below it gives 0. An exact final value is not a computed point, so a peak
// within the response's rounding of it counts as reaching it, not exceeding it.
void depassement(double pic, double finale, bool exacte, Rapport& rapport)
{
    if (finale == 0.0) return;
    if (exacte && std::fabs(pic - finale) <= arrondi_reponse * std::fabs(finale)) pic = finale;
    const long double d = (static_cast<long double>(std::max(pic, finale)) - finale) * 100.0L / finale;
    rapport.ajoute_ligne(ligne("D\xE9passement : ", valeur_finie(d), "%"));
}

}  // namespace

void etendue(const Courbe& c, int nb, double& bas, double& haut)
{
    bas = haut = c[0];
    for (int i = 1; i < nb; ++i) {
        if (c[static_cast<std::size_t>(i)] > haut) haut = c[static_cast<std::size_t>(i)];
        if (c[static_cast<std::size_t>(i)] < bas) bas = c[static_cast<std::size_t>(i)];
    }
}

namespace {

// The open loop's crossings, kept after the curve's own, and in closed loop
// on the Bode gain and phase view their lines after the curve's.
void marges_boucle_ouverte(TEtude& etude, TVue vue, int nb, const Boucle_ouverte_bode& bo, Rapport& rapport)
{
    std::vector<Croisement_marge> croisements;
    marges({&bo.phase, &bo.gain, &bo.log_f}, nb, croisements, nullptr);
    for (Croisement_marge& c : croisements) {
        c.boucle_ouverte = true;
        c.frequence = valeur_finie(std::pow(10.0L, static_cast<long double>(c.x)));
        const bool phase = c.sorte == Sorte_marge::phase;
        if (vue == vue_bode_gain_phase) {
            std::string l = phase ? "Marge de phase de la boucle ouverte = " : "Marge de gain de la boucle ouverte = ";
            l += texte_nombre(c.valeur) + (phase ? "\xB0" : "dB") + " \xE0 " + texte_nombre(c.frequence) + " Hz";
            coupe_texte(l);
            rapport.ajoute_ligne(l);
        }
        if (vue == vue_black) {
            // The closed-loop curve's point at the crossing's frequency, on
            // the grid both curves share.
            std::size_t i = 1;
            while (i + 1 < static_cast<std::size_t>(nb) && bo.log_f[i] < c.x) ++i;
            const long double l0 = bo.log_f[i - 1], l1 = bo.log_f[i];
            const long double t = l1 > l0 ? std::clamp((c.x - l0) / (l1 - l0), 0.0L, 1.0L) : 1.0L;
            const auto sur = [&](const Courbe& k) {
                return valeur_finie(k[i - 1] + t * (static_cast<long double>(k[i]) - k[i - 1]));
            };
            c.x = sur(etude.courbe_x);
            c.y = sur(etude.courbe_y);
        }
        etude.marges.push_back(c);
    }
}

}  // namespace

Bornes analyse_resultats(TEtude& etude, TVue vue, const Issue_indicielle& issue, Rapport& rapport,
                         std::optional<double> dirac, const Boucle_ouverte_bode* boucle_ouverte)
{
    const int nb_points = std::clamp<int>(etude.nb_pts, 1, taille_courbes - 1);
    Bornes bornes;

    etendue(etude.courbe_y, nb_points, bornes.ymin, bornes.ymax);
    // Only the Bode gain and phase view reports its margins; the Black plane
    // holds both curves too, and the Bode views of one curve where the gain
    // crosses 0 db or the phase -180: the chart marks those without a line.
    etude.marges.clear();
    const Courbe* x = &etude.courbe_x;
    const Courbe* y = &etude.courbe_y;
    switch (vue) {
    case vue_bode_gain_phase: marges({y, &etude.courbe_y2, x}, nb_points, etude.marges, &rapport); break;
    case vue_black: marges({x, y, nullptr}, nb_points, etude.marges, nullptr); break;
    // The gain view computes the phase too, undrawn, for its gain margin.
    case vue_bode_gain: marges({&etude.courbe_y2, y, x}, nb_points, etude.marges, nullptr); break;
    case vue_bode_phase: marges({y, nullptr, x}, nb_points, etude.marges, nullptr); break;
    default: break;
    }
    if (boucle_ouverte && (vue == vue_black || (vue >= vue_bode_gain && vue <= vue_bode_gain_phase)))
        marges_boucle_ouverte(etude, vue, nb_points, *boucle_ouverte, rapport);
    if (vue == vue_bode_gain_phase) {
        // The gain enters the y range too, but not at point 0.
        for (std::size_t i = 1; i < static_cast<std::size_t>(nb_points); ++i) {
            if (etude.courbe_y2[i] > bornes.ymax) bornes.ymax = etude.courbe_y2[i];
            if (etude.courbe_y2[i] < bornes.ymin) bornes.ymin = etude.courbe_y2[i];
        }
    }
    const double pic = bornes.ymax;
    const double creux = bornes.ymin;
    elargit_plage(bornes.ymin, bornes.ymax);
    std::string plage_y = "y compris entre " + texte_nombre(bornes.ymin) + " et " + texte_nombre(bornes.ymax);
    rapport.ajoute_ligne(plage_y);

    if (vue == vue_impulsion && dirac) rapport.ajoute_ligne(ligne("Impulsion de Dirac en t = 0 : ", *dirac, ""));

    if (vue == vue_indicielle) {
        // An unstable loop settles nowhere: nothing to measure against, and
        // no reading of the step at all.
        if (issue.stabilite == Stabilite::instable) {
        } else if (etude.caracteristiques) {
            lignes_caracteristiques(*etude.caracteristiques, rapport);
        } else {
            // Where the final value is not known, the last point stands for it.
            const std::optional<double>& finale = issue.finale;
            const double fin = finale.value_or(etude.courbe_y[static_cast<std::size_t>(nb_points - 1)]);
            // Computed exactly, the overshoot is taken in the direction of where
            // the response ends: below a negative value, not "-100%" above it.
            // The backward difference keeps the figure it has always given.
            if (etude.methode == Methode_temporelle::exacte && fin < 0.0)
                depassement(-creux, -fin, finale.has_value(), rapport);
            else
                depassement(pic, fin, finale.has_value(), rapport);
        }
        rapport.ajoute_ligne(ligne_stabilite(issue.stabilite, etude.boucle_fermee == 1));
    }

    etendue(etude.courbe_x, nb_points, bornes.xmin, bornes.xmax);
    const std::string plage_x = "x compris entre " + texte_nombre(bornes.xmin) + " et " + texte_nombre(bornes.xmax);
    rapport.ajoute_ligne(plage_x);
    bornes.plages = std::move(plage_y) + '\n' + plage_x;
    elargit_plage(bornes.xmin, bornes.xmax);
    return bornes;
}
