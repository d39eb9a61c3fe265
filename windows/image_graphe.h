// The chart's picture for a file: PNG at twice the screen's pixels or SVG in
// vectors, the "Enregistrer l'image…" dialog, and the safe write of the file.
#pragma once

#include <QByteArray>
#include <QString>

class QGraphicsView;
class QWidget;

enum class Format_image { aucun, png, svg };

// By the name's extension, whatever its case: ".png" or ".svg", else aucun.
Format_image format_image(const QString& nom);

// The view's picture as the bytes of a PNG file, twice as many pixels each way
// as the screen shows, marked with twice the screen's resolution so that it
// prints at the size it has on the screen.
QByteArray image_png(QGraphicsView& vue);
// The view's picture as an SVG file: paths for the curves and the grid, texts
// for the titles and labels in the fonts really used; titre becomes the
// document's title.
QByteArray image_svg(QGraphicsView& vue, const QString& titre);

// The French file dialog over parent, Qt's own (the same in every desktop, and
// one a test can answer); the chosen name with a known extension, or empty when
// cancelled. A name with no known extension takes the chosen filter's.
QString demande_nom_image(QWidget* parent);

// The picture as SVG for a name ending in ".svg", else as PNG, written through the safe
// replace: on failure the input/output error is shown over parent, the file
// that was there is left as it was, and false comes back.
bool enregistre_image(QGraphicsView& vue, const QString& nom, const QString& titre, QWidget* parent);
