// SPDX-License-Identifier: GPL-3.0-or-later
// The step response of num e^(-tau p) / (den + den_retard e^(-tau p)).
#pragma once

#include "engine/etude.h"
#include "formula/polynome.h"

// Fills courbe_y[0 .. nb_pts] for points h seconds apart.
void reponse_temporelle(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard, double h);
