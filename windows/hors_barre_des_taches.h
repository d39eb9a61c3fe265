// SPDX-License-Identifier: GPL-3.0-or-later
// Owned windows kept out of the task bar, on X11 where Qt sets no such hint.
#pragma once

class QWidget;

// From now on, each time the window is shown the window manager is told it
// has no task bar entry of its own (_NET_WM_STATE_SKIP_TASKBAR); elsewhere,
// and offscreen, nothing happens. For windows that belong to another one.
void hors_barre_des_taches(QWidget& fenetre);
