// SPDX-License-Identifier: GPL-3.0-or-later
// The white client area of the main window and of the chart window.
#pragma once

class QMainWindow;
class QWidget;

// A widget named "client", painted white, set as the window's central widget.
QWidget* client_blanc(QMainWindow& fenetre);
