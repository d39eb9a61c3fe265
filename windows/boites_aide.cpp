// The help boxes' shared pieces: check mark, OK-kind button, frame, centring.
#include "windows/boites_aide.h"

#include <QPainter>
#include <QPainterPath>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "windows/polices.h"

QPixmap image_coche(int taille)
{
    const qreal ratio = 2.0;  // drawn at twice the size so it stays sharp on a high-density screen
    QPixmap image(QSize(taille, taille) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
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
    boite.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
    boite.setFixedSize(client);
}

void centre_sur_ecran(QWidget& fenetre)
{
    const QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    QRect cadre = fenetre.frameGeometry();
    cadre.moveCenter(ecran->availableGeometry().center());
    fenetre.move(cadre.topLeft());
}
