// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a window, the same way from every menu of the program.
#include "windows/montre.h"

#include <QWidget>

void montre(QWidget& fenetre)
{
    fenetre.show();
    fenetre.raise();
    fenetre.activateWindow();
}
