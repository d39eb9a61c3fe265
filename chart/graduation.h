// SPDX-License-Identifier: GPL-3.0-or-later
// The axes' ticks and their texts, from numbers alone: the y ticks from the
// minimum and step the computation chose, the x ticks for the view, and one
// short number form for both axes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "chart/vues.h"

// What the ticks need beyond the numbered chart operations: the view (a Bode
// view has decades on x, labelled in Hz), the decimal comma of the
// preferences, and whether a time view's x is in milliseconds (its ticks are
// then labelled in ms, as its title says; the point labels stay in seconds).
struct Vue_axes {
    TVue vue = vue_indicielle;
    bool virgule = false;
    bool millisecondes = false;
    bool operator==(const Vue_axes&) const = default;
};

struct Graduation {
    double position = 0.0;  // along the axis, in its units (decades on a Bode x axis)
    std::string texte;      // Windows-1252
};

// The y grid's step: the one given, unless there is none or it would crowd
// the plot with more than fifty lines; then a tenth of the span.
double pas_grille(double min, double max, double pas);

// A line at each step from the minimum, at most 64, each with its text. The
// ticks are multiples of the step counted in double, so the one at 0 is 0
// even when the bounds and step came in single precision.
std::vector<Graduation> graduations_y(double min, double max, double pas, bool virgule);

// The width in pixels a label text takes where the chart draws it.
using Largeur_texte = std::function<double(std::string_view)>;

// The least gap, in pixels, between two x texts.
constexpr double ecart_etiquettes = 8.0;

// An x text to place: the pixel of its tick and its width.
struct Etiquette_x {
    double tick = 0.0;
    double largeur = 0.0;
};

// Where each text starts, in pixels, or nothing where it cannot be placed:
// centred over its tick, an end one moved inside [gauche, droite]; with
// `cedent`, a text that would run into its neighbour first makes that
// neighbour give way, as far as the neighbour still stands over its own tick;
// texts at least `ecart` apart.
std::vector<std::optional<double>> place_etiquettes_x(const std::vector<Etiquette_x>& etiquettes, double gauche,
                                                      double droite, double ecart, bool cedent = true);

// Round ticks across [min, max] for the view: decades (whole, 1-2-5 or 1..9)
// on the Bode views, 1-2-5 multiples elsewhere; as many as fit in `largeur`
// pixels with every text centred under its tick (an end one moved inside
// [0, largeur]), at most ten, none closer than ecart_etiquettes to the next;
// where even two do not fit so, those two, for the neighbours to give way. Each text is the abscissa in the axis' unit (ms on a
// millisecond axis), or its frequency 10^x in Hz on Bode.
std::vector<Graduation> graduations_x(double min, double max, const Vue_axes& vue, double largeur,
                                      const Largeur_texte& largeur_texte);

// The texts of one axis in one style: plain while every value but 0 is
// between 1e-4 and 1e6, else all with a short exponent ("2,5E-7"); the fewest
// digits that give each value to within `tolerance`; a value within it of 0
// is "0". The decimal separator is the preference's.
std::vector<std::string> textes_axe(const std::vector<double>& valeurs, double tolerance, bool virgule);

// Frequencies in Hz, each in the same form whatever its neighbours: plain from
// 0.0001 to 1 000 000 included, its thousands apart from five digits on
// ("100 000"); with a short exponent beyond ("1E7", "1E-5").
std::vector<std::string> textes_frequences(const std::vector<double>& hz, bool virgule);

// Round ticks across a range the user chose (a zoom, a pan): 1-2-5 multiples,
// as many as fit along `longueur` pixels with `taille_texte` pixels a text
// and as much again between texts, at most ten, with their texts in one style.
std::vector<Graduation> graduations_libres(double min, double max, bool virgule, double longueur,
                                           double taille_texte);
