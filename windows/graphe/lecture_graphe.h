// SPDX-License-Identifier: GPL-3.0-or-later
// Curve readout TLecture_graphe: beside the pointer, the values of the nearest
// computed point of each series, and a thin line through it, as a layer of
// the plot fed with the pointer's place and what the chart shows.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QStringList>
#include <qcustomplot.h>

#include <span>
#include <vector>

#include "chart/graduation.h"
#include "chart/lecture.h"
#include "windows/graphe/repere_graphe.h"

class TLecture_graphe : public QCPLayerable {
public:
    explicit TLecture_graphe(QCustomPlot& trace);

    // The readout for a pointer at `pointeur` (the plot's pixels) over the
    // series shown in the repere, with the name of the guide under it last
    // ("contour 2,3 dB"); hidden off the plot or where nothing is read.
    void montre(QPointF pointeur, const Repere_graphe& repere, const Vue_axes& vue, std::span<const Serie_lue> series,
                std::span<const QColor> couleurs, std::span<const float> frequences, const QString& guide = {});
    void cache();
    // Lines of text alone beside the pointer, as the pole view reads its
    // marks; hidden when there are none.
    void montre_texte(QPointF pointeur, const Repere_graphe& repere, const QStringList& lignes);

    // What is shown, for the tests: the texts (empty when hidden), the box
    // and the line in the plot's pixels.
    QStringList lignes() const { return visible() ? lignes_ : QStringList(); }
    QRectF boite() const { return visible() ? boite_ : QRectF(); }
    QLineF ligne() const { return visible() ? ligne_ : QLineF(); }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* peintre) const override;
    void draw(QCPPainter* peintre) override;
    QRect clipRect() const override { return zone.adjusted(-1.0, -1.0, 1.0, 1.0).toAlignedRect(); }

private:
    void place_boite(QPointF pointeur, const Repere_graphe& repere);
    struct Rond {
        QPointF centre;
        QColor couleur;
    };
    QFont police;
    QRectF zone;
    QStringList lignes_;
    QRectF boite_;
    QLineF ligne_;
    std::vector<Rond> ronds;
};
