// SPDX-License-Identifier: GPL-3.0-or-later
// What the pole view draws: the open loop's poles and zeros, the closed loop's
// current poles, and the locus branches with the parameter's value along them.
#pragma once

#include <complex>
#include <string>
#include <vector>

struct Point_lieu {
    std::complex<double> p;
    double parametre = 0.0;  // the parameter's value where the pole is there
    bool operator==(const Point_lieu&) const = default;
};

// One branch: a pole's path as the parameter grows, the parameter increasing
// from point to point.
struct Branche_lieu {
    std::vector<Point_lieu> points;
    bool operator==(const Branche_lieu&) const = default;
};

struct Poles_graphe {
    bool fermee = false;  // closed loop: the current poles and the locus are drawn
    std::vector<std::complex<double>> poles_ouverts;  // of C G R: crosses
    std::vector<std::complex<double>> zeros_ouverts;  // of C G R: circles
    std::vector<std::complex<double>> poles_fermes;   // the closed loop's, now: filled squares
    std::vector<Branche_lieu> branches;               // none in open loop
    // The letter of the table's parameter the locus follows ("K"), or "k",
    // the loop's gain multiplying C G R, when none was chosen.
    std::string parametre;
    bool gain_de_boucle = false;
    double valeur = 1.0;  // the parameter's value now
    bool retard = false;  // the closed loop holds a delay: roots of its exact equation
    // The plotted region; the axes keep equal scales over it.
    double xmin = -1.0;
    double xmax = 1.0;
    double ymin = -1.0;
    double ymax = 1.0;
    // The poles and zeros as the report lists them (Windows-1252, each line
    // within 255 bytes), for what a screen reader says of the chart before
    // the ranges that fixe_description gives.
    std::vector<std::string> description;
    bool operator==(const Poles_graphe&) const = default;
};
