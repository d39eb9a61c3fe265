// SPDX-License-Identifier: GPL-3.0-or-later
// The help boxes' shared pieces: check mark, OK-kind button,
// frame, centring, the copy boxes.
#include "windows/boites_aide.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "windows/image_nette.h"
#include "windows/polices.h"

// Provides the common look and construction of the small help dialogs. The check mark drawn here
// becomes the icon of the closing button, while the frame and centring helpers work on whatever
// window they are given. construit_boite_copie puts these pieces together from a Boite_copie and
// hands back the button unconnected, so the caller decides what a click does. No state is kept
// between calls, and Qt parents own the widgets created.
QPixmap image_coche(int taille)
{
    QPixmap image = image_nette(QSize(taille, taille), Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = taille;
    QPainterPath coche;
    coche.moveTo(0.12 * t, 0.52 * t);
    coche.lineTo(0.40 * t, 0.80 * t);
    coche.lineTo(0.88 * t, 0.22 * t);
    p.setPen(QPen(QColor(0, 128, 0), 0.16 * t, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coche);
    return image;
}

QPushButton* bouton_ok(const QString& legende, const QRect& place, QWidget* parent)
{
    auto* bouton = new QPushButton(legende, parent);
    bouton->setGeometry(place);
    bouton->setFont(police_ms_sans(11, true));
    bouton->setIcon(QIcon(image_coche(16)));
    bouton->setIconSize(QSize(16, 16));
    return bouton;
}

void cadre_fixe(QWidget& boite, QSize client)
{
    // Replaces the whole set of flags, and setWindowFlags hides a visible window, so call this
    // before showing the box.
    boite.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
    boite.setFixedSize(client);
}

void centre_sur_ecran(QWidget& fenetre)
{
    const QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    // Without a screen the window keeps its place.
    if (!ecran) return;
    // move places the outer frame, so the centring uses frameGeometry, not the client area.
    QRect cadre = fenetre.frameGeometry();
    cadre.moveCenter(ecran->availableGeometry().center());
    fenetre.move(cadre.topLeft());
}

QPushButton* construit_boite_copie(QDialog& boite, const Boite_copie& b)
{
    boite.setObjectName(b.nom);
    boite.setWindowTitle(b.titre);
    cadre_fixe(boite, b.client);

    auto* Label1 = new QLabel(b.consigne, &boite);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(police_ms_sans(14));
    Label1->move(b.place_consigne);
    // Fixing the height first leaves adjustSize only the width to fit to the text.
    Label1->setFixedHeight(25);
    Label1->adjustSize();

    auto* image = new QLabel(&boite);
    image->setObjectName(b.nom_image);
    image->setAccessibleName(b.nom_accessible_image);
    image->setGeometry(QRect(b.place_image, QSize(25, 25)));
    image->setPixmap(b.image);

    QPushButton* fermer = bouton_ok(QStringLiteral("Fermer"), QRect(b.place_fermer, QSize(77, 27)), &boite);
    fermer->setObjectName(QStringLiteral("OKButton"));
    fermer->setAccessibleDescription(b.nom_accessible_fermer);

    // Comes after cadre_fixe, which gives the size to centre.
    centre_sur_ecran(boite);
    return fermer;
}
