// SPDX-License-Identifier: GPL-3.0-or-later
// Printing: the print dialog (a PDF file among its choices), a widget drawn on
// a page under a heading, and a text over as many pages as it needs.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// The print dialog over parent; false when the user cancels it.
bool choisit_imprimante(QWidget* parent, QPrinter& imprimante, const QString& titre);

// The heading (the study's name, the date) above the widget as the screen
// shows it, scaled to the page's width or height, whatever draws it. Tool
// bars inside the widget are left out: they are buttons, not the picture.
bool imprime_widget(QPagedPaintDevice& page, QWidget& widget, const QString& entete);

// The text in the widget's font over as many pages as it takes, the heading
// above it.
bool imprime_texte(QPagedPaintDevice& page, const QString& texte, const QString& entete, const QWidget& modele);
