// A window's outer place, read and set, kept on a screen.
#pragma once

#include <QWidget>

#include "files/preferences.h"

Place_fenetre place_exterieure(const QWidget& fenetre);
// Sets the outer place. The size is held within the available area of the
// screen the place lands on, and a width or height below the window's minimum
// is not applied; a fixed-size window keeps its size. A place whose title bar
// (its top 30 pixels, over a third of its width) would be on no screen is
// moved back within that screen.
// On a window not yet shown, whose frame is not known, the size is set again
// once the frame is known, so that the outer size is the one given.
void applique_place(QWidget& fenetre, const Place_fenetre& place);
