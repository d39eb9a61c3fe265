// SPDX-License-Identifier: GPL-3.0-or-later
// Plot output: the chart's scales, colours, series, titles, date and point labels.
#include "engine/sortie_graphe.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/valeurs_finies.h"
#include "formula/polynome.h"
#include "formula/textes.h"

namespace {

constexpr uint32_t bleu = 0xFF0000;  // red in the low byte
constexpr uint32_t rouge = 0x0000FF;

int32_t taille_bloc(int series, int points) { return static_cast<int32_t>((points << 16) | series); }

// The frequency in Hz of a Bode abscissa, finite even for an exponent typed
// far out of range.
double frequence(double decades)
{
    constexpr double ln10 = 2.302585092994045684;
    return valeur_finie(std::exp(ln10 * decades));
}

struct Titres {
    const char* principal;  // before " - Boucle ..."
    const char* axe_x;      // nullptr: the time legend
    const char* axe_y;
};

const Titres titres_vues[8] = {
    {"R\xE9ponse impulsionnelle", nullptr, "r\xE9ponse relative"},
    {"R\xE9ponse indicielle", nullptr, "r\xE9ponse relative"},
    {"R\xE9ponse \xE0 une rampe", nullptr, "r\xE9ponse relative"},
    {"Plan de Black", "phase en degr\xE9s", "gain en dB"},
    // \351 is the é, in octal where a hex escape would take the "e" after it.
    {"Plan de Nyquist", "Partie r\351elle", "Partie imaginaire"},
    {"Plan de Bode : gain", "Fr\xE9quence (Hz, \351chelle logarithmique)", "gain en dB"},
    {"Plan de Bode : phase", "Fr\xE9quence (Hz, \351chelle logarithmique)", "phase en degr\xE9s"},
    {"Plan de Bode : phase (bleu) et gain (rouge)", "Fr\xE9quence (Hz, \351chelle logarithmique)", "phase en degr\xE9s et gain en dB"},
};

// The date title, from the preferences' choice.
void date_titre(Graphe& graphe, const Choix_date& date)
{
    if (date.texte_dateok() == "Oui")
        graphe.TitleText(titre_date, date.date_heure());
    else
        graphe.TitleText(titre_date, "");
}

std::string titre_boucle(const char* debut, const TEtude& etude)
{
    std::string principal = debut;
    principal += etude.boucle_fermee == 1 ? " - Boucle Ferm\351e" : " - Boucle Ouverte";
    return principal;
}

// The main title read back from the chart, as the report's last line.
void titre_au_rapport(Graphe& graphe, Rapport& rapport)
{
    std::string titre = graphe.TitleText(titre_principal);
    coupe_texte(titre);
    rapport.ajoute_ligne(titre);
}

}  // namespace

void sortie_graphe(TEtude& etude, TVue vue, const Bornes& bornes, Graphe& graphe, Rapport& rapport,
                   const Choix_date& date, const Entree_guides& guides)
{
    // The curve buffers hold 1001 points: whatever the study says, never read
    // or label beyond them, and never divide by a zero count.
    const int n = std::clamp<int>(etude.nb_pts, 1, taille_courbes - 1);
    const int nv = std::clamp<int>(etude.nb_affiches, 1, n);
    const bool temporelle = vue <= vue_rampe;
    // A view outside the nine (only a damaged preferences file gives one) is
    // drawn as what was computed for it: a step response below 0, a plain
    // curve above 8. The pole view has an output of its own.
    const TVue v = vue < 0 ? vue_indicielle : (vue > vue_bode_gain_phase ? vue_black : vue);

    // Y axis.
    double ymin = bornes.ymin;
    double ymax = bornes.ymax;
    const double pas_y = graduation_bornee(ymin, ymax);
    graphe.AxisScale(echelle_y_pas, en_float(pas_y));
    graphe.AxisScale(echelle_y_min, en_float(ymin));
    graphe.AxisScale(echelle_y_max, en_float(ymax));

    // X axis.
    int unite_temps = 1;
    Cadre cadre{0.0, 0.0, en_float(ymin), en_float(ymax)};
    if (!temporelle) {
        double xmin = bornes.xmin;
        double xmax = bornes.xmax;
        graduation_bornee(xmin, xmax);
        graphe.AxisScale(echelle_x_min, en_float(xmin));
        graphe.AxisScale(echelle_x_max, en_float(xmax));
        cadre.xmin = en_float(xmin);
        cadre.xmax = en_float(xmax);
    } else {
        const double xs = etude.constante_temps * 10.0;
        if (0.1 > xs) unite_temps = 2;
        graphe.AxisScale(echelle_x_min, 0.0f);
        graphe.AxisScale(echelle_x_max, en_float(unite_temps == 1 ? xs : 1000.0 * xs));
        cadre.xmax = en_float(unite_temps == 1 ? xs : 1000.0 * xs);
    }

    const int pas = n / nv;

    graphe.DataBlockOpen(bloc_couleurs, taille_bloc(2, 0));
    graphe.SeriesColor(0, bleu);
    graphe.SeriesColor(1, rouge);
    graphe.DataBlockClose(bloc_couleurs);

    const auto& courbe_x = etude.courbe_x;
    const auto& courbe_y = etude.courbe_y;
    // Every pas-th point goes to the chart, nv in all.
    const auto envoie_y = [&](const Courbe& c) {
        for (int i = 0, k = 0; i < nv; ++i, k += pas) graphe.PointValue(i, en_float(c[k]));
    };
    const auto envoie_x = [&](int16_t series, double echelle) {
        for (int16_t serie = 0; serie < series; ++serie) {
            graphe.ThisSerie(serie);
            for (int i = 0, k = 0; i < nv; ++i, k += pas) graphe.PointXValue(i, en_float(echelle * courbe_x[k]));
        }
    };
    std::string_view legende_x;
    if (temporelle) {
        graphe.DataBlockOpen(bloc_y, taille_bloc(2, nv));
        graphe.ThisSerie(0);
        for (int i = 0, k = 0; i < nv; ++i, k += pas) {
            double entree = 1.0;
            if (v == vue_impulsion)
                entree = i == 0 ? 1.0 : 0.0;
            else if (v == vue_rampe)
                entree = courbe_x[k];
            graphe.PointValue(i, en_float(entree));
        }
        graphe.ThisSerie(1);
        envoie_y(courbe_y);
        graphe.DataBlockClose(bloc_y);

        graphe.DataBlockOpen(bloc_x, taille_bloc(2, nv));
        legende_x = unite_temps == 1 ? "Temps en s" : "Temps en ms";
        envoie_x(2, unite_temps == 1 ? 1.0 : 1000.0);
        graphe.DataBlockClose(bloc_x);
    } else if (v == vue_bode_gain_phase) {
        graphe.DataBlockOpen(bloc_y, taille_bloc(2, nv));
        graphe.ThisSerie(0);
        envoie_y(courbe_y);
        graphe.ThisSerie(1);
        envoie_y(etude.courbe_y2);
        graphe.DataBlockOpen(bloc_x, taille_bloc(2, nv));
        envoie_x(2, 1.0);
        graphe.DataBlockClose(bloc_y);
        graphe.DataBlockClose(bloc_x);
    } else {
        graphe.DataBlockOpen(bloc_y, taille_bloc(1, nv));
        graphe.ThisSerie(0);
        envoie_y(courbe_y);
        graphe.DataBlockClose(bloc_y);
        graphe.DataBlockOpen(bloc_x, taille_bloc(1, nv));
        envoie_x(1, 1.0);
        graphe.DataBlockClose(bloc_x);
    }
    // Bode abscissas are decades; their labels show the frequency in Hz.
    const bool bode = v >= vue_bode_gain;
    for (int i = 0, k = 0; i < nv; ++i, k += pas) etude.etiquettes_x[i] = bode ? frequence(courbe_x[k]) : courbe_x[k];

    date_titre(graphe, date);

    const Titres& t = titres_vues[v];
    graphe.TitleText(titre_principal, titre_boucle(t.principal, etude));
    graphe.TitleText(titre_axe_x, t.axe_x != nullptr ? std::string_view(t.axe_x) : legende_x);
    graphe.TitleText(titre_axe_y, t.axe_y);
    titre_au_rapport(graphe, rapport);

    graphe.fixe_vue_axes({v, etude.virgule, temporelle && unite_temps == 2});
    graphe.fixe_description(bornes.plages);

    graphe.fixe_etiquettes(std::span<const double>(etude.etiquettes_x.data(), static_cast<std::size_t>(nv)),
                           etude.virgule);

    graphe.fixe_marges(etude.marges);
    std::vector<float> frequences;
    if (v == vue_black || v == vue_nyquist)
        for (int i = 0, k = 0; i < nv; ++i, k += pas) frequences.push_back(en_float(etude.frequences[k]));
    graphe.fixe_frequences(frequences);

    // The guides over the axes and the curve just sent; the labels keep off
    // the curve as it was computed.
    Entree_guides e = guides;
    e.vue = v;
    e.virgule = etude.virgule;
    e.cadre = cadre;
    e.echelle_temps = unite_temps == 2 ? 1000.0 : 1.0;
    const std::span<const double> x(etude.courbe_x.data(), static_cast<std::size_t>(n));
    e.courbes = {{x, std::span<const double>(courbe_y.data(), static_cast<std::size_t>(n)), e.echelle_temps}};
    if (v == vue_bode_gain_phase)
        e.courbes.push_back({x, std::span<const double>(etude.courbe_y2.data(), static_cast<std::size_t>(n)), 1.0});
    if (v == vue_bode_phase || v == vue_bode_gain_phase) e.phase_initiale = Point_guide{courbe_x[0], courbe_y[0]};
    graphe.fixe_guides(guides_vue(e));
    graphe.Visible(true);
}

void sortie_poles(TEtude& etude, Resultat_poles poles, Graphe& graphe, Rapport& rapport, const Choix_date& date)
{
    Poles_graphe& g = poles.graphe;
    // Equal scales are the chart's to keep; the core gives the region and
    // round steps over it.
    double ymin = g.ymin;
    double ymax = g.ymax;
    const double pas_y = graduation_bornee(ymin, ymax);
    graphe.AxisScale(echelle_y_pas, en_float(pas_y));
    graphe.AxisScale(echelle_y_min, en_float(ymin));
    graphe.AxisScale(echelle_y_max, en_float(ymax));
    double xmin = g.xmin;
    double xmax = g.xmax;
    graduation_bornee(xmin, xmax);
    graphe.AxisScale(echelle_x_min, en_float(xmin));
    graphe.AxisScale(echelle_x_max, en_float(xmax));

    graphe.DataBlockOpen(bloc_couleurs, taille_bloc(2, 0));
    graphe.SeriesColor(0, bleu);
    graphe.SeriesColor(1, rouge);
    graphe.DataBlockClose(bloc_couleurs);

    // The current poles: the closed loop's, or in open loop the loop's own.
    const std::vector<std::complex<double>>& courants = g.fermee ? g.poles_fermes : g.poles_ouverts;
    const int n = static_cast<int>(std::min<std::size_t>(courants.size(), taille_courbes - 1));
    for (int i = 0; i < n; ++i) {
        etude.courbe_x[static_cast<std::size_t>(i)] = courants[static_cast<std::size_t>(i)].real();
        etude.courbe_y[static_cast<std::size_t>(i)] = courants[static_cast<std::size_t>(i)].imag();
        etude.etiquettes_x[static_cast<std::size_t>(i)] = courants[static_cast<std::size_t>(i)].real();
    }
    etude.nb_poles_courbe = n;
    graphe.DataBlockOpen(bloc_y, taille_bloc(1, n));
    graphe.ThisSerie(0);
    for (int i = 0; i < n; ++i) graphe.PointValue(i, en_float(etude.courbe_y[static_cast<std::size_t>(i)]));
    graphe.DataBlockClose(bloc_y);
    graphe.DataBlockOpen(bloc_x, taille_bloc(1, n));
    graphe.ThisSerie(0);
    for (int i = 0; i < n; ++i) graphe.PointXValue(i, en_float(etude.courbe_x[static_cast<std::size_t>(i)]));
    graphe.DataBlockClose(bloc_x);

    date_titre(graphe, date);
    graphe.TitleText(titre_principal, titre_boucle("Lieu des p\xF4les", etude));
    graphe.TitleText(titre_axe_x, "Partie r\351elle");
    graphe.TitleText(titre_axe_y, "Partie imaginaire");
    titre_au_rapport(graphe, rapport);

    graphe.fixe_vue_axes({vue_poles, etude.virgule, false});
    graphe.fixe_description(poles.plages);

    graphe.fixe_etiquettes(std::span<const double>(etude.etiquettes_x.data(), static_cast<std::size_t>(n)),
                           etude.virgule);

    etude.marges.clear();
    graphe.fixe_marges(etude.marges);
    graphe.fixe_frequences({});  // no frequency along a locus
    // The course's lines of damping, and the circle of the dominant pair: the
    // complex pair nearest the imaginary axis among the poles drawn now.
    std::optional<std::complex<double>> dominante;
    for (const std::complex<double>& p : courants)
        if (p.imag() > 0.0 && (!dominante || p.real() > dominante->real())) dominante = p;
    graphe.fixe_guides(guides_poles({xmin, xmax, ymin, ymax}, dominante, etude.virgule));
    etude.poles = std::move(g);
    graphe.fixe_poles(etude.poles);
    graphe.Visible(true);
}
