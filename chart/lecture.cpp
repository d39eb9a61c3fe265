// SPDX-License-Identifier: GPL-3.0-or-later
// The curve readout's point search and texts.
#include "chart/lecture.h"

#include <cmath>
#include <limits>

namespace {

// Turns a pointer position into a readout: lecture_courbe finds the nearest finite point of each
// series, then builds one text for the abscissa and one for each series that has such a point. The
// view decides how distance is measured and which names and units appear, and ligne joins name,
// number and unit. The nearest point over all the series sets the marked abscissa and, on the
// planes, the frequency that ends the readout.
bool plan(TVue vue) { return vue == vue_black || vue == vue_nyquist || vue == vue_poles; }
bool bode(TVue vue) { return vue >= vue_bode_gain && vue <= vue_bode_gain_phase; }

// What each series shows, and the unit after its value.
struct Grandeur {
    const char* nom;
    const char* unite;
};

constexpr Grandeur phase{"phase = ", "\xB0"};
constexpr Grandeur gain{"gain = ", " dB"};

Grandeur grandeur_serie(TVue vue, std::size_t serie)
{
    switch (vue) {
    case vue_black: return gain;
    case vue_nyquist: return {"partie imaginaire = ", ""};
    case vue_bode_gain: return gain;
    case vue_bode_phase: return phase;
    // The order of the series matters here: the first must be the phase, and a later one is
    // labelled as gain.
    case vue_bode_gain_phase: return serie == 0 ? phase : gain;
    // \351 is the é, in octal where a hex escape would take the "e" after it.
    default: return serie == 0 ? Grandeur{"entr\351e = ", ""} : Grandeur{"r\xE9ponse = ", ""};
    }
}

std::string ligne(const Grandeur& g, double v, bool virgule)
{
    std::string s = g.nom;
    s += texte_lecture(v, virgule);
    s += g.unite;
    return s;
}

// The point's label value: the time, the frequency, the phase, the real part.
std::string ligne_abscisse(const Vue_axes& vue, double x)
{
    // Bode abscissas are log10 of the frequency, so x = 2 stands for 100 Hz.
    if (bode(vue.vue)) return ligne({"f = ", " Hz"}, std::pow(10.0, x), vue.virgule);
    if (vue.vue == vue_black) return ligne(phase, x, vue.virgule);
    if (vue.vue == vue_nyquist) return ligne({"partie r\351elle = ", ""}, x, vue.virgule);
    return ligne({"t = ", vue.millisecondes ? " ms" : " s"}, x, vue.virgule);
}

bool fini(float v) { return std::isfinite(v); }

}  // namespace

std::string texte_lecture(double v, bool virgule)
{
    const double a = std::abs(v);
    double tolerance = 0.05;
    // Half a unit of the third significant digit, capped at 0.05: 1.25 gives 0.5 * 10^-2 = 0.005,
    // while 135.2 would give 0.5 and stays at 0.05. Zero has no finite logarithm, so it keeps the
    // cap.
    if (a > 0.0 && std::isfinite(a))
        tolerance = std::min(tolerance, 0.5 * std::pow(10.0, std::floor(std::log10(a)) - 2.0));
    return textes_axe({v}, tolerance, virgule).front();
}

std::optional<Lecture> lecture_courbe(const Vue_axes& vue, std::span<const Serie_lue> series, double x, double y,
                                      double par_pixel_x, double par_pixel_y, std::span<const float> frequences)
{
    const bool dans_le_plan = plan(vue.vue);
    const double px = par_pixel_x > 0.0 ? par_pixel_x : 1.0;
    const double py = par_pixel_y > 0.0 ? par_pixel_y : 1.0;

    Lecture l;
    double meilleure = std::numeric_limits<double>::infinity();
    int serie_lue = -1;
    for (std::size_t s = 0; s < series.size(); ++s) {
        const Serie_lue& serie = series[s];
        const std::size_t n = std::min(serie.x.size(), serie.y.size());
        int point = -1;
        double d_point = std::numeric_limits<double>::infinity();
        for (std::size_t p = 0; p < n; ++p) {
            if (!fini(serie.x[p]) || !fini(serie.y[p])) continue;
            const double dx = (serie.x[p] - x) / px;
            const double dy = dans_le_plan ? (serie.y[p] - y) / py : 0.0;
            // Both terms are in pixels, so they can be added; 3 across and 4 up gives 25. Squares
            // order as distances do, with no root needed.
            const double d = dx * dx + dy * dy;
            if (d < d_point) {
                d_point = d;
                point = static_cast<int>(p);
            }
        }
        // Pushed even when it is -1, so that l.points keeps the same indices as series.
        l.points.push_back(point);
        if (point >= 0 && d_point < meilleure) {
            meilleure = d_point;
            serie_lue = static_cast<int>(s);
        }
    }
    // Past this return, serie_lue names a series whose point is at least 0, so the casts to size_t
    // below cannot wrap.
    if (serie_lue < 0) return std::nullopt;

    const Serie_lue& reference = series[static_cast<std::size_t>(serie_lue)];
    l.x = reference.x[static_cast<std::size_t>(l.points[static_cast<std::size_t>(serie_lue)])];
    l.lignes.push_back(ligne_abscisse(vue, l.x));
    for (std::size_t s = 0; s < series.size(); ++s) {
        if (l.points[s] < 0) continue;
        l.lignes.push_back(
            ligne(grandeur_serie(vue.vue, s), series[s].y[static_cast<std::size_t>(l.points[s])], vue.virgule));
    }
    const auto lu = static_cast<std::size_t>(l.points[static_cast<std::size_t>(serie_lue)]);
    // Frequencies are indexed by point, not by series; the default empty span simply gives no
    // line.
    if (dans_le_plan && lu < frequences.size() && fini(frequences[lu]))
        l.lignes.push_back(ligne({"f = ", " Hz"}, frequences[lu], vue.virgule));
    return l;
}
