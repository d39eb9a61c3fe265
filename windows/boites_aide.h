// Shared pieces of the help boxes: the "Fermer" button of the OK kind, the fixed
// dialog frame, centring on the screen.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

// The check mark of an OK button, drawn in code, taille x taille pixels.
QPixmap image_coche(int taille);

// A push button of the OK kind at the given design place, MS Sans Serif 11 px
// bold, with the check mark beside the caption.
QPushButton* bouton_ok(const QString& legende, const QRect& place, QWidget* parent);

// A fixed dialog frame of the given client size, no resize grip, close box only.
void cadre_fixe(QWidget& boite, QSize client);

// Centres the window on its screen (or the primary one).
void centre_sur_ecran(QWidget& fenetre);
