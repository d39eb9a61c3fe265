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

void marges(const TEtude& etude, int nb, Rapport& rapport, double& ymin, double& ymax)
{
    const Courbe& phi = etude.courbe_y;
    const Courbe& g = etude.courbe_y2;
    for (std::size_t i = 1; i < static_cast<std::size_t>(nb); ++i) {
        // When the phase rises beyond +90 degrees it falls to about -270 at the
        // next point: neighbours half a turn or more apart straddle that jump,
        // which is no crossing of -180, and across which no phase can be
        // interpolated either.
        const bool saut = !(std::fabs(static_cast<long double>(phi[i]) - phi[i - 1]) < 180.0L);

        if (g[i] * g[i - 1] < 0.0 && !saut) {
            const long double phic =
                (static_cast<long double>(phi[i]) * g[i - 1] - static_cast<long double>(phi[i - 1]) * g[i]) /
                (static_cast<long double>(g[i - 1]) - g[i]);
            rapport.ajoute_ligne(ligne("Marge de phase = ", valeur_finie(phic + 180.0L), "\xB0"));
        }
        if (g[i] == 0.0) rapport.ajoute_ligne(ligne("Marge de phase = ", valeur_finie(180.0L + phi[i]), "\xB0"));

        const double a = phi[i] + 180.0;
        const double b = phi[i - 1] + 180.0;
        if (a * b < 0.0 && !saut) {
            const long double gc = (static_cast<long double>(a) * g[i - 1] - static_cast<long double>(b) * g[i]) /
                                   (static_cast<long double>(phi[i]) - phi[i - 1]);
            rapport.ajoute_ligne(ligne("Marge de gain = ", valeur_finie(-gc), "db"));
        }
        if (phi[i] + 180.0 == 0.0) {
            rapport.ajoute_ligne(ligne("Marge de gain = ", valeur_finie(-static_cast<long double>(g[i])), "db"));
        }

        if (g[i] > ymax) ymax = g[i];
        if (g[i] < ymin) ymin = g[i];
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
    rapport.ajoute_ligne(ligne("Depassement : ", valeur_finie(d), "%"));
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

Bornes analyse_resultats(const TEtude& etude, TVue vue, std::optional<double> finale, Rapport& rapport)
{
    const int nb = std::clamp<int>(etude.nb_pts, 1, taille_courbes - 1);
    Bornes bornes;

    etendue(etude.courbe_y, nb, bornes.ymin, bornes.ymax);
    if (vue == vue_bode_gain_phase) marges(etude, nb, rapport, bornes.ymin, bornes.ymax);
    const double pic = bornes.ymax;
    elargit_plage(bornes.ymin, bornes.ymax);
    std::string plage_y = "y compris entre " + texte_nombre(bornes.ymin) + " et " + texte_nombre(bornes.ymax);
    rapport.ajoute_ligne(plage_y);

    // Where the final value is not known, the last point stands for it.
    if (vue == vue_indicielle)
        depassement(pic, finale.value_or(etude.courbe_y[static_cast<std::size_t>(nb - 1)]), finale.has_value(),
                    rapport);

    etendue(etude.courbe_x, nb, bornes.xmin, bornes.xmax);
    const std::string plage_x = "x compris entre " + texte_nombre(bornes.xmin) + " et " + texte_nombre(bornes.xmax);
    rapport.ajoute_ligne(plage_x);
    bornes.plages = std::move(plage_y) + '\n' + plage_x;
    elargit_plage(bornes.xmin, bornes.xmax);
    return bornes;
}
