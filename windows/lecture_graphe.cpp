// Curve readout TLecture_graphe: the pointer followed over the chart view,
// the core's readout drawn beside it, inside the plot.
#include "windows/lecture_graphe.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>

#include "chart/lecture.h"
#include "windows/graphe_qt.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

constexpr double ecart_pointeur = 14.0;  // between the pointer and the box
constexpr double rayon_point = 3.0;

}  // namespace

// The items form a tree: calque belongs to the chart, the line, the box and later the circles to
// calque, and the text to the box. Hiding calque therefore hides the whole readout, and positions
// are in the chart's coordinates because neither calque nor the box is ever moved.
TLecture_graphe::TLecture_graphe(TGraphe& g) : QObject(&g), graphe(g), vue(g.vue_chart())
{
    QChart* chart = graphe.chart();
    calque = new QGraphicsRectItem(chart);
    calque->setPen(Qt::NoPen);
    calque->setBrush(Qt::NoBrush);
    // lit gives calque the plot's rectangle, so a circle on the plot's edge is cut there and does
    // not spill over the axis labels.
    calque->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    calque->setZValue(20.0);
    calque->setData(0, QStringLiteral("lecture"));

    trait = new QGraphicsLineItem(calque);
    QPen fin(QColor(0x40, 0x40, 0x40), 1);
    fin.setCosmetic(true);
    trait->setPen(fin);
    fond = new QGraphicsRectItem(calque);
    fond->setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
    fond->setBrush(QColor(0xff, 0xff, 0xe8, 235));
    texte = new QGraphicsSimpleTextItem(fond);
    texte->setFont(police_ms_sans(11));
    texte->setBrush(Qt::black);
    texte->setData(0, QStringLiteral("texte_lecture"));
    cache();

    surface = vue->viewport();
    // Without tracking, Qt sends moves only while a button is held down.
    vue->viewport()->setMouseTracking(true);
    vue->viewport()->installEventFilter(this);
}

// Watches the viewport without consuming anything: the base class returns false, so the view still
// gets its own mouse events.
bool TLecture_graphe::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == surface) {
        if (evenement->type() == QEvent::MouseMove) {
            dessus = true;
            derniere = static_cast<QMouseEvent*>(evenement)->position();
            lit(derniere);
        } else if (evenement->type() == QEvent::Leave) {
            dessus = false;
            cache();
        }
    }
    return QObject::eventFilter(objet, evenement);
}

// Replays the last pointer position, so that the readout matches changed curves or axes without
// waiting for a mouse move.
void TLecture_graphe::rafraichit()
{
    if (dessus)
        lit(derniere);
    else
        cache();
}

void TLecture_graphe::cache()
{
    calque->setVisible(false);
    texte->setText(QString());
}

// Takes a viewport position through the scene to chart coordinates, then to axis values for
// lecture_courbe. Each early return goes through cache, so no readout from an earlier position
// stays on screen.
void TLecture_graphe::lit(QPointF position_vue)
{
    QChart* chart = graphe.chart();
    const QPointF p = chart->mapFromScene(vue->mapToScene(position_vue.toPoint()));
    const Repere_graphe r = graphe.repere();
    // Nothing off the plot.
    if (!r.zone.contains(p)) return cache();
    const std::vector<Serie_lue> series = graphe.series_lues();
    const auto l = lecture_courbe(graphe.vue_axes(), series, r.valeur_x(p.x()), r.valeur_y(p.y()), r.par_pixel_x(),
                                  r.par_pixel_y());
    if (!l || !r.dans_x(l->x)) return cache();

    calque->setRect(r.zone);
    // Only the abscissa of the converted point is used; the 0.0 has no effect on the line.
    const double xp = r.point(l->x, 0.0).x();
    trait->setLine(QLineF(xp, r.zone.top(), xp, r.zone.bottom()));

    const QList<QLineSeries*> courbes = graphe.series();
    for (std::size_t s = 0; s < l->points.size(); ++s) {
        const auto i = static_cast<qsizetype>(s);
        // Circles are kept from one call to the next. As i rises by one, at most one circle is
        // missing at each step.
        if (i == points.size()) {
            auto* rond =
                new QGraphicsEllipseItem(QRectF(-rayon_point, -rayon_point, 2 * rayon_point, 2 * rayon_point), calque);
            rond->setBrush(Qt::white);
            points.append(rond);
        }
        const int point = l->points[s];
        // The sign is tested first because a negative index means no point to show and must not
        // reach the arrays.
        const bool vu = point >= 0 && r.dans_y(series[s].y[static_cast<std::size_t>(point)]);
        points[i]->setVisible(vu);
        if (!vu) continue;
        points[i]->setPen(QPen(i < courbes.size() ? courbes[i]->pen().color() : QColor(Qt::black), 1.5));
        points[i]->setPos(
            r.point(series[s].x[static_cast<std::size_t>(point)], series[s].y[static_cast<std::size_t>(point)]));
    }
    // Hides circles left from a longer readout: with three circles kept and two points now, index
    // 2 is hidden.
    for (qsizetype i = static_cast<qsizetype>(l->points.size()); i < points.size(); ++i) points[i]->setVisible(false);

    QStringList lignes;
    for (const std::string& t : l->lignes) lignes.append(en_qstring(t));
    texte->setText(lignes.join(QLatin1Char('\n')));
    const QRectF t = texte->boundingRect();
    const QSizeF taille(t.width() + 6.0, t.height() + 4.0);
    // Beside the pointer, below and to the right, or on the other side where
    // the plot ends; never beyond it.
    if (taille.width() > r.zone.width() || taille.height() > r.zone.height()) return cache();
    QPointF coin(p.x() + ecart_pointeur, p.y() + ecart_pointeur);
    // In a plot from 0 to 300, with the pointer at 290 and a box 80 wide, 290 + 14 + 80 passes
    // 300, so the box starts at 290 - 14 - 80 = 196.
    if (coin.x() + taille.width() > r.zone.right()) coin.setX(p.x() - ecart_pointeur - taille.width());
    if (coin.y() + taille.height() > r.zone.bottom()) coin.setY(p.y() - ecart_pointeur - taille.height());
    // Needed when neither side has room. The size test above keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    coin.setX(std::clamp(coin.x(), r.zone.left(), r.zone.right() - taille.width()));
    coin.setY(std::clamp(coin.y(), r.zone.top(), r.zone.bottom() - taille.height()));
    fond->setRect(QRectF(coin, taille));
    // Half of the 6 and 4 added to the text's size, which centres it in the box.
    texte->setPos(coin.x() + 3.0, coin.y() + 2.0);
    calque->setVisible(true);
}

QStringList TLecture_graphe::lignes() const
{
    if (!calque->isVisible() || texte->text().isEmpty()) return {};
    return texte->text().split(QLatin1Char('\n'));
}

// The box keeps its last rectangle while hidden, hence the visibility test.
QRectF TLecture_graphe::boite() const { return calque->isVisible() ? fond->rect() : QRectF(); }

QLineF TLecture_graphe::ligne() const { return calque->isVisible() ? trait->line() : QLineF(); }
