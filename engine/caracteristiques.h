// SPDX-License-Identifier: GPL-3.0-or-later
// The measures a course reads off a step response - final value, first
// maximum, rise time, 5 % response time, overshoot, static error - and their
// report lines.
#pragma once

#include <optional>

struct TEtude;
class Rapport;
class Reponse_continue;

struct Point_reponse {
    double t = 0.0;  // seconds
    double y = 0.0;
};

// Every time in seconds, each read off the continuous response between the
// computed points. "Above" and "maximum" are in the direction of the final
// value: for a negative final value, below it and the least value.
struct Caracteristiques_indicielle {
    double valeur_finale = 0.0;
    // The first local maximum above the final value, if there is one.
    std::optional<Point_reponse> premier_maximum;
    // The first times the response reaches 10 % and 90 % of the final value.
    std::optional<double> t10;
    std::optional<double> t90;
    // From when on the response stays within 5 % of the final value; none
    // when it has not yet by the span's last point, at fin.
    std::optional<double> temps_reponse;
    double fin = 0.0;
    // The overshoot of the largest value over the final value, in percent; 0
    // when the response never exceeds it.
    double depassement = 0.0;
    Point_reponse pic;  // where that largest value is
    // Closed loop: 1 - R(0) y_inf, R the feedback path.
    std::optional<double> erreur_statique;
    bool millisecondes = false;  // the chart's time axis is in ms: so are the report's times
};

// The measures of the step response in etude (points 0 to nb_pts - 1, h
// seconds apart), settled at finale. retour_statique is R(0) in closed loop.
// None for a final value of 0, against which no percentage can be taken.
std::optional<Caracteristiques_indicielle> caracteristiques(const TEtude& etude, const Reponse_continue& reponse,
                                                            double finale, std::optional<double> retour_statique,
                                                            double h);

// "D\xE9passement : ", then the lines of the measures, in the report's format.
void lignes_caracteristiques(const Caracteristiques_indicielle& c, Rapport& rapport);
