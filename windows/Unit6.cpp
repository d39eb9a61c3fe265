// How to copy the results: the label and the scissors of the chart's tool bar.
#include "windows/Unit6.h"

#include <QLabel>
#include <QPushButton>

#include "chart/icones.h"
#include "windows/boites_aide.h"
#include "windows/polices.h"

// Builds a fixed help dialog once, in the constructor: a sentence, the picture that completes it
// and a close button, all children of the dialog and deleted with it.
Tresultats_box::Tresultats_box(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("resultats_box"));
    setWindowTitle(QStringLiteral("Pour copier les résultats"));
    cadre_fixe(*this, {438, 134});

    auto* Label1 = new QLabel(QStringLiteral("Cliquer dans la barre des menu sur :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(police_ms_sans(14));
    Label1->move(24, 24);
    // With the height fixed, adjustSize changes only the width, from the text and the font set
    // above. The text has 240 pixels (264 - 24) before it reaches the picture.
    Label1->setFixedHeight(25);
    Label1->adjustSize();

    auto* ciseaux_ = new QLabel(this);
    ciseaux_->setObjectName(QStringLiteral("ciseaux_"));
    ciseaux_->setAccessibleName(QStringLiteral("le bouton des ciseaux : copier les valeurs"));
    ciseaux_->setGeometry(264, 24, 25, 25);
    ciseaux_->setPixmap(image_ciseaux(25));

    OKButton = bouton_ok(QStringLiteral("Fermer"), QRect(175, 90, 77, 27), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAccessibleName(QStringLiteral("fermer l'aide pour copier les résultats"));
    connect(OKButton, &QPushButton::clicked, this, &Tresultats_box::OKButtonClick);

    centre_sur_ecran(*this);
}

// Hiding leaves the dialog and its children alive, so the same object can be shown again.
void Tresultats_box::OKButtonClick() { hide(); }
