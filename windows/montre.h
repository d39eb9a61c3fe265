// Showing a window: shown, brought to the front and given the focus.
#pragma once

class QWidget;

// Does nothing for a window not given (nullptr).
void montre(QWidget* fenetre);
