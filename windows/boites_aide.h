// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the help boxes: the check mark, the "Fermer" button of
// the OK kind, the fixed dialog frame, centring on the screen, the copy boxes.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// The check mark of an OK button, taille x taille pixels: the help boxes'
// "Fermer" and the syntax error dialog's OK show the same one.
QPixmap image_coche(int taille);

// A push button of the OK kind at the given design place, MS Sans Serif 11 px
// bold, with a check mark drawn in code beside the caption.
QPushButton* bouton_ok(const QString& legende, const QRect& place, QWidget* parent);

// A fixed dialog frame of the given client size, no resize grip, close box only.
void cadre_fixe(QWidget& boite, QSize client);

// Centres the window on its screen (or the primary one).
void centre_sur_ecran(QWidget& fenetre);

// What tells one copy help box from the other: one line of text, then the
// 25 x 25 picture of the tool bar button to press, then "Fermer".
struct Boite_copie {
    QString nom;  // object name of the box
    QString titre;
    QSize client;
    QString consigne;
    QPoint place_consigne;
    QString nom_image;
    QString nom_accessible_image;
    QPoint place_image;
    QPixmap image;
    QPoint place_fermer;
    QString nom_accessible_fermer;  // the accessible description of "Fermer"; its name is its caption
};

// Builds the copy help box b in boite, centred on the screen; returns its
// "Fermer" button (object name OKButton), for the box to connect.
QPushButton* construit_boite_copie(QDialog& boite, const Boite_copie& b);
