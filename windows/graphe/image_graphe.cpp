// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's picture as a PNG, SVG or PDF file, and the dialog that names it.
#include "windows/graphe/image_graphe.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <qcustomplot.h>

#include <cmath>

#include "files/remplace_fichier.h"
#include "windows/erreur_es.h"

namespace {

// Turns a plot into the bytes of an image file, asks the user for a name, and writes the bytes
// under that name. enregistre_image picks the encoder from the extension through format_image,
// builds the whole picture in memory, then hands it to remplace_fichier. demande_nom_image uses
// the same format_image to tell whether a typed name still needs an extension, so the two agree on
// what a name means. The filter strings below are also compared with the dialog's chosen filter,
// so they act as keys as well as labels.
const QString filtre_png = QStringLiteral("Image PNG (*.png)");
const QString filtre_svg = QStringLiteral("Image SVG (*.svg)");
const QString filtre_pdf = QStringLiteral("Document PDF (*.pdf)");

}  // namespace

// Only the end of the name counts: "courbe.PNG" gives png, while "courbe.svg.bak" gives aucun.
Format_image format_image(const QString& nom)
{
    if (nom.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return Format_image::png;
    if (nom.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return Format_image::svg;
    if (nom.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return Format_image::pdf;
    return Format_image::aucun;
}

QByteArray image_png(QCustomPlot& trace)
{
    // With a device pixel ratio of 1.5 the ratio is 3, so a plot 800 units wide gives an image
    // 2400 pixels wide.
    const qreal ratio = 2.0 * trace.devicePixelRatioF();
    QImage image = trace.toPixmap(trace.width(), trace.height(), ratio).toImage();
    image.setDevicePixelRatio(ratio);
    // Dots per metre: the screen's logical resolution, twice.
    image.setDotsPerMeterX(static_cast<int>(std::lround(2.0 * trace.logicalDpiX() / 0.0254)));
    // At 96 dots per inch this is 192 / 0.0254 = 7559.06, rounded to 7559; 0.0254 is an inch in
    // metres.
    image.setDotsPerMeterY(static_cast<int>(std::lround(2.0 * trace.logicalDpiY() / 0.0254)));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

QByteArray image_svg(QCustomPlot& trace, const QString& titre)
{
    const QSize taille = trace.size();
    QByteArray octets;
    QBuffer tampon(&octets);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(taille);
    // With the view box equal to the size, one unit in the file is one pixel of the plot.
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    // Font sizes in points become pixels at this resolution; taking the screen's own keeps the
    // texts in proportion to the curves.
    svg.setResolution(trace.logicalDpiX());
    svg.setTitle(titre);
    svg.setDescription(QStringLiteral("Graphe de Korvane"));
    {
        // The inner block destroys the painter before octets is read: QSvgGenerator writes the
        // document out only when painting ends.
        QCPPainter p(&svg);
        p.setMode(QCPPainter::pmVectorized);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        trace.toPainter(&p, taille.width(), taille.height());
    }
    // The texts name the fonts the screen shows: the windows ask for design
    // names ("MS Sans Serif") that reach their Liberation twins only through
    // this program's substitutions, which a reader of the file does not have.
    static const QRegularExpression famille(QStringLiteral("font-family=\"([^\"]*)\""));
    QString texte = QString::fromUtf8(octets);
    QStringList vues;
    // The iterator keeps its own copy of the text, so replacing inside texte does not disturb the
    // matches still to come.
    for (auto i = famille.globalMatch(texte); i.hasNext();) {
        const QString nom = i.next().captured(1);
        // The replacement below changes every occurrence of a family at once, so each name needs
        // handling only the first time it is met.
        if (vues.contains(nom)) continue;
        vues << nom;
        const QString reelle = QFontInfo(QFont(nom)).family();
        if (reelle != nom)
            texte.replace(QStringLiteral("font-family=\"%1\"").arg(nom),
                          QStringLiteral("font-family=\"%1\"").arg(reelle));
    }
    return texte.toUtf8();
}

QByteArray image_pdf(QCustomPlot& trace, const QString& titre)
{
    // QCustomPlot writes a PDF to a file only: into a folder of its own, read back.
    const QTemporaryDir dossier;
    if (!dossier.isValid()) return {};
    const QString nom = dossier.filePath(QStringLiteral("graphe.pdf"));
    // Cosmetic pens are kept as such, so hairlines stay thin at whatever zoom the PDF is viewed.
    if (!trace.savePdf(nom, trace.width(), trace.height(), QCP::epAllowCosmetic, QStringLiteral("Korvane"), titre))
        return {};
    // Declared after dossier, f is closed before the temporary folder is removed; the bytes are
    // already in memory by then.
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString demande_nom_image(QWidget* parent)
{
    QFileDialog dialogue(parent, QStringLiteral("Enregistrer l'image du graphe"));
    dialogue.setObjectName(QStringLiteral("dialogue_image"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters({filtre_png, filtre_svg, filtre_pdf});
    // Must match the first filter, the one selected at opening: filterSelected is not emitted
    // until the user picks another.
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    dialogue.setDirectory(QDir::currentPath());
    dialogue.selectFile(QStringLiteral("graphe.png"));
    // A name typed without an extension takes the filter's.
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue, [&dialogue](const QString& filtre) {
        dialogue.setDefaultSuffix(filtre == filtre_svg   ? QStringLiteral("svg")
                                  : filtre == filtre_pdf ? QStringLiteral("pdf")
                                                         : QStringLiteral("png"));
    });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    QString nom = dialogue.selectedFiles().first();
    // Qt adds the default suffix only to a name without a dot. "courbe.v2" under the PDF filter
    // therefore arrives unchanged, and becomes "courbe.v2.pdf" here.
    if (format_image(nom) == Format_image::aucun)
        nom += dialogue.selectedNameFilter() == filtre_svg   ? QStringLiteral(".svg")
               : dialogue.selectedNameFilter() == filtre_pdf ? QStringLiteral(".pdf")
                                                             : QStringLiteral(".png");
    return nom;
}

bool enregistre_image(QCustomPlot& trace, const QString& nom, const QString& titre, QWidget* parent)
{
    const Format_image format = format_image(nom);
    const QByteArray contenu = format == Format_image::svg   ? image_svg(trace, titre)
                               : format == Format_image::pdf ? image_pdf(trace, titre)
                                                             : image_png(trace);
    const QByteArray chemin = QFile::encodeName(nom);
    // Both sizes are passed explicitly because image bytes may contain zeros, where a C string
    // would end. The view borrows contenu, which must live until the call returns.
    const Resultat_fichier r =
        remplace_fichier(std::string(chemin.constData(), static_cast<std::size_t>(chemin.size())),
                         std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())));
    if (!r.reussi) montre_erreur_es(parent, QDir::toNativeSeparators(nom), r.raison);
    return r.reussi;
}
