// SPDX-License-Identifier: GPL-3.0-or-later
// How to copy the results Tresultats_box: the label and the scissors of the chart's tool bar.
#include "windows/aide_copie_resultats.h"

#include <QPushButton>

#include "windows/boites_aide.h"
#include "windows/icones.h"

// Shows which tool bar button copies the values: a sentence, the scissors picture and a button
// that hides the box. construit_boite_copie makes and places the widgets from the description
// passed here, and the constructor keeps the returned button and wires it to the slot.
Tresultats_box::Tresultats_box(QWidget* parent) : QDialog(parent)
{
    // The picture is asked for at 25 pixels because the label that receives it is 25 x 25.
    OKButton = construit_boite_copie(
        *this, {
                   .nom = QStringLiteral("resultats_box"),
                   .titre = QStringLiteral("Pour copier les résultats"),
                   .client = {438, 134},
                   .consigne = QStringLiteral("Cliquez dans la barre d'outils sur :"),
                   .place_consigne = {24, 24},
                   .nom_image = QStringLiteral("ciseaux_"),
                   .nom_accessible_image = QStringLiteral("le bouton des ciseaux : copier les valeurs"),
                   .place_image = {264, 24},
                   .image = image_ciseaux(25),
                   .place_fermer = {175, 90},
                   .nom_accessible_fermer = QStringLiteral("fermer l'aide pour copier les résultats"),
               });
    connect(OKButton, &QPushButton::clicked, this, &Tresultats_box::OKButtonClick);
}

void Tresultats_box::OKButtonClick() { hide(); }
