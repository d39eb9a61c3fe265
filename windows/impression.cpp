// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through Qt's print support: the dialog, a widget rendered on the
// page (vector output on a PDF), and a text laid out by a text document.
#include "windows/impression.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegion>
#include <QTextDocument>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

bool choisit_imprimante(QWidget* parent, QPrinter& imprimante, const QString& titre)
{
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setObjectName(QStringLiteral("dialogue_impression"));
    dialogue.setWindowTitle(titre);
    // One picture or one report: the range choices would only confuse.
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialogue.exec() == QDialog::Accepted;
}

namespace {

// The page's drawable rectangle in device pixels.
QRectF zone_page(QPagedPaintDevice& page)
{
    return page.pageLayout().paintRectPixels(page.logicalDpiX());
}

// Draws the heading and returns its height.
qreal dessine_entete(QPainter& p, const QRectF& zone, const QString& entete)
{
    QFont police(QStringLiteral("Times New Roman"));
    police.setPointSizeF(12);
    p.setFont(police);
    const QRectF place = p.boundingRect(zone, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entete);
    p.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entete);
    return place.height() + p.fontMetrics().height();
}

}  // namespace

bool imprime_widget(QPagedPaintDevice& page, QWidget& widget, const QString& entete)
{
    QPainter p;
    if (!p.begin(&page)) return false;
    const QRectF zone(QPointF(0, 0), zone_page(page).size());
    const qreal haut = dessine_entete(p, zone, entete);

    QRegion montree(widget.rect());
    for (const QToolBar* barre : widget.findChildren<QToolBar*>())
        if (barre->isVisibleTo(&widget)) montree -= QRegion(barre->geometry());
    const QRect source = montree.boundingRect();
    if (source.isEmpty()) return p.end();

    const QSizeF place(zone.width(), zone.height() - haut);
    const qreal echelle = std::min(place.width() / source.width(), place.height() / source.height());
    p.translate(0, haut);
    p.scale(echelle, echelle);
    p.translate(-source.topLeft());
    widget.render(&p, source.topLeft(), montree, QWidget::DrawChildren);
    return p.end();
}

bool imprime_texte(QPagedPaintDevice& page, const QString& texte, const QString& entete, const QWidget& modele)
{
    QTextDocument document;
    QFont police = modele.font();
    // Screen pixels are not printer points: the size in points keeps the text readable.
    if (police.pixelSize() > 0) police.setPointSizeF(std::max(9.0, police.pixelSize() * 0.75));
    document.setDefaultFont(police);
    document.setPlainText(entete + QStringLiteral("\n\n") + texte);
    document.print(&page);
    return true;
}
