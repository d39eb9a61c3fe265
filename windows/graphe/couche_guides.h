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
class QCPRange;
class QCustomPlot;
class QToolBar;

class Couche_guides : public QObject {
    Q_OBJECT
public:
    // Draws on plot, against its axes x and y, in the layer "guides" (made
    // below the layer "main" when the plot has none).
    Couche_guides(QCustomPlot* plot, QCPAxis* x, QCPAxis* y, QObject* parent = nullptr);
    ~Couche_guides() override;

    // Replaces what was drawn by these guides, shown or hidden as the toggle
    // says; the critical point is drawn either way.
    void fixe_guides(const Guides& guides);
    const Guides& guides() const { return courants; }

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
    const QList<QCPAbstractPlottable*>& traces() const { return dessins; }
    const QList<QCPAbstractItem*>& etiquettes() const { return textes; }

private:
    void applique();
    void efface();

    QPointer<QCustomPlot> plot;
    QCPAxis* axe_x;
    QCPAxis* axe_y;
    QAction* bascule;
    Guides courants;
    QList<QCPAbstractPlottable*> dessins;
    QList<QCPAbstractItem*> textes;
    QCPAbstractItem* legende = nullptr;
    // The y range before the guides widened it, and the one they set, so that
    // hiding them gives back the user's range unless the user moved it since.
    std::optional<std::pair<double, double>> y_avant;
    std::optional<std::pair<double, double>> y_elargi;
};
