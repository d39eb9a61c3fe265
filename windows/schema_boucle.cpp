// SPDX-License-Identifier: GPL-3.0-or-later
// The two loop diagrams, drawn around the places of the main window's edits.
#include "windows/schema_boucle.h"

#include <QPainter>
#include <QPainterPath>

#include "windows/polices.h"

namespace {

// The edits' places in the main window's client area, in the order of Champ.
constexpr QRect place_champ[nb_champs] = {
    QRect(240, 16, 49, 21),    // retard_txt
    QRect(320, 8, 105, 21),    // numsys
    QRect(320, 40, 105, 21),   // densys
    QRect(96, 8, 105, 21),     // numcor
    QRect(96, 40, 105, 21),    // dencor
    QRect(208, 80, 105, 21),   // numret
    QRect(208, 112, 105, 21),  // denret
};

QRect place(Champ c) { return place_champ[static_cast<int>(c)]; }

// The boxes, each a few pixels around its edits; the fraction bar runs midway
// between numerator and denominator.
QRectF boite_autour(Champ haut, Champ bas)
{
    const QRect r = place(haut).united(place(bas));
    return QRectF(r).adjusted(-4.5, -5.5, 4.5, 3.5);
}

// On a pixel's centre, so that a one-pixel line stays sharp.
qreal milieu_entre(Champ haut, Champ bas) { return (place(haut).bottom() + 1 + place(bas).top()) / 2 + 0.5; }

const QColor couleur_trait(0, 0, 0);
const QColor bleu_entree(0, 0, 220);
const QColor rouge_sortie(220, 0, 0);

void fleche(QPainter& p, QPointF de, QPointF a)
{
    p.drawLine(de, a);
    const QLineF ligne(a, de);
    const qreal longueur = 7, demi_largeur = 3.5;
    const QPointF u = (ligne.p2() - ligne.p1()) / ligne.length();
    const QPointF n(-u.y(), u.x());
    QPainterPath pointe;
    pointe.moveTo(a);
    pointe.lineTo(a + u * longueur + n * demi_largeur);
    pointe.lineTo(a + u * longueur - n * demi_largeur);
    pointe.closeSubpath();
    p.save();
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawPath(pointe);
    p.restore();
}

void titre_sous(QPainter& p, const QRectF& boite, const QString& titre)
{
    p.drawText(QRectF(boite.left() - 20, boite.bottom() + 1, boite.width() + 40, 14), Qt::AlignHCenter | Qt::AlignTop,
               titre);
}

}  // namespace

TSchema_boucle::TSchema_boucle(bool boucle_fermee, QWidget* parent) : QWidget(parent), fermee(boucle_fermee)
{
    setObjectName(fermee ? QStringLiteral("image_BF") : QStringLiteral("Schema"));
    setAccessibleName(fermee ? QStringLiteral("schéma de la boucle fermée")
                             : QStringLiteral("schéma de la boucle ouverte"));
    setFixedSize(fermee ? 490 : 489, 161);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TSchema_boucle::place_edit(Champ champ) { return place(champ); }

void TSchema_boucle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPen trait(couleur_trait, 1.0);
    p.setPen(trait);

    const QRectF correcteur = boite_autour(Champ::numcor, Champ::dencor);
    const QRectF systeme = boite_autour(Champ::numsys, Champ::densys);
    const QRectF capteur = boite_autour(Champ::numret, Champ::denret);
    const QRect edit_retard = place(Champ::retard_txt);
    const QRectF retard(edit_retard.left() - 27.5, correcteur.top() + 5, edit_retard.width() + 44, 49);

    // The signal line runs through the middle of the forward boxes, the return
    // line through the middle of the sensor.
    const qreal y_aller = milieu_entre(Champ::numcor, Champ::dencor);
    const qreal y_retour = milieu_entre(Champ::numret, Champ::denret);

    // Boxes and fraction bars.
    for (const QRectF& b : {correcteur, systeme, capteur}) p.drawRect(b);
    p.drawRect(retard);
    for (const Champ c : {Champ::numcor, Champ::numsys, Champ::numret}) {
        const QRect r = place(c);
        const qreal y = c == Champ::numret ? y_retour : y_aller;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right() + 1, y));
    }

    // e^(-tau p): a large e, the edit as its raised exponent between - and p.
    p.setFont(police_times(24, false, true));
    p.drawText(QPointF(retard.left() + 5, edit_retard.bottom() + 15), QStringLiteral("e"));
    p.setFont(police_times(15));
    p.drawText(QPointF(edit_retard.left() - 11, edit_retard.bottom() - 5), QStringLiteral("\u2212"));
    p.setFont(police_times(15, false, true));
    p.drawText(QPointF(edit_retard.right() + 4, edit_retard.bottom() - 5), QStringLiteral("p"));

    p.setFont(police_ms_sans(11));
    titre_sous(p, correcteur, QStringLiteral("Correcteur"));
    titre_sous(p, retard, QStringLiteral("Retard"));
    titre_sous(p, systeme, QStringLiteral("Système"));
    titre_sous(p, capteur, QStringLiteral("Capteur"));

    // Summing point, its input e and its signs.
    const QPointF somme(58.5, y_aller);
    const qreal rayon = 9;
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(somme, rayon, rayon);
    p.drawLine(somme + QPointF(-rayon * 0.7, -rayon * 0.7), somme + QPointF(rayon * 0.7, rayon * 0.7));
    p.drawLine(somme + QPointF(-rayon * 0.7, rayon * 0.7), somme + QPointF(rayon * 0.7, -rayon * 0.7));
    fleche(p, QPointF(6, y_aller), somme - QPointF(rayon, 0));
    p.setFont(police_ms_sans(13, true));
    p.setPen(bleu_entree);
    p.drawText(QPointF(14, y_aller - 6), QStringLiteral("e"));
    p.setPen(trait);
    p.drawText(QPointF(somme.x() - rayon - 10, somme.y() - 5), QStringLiteral("+"));
    p.drawText(QPointF(somme.x() - rayon - 8, somme.y() + rayon + 13), QStringLiteral("\u2212"));

    // Forward path.
    fleche(p, somme + QPointF(rayon, 0), QPointF(correcteur.left(), y_aller));
    fleche(p, QPointF(correcteur.right(), y_aller), QPointF(retard.left(), y_aller));
    fleche(p, QPointF(retard.right(), y_aller), QPointF(systeme.left(), y_aller));

    // The output branches down into the return path at this abscissa.
    const qreal x_branche = systeme.right() + 26;
    const qreal x_fin = width() - 4;
    if (fermee) {
        fleche(p, QPointF(systeme.right(), y_aller), QPointF(x_fin, y_aller));
        p.setBrush(couleur_trait);
        p.drawEllipse(QPointF(x_branche, y_aller), 2.2, 2.2);
        p.setBrush(Qt::NoBrush);
    } else {
        p.drawLine(QPointF(systeme.right(), y_aller), QPointF(x_branche, y_aller));
    }
    p.drawLine(QPointF(x_branche, y_aller), QPointF(x_branche, y_retour));
    fleche(p, QPointF(x_branche, y_retour), QPointF(capteur.right(), y_retour));

    p.setFont(police_ms_sans(13, true));
    if (fermee) {
        // Back into the minus input of the summing point.
        p.drawLine(QPointF(capteur.left(), y_retour), QPointF(somme.x(), y_retour));
        fleche(p, QPointF(somme.x(), y_retour), somme + QPointF(0, rayon));
        p.setPen(rouge_sortie);
        p.drawText(QPointF(x_fin - 14, y_aller - 6), QStringLiteral("s"));
    } else {
        // The open loop is measured after the sensor: the path stops short of the summing point.
        fleche(p, QPointF(capteur.left(), y_retour), QPointF(6, y_retour));
        p.setPen(rouge_sortie);
        p.drawText(QPointF(14, y_retour - 6), QStringLiteral("s"));
    }
}
