// SPDX-License-Identifier: GPL-3.0-or-later
// The nine views the chart draws, as the study names them.
#pragma once

#include <cstdint>

using TVue = int16_t;
constexpr TVue vue_impulsion = 0;
constexpr TVue vue_indicielle = 1;
constexpr TVue vue_rampe = 2;
constexpr TVue vue_black = 3;
constexpr TVue vue_nyquist = 4;
constexpr TVue vue_bode_gain = 5;
constexpr TVue vue_bode_phase = 6;
constexpr TVue vue_bode_gain_phase = 7;
// The poles, and their locus as a parameter goes over the slider's span.
constexpr TVue vue_poles = 8;
