// SPDX-License-Identifier: GPL-3.0-or-later
// Couche_guides: the course's guides drawn on a QCustomPlot, in a layer of
// their own below the curves, and the tool bar toggle that shows them.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "chart/guides.h"

class QAction;
class QCPAbstractItem;
class QCPAbstractPlottable;
class QCPAxis;
class QCPCurve;
class QCPItemText;
class QCPRange;
class QCustomPlot;
class QToolBar;

class Couche_guides : public QObject {
    Q_OBJECT
public:
    // Draws on plot, against its axes x and y, in the layer "guides" (made
    // below the layer "main" when the plot has none). The plot is the parent
    // unless another is given, which must not outlive the plot.
    Couche_guides(QCustomPlot* plot, QCPAxis* x, QCPAxis* y, QObject* parent = nullptr);
    ~Couche_guides() override;

    // Replaces what was drawn by these guides, shown or hidden as the toggle
    // says; the critical point is drawn either way.
    void fixe_guides(const Guides& guides);
    const Guides& guides() const { return courants; }
    // The axes were set anew (the overview): the guides widen them again
    // from there, as after fixe_guides.
    void reprend_axes();

    // The toggle: checkable, off at start-up; its state outlives every
    // fixe_guides.
    QAction* action() const { return bascule; }
    bool montres() const;
    // Its button in a tool bar, for a screen reader: "Guides du cours".
    void nomme_bouton(QToolBar* barre) const;

    // What a screen reader says of the guides now drawn.
    QString description() const;
    // The readout's name of the drawn guide under (x, y), in axis units, a
    // pixel spanning par_pixel_x and par_pixel_y: "contour 2,3 dB".
    QString nom_sous(double x, double y, double par_pixel_x, double par_pixel_y) const;

    // What is drawn, for the tests: the plottables and items of the layer.
    QList<QCPAbstractPlottable*> traces() const;
    QList<QCPAbstractItem*> etiquettes() const;

private:
    // repeint: queue a replot of the plot.
    void applique(bool repeint);
    void efface();
    bool remplace_en_place(const Guides& guides);
    void regle_trace(QCPCurve* c, const Trace_guide& t) const;
    void regle_texte(QCPItemText* t, const Etiquette_guide& e) const;

    QCustomPlot* plot;
    QCPAxis* axe_x;
    QCPAxis* axe_y;
    QAction* bascule;
    Guides courants;
    // Watched: the plot deletes them first when it goes, and what it deleted
    // is not handed back to it.
    QList<QPointer<QCPAbstractPlottable>> dessins;
    QList<QPointer<QCPAbstractItem>> textes;
    QPointer<QCPAbstractItem> legende;
    // The y range before the guides widened it, and the one they set, so that
    // hiding them gives back the user's range unless the user moved it since.
    std::optional<std::pair<double, double>> y_avant;
    std::optional<std::pair<double, double>> y_elargi;
};
