// SPDX-License-Identifier: GPL-3.0-or-later
// How to copy the graph Tgraphe_box: the label and the camera of the chart's tool bar.
#include "windows/aide_copie_graphe.h"

#include <QPushButton>

#include "windows/boites_aide.h"
#include "windows/icones.h"

// Fills a fixed-size dialog with one line of instruction, the camera picture and a closing button.
// The layout is left to construit_boite_copie; this class supplies the texts, places and picture,
// then connects the button it gets back.
Tgraphe_box::Tgraphe_box(QWidget* parent) : QDialog(parent)
{
    // Designated initialisers must keep the order of the members of Boite_copie.
    OKButton = construit_boite_copie(
        *this, {
                   .nom = QStringLiteral("graphe_box"),
                   .titre = QStringLiteral("Copier le graphe"),
                   .client = {436, 113},
                   .consigne = QStringLiteral("Cliquez dans la barre d'outils sur :"),
                   .place_consigne = {16, 16},
                   .nom_image = QStringLiteral("photo_"),
                   .nom_accessible_image = QStringLiteral("le bouton de l'appareil photo : copier l'image"),
                   .place_image = {248, 16},
                   .image = image_camera(25),
                   .place_fermer = {199, 74},
                   .nom_accessible_fermer = QStringLiteral("fermer l'aide pour copier le graphe"),
               });
    connect(OKButton, &QPushButton::clicked, this, &Tgraphe_box::OKButtonClick);
}

// Hiding keeps the dialog built, ready to be shown again.
void Tgraphe_box::OKButtonClick() { hide(); }
