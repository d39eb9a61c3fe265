// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a window: shown, brought to the front and given the focus.
#pragma once

class QWidget;

void montre(QWidget& fenetre);
