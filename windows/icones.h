// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the chart's tool bar buttons, drawn in code, so that the
// help boxes show exactly what the tool bar shows, and the parameter window's
// red cross.
#pragma once

#include <QPixmap>

// A grey button face of taille x taille pixels with the picture on it.
QPixmap image_ciseaux(int taille);
QPixmap image_camera(int taille);
// A floppy disk: "Enregistrer l'image…".
QPixmap image_disquette(int taille);
// A red cross on the grey of the parameter window, taille x taille.
QPixmap image_croix_rouge(int taille);
// Two curves, a pale one behind a dark one: "Superposer".
QPixmap image_superposer(int taille);
// A falling curve, a guide line and a dashed mark across them: "Marges".
QPixmap image_marges(int taille);
QPixmap image_vue_ensemble(int taille);
QPixmap image_orthonorme(int taille);
