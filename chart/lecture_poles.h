// SPDX-License-Identifier: GPL-3.0-or-later
// The pole view's readout and click: what is said near a pole or a point of
// the locus, and the value a click on the locus gives its parameter.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "chart/poles.h"
#include "formula/code_page.h"

// How near the pointer, in pixels, a mark or the locus is read.
constexpr double rayon_lecture = 10.0;

struct Lecture_poles {
    std::complex<double> point;  // the pole, zero or locus point read
    // "p = -0,5 ± 0,866j", "ζ = 0,5", "ωn = 1 rad/s" near a complex pole,
    // "τ = 0,5 s" near a real one; "K = 2,5" then its pole near the locus.
    // Windows-1252, each Greek letter a stand-in byte (see Texte_saisi):
    // vers_utf8 gives the text to show.
    std::vector<Texte_saisi> lignes;
};

// The readout for a pointer at (x, y) in axis units, par_pixel_x and
// par_pixel_y the units a pixel spans: the nearest pole or zero within
// rayon_lecture pixels, else the nearest point of the locus within it;
// nothing elsewhere.
std::optional<Lecture_poles> lecture_poles(const Poles_graphe& g, double x, double y, double par_pixel_x,
                                           double par_pixel_y, bool virgule);

struct Clic_lieu {
    Point_lieu point;   // the nearest point of the locus
    std::string texte;  // its value as the slider stores it in the table
};

// A click at (x, y): the nearest point of a locus over a table's parameter,
// within rayon_lecture pixels, and the text to store for its value (three
// significant digits, through the value-entry rule). Nothing off the locus,
// and nothing on the loop gain's locus, which no parameter holds.
std::optional<Clic_lieu> clic_lieu(const Poles_graphe& g, double x, double y, double par_pixel_x,
                                   double par_pixel_y);
