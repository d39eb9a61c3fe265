// The pictures of the chart's tool bar buttons, drawn in code, so that the
// help boxes show exactly what the tool bar shows.
#pragma once

#include <QPixmap>

// A grey button face of taille x taille pixels with the picture on it.
QPixmap image_ciseaux(int taille);
QPixmap image_camera(int taille);
// A floppy disk: "Enregistrer l'image…".
QPixmap image_disquette(int taille);
