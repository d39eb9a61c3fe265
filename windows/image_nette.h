// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the windows make a picture to paint on: sharp on a high-density screen.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

// A picture of the given design size, filled with fond, with at least twice
// the pixels (more on a denser screen), its device pixel ratio set so that a
// painter on it draws in design units and every widget shows it at the design
// size.
QPixmap image_nette(QSize taille, QColor fond);
