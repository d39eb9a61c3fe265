// SPDX-License-Identifier: GPL-3.0-or-later
// The course's guides over a view: the Black-Nichols contours, the critical
// point and the circles of the Nyquist plane, the asymptotic Bode plots, the
// step's marks and the poles' damping lines, as polylines and labels in the
// view's own axis units.
#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/vues.h"

// How a guide is drawn; the chart picks a pen for each.
enum class Style_guide : uint8_t {
    point_critique,   // a mark, drawn whether the guides are shown or not
    contour_gain,     // closed-loop iso-gain contour, light
    contour_phase,    // closed-loop iso-phase contour, dotted
    cercle,           // the unit circle, an M-circle, the constant-pulsation circle
    asymptote,        // the asymptotic Bode plots, thin
    reference,        // the 0 db and -180 degree lines
    valeur_finale,    // dashed
    bande,            // the +-5 % band, a closed polygon to fill lightly
    niveau,           // the 10 % and 90 % levels
    consigne,         // the set point 1 of a closed loop
    repere,           // a marked point (the first maximum) or a vertical mark (the 5 % time)
    amortissement,    // a line of constant damping
};

struct Point_guide {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Point_guide&) const = default;
};

struct Trace_guide {
    Style_guide style = Style_guide::contour_gain;
    std::vector<Point_guide> points;  // a polyline; one point for a mark
    // What the readout says over it ("contour 2,3 dB"); empty for none.
    std::string nom;
    bool operator==(const Trace_guide&) const = default;
};

// Centred on (x, y). Windows-1252.
struct Etiquette_guide {
    double x = 0.0;
    double y = 0.0;
    std::string texte;
    Style_guide style = Style_guide::contour_gain;
    bool operator==(const Etiquette_guide&) const = default;
};

struct Guides {
    std::vector<Trace_guide> traces;
    std::vector<Etiquette_guide> etiquettes;
    // A line the chart shows as the guides' legend; empty for none.
    std::string legende;
    // What the y axis must span for every guide to be seen (the set point 1
    // of a response that stays below it); nothing to widen when not set.
    bool etendre_y = false;
    double y_bas = 0.0;
    double y_haut = 0.0;
};

// Whether a guide of this style is drawn with the guides hidden too.
bool toujours_trace(Style_guide style);

// The axes' span, in the view's units (decades on a Bode x axis).
struct Cadre {
    double xmin = 0.0;
    double xmax = 1.0;
    double ymin = 0.0;
    double ymax = 1.0;
};

// The size of a label's box in axis units: one character's width and the
// line's height, for a plot of the chart's usual size.
struct Gabarit_texte {
    double largeur_caractere = 0.0;
    double hauteur = 0.0;
};
Gabarit_texte gabarit_nominal(const Cadre& cadre);

// A curve as drawn, for the labels to keep off it; x is scaled by echelle_x
// (1000 on a millisecond axis).
struct Courbe_vue {
    std::span<const double> x;
    std::span<const double> y;
    double echelle_x = 1.0;
};

// The step's characteristics, as the report gives them; each one unknown
// where the report has none.
struct Caracteristiques_guides {
    std::optional<double> finale;
    struct Maximum {
        double t = 0.0;            // seconds
        double y = 0.0;
        double depassement = 0.0;  // percent of the final value
    };
    std::optional<Maximum> premier_maximum;
    std::optional<double> t5;  // seconds; labelled in the axis's unit, as the report gives it
};

// What the guides are computed from: the transfer function the computation
// composed, num e^(-retard p) / (den + den_retard e^(-retard p)), its
// coefficients by increasing power, and the analysis's results.
struct Entree_guides {
    TVue vue = vue_black;
    bool virgule = false;
    bool fermee = false;
    Cadre cadre;
    double echelle_temps = 1.0;  // 1000 on a millisecond axis
    std::vector<double> num;
    std::vector<double> den;
    std::vector<double> den_retard;
    double retard = 0.0;
    std::vector<Courbe_vue> courbes;
    // The Bode phase curve's first point, whose branch of the phase the
    // asymptote follows.
    std::optional<Point_guide> phase_initiale;
    Caracteristiques_guides caracteristiques;
    Gabarit_texte gabarit;  // unset: gabarit_nominal of the frame
};

Guides guides_vue(const Entree_guides& e);

// The poles view: the lines of damping 0,7 and 0,5 from the origin into the
// left half-plane, and the circle of the dominant pair's natural pulsation.
Guides guides_poles(const Cadre& cadre, std::optional<std::complex<double>> dominante, bool virgule);

// The readout's name of the guide nearest (x, y), within a few pixels,
// among those drawn: with the guides hidden, the critical point alone.
std::optional<std::string> nom_guide_lu(const Guides& g, double x, double y, double par_pixel_x, double par_pixel_y,
                                        bool affiches);

// What a screen reader says of the guides drawn: which they are.
std::string description_guides(const Guides& g, bool affiches);
