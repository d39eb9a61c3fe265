// SPDX-License-Identifier: GPL-3.0-or-later
// The curve readout: the computed point nearest the pointer in each series,
// and the texts that tell its values in the view's own terms.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/graduation.h"

// A value as the readout and the margin marks write it: three significant
// digits but at least the tenths ("1.25", "-6.1", "-135.2"), in the axes'
// number form and with the preference's separator.
std::string texte_lecture(double v, bool virgule);

// One series as the chart holds it: its points' x and y, point by point.
struct Serie_lue {
    std::span<const float> x;
    std::span<const float> y;
};

struct Lecture {
    std::vector<int> points;          // the point read in each series, -1 for a series with none
    double x = 0.0;                   // where the line marking it goes, on the x axis
    std::vector<std::string> lignes;  // Windows-1252: the point's label value, then each series' value
};

// The readout for a pointer at (x, y) in axis units. par_pixel_x and
// par_pixel_y are the axis units a pixel spans: on the Black and Nyquist
// planes, where a curve may pass the same abscissa many times, the point
// read is the nearest one on the screen; elsewhere the nearest in x. Nothing
// when no series has a finite point.
// On the Black and Nyquist planes a last line gives the frequency of the point
// read ("f = 0.219 Hz"), from `frequences`, the chart's points' frequencies.
std::optional<Lecture> lecture_courbe(const Vue_axes& vue, std::span<const Serie_lue> series, double x, double y,
                                      double par_pixel_x, double par_pixel_y, std::span<const float> frequences = {});
