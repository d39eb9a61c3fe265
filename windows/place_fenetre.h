// A window's outer place, read and set, kept on a screen.
#pragma once

#include <QWidget>

#include "files/preferences.h"

Place_fenetre place_exterieure(const QWidget& fenetre);
// Sets the outer place. A place that would leave the window wholly off every
// screen is moved back onto the primary screen; a width or height below the
// window's minimum is not applied, and a fixed-size window keeps its size.
// On a window not yet shown, whose frame is not known, the size is set again
// once the frame is known, so that the outer size is the one given.
void applique_place(QWidget& fenetre, const Place_fenetre& place);
