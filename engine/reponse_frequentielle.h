// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency response over the logarithmic grid, for the five frequency views.
#pragma once

#include "engine/etude.h"
#include "formula/polynome.h"

double gain_db(double a, double b, double c, double d);
double phase_deg(double a, double b, double c, double d, double p0);

// The nb_pts frequencies in Hz, 10^log_fmin Hz first, each the one before
// times the returned ratio; the frequency views are computed on this grid.
double grille_frequences(const TEtude& etude, Courbe& f);

// Fills courbe_x, courbe_y (and courbe_y2) for points 0 to nb_pts - 1.
void reponse_frequentielle(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard, TVue vue);
