// SPDX-License-Identifier: GPL-3.0-or-later
// The axes' ticks and their texts: y from the computation's minimum and step,
// x for the view, one short number form for both.
#include "chart/graduation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "chart/virgule.h"

namespace {

// The chart's bounds and step arrive in single precision: -0.28 comes as
// -0.280000001. A value that is exactly a float is taken back to the shortest
// decimal that float stands for, which is the number the computation meant.
double decimal_court(double v)
{
    if (!std::isfinite(v) || std::abs(v) > 3.0e38 || static_cast<double>(static_cast<float>(v)) != v) return v;
    char tampon[32];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, static_cast<float>(v));
    double d = v;
    std::from_chars(tampon, r.ptr, d);
    return d;
}

double lit(const char* debut, const char* fin)
{
    double v = 0.0;
    std::from_chars(debut, fin, v);
    return v;
}

// v in the given format with the fewest decimals, up to `plus`, that give it
// to within `tolerance`.
std::string au_plus_court(double v, double tolerance, std::chars_format format, int plus)
{
    char tampon[400];
    std::to_chars_result r{};
    for (int decimales = 0; decimales <= plus; ++decimales) {
        r = std::to_chars(tampon, tampon + sizeof tampon, v, format, decimales);
        if (std::abs(lit(tampon, r.ptr) - v) <= tolerance) break;
    }
    return std::string(tampon, r.ptr);
}

// v plain with the fewest decimals that give it to within `tolerance`.
std::string texte_simple(double v, double tolerance)
{
    std::string s = au_plus_court(v, tolerance, std::chars_format::fixed, 17);
    if (s.size() > 1 && s[0] == '-' && lit(s.data(), s.data() + s.size()) == 0.0) s.erase(0, 1);
    return s;
}

// v as "2.5E-7": the fewest mantissa digits that give it to within `tolerance`,
// the exponent without its plus sign and leading zeros.
std::string texte_exposant(double v, double tolerance)
{
    const std::string s = au_plus_court(v, tolerance, std::chars_format::scientific, 16);
    const std::size_t e = s.find('e');
    std::string t = s.substr(0, e);
    const bool negatif = s[e + 1] == '-';
    std::size_t i = e + 2;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    t += negatif ? "E-" : "E";
    t += s.substr(i);
    return t;
}

struct Tick {
    double position;
    double valeur;  // what its label shows
};

// Multiples of 1, 2 or 5 times a power of ten in [a, b], the smallest such
// step that gives at most max_ticks ticks.
std::vector<Tick> ticks_lineaires(double a, double b, int max_ticks, double& pas)
{
    std::vector<Tick> g;
    const double etendue = b - a;
    if (!(etendue > 0.0) || !std::isfinite(etendue)) return g;
    double puissance = std::pow(10.0, std::floor(std::log10(etendue / max_ticks)));
    for (int essai = 0; essai < 8; ++essai) {
        for (double m : {1.0, 2.0, 5.0}) {
            pas = m * puissance;
            const double premier = std::ceil(a / pas - 1e-9);
            const double dernier = std::floor(b / pas + 1e-9);
            if (dernier - premier + 1 <= max_ticks) {
                for (double k = premier; k <= dernier; k += 1.0) {
                    const double x = k == 0.0 ? 0.0 : k * pas;
                    g.push_back({x, x});
                }
                return g;
            }
        }
        puissance *= 10.0;
    }
    return g;
}

double puissance_de_dix(double n) { return n >= 0 ? std::pow(10.0, n) : 1.0 / std::pow(10.0, -n); }

// The decades whose frequencies a double holds, as normal numbers: beyond
// them a tick would say "inf" or "0".
constexpr double decade_min = -307.0;
constexpr double decade_max = 308.0;

// Decades [a, b] labelled in 10^x: whole decades, or 1-2-5 or 1..9 within
// them, whichever gives a readable count; a range under about two decades
// falls back to round values of 10^x.
std::vector<Tick> ticks_log(double a, double b, int max_ticks)
{
    static const std::vector<std::vector<int>> mantisses = {{1}, {1, 2, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    std::vector<Tick> meilleur;
    for (const auto& m : mantisses) {
        std::vector<Tick> g;
        for (double d = std::max(std::floor(a), decade_min); d <= std::min(std::ceil(b), decade_max) && g.size() <= 64;
             d += 1.0) {
            for (int k : m) {
                const double x = d + std::log10(static_cast<double>(k));
                if (x >= a - 1e-9 && x <= b + 1e-9) g.push_back({x, k * puissance_de_dix(d)});
            }
        }
        if (static_cast<int>(g.size()) > max_ticks) {
            if (meilleur.empty()) {
                // Whole decades alone are too many: keep every few of them.
                const std::size_t saut = (g.size() + max_ticks - 1) / max_ticks;
                for (std::size_t i = 0; i < g.size(); i += saut) meilleur.push_back(g[i]);
            }
            break;
        }
        meilleur = g;
        if (g.size() >= 4) break;
    }
    if (meilleur.size() >= 3) return meilleur;
    double pas = 0.0;
    std::vector<Tick> g = ticks_lineaires(std::pow(10.0, a), std::pow(10.0, b), max_ticks, pas);
    std::vector<Tick> t;
    for (const Tick& v : g) {
        if (!(v.valeur > 0.0)) continue;
        const double x = std::log10(v.valeur);
        if (x >= a - 1e-9 && x <= b + 1e-9) t.push_back({x, v.valeur});
    }
    return t;
}

}  // namespace

std::vector<std::string> textes_axe(const std::vector<double>& valeurs, double tolerance, bool virgule)
{
    bool exposant = false;
    for (double v : valeurs)
        if (std::abs(v) > tolerance && (std::abs(v) >= 1e6 || std::abs(v) < 1e-4)) exposant = true;
    std::vector<std::string> textes;
    textes.reserve(valeurs.size());
    for (double v : valeurs) {
        const double t = std::max(tolerance, 1e-9 * std::abs(v));
        std::string s = std::abs(v) <= tolerance ? std::string("0")
                        : exposant               ? texte_exposant(v, t)
                                                 : texte_simple(v, t);
        if (virgule) point_en_virgule(s);
        textes.push_back(std::move(s));
    }
    return textes;
}

std::vector<std::string> textes_frequences(const std::vector<double>& hz, bool virgule)
{
    std::vector<std::string> textes;
    textes.reserve(hz.size());
    for (double v : hz) {
        const double t = 1e-9 * std::abs(v);
        const double a = std::abs(v) * (1.0 + 1e-12);
        std::string s;
        if (a >= 1e-4 && a <= 1e6 * (1.0 + 2e-12)) {
            s = texte_simple(v, t);
            // Thousands apart from five digits on: "10000" is read as "1000"
            // at a glance, "10 000" is not.
            const std::size_t debut = s[0] == '-' ? 1 : 0;
            const std::size_t point = std::min(s.find('.'), s.size());
            if (point - debut > 4)
                for (std::size_t i = point; i > debut + 3; i -= 3) s.insert(i - 3, 1, ' ');
        } else {
            s = texte_exposant(v, t);
        }
        if (virgule) point_en_virgule(s);
        textes.push_back(std::move(s));
    }
    return textes;
}

double pas_grille(double min, double max, double pas)
{
    const double etendue = max - min;
    if (!(pas > 0.0) || etendue / pas > 50.0) return etendue / 10.0;
    return pas;
}

std::vector<Graduation> graduations_y(double min, double max, double pas, bool virgule)
{
    std::vector<Graduation> g;
    min = decimal_court(min);
    max = decimal_court(max);
    pas = pas_grille(min, max, decimal_court(pas));
    if (!(max > min) || !(pas > 0.0) || !std::isfinite(max - min)) return g;
    // The computation rounds its bounds to multiples of its step: counted
    // from that multiple, the tick at 0 is 0 whatever the bounds' rounding.
    const double k0 = std::round(min / pas);
    const bool sur_grille = std::abs(min / pas - k0) <= 1e-6 * std::max(1.0, std::abs(k0));
    const int n = std::min(static_cast<int>(std::floor((max - min) / pas + 1e-6)) + 1, 64);
    std::vector<double> valeurs;
    for (int k = 0; k < n; ++k) valeurs.push_back(sur_grille ? (k0 + k) * pas : min + k * pas);
    const std::vector<std::string> textes = textes_axe(valeurs, 1e-6 * pas, virgule);
    for (std::size_t i = 0; i < valeurs.size(); ++i) g.push_back({valeurs[i], textes[i]});
    return g;
}

std::vector<std::optional<double>> place_etiquettes_x(const std::vector<Etiquette_x>& etiquettes, double gauche,
                                                      double droite, double ecart, bool cedent)
{
    std::vector<double> debut;
    for (const Etiquette_x& e : etiquettes)
        debut.push_back(std::clamp(e.tick - e.largeur / 2.0, gauche, std::max(gauche, droite - e.largeur)));
    // From the right, each text gives way to the one after it, then from the
    // left to the one before it; neither leaves its tick uncovered nor the
    // plot.
    for (std::size_t i = cedent ? etiquettes.size() : 0; i-- > 1;) {
        const Etiquette_x& a = etiquettes[i - 1];
        if (debut[i - 1] + a.largeur + ecart > debut[i])
            debut[i - 1] = std::max({debut[i] - ecart - a.largeur, a.tick - a.largeur, gauche});
    }
    for (std::size_t i = 1; cedent && i < etiquettes.size(); ++i) {
        const Etiquette_x& a = etiquettes[i - 1];
        if (debut[i - 1] + a.largeur + ecart > debut[i])
            debut[i] = std::min({debut[i - 1] + a.largeur + ecart, etiquettes[i].tick,
                                 std::max(gauche, droite - etiquettes[i].largeur)});
    }
    std::vector<std::optional<double>> places(etiquettes.size());
    double fin_precedente = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < etiquettes.size(); ++i) {
        // Left out where it still cannot fit.
        const double d = debut[i];
        if (d < fin_precedente + ecart || d < gauche - 0.5 || d + etiquettes[i].largeur > droite + 0.5) continue;
        fin_precedente = d + etiquettes[i].largeur;
        places[i] = d;
    }
    return places;
}

std::vector<Graduation> graduations_x(double min, double max, const Vue_axes& vue, double largeur,
                                      const Largeur_texte& largeur_texte)
{
    std::vector<Graduation> g;
    min = decimal_court(min);
    max = decimal_court(max);
    const double etendue = max - min;
    if (!(etendue > 0.0) || !std::isfinite(etendue)) return g;
    const bool log = vue.vue >= vue_bode_gain && vue.vue <= vue_bode_gain_phase;
    if (!(largeur > 0.0)) largeur = 400.0;

    for (int max_ticks = std::clamp(static_cast<int>(largeur / 40.0), 2, 10); max_ticks >= 2; --max_ticks) {
        double pas = 0.0;
        const std::vector<Tick> ticks =
            log ? ticks_log(min, max, max_ticks) : ticks_lineaires(min, max, max_ticks, pas);
        if (ticks.empty()) break;
        std::vector<double> valeurs;
        for (const Tick& t : ticks) valeurs.push_back(t.valeur);
        const std::vector<std::string> textes =
            log ? textes_frequences(valeurs, vue.virgule) : textes_axe(valeurs, 1e-6 * pas, vue.virgule);
        g.clear();
        // The set is kept only if every text has its place centred under its
        // tick, so that the chart never has to move one aside nor leave one
        // out; the last, sparsest set is left to its neighbours giving way.
        std::vector<Etiquette_x> e;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            g.push_back({ticks[i].position, textes[i]});
            e.push_back({(ticks[i].position - min) / etendue * largeur, largeur_texte(textes[i])});
        }
        const std::vector<std::optional<double>> places = place_etiquettes_x(e, 0.0, largeur, ecart_etiquettes, false);
        const bool separees = std::all_of(places.begin(), places.end(), [](const auto& p) { return p.has_value(); });
        if (separees) break;
    }
    return g;
}

std::vector<Graduation> graduations_libres(double min, double max, bool virgule, double longueur, double taille_texte)
{
    std::vector<Graduation> g;
    if (!(max - min > 0.0) || !std::isfinite(max - min)) return g;
    const int max_ticks = std::clamp(static_cast<int>(longueur / std::max(2.0 * taille_texte, 1.0)), 2, 10);
    double pas = 0.0;
    const std::vector<Tick> ticks = ticks_lineaires(min, max, max_ticks, pas);
    std::vector<double> valeurs;
    for (const Tick& t : ticks) valeurs.push_back(t.valeur);
    const std::vector<std::string> textes = textes_axe(valeurs, 1e-6 * pas, virgule);
    for (std::size_t i = 0; i < ticks.size(); ++i) g.push_back({ticks[i].position, textes[i]});
    return g;
}
