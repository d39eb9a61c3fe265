// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's picture for a file: PNG at twice the screen's pixels, SVG or
// PDF in vectors, the "Enregistrer l'image…" dialog, and the safe write of the file.
#pragma once

#include <QByteArray>
#include <QString>

class QCustomPlot;
class QWidget;

enum class Format_image { aucun, png, svg, pdf };

// By the name's extension, whatever its case: ".png", ".svg" or ".pdf", else aucun.
Format_image format_image(const QString& nom);

// The view's picture as the bytes of a PNG file, twice as many pixels each way
// as the screen shows, marked with twice the screen's resolution so that it
// prints at the size it has on the screen.
QByteArray image_png(QCustomPlot& trace);
// The view's picture as an SVG file: paths for the curves and the grid, texts
// for the titles and labels in the fonts really used; titre becomes the
// document's title.
QByteArray image_svg(QCustomPlot& trace, const QString& titre);
// The plot as a PDF page of its size on the screen, written by QCustomPlot
// itself; empty when it could not be written.
QByteArray image_pdf(QCustomPlot& trace, const QString& titre);

// The French file dialog over parent, Qt's own (the same in every desktop, and
// one a test can answer); the chosen name with a known extension, or empty when
// cancelled. A name with no known extension takes the chosen filter's.
QString demande_nom_image(QWidget* parent);

// The picture as SVG or PDF for a name ending so, else as PNG, written through the safe
// replace: on failure the input/output error is shown over parent, the file
// that was there is left as it was, and false comes back.
bool enregistre_image(QCustomPlot& trace, const QString& nom, const QString& titre, QWidget* parent);
