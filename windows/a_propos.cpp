// SPDX-License-Identifier: GPL-3.0-or-later
// About box TAboutBox: a bevelled panel with the program's icon, name, version, author,
// where to read more and the date of the last changes.
#include "windows/a_propos.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

#include "windows/boites_aide.h"
#include "windows/image_nette.h"
#include "windows/polices.h"

namespace {

// A small chart: axes, a dashed set point and an underdamped step response.
QPixmap icone_programme(int taille)
{
    QPixmap image = image_nette(QSize(taille, taille), Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = taille;
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays sharp and inside
    // the image: at taille 33 the frame runs from 0.5 to 32.5.
    const QRectF cadre(0.5, 0.5, t - 1, t - 1);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(cadre, 3, 3);

    // y grows downwards, so the chart's origin has the larger y. At taille 33 the origin is (5.94,
    // 27.72) and the amplitude axis ends at y 3.96.
    const qreal x0 = 0.18 * t, x1 = 0.90 * t;  // time axis
    const qreal y0 = 0.84 * t, y1 = 0.12 * t;  // amplitude axis
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(x0, y0), QPointF(x1, y0));
    p.drawLine(QPointF(x0, y0), QPointF(x0, y1));

    // A response of 1 is drawn 0.55 t above the time axis; the curve below must keep that same
    // factor to oscillate about this line.
    const qreal consigne = y0 - 0.55 * t;
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    p.drawLine(QPointF(x0, consigne), QPointF(x1, consigne));

    // 1 - exp(-z w t) (cos + ...) for z = 0.3: a visible overshoot, then settled.
    QPainterPath courbe;
    const int nb = 60;
    for (int i = 0; i <= nb; ++i) {
        const double tau = 10.0 * i / nb;
        const double z = 0.3, wd = std::sqrt(1 - z * z);
        // s starts at 0 and peaks near 1.37 around tau 3.3. That puts the crest at about 0.085 t,
        // above the tip of the amplitude axis but still inside the frame.
        const double s = 1 - std::exp(-z * tau) * (std::cos(wd * tau) + z / wd * std::sin(wd * tau));
        const QPointF point(x0 + (x1 - x0) * i / nb, y0 - 0.55 * t * s);
        // A new path starts at (0, 0): without moveTo a stray line would come in from the image's
        // corner.
        if (i == 0)
            courbe.moveTo(point);
        else
            courbe.lineTo(point);
    }
    p.setPen(QPen(QColor(200, 0, 0), 1.6));
    // The frame's white brush is still set and would fill the open curve, hiding part of the set
    // point line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(courbe);
    return image;
}

QLabel* etiquette(const QString& nom, const QString& texte, QPoint place, QWidget* parent)
{
    auto* label = new QLabel(texte, parent);
    label->setObjectName(nom);
    // The font comes before adjustSize, which sizes the label from its text in the current font.
    label->setFont(police_ms_sans(11));
    label->move(place);
    label->adjustSize();
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("À propos"));
    cadre_fixe(*this, {321, 224});

    // Lowered outside, raised inside: an outer sunken bevel around an inner raised one.
    auto* Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 305, 177);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    // One pixel in on each side (305 - 2 = 303, 177 - 2 = 175), so both bevels show. It is made
    // before the icon and labels, which therefore stack above it.
    auto* interieur = new QFrame(Panel1);
    interieur->setGeometry(1, 1, 303, 175);
    interieur->setFrameStyle(QFrame::Panel | QFrame::Raised);
    interieur->setLineWidth(1);

    auto* ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(QStringLiteral("icône de Korvane"));
    ProgramIcon->setGeometry(32, 16, 33, 33);
    ProgramIcon->setPixmap(icone_programme(33));

    auto* Nom = new QLabel(QStringLiteral("Korvane"), Panel1);
    Nom->setObjectName(QStringLiteral("Nom"));
    Nom->setFont(police_times(21, true, true));
    Nom->move(87, 8);
    Nom->adjustSize();

    etiquette(QStringLiteral("Version"), QStringLiteral("Version " KORVANE_VERSION), {87, 38}, Panel1);
    etiquette(QStringLiteral("Auteur"), QStringLiteral("L'équipe Korvane"), {87, 56}, Panel1);
    etiquette(QStringLiteral("Information"),
              QStringLiteral("Boucles linéaires asservies : réponses\n"
                             "temporelles et fréquentielles.\n"
                             "Mode d'emploi : fichier README.md."),
              {16, 82}, Panel1);
    etiquette(QStringLiteral("Label2"), QStringLiteral("Dernières modifications :"), {16, 138}, Panel1);
    etiquette(QStringLiteral("Date"), QStringLiteral("décembre 2026"), {16, 154}, Panel1);

    OKButton = bouton_ok(QStringLiteral("Fermer"), QRect(135, 194, 77, 27), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAccessibleDescription(QStringLiteral("fermer la boîte À propos"));
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // Last, once cadre_fixe has set the size and flags the centring relies on.
    centre_sur_ecran(*this);
}

// The box and its children outlive the click, so the same object can be shown again.
void TAboutBox::OKButtonClick() { hide(); }
