// SPDX-License-Identifier: GPL-3.0-or-later
// The two fonts the windows ask for, by their design names and pixel sizes.
#pragma once

#include <QFont>

// "Times New Roman" and "MS Sans Serif" resolve to their Liberation twins.
// Called once at start-up, and by the window tests before building a window.
void installe_polices();

QFont police_times(int pixels, bool gras = false, bool italique = false);
QFont police_ms_sans(int pixels, bool gras = false);
