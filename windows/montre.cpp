// Showing a window, the same way from every menu of the program.
#include "windows/montre.h"

#include <QWidget>

void montre(QWidget* fenetre)
{
    if (fenetre == nullptr) return;
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
