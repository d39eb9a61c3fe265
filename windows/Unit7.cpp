// How to copy the graph: the label and the camera of the chart's tool bar.
#include "windows/Unit7.h"

#include <QLabel>
#include <QPushButton>

#include "chart/icones.h"
#include "windows/boites_aide.h"
#include "windows/polices.h"

// Lays out a one-sentence help dialog in absolute coordinates, with a picture ending the sentence
// and a button whose click signal leads to the slot that hides the window.
Tgraphe_box::Tgraphe_box(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("graphe_box"));
    setWindowTitle(QStringLiteral("Copier le graphe"));
    cadre_fixe(*this, {436, 113});

    auto* Label1 = new QLabel(QStringLiteral("Cliquez dans la barre d'outils sur :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(police_ms_sans(14));
    Label1->move(16, 16);
    // Set before adjustSize, so that the label keeps the picture's 25 pixel height and both share
    // one row; the caption has 232 pixels (248 - 16) before the picture.
    Label1->setFixedHeight(25);
    Label1->adjustSize();

    auto* photo_ = new QLabel(this);
    photo_->setObjectName(QStringLiteral("photo_"));
    // A label that holds only a pixmap has no text for a screen reader, so this name carries its
    // meaning.
    photo_->setAccessibleName(QStringLiteral("le bouton de l'appareil photo : copier l'image"));
    photo_->setGeometry(248, 16, 25, 25);
    photo_->setPixmap(image_camera(25));

    OKButton = bouton_ok(QStringLiteral("Fermer"), QRect(199, 74, 77, 27), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAccessibleName(QStringLiteral("fermer l'aide pour copier le graphe"));
    connect(OKButton, &QPushButton::clicked, this, &Tgraphe_box::OKButtonClick);

    centre_sur_ecran(*this);
}

void Tgraphe_box::OKButtonClick() { hide(); }
