// The chart's picture as a PNG or SVG file, and the dialog that names it.
#include "windows/image_graphe.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QSvgGenerator>
#include <QXYSeries>

#include <cmath>

#include "files/remplace_fichier.h"
#include "windows/erreur_es.h"

namespace {

const QString filtre_png = QStringLiteral("Image PNG (*.png)");
const QString filtre_svg = QStringLiteral("Image SVG (*.svg)");

// The whole view, with the hints the screen uses, at the painter's origin and
// in its logical units: left to itself, render would fill the device's pixels,
// which a picture with a pixel ratio has more of.
void dessine(QGraphicsView& vue, QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QRect source = vue.viewport()->rect();
    vue.render(&p, QRectF(QPointF(0, 0), source.size()), source, Qt::IgnoreAspectRatio);
}

// The whole view as dessine draws it, but each curve as one path: Qt Charts
// strokes a curve segment by segment, which in a file made hundreds of
// separate lines of a single curve.
void dessine_courbes_entieres(QGraphicsView& vue, QPainter& p)
{
    auto* vue_chart = qobject_cast<QChartView*>(&vue);
    QChart* chart = vue_chart != nullptr ? vue_chart->chart() : nullptr;
    QList<QXYSeries*> courbes;
    if (chart != nullptr) {
        for (QAbstractSeries* s : chart->series()) {
            auto* xy = qobject_cast<QXYSeries*>(s);
            if (xy == nullptr || !xy->isVisible()) continue;
            courbes.append(xy);
            xy->setVisible(false);
        }
    }
    dessine(vue, p);
    if (courbes.isEmpty()) return;

    // From the chart's values to the picture's points, through the scene.
    const QTransform vers_vue = vue.viewportTransform();
    const QRectF zone = vers_vue.mapRect(chart->mapToScene(chart->plotArea()).boundingRect());
    p.save();
    p.setClipRect(zone);
    for (QXYSeries* s : courbes) {
        QPainterPath chemin;
        const QList<QPointF> points = s->points();
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QPointF point = vers_vue.map(chart->mapToScene(chart->mapToPosition(points[i], s)));
            if (i == 0)
                chemin.moveTo(point);
            else
                chemin.lineTo(point);
        }
        QPen trait = s->pen();
        trait.setCapStyle(Qt::RoundCap);
        trait.setJoinStyle(Qt::RoundJoin);
        p.setPen(trait);
        p.setBrush(Qt::NoBrush);
        p.drawPath(chemin);
    }
    p.restore();
    for (QXYSeries* s : courbes) s->setVisible(true);
}

}  // namespace

Format_image format_image(const QString& nom)
{
    if (nom.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return Format_image::png;
    if (nom.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return Format_image::svg;
    return Format_image::aucun;
}

QByteArray image_png(QGraphicsView& vue)
{
    const qreal ratio = 2.0 * vue.devicePixelRatioF();
    const QSize taille = vue.viewport()->size();
    QImage image(taille * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        dessine(vue, p);
    }
    // Dots per metre: the screen's logical resolution, twice.
    const double par_metre = 2.0 * vue.logicalDpiX() / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(std::lround(par_metre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(2.0 * vue.logicalDpiY() / 0.0254)));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

QByteArray image_svg(QGraphicsView& vue, const QString& titre)
{
    const QSize taille = vue.viewport()->size();
    QByteArray octets;
    QBuffer tampon(&octets);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(taille);
    svg.setViewBox(QRect(QPoint(0, 0), taille));
    svg.setResolution(vue.logicalDpiX());
    svg.setTitle(titre);
    svg.setDescription(QStringLiteral("Graphe de Korvane"));
    {
        QPainter p(&svg);
        p.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
        dessine_courbes_entieres(vue, p);
    }
    // The texts name the fonts the screen shows: the windows ask for design
    // names ("MS Sans Serif") that reach their Liberation twins only through
    // this program's substitutions, which a reader of the file does not have.
    static const QRegularExpression famille(QStringLiteral("font-family=\"([^\"]*)\""));
    QString texte = QString::fromUtf8(octets);
    QStringList vues;
    for (auto i = famille.globalMatch(texte); i.hasNext();) {
        const QString nom = i.next().captured(1);
        if (vues.contains(nom)) continue;
        vues << nom;
        const QString reelle = QFontInfo(QFont(nom)).family();
        if (reelle != nom)
            texte.replace(QStringLiteral("font-family=\"%1\"").arg(nom),
                          QStringLiteral("font-family=\"%1\"").arg(reelle));
    }
    return texte.toUtf8();
}

QString demande_nom_image(QWidget* parent)
{
    QFileDialog dialogue(parent, QStringLiteral("Enregistrer l'image du graphe"));
    dialogue.setObjectName(QStringLiteral("dialogue_image"));
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilters({filtre_png, filtre_svg});
    dialogue.setDefaultSuffix(QStringLiteral("png"));
    dialogue.setDirectory(QDir::currentPath());
    dialogue.selectFile(QStringLiteral("graphe.png"));
    // A name typed without an extension takes the filter's.
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue, [&dialogue](const QString& filtre) {
        dialogue.setDefaultSuffix(filtre == filtre_svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    QString nom = dialogue.selectedFiles().first();
    if (format_image(nom) == Format_image::aucun)
        nom += dialogue.selectedNameFilter() == filtre_svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    return nom;
}

bool enregistre_image(QGraphicsView& vue, const QString& nom, const QString& titre, QWidget* parent)
{
    const QByteArray contenu = format_image(nom) == Format_image::svg ? image_svg(vue, titre) : image_png(vue);
    const QByteArray chemin = QFile::encodeName(nom);
    const Resultat_fichier r =
        remplace_fichier(std::string(chemin.constData(), static_cast<std::size_t>(chemin.size())),
                         std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())));
    if (!r.reussi) montre_erreur_es(parent, QDir::toNativeSeparators(nom), r.raison);
    return r.reussi;
}
