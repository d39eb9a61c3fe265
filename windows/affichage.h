// SPDX-License-Identifier: GPL-3.0-or-later
// Whether Qt will find a display to open, asked before the application is built.
#pragma once

#include <string>

// Empty when the platform Qt will load can show windows: offscreen and
// minimal always, xcb when its plugin is there and the X server of DISPLAY
// answers, wayland when a compositor is named. Otherwise the French text that
// says what is missing and how to start the program, for standard error.
std::string affichage_manquant();
