// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the chart's tool bar (scissors, camera, floppy disk, overlay, margins)
// and the red cross, drawn with QPainter.
#include "windows/icones.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "windows/image_nette.h"

namespace {

// A blank square picture, never smaller than 8 x 8.
QPixmap image_vide(int taille)
{
    taille = std::max(taille, 8);
    return image_nette(QSize(taille, taille), Qt::transparent);
}

// Starts p on image with a raised grey button face drawn: light top-left
// edge, dark bottom-right edge. The painter is left scaled so that the picture
// is drawn on a 100 x 100 grid. The picture stays the caller's, so that it is
// never copied or moved while p paints on it.
void commence_face(QPainter& p, QPixmap& image)
{
    const qreal taille = image.deviceIndependentSize().width();
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, taille - 1.0, taille - 1.0);
    QLinearGradient fond(r.topLeft(), r.bottomRight());
    fond.setColorAt(0, QColor(0xe4, 0xe4, 0xe4));
    fond.setColorAt(1, QColor(0xc4, 0xc4, 0xc4));
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    const double arrondi = taille / 10.0;
    p.drawRoundedRect(r, arrondi, arrondi);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1));
    p.drawLine(QPointF(r.left() + arrondi, r.top() + 0.5), QPointF(r.right() - arrondi, r.top() + 0.5));
    p.drawLine(QPointF(r.left() + 0.5, r.top() + arrondi), QPointF(r.left() + 0.5, r.bottom() - arrondi));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawRoundedRect(r, arrondi, arrondi);
    p.scale(taille / 100.0, taille / 100.0);
}

// A button face of taille x taille with dessin's picture on it, drawn on the
// face's 100 x 100 grid.
template <class Dessin>
QPixmap face(int taille, Dessin dessin)
{
    QPixmap image = image_vide(taille);
    QPainter p;
    commence_face(p, image);
    dessin(p);
    p.end();
    return image;
}

}  // namespace

QPixmap image_ciseaux(int taille)
{
    return face(taille, [&](QPainter& p) {
        // Thin lines vanish at small sizes: keep every stroke at least about 1.4 px.
        const double trait = std::max(7.0, 140.0 / std::max(taille, 1));
        // Two blades crossing at the pivot, tips up.
        const QColor acier(0x50, 0x58, 0x60);
        p.setPen(QPen(acier, trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath lame1;
        lame1.moveTo(30, 12);
        lame1.quadTo(44, 40, 62, 64);
        QPainterPath lame2;
        lame2.moveTo(70, 12);
        lame2.quadTo(56, 40, 38, 64);
        p.setBrush(Qt::NoBrush);
        p.drawPath(lame1);
        p.drawPath(lame2);
        // The pivot screw.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.drawEllipse(QPointF(50, 41), 4.5, 4.5);
        // The two rings of the handles, red as on a pair of school scissors.
        const QColor anneau(0xc0, 0x20, 0x20);
        p.setPen(QPen(anneau, trait * 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(32, 76), 13, 12);
        p.drawEllipse(QPointF(68, 76), 13, 12);
    });
}

QPixmap image_camera(int taille)
{
    return face(taille, [&](QPainter& p) {
        const double trait = std::max(5.0, 100.0 / std::max(taille, 1));
        const QColor boitier(0x30, 0x30, 0x34);
        // The body with the view-finder hump on top.
        QPainterPath corps;
        corps.addRoundedRect(QRectF(12, 32, 76, 50), 8, 8);
        corps.addRoundedRect(QRectF(36, 20, 28, 16), 4, 4);
        corps.setFillRule(Qt::WindingFill);
        p.setPen(Qt::NoPen);
        p.setBrush(boitier);
        p.drawPath(corps.simplified());
        // The shutter button.
        p.setBrush(QColor(0xc0, 0x20, 0x20));
        p.drawRoundedRect(QRectF(16, 25, 12, 8), 2, 2);
        // The lens: a light ring, a dark glass with a glint.
        p.setBrush(QColor(0xd8, 0xd8, 0xd8));
        p.drawEllipse(QPointF(50, 57), 19, 19);
        p.setBrush(QColor(0x20, 0x40, 0x70));
        p.drawEllipse(QPointF(50, 57), 13, 13);
        p.setBrush(QColor(0xff, 0xff, 0xff, 0xc0));
        p.drawEllipse(QPointF(45, 52), 4, 4);
        // The flash window.
        p.setPen(QPen(QColor(0xf0, 0xf0, 0xf0), trait / 2));
        p.setBrush(QColor(0xf8, 0xf0, 0xa0));
        p.drawRect(QRectF(70, 38, 12, 7));
    });
}

QPixmap image_disquette(int taille)
{
    return face(taille, [&](QPainter& p) {
        // The body, its top right corner cut off.
        QPainterPath corps;
        corps.moveTo(16, 14);
        corps.lineTo(76, 14);
        corps.lineTo(86, 24);
        corps.lineTo(86, 86);
        corps.lineTo(16, 86);
        corps.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x40, 0x80));
        p.drawPath(corps);
        // The metal shutter with its window.
        p.setBrush(QColor(0xc8, 0xcc, 0xd0));
        p.drawRect(QRectF(32, 14, 36, 24));
        p.setBrush(QColor(0x20, 0x40, 0x80));
        p.drawRect(QRectF(54, 18, 9, 16));
        // The white label, with two lines written on it.
        p.setBrush(QColor(0xf8, 0xf8, 0xf8));
        p.drawRect(QRectF(26, 50, 50, 32));
        const double trait = std::max(4.0, 100.0 / std::max(taille, 1));
        p.setPen(QPen(QColor(0x90, 0x90, 0x98), trait));
        p.drawLine(QPointF(32, 60), QPointF(70, 60));
        p.drawLine(QPointF(32, 71), QPointF(62, 71));
    });
}

QPixmap image_croix_rouge(int taille)
{
    QPixmap image = image_nette(QSize(taille, taille), QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = taille;
    p.setPen(QPen(QColor(200, 0, 0), 3.0 * t / 19.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.21 * t, 0.21 * t), QPointF(0.79 * t, 0.79 * t));
    p.drawLine(QPointF(0.79 * t, 0.21 * t), QPointF(0.21 * t, 0.79 * t));
    return image;
}

QPixmap image_superposer(int taille)
{
    return face(taille, [&](QPainter& p) {
        const double trait = std::max(7.0, 140.0 / std::max(taille, 1));
        auto courbe = [](double decalage) {
            QPainterPath c;
            c.moveTo(14, 80);
            c.cubicTo(36, 80 - decalage, 44, 14 - decalage / 2, 86, 24 - decalage / 3);
            return c;
        };
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x9c, 0xb4, 0xf0), trait, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(courbe(-14));
        p.setPen(QPen(QColor(0x10, 0x30, 0xc0), trait, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(courbe(14));
    });
}

QPixmap image_marges(int taille)
{
    return face(taille, [&](QPainter& p) {
        const double trait = std::max(7.0, 140.0 / std::max(taille, 1));
        p.setBrush(Qt::NoBrush);
        // The 0 db guide, the falling gain and the dashed line where they cross.
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), trait * 0.7));
        p.drawLine(QPointF(12, 50), QPointF(88, 50));
        p.setPen(QPen(QColor(0xc0, 0x10, 0x10), trait, Qt::SolidLine, Qt::RoundCap));
        QPainterPath gain;
        gain.moveTo(12, 24);
        gain.cubicTo(36, 24, 50, 40, 86, 84);
        p.drawPath(gain);
        QPen tirets(QColor(0x00, 0x80, 0x00), trait, Qt::CustomDashLine, Qt::FlatCap);
        tirets.setDashPattern({1.6, 1.2});
        p.setPen(tirets);
        p.drawLine(QPointF(58, 12), QPointF(58, 90));
    });
}

QPixmap image_vue_ensemble(int taille)
{
    return face(taille, [&](QPainter& p) {
        const double trait = std::max(7.0, 140.0 / std::max(taille, 1));
        // Four corners pointing out: the whole curve back in the frame.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), trait, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QPointF& c : {QPointF(14, 14), QPointF(86, 14), QPointF(86, 86), QPointF(14, 86)}) {
            const double sx = c.x() < 50 ? 1.0 : -1.0;
            const double sy = c.y() < 50 ? 1.0 : -1.0;
            p.drawPolyline(QPolygonF({c + QPointF(0, 20 * sy), c, c + QPointF(20 * sx, 0)}));
        }
        p.setPen(QPen(QColor(0x10, 0x10, 0xc0), trait, Qt::SolidLine, Qt::RoundCap));
        QPainterPath courbe;
        courbe.moveTo(30, 66);
        courbe.cubicTo(42, 24, 58, 24, 70, 44);
        p.drawPath(courbe);
    });
}

QPixmap image_orthonorme(int taille)
{
    return face(taille, [&](QPainter& p) {
        const double trait = std::max(7.0, 140.0 / std::max(taille, 1));
        // Two axes of equal units and a round circle on them.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), trait * 0.8));
        p.drawLine(QPointF(10, 50), QPointF(90, 50));
        p.drawLine(QPointF(50, 10), QPointF(50, 90));
        p.setPen(QPen(QColor(0x10, 0x10, 0xc0), trait));
        p.drawEllipse(QPointF(50, 50), 28, 28);
    });
}
