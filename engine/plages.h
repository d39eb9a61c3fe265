// SPDX-License-Identifier: GPL-3.0-or-later
// Choice of the time base and of the frequency range, automatic or typed.
#pragma once

#include "engine/etude.h"
#include "engine/ports.h"
#include "formula/polynome.h"

// Writes constante_temps, log_fmin and log_fmax, and the three range texts.
void choix_plages(TEtude& etude, Reglages_plages& reglages, TPolynome num, TPolynome den, TPolynome den_retard,
                  double retard);
