// SPDX-License-Identifier: GPL-3.0-or-later
// A window's outer place, read and set, kept on a screen.
#pragma once

#include <QPoint>
#include <QWidget>

#include "files/preferences.h"

Place_fenetre place_exterieure(const QWidget& fenetre);
// How much of a window a place must keep within the screens.
enum class Tenue {
    barre_de_titre,  // a place the user gave (saved): its title bar within reach
    entiere,         // a design place: the whole window within the available area
};

// Sets the outer place. The size is held within the available area of the
// screen the place lands on, and a width or height below the window's minimum
// is not applied; a fixed-size window keeps its size. Then, by `tenue`: a
// place whose title bar (its top 30 pixels, over a third of its width) would
// be on no screen, or a design place that would leave the available area
// anywhere, is moved back within that screen's available area.
// On a window not yet shown, whose frame is not known, the place is set again
// once the frame is known, so that the outer size is the one given.
void applique_place(QWidget& fenetre, const Place_fenetre& place, Tenue tenue = Tenue::barre_de_titre);

// A design place given by its outer top-left alone: the window keeps its size
// and is held wholly within the available area, as applique_place does with
// Tenue::entiere.
void place_par_defaut(QWidget& fenetre, QPoint coin);
