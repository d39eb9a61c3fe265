// SPDX-License-Identifier: GPL-3.0-or-later
// Margin marks TMarques_marges: the 0 db and -180 degree guides, a dashed line
// at each margin crossing behind the curves, and its label over them; the open
// loop's margins in a style of their own, with their tooltips.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QString>
#include <qcustomplot.h>

#include <memory>
#include <span>
#include <vector>

#include "chart/graduation.h"
#include "chart/marges.h"
#include "windows/graphe/repere_graphe.h"

struct Trait_marge {
    QLineF ligne;
    QPen stylo;
    bool guide = false;  // a 0 db or -180 degree guide, not a margin's mark
    // A dot at ligne.p1() rather than a line: an open-loop mark on the
    // Black plane, on the closed-loop curve.
    bool point = false;
    bool boucle_ouverte = false;
    QString bulle = {};  // the tooltip over it; empty for none
};

struct Etiquette_marge {
    QString texte;
    QRectF boite;  // its white box; the text inside, 2 pixels in
    bool boucle_ouverte = false;
    QString bulle = {};
};

class TMarques_marges : public QCPLayerable {
public:
    TMarques_marges(QCustomPlot& trace, const QFont& police);
    ~TMarques_marges() override;

    // Shown or hidden as a whole; the marks are those of the view's crossings.
    void redessine(bool montrees, const Vue_axes& vue, std::span<const Croisement_marge> croisements,
                   const Repere_graphe& repere);

    // The tooltip of the mark or label under p (the plot's pixels), or empty.
    QString bulle_sous(QPointF p) const;

    // What is drawn, for the tests: the lines and the labels shown.
    const std::vector<Trait_marge>& traits() const { return traits_; }
    const std::vector<Etiquette_marge>& etiquettes() const { return etiquettes_; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* peintre) const override;
    void draw(QCPPainter* peintre) override;
    QRect clipRect() const override { return zone.adjusted(-1.0, -1.0, 1.0, 1.0).toAlignedRect(); }

private:
    class Textes;

    QFont police;
    QRectF zone;
    std::vector<Trait_marge> traits_;
    std::vector<Etiquette_marge> etiquettes_;
    Textes* textes = nullptr;  // the labels' own layerable, on the layer above the curves
};
