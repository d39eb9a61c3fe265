// Chart TGraphe on Qt Charts: buffered data blocks, exact scales, titles, the
// ticks the core graduates, the tool bar's copies and toggles, and the layers
// drawn over the plot (overlaid curves, margin marks, readout).
#include "windows/graphe_qt.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QIcon>
#include <QLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/graduation.h"
#include "chart/virgule.h"
#include "formula/polynome.h"
#include "formula/textes.h"
#include "windows/icones.h"
#include "windows/image_graphe.h"
#include "windows/lecture_graphe.h"
#include "windows/marques_marges.h"
#include "windows/polices.h"
#include "windows/superposition.h"
#include "windows/texte_qt.h"

namespace {

constexpr int16_t bloc_y = 1;
constexpr int16_t bloc_x = 6;

constexpr int max_series = 16;
constexpr int gauche = 70;  // LeftGap
constexpr int droite = 10;  // RightGap
constexpr int haut = 30;    // TopGap
constexpr int bas = 40;     // BottomGap
constexpr int taille_icone = 18;
constexpr double retrait_etiquette = 4.0;  // between a y label and the plot

// A value far off the axis is drawn at this many axis spans beyond it: the
// visible part of its segment is right to well under a pixel, and the painter
// never meets coordinates that overflow its fixed-point arithmetic.
constexpr double marge_spans = 50.0;

struct Plage_axe {
    double min = 0.0;
    double max = 1.0;
};

// A usable range from two bounds as written: non-finite ones were refused on
// the way in; a reversed or empty range is widened rather than drawn inverted.
Plage_axe plage_valide(double min, double max)
{
    if (min > max) std::swap(min, max);
    if (min == max) {
        const double e = min == 0.0 ? 1.0 : std::abs(min) * 0.1;
        min -= e;
        max += e;
    }
    return {min, max};
}

QGraphicsSimpleTextItem* nouveau_texte(QGraphicsItem* parent, const QFont& police, const char* role)
{
    auto* t = new QGraphicsSimpleTextItem(parent);
    t->setFont(police);
    t->setBrush(Qt::black);
    t->setData(0, QString::fromLatin1(role));
    return t;
}

// Horizontal and vertical lines on pixel centres: sharp without
// antialiasing, which made the grid cost a third of the chart's painting.
class Lignes_nettes : public QGraphicsPathItem {
public:
    using QGraphicsPathItem::QGraphicsPathItem;
    void paint(QPainter* peintre, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        peintre->save();
        peintre->setRenderHint(QPainter::Antialiasing, false);
        QGraphicsPathItem::paint(peintre, option, widget);
        peintre->restore();
    }
};

}  // namespace

struct TGraphe::Etat {
    TGraphe* graphe = nullptr;
    QChartView* vue = nullptr;
    QChart* chart = nullptr;
    // The axes only hold the ranges (and the y grid step): hidden, they cost
    // nothing. Qt lays out neither a title around a fixed plot area nor y
    // labels closer than about 18 px, and its rich-text labels took more than a
    // millisecond per computation: the grid, the frame and every text are
    // drawn here, with plain items.
    QValueAxis* ax = nullptr;
    QValueAxis* ay = nullptr;
    QList<QLineSeries*> series;
    QGraphicsPathItem* grille = nullptr;
    QGraphicsPathItem* cadre = nullptr;
    QGraphicsSimpleTextItem* titre = nullptr;
    QGraphicsSimpleTextItem* date = nullptr;
    QGraphicsSimpleTextItem* titre_x = nullptr;
    QGraphicsSimpleTextItem* titre_y = nullptr;
    QList<QGraphicsSimpleTextItem*> etiquettes_x;
    QList<QGraphicsSimpleTextItem*> etiquettes_y;
    QFont police_etiquettes;
    std::vector<Graduation> graduations_x;
    // The view, the comma and the time unit the computation sent.
    Vue_axes vue_axes;

    // A data block: the values as written, series after series.
    struct Bloc {
        bool ouvert = false;
        int nb_series = 0;
        int nb_points = 0;
        std::vector<float> valeurs;
        float& at(int s, int point) { return valeurs[static_cast<std::size_t>(s) * nb_points + point]; }
        float at(int s, int point) const { return valeurs[static_cast<std::size_t>(s) * nb_points + point]; }
    };
    Bloc y;
    Bloc x;
    // The block a number opens; the colour block needs no buffer.
    Bloc* bloc(int16_t numero) { return numero == bloc_y ? &y : numero == bloc_x ? &x : nullptr; }
    void ecrit(Bloc& b, int point, float v)
    {
        if (b.ouvert && point >= 0 && point < b.nb_points && serie >= 0 && serie < b.nb_series) b.at(serie, point) = v;
    }
    // A point's x: its written x, or its index where the x block has none.
    double x_de(int s, int point) const
    {
        return s < x.nb_series && point < x.nb_points ? double(x.at(s, point)) : double(point);
    }
    std::array<QColor, max_series> couleurs{};
    int16_t serie = 0;

    // Bounds as written: 0 y min, 1 y max, 2 y step, 6 x min, 7 x max.
    std::array<double, 8> echelles{0.0, 1.0, 0.1, 0.0, 0.0, 0.0, 0.0, 1.0};
    // What the axes show: the bounds and step last applied.
    Plage_axe y_affiche{0.0, 1.0};
    Plage_axe x_affiche{0.0, 1.0};
    double pas_y = 0.1;
    bool axes_a_appliquer = false;
    bool series_a_recadrer = false;  // bounds changed after the data were taken
    bool etiquettes_a_refaire = false;
    bool mise_a_jour_postee = false;

    std::array<std::string, 4> titres;
    std::vector<Croisement_marge> marges;
    std::vector<std::string> etiquettes;

    // The overlaid curves, the margin marks and the readout, drawn over the plot.
    std::unique_ptr<TSuperposition> superposition;
    std::unique_ptr<TMarques_marges> marques;
    TLecture_graphe* lecture = nullptr;
    // The axes widened to hold the overlaid curves, when they do not fit.
    struct Elargissement {
        bool actif = false;
        Plage_axe x, y;
        double pas_y = 0.0;
    } elargissement;

    Plage_axe plage_y() const { return elargissement.actif ? elargissement.y : plage_valide(echelles[0], echelles[1]); }
    Plage_axe plage_x() const { return elargissement.actif ? elargissement.x : plage_valide(echelles[6], echelles[7]); }
    double pas_demande() const { return elargissement.actif ? elargissement.pas_y : echelles[2]; }
    void elargit();
    void redessine_calques();
    std::span<const QColor> couleurs_de(std::size_t nb_series) const
    {
        return {couleurs.data(), std::min(nb_series, couleurs.size())};
    }

    void prend_donnees();
    void poste_mise_a_jour();
    void termine();
    void applique_axes();
    void refait_etiquettes();
    void place_textes();
    void dessine_axes();
    QGraphicsSimpleTextItem* texte(QList<QGraphicsSimpleTextItem*>& reserve, int i, const char* role);
};

// The written values into the series: one replace per series. A NaN is left
// out; anything else beyond the axes is brought to a finite band around them.
void TGraphe::Etat::prend_donnees()
{
    const int nb = y.nb_series;
    while (series.size() > nb) {
        QLineSeries* s = series.takeLast();
        chart->removeSeries(s);
        delete s;
    }
    while (series.size() < nb) {
        auto* s = new QLineSeries;
        const QColor c = couleurs[static_cast<std::size_t>(series.size())];
        s->setPen(QPen(c.isValid() ? c : QColor(Qt::black), 2));
        chart->addSeries(s);
        s->attachAxis(ax);
        s->attachAxis(ay);
        series.append(s);
    }

    // Qt recomputes a series' outline (a stroke of all its points) at each
    // change of either axis as well as at each replace: with new bounds, put
    // them in place while the series are empty, so each is outlined once.
    if (axes_a_appliquer) {
        for (QLineSeries* s : series) s->clear();
        applique_axes();
    }

    const Plage_axe py = plage_y();
    const Plage_axe px = plage_x();
    const double my = marge_spans * (py.max - py.min);
    const double mx = marge_spans * (px.max - px.min);
    for (int s = 0; s < nb; ++s) {
        QList<QPointF> points;
        points.reserve(y.nb_points);
        for (int p = 0; p < y.nb_points; ++p) {
            const double vy = y.at(s, p);
            const double vx = x_de(s, p);
            if (std::isnan(vy) || std::isnan(vx)) continue;
            points.append(QPointF(std::clamp(vx, px.min - mx, px.max + mx), std::clamp(vy, py.min - my, py.max + my)));
        }
        series[s]->replace(points);
    }
    series_a_recadrer = false;
    etiquettes_a_refaire = true;
    poste_mise_a_jour();
}

void TGraphe::Etat::poste_mise_a_jour()
{
    if (mise_a_jour_postee) return;
    mise_a_jour_postee = true;
    // For a caller that never makes the chart visible: the scales and labels
    // still follow once control is back in the event loop.
    QPointer<TGraphe> g(graphe);
    QMetaObject::invokeMethod(
        graphe,
        [g] {
            if (g) g->d->termine();
        },
        Qt::QueuedConnection);
}

void TGraphe::Etat::termine()
{
    if (series_a_recadrer && !y.ouvert && !x.ouvert) prend_donnees();
    mise_a_jour_postee = false;
    if (axes_a_appliquer) applique_axes();
    if (etiquettes_a_refaire) refait_etiquettes();
    redessine_calques();
}

// Wider axes where the overlaid curves go beyond the current ones, rounded
// by the same rule as the computation's: the y step and bounds, and the x
// bounds of a frequency view; a time axis starts at 0 and is not rounded.
void TGraphe::Etat::elargit()
{
    Elargissement e;
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    if (superposition->etendue(x0, x1, y0, y1)) {
        const Plage_axe px = plage_valide(echelles[6], echelles[7]);
        const Plage_axe py = plage_valide(echelles[0], echelles[1]);
        e.x = px;
        e.y = py;
        e.pas_y = echelles[2];
        if (y0 < py.min || y1 > py.max) {
            double a = std::min(y0, py.min);
            double b = std::max(y1, py.max);
            e.pas_y = graduation_bornee(a, b);
            e.y = {a, b};
            e.actif = true;
        }
        if (x0 < px.min || x1 > px.max) {
            double a = std::min(x0, px.min);
            double b = std::max(x1, px.max);
            if (vue_axes.vue > vue_rampe) graduation_bornee(a, b);
            e.x = {a, b};
            e.actif = true;
        }
    }
    const bool change = e.actif != elargissement.actif ||
                        (e.actif && (e.x.min != elargissement.x.min || e.x.max != elargissement.x.max ||
                                     e.y.min != elargissement.y.min || e.y.max != elargissement.y.max ||
                                     e.pas_y != elargissement.pas_y));
    elargissement = e;
    if (!change) return;
    axes_a_appliquer = true;
    etiquettes_a_refaire = true;
    if (!series.isEmpty()) series_a_recadrer = true;
}

void TGraphe::Etat::redessine_calques()
{
    const Repere_graphe r = graphe->repere();
    superposition->redessine(r);
    marques->redessine(graphe->marges->isChecked(), vue_axes, this->marges, r);
    lecture->rafraichit();
}

void TGraphe::Etat::applique_axes()
{
    axes_a_appliquer = false;
    const Plage_axe py = plage_y();
    const Plage_axe px = plage_x();
    // The y grid follows the step, or ten intervals where it would not do.
    const double pas = pas_grille(py.min, py.max, pas_demande());
    const double etendue = py.max - py.min;
    // Qt makes an item per tick as soon as the range or the step changes:
    // the old step over the new range could mean thousands. Change the range
    // under a step as wide as both ranges, then set the step.
    ay->setTickInterval(std::max(etendue, y_affiche.max - y_affiche.min));
    ay->setRange(py.min, py.max);
    ay->setTickAnchor(py.min);
    ay->setTickInterval(pas);
    ax->setRange(px.min, px.max);
    pas_y = pas;
    y_affiche = py;
    x_affiche = px;
    dessine_axes();
}

QGraphicsSimpleTextItem* TGraphe::Etat::texte(QList<QGraphicsSimpleTextItem*>& reserve, int i, const char* role)
{
    if (i == reserve.size()) reserve.append(nouveau_texte(chart, police_etiquettes, role));
    reserve[i]->setVisible(true);
    return reserve[i];
}

// The grid, the frame and the labels of both axes, where the plot is now.
// y: a line at each step from the bottom, labelled while the labels fit,
// else every second or third. x: the ticks chosen with the point labels.
void TGraphe::Etat::dessine_axes()
{
    const QRectF zone = chart->plotArea();
    const QFontMetricsF mesure(police_etiquettes);
    const double hauteur = mesure.height();
    QPainterPath g;
    QPainterPath c;
    // Lines on pixel centres stay sharp under antialiasing.
    auto net = [](double v) { return std::floor(v) + 0.5; };
    const double gauche_p = net(zone.left());
    const double droite_p = net(zone.right());
    const double haut_p = net(zone.top());
    const double bas_p = net(zone.bottom());
    c.addRect(QRectF(QPointF(gauche_p, haut_p), QPointF(droite_p, bas_p)));

    const Plage_axe py = y_affiche;
    const double ey = py.max - py.min;
    const std::vector<Graduation> gy = graduations_y(py.min, py.max, pas_y, vue_axes.virgule);
    const double ecart = zone.height() * pas_y / ey;
    const int saut = std::max(1, static_cast<int>(std::ceil((hauteur + 1.0) / std::max(ecart, 1e-9))));
    const auto nb_lignes = static_cast<int>(gy.size());
    int n = 0;
    for (int k = 0; k < nb_lignes; ++k) {
        const double yp = zone.bottom() - (gy[static_cast<std::size_t>(k)].position - py.min) / ey * zone.height();
        if (k > 0 && k < nb_lignes - 1) {
            g.moveTo(gauche_p, net(yp));
            g.lineTo(droite_p, net(yp));
        }
        c.moveTo(gauche_p - 4.0, net(yp));
        c.lineTo(gauche_p, net(yp));
        if (k % saut != 0) continue;
        const QString t = en_qstring(gy[static_cast<std::size_t>(k)].texte);
        QGraphicsSimpleTextItem* e = texte(etiquettes_y, n++, "etiquette_y");
        e->setText(t);
        e->setPos(zone.left() - retrait_etiquette - 2.0 - mesure.horizontalAdvance(t), yp - hauteur / 2.0);
    }
    for (; n < etiquettes_y.size(); ++n) etiquettes_y[n]->setVisible(false);

    // An end label is moved inside the plot rather than cut at its edge, and
    // left out where it would then run into its neighbour.
    const Plage_axe px = x_affiche;
    const double ex = px.max - px.min;
    n = 0;
    double fin_precedente = -std::numeric_limits<double>::infinity();
    for (const Graduation& gx : graduations_x) {
        const double xp = zone.left() + (gx.position - px.min) / ex * zone.width();
        if (xp > zone.left() + 0.5 && xp < zone.right() - 0.5) {
            g.moveTo(net(xp), haut_p);
            g.lineTo(net(xp), bas_p);
        }
        c.moveTo(net(xp), bas_p);
        c.lineTo(net(xp), bas_p + 4.0);
        if (gx.texte.empty()) continue;
        const QString t = en_qstring(gx.texte);
        const double l = mesure.horizontalAdvance(t);
        const double debut = std::clamp(xp - l / 2.0, zone.left(), std::max(zone.left(), zone.right() - l));
        if (debut < fin_precedente + 4.0) continue;
        fin_precedente = debut + l;
        QGraphicsSimpleTextItem* e = texte(etiquettes_x, n++, "etiquette_x");
        e->setText(t);
        e->setPos(debut, zone.bottom() + retrait_etiquette + 1.0);
    }
    for (; n < etiquettes_x.size(); ++n) etiquettes_x[n]->setVisible(false);
    grille->setPath(g);
    cadre->setPath(c);
}

// The x axis: the core's round ticks for the view, as many as the plot's width holds.
void TGraphe::Etat::refait_etiquettes()
{
    etiquettes_a_refaire = false;
    const double largeur = chart->plotArea().width() > 1.0 ? chart->plotArea().width() : 400.0;
    const QFontMetricsF mesure(police_etiquettes);
    graduations_x = ::graduations_x(x_affiche.min, x_affiche.max, vue_axes, largeur,
                                    [&](std::string_view t) { return mesure.horizontalAdvance(en_qstring(t)); });
    dessine_axes();
}

void TGraphe::Etat::place_textes()
{
    const QRectF zone = chart->plotArea();
    const QRectF tout = chart->rect();
    const QRectF t = titre->boundingRect();
    titre->setPos(std::max(0.0, tout.center().x() - t.width() / 2.0), 1.0);
    const QRectF r = date->boundingRect();
    date->setPos(zone.right() - r.width(), zone.top() - r.height());
    // Rotated a quarter turn back, the y title reads upwards beside the labels.
    const QRectF ty = titre_y->boundingRect();
    titre_y->setPos(2.0, zone.center().y() + ty.width() / 2.0);
    const QRectF tx = titre_x->boundingRect();
    titre_x->setPos(zone.center().x() - tx.width() / 2.0, tout.bottom() - tx.height() - 1.0);
}

TGraphe::TGraphe(QWidget* parent) : QWidget(parent), d(std::make_unique<Etat>())
{
    d->graphe = this;
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    barre_outils = new QToolBar(this);
    barre_outils->setObjectName(QStringLiteral("barre_outils"));
    barre_outils->setIconSize(QSize(taille_icone, taille_icone));
    barre_outils->setMovable(false);
    barre_outils->setFloatable(false);
    barre_outils->setContentsMargins(0, 0, 0, 0);
    barre_outils->layout()->setContentsMargins(1, 1, 1, 1);
    barre_outils->layout()->setSpacing(1);
    barre_outils->setAccessibleName(QStringLiteral("barre d'outils du graphe"));

    // The pictures are sharp on a dense screen by themselves (image_nette).
    auto icone = [](QPixmap (*image)(int)) { return QIcon(image(taille_icone)); };
    ciseaux = barre_outils->addAction(icone(image_ciseaux), QStringLiteral("Copier les valeurs"));
    ciseaux->setObjectName(QStringLiteral("ciseaux"));
    ciseaux->setToolTip(QStringLiteral("Copier les valeurs dans le presse-papiers"));
    camera = barre_outils->addAction(icone(image_camera), QStringLiteral("Copier l'image"));
    camera->setObjectName(QStringLiteral("camera"));
    camera->setToolTip(QStringLiteral("Copier l'image du graphe dans le presse-papiers"));
    if (QWidget* b = barre_outils->widgetForAction(ciseaux)) {
        b->setObjectName(QStringLiteral("bouton_ciseaux"));
        b->setAccessibleName(QStringLiteral("copier les valeurs du graphe"));
    }
    if (QWidget* b = barre_outils->widgetForAction(camera)) {
        b->setObjectName(QStringLiteral("bouton_camera"));
        b->setAccessibleName(QStringLiteral("copier l'image du graphe"));
    }
    connect(ciseaux, &QAction::triggered, this, &TGraphe::copie_valeurs);
    connect(camera, &QAction::triggered, this, &TGraphe::copie_image);
    // A picture alone on the button: its caption is its name and its tooltip.
    disquette = barre_outils->addAction(icone(image_disquette), QStringLiteral("Enregistrer l'image…"));
    disquette->setObjectName(QStringLiteral("disquette"));
    disquette->setToolTip(QStringLiteral("Enregistrer l'image du graphe (PNG ou SVG)"));
    if (QWidget* b = barre_outils->widgetForAction(disquette)) {
        b->setObjectName(QStringLiteral("bouton_disquette"));
        b->setAccessibleName(disquette->text());
    }
    connect(disquette, &QAction::triggered, this, [this] {
        const QString nom = demande_nom_image(this);
        if (nom.isEmpty()) return;
        d->termine();
        enregistre_image(*d->vue, nom, en_qstring(d->titres[2]), this);
    });
    // Two toggles, off at start-up; their pictures alone on the buttons.
    auto bascule = [&](QPixmap (*image)(int), const QString& texte, const char* nom) {
        QAction* a = barre_outils->addAction(icone(image), texte);
        a->setObjectName(QString::fromLatin1(nom));
        a->setCheckable(true);
        a->setToolTip(texte);
        if (QWidget* b = barre_outils->widgetForAction(a)) {
            b->setObjectName(QStringLiteral("bouton_") + a->objectName());
            b->setAccessibleName(texte);
        }
        return a;
    };
    superposer = bascule(image_superposer, QStringLiteral("Superposer les courbes"), "superposer");
    marges = bascule(image_marges, QStringLiteral("Marges de stabilité"), "marges");
    marges->setEnabled(false);
    connect(superposer, &QAction::toggled, this, [this](bool actif) {
        if (actif) {
            // Kept from the next computation on, behind the curve it gives.
            const std::vector<Serie_lue> lues = series_lues();
            d->superposition->commence(d->vue_axes, lues, d->couleurs_de(lues.size()));
            return;
        }
        d->superposition->efface();
        d->elargit();
        d->termine();
    });
    connect(marges, &QAction::toggled, this, [this] { d->redessine_calques(); });

    d->chart = new QChart;
    d->chart->legend()->hide();
    d->chart->setBackgroundRoundness(0);
    d->chart->setBackgroundBrush(Qt::white);
    d->chart->setPlotAreaBackgroundBrush(Qt::white);
    d->chart->setPlotAreaBackgroundVisible(true);
    d->chart->setMargins(QMargins(0, 0, 0, 0));

    d->police_etiquettes = police_ms_sans(11);
    const QFont titres = police_ms_sans(11, true);

    d->ay = new QValueAxis;
    d->ay->setTickType(QValueAxis::TicksDynamic);
    d->ay->setRange(0.0, 1.0);
    d->ay->setTickAnchor(0.0);
    d->ay->setTickInterval(0.1);
    d->ax = new QValueAxis;
    d->ax->setRange(0.0, 1.0);
    d->chart->addAxis(d->ax, Qt::AlignBottom);
    d->chart->addAxis(d->ay, Qt::AlignLeft);
    d->ax->setVisible(false);
    d->ay->setVisible(false);

    // Above the plot's background, below the series (Qt's own grid level).
    // Cosmetic one-pixel pens take the painter's fast line path.
    auto trait = [](QColor c) {
        QPen p(c, 1);
        p.setCosmetic(true);
        return p;
    };
    d->grille = new Lignes_nettes(d->chart);
    d->grille->setPen(trait(QColor(0xc8, 0xc8, 0xc8)));
    d->grille->setZValue(2);
    d->grille->setData(0, QStringLiteral("grille"));
    d->cadre = new Lignes_nettes(d->chart);
    d->cadre->setPen(trait(Qt::black));
    d->cadre->setZValue(3);
    d->cadre->setData(0, QStringLiteral("cadre"));

    d->titre = nouveau_texte(d->chart, police_ms_sans(13, true), "titre");
    d->date = nouveau_texte(d->chart, police_ms_sans(10), "date");
    d->titre_x = nouveau_texte(d->chart, titres, "titre_x");
    d->titre_y = nouveau_texte(d->chart, titres, "titre_y");
    d->titre_y->setRotation(-90.0);

    d->vue = new QChartView(d->chart, this);
    d->vue->setObjectName(QStringLiteral("vue_chart"));
    d->vue->setAccessibleName(QStringLiteral("graphe de la courbe calculée"));
    d->vue->setRenderHint(QPainter::Antialiasing);
    d->vue->setFrameShape(QFrame::NoFrame);
    d->vue->setBackgroundBrush(Qt::white);
    d->vue->setMinimumSize(gauche + droite + 20, haut + bas + 20);

    // The plot takes the chart's size less the four gaps, whatever the size.
    connect(d->chart, &QGraphicsWidget::geometryChanged, this, [this] {
        const QRectF r = d->chart->rect();
        d->chart->setPlotArea(QRectF(r.left() + gauche, r.top() + haut, std::max(1.0, r.width() - gauche - droite),
                                     std::max(1.0, r.height() - haut - bas)));
    });
    connect(d->chart, &QChart::plotAreaChanged, this, [this] {
        d->place_textes();
        // The tick count follows the plot's width, the y labels its height.
        d->dessine_axes();
        d->etiquettes_a_refaire = true;
        d->poste_mise_a_jour();
    });

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(barre_outils);
    disposition->addWidget(d->vue, 1);

    d->superposition = std::make_unique<TSuperposition>(d->chart);
    d->marques = std::make_unique<TMarques_marges>(d->chart, d->police_etiquettes);
    d->lecture = new TLecture_graphe(*this);
}

TGraphe::~TGraphe() = default;

QChart* TGraphe::chart() const { return d->chart; }
QChartView* TGraphe::vue_chart() const { return d->vue; }
QValueAxis* TGraphe::axe_x() const { return d->ax; }
QValueAxis* TGraphe::axe_y() const { return d->ay; }
QList<QLineSeries*> TGraphe::series() const { return d->series; }

void TGraphe::DataBlockOpen(int16_t bloc, int32_t valeur)
{
    Etat::Bloc* tampon = d->bloc(bloc);
    if (!tampon) return;
    Etat::Bloc& b = *tampon;
    const auto v = static_cast<uint32_t>(valeur);
    b.ouvert = true;
    b.nb_series = std::min<int>(static_cast<int>(v & 0xFFFFu), max_series);
    b.nb_points = static_cast<int>(v >> 16);
    b.valeurs.resize(static_cast<std::size_t>(b.nb_series) * static_cast<std::size_t>(b.nb_points));
    if (&b == &d->y) {
        // A y never written is not drawn.
        std::fill(b.valeurs.begin(), b.valeurs.end(), std::numeric_limits<float>::quiet_NaN());
    } else {
        // An x never written is the point's index.
        for (int s = 0; s < b.nb_series; ++s)
            for (int p = 0; p < b.nb_points; ++p) b.at(s, p) = static_cast<float>(p);
    }
}

void TGraphe::DataBlockClose(int16_t bloc)
{
    Etat::Bloc* b = d->bloc(bloc);
    if (!b || !b->ouvert) return;
    b->ouvert = false;
    // With the y and x blocks open together, both are taken when the last closes.
    if (d->y.ouvert || d->x.ouvert) return;
    d->prend_donnees();
}

void TGraphe::PointValue(int point, float y) { d->ecrit(d->y, point, y); }

void TGraphe::PointXValue(int point, float x) { d->ecrit(d->x, point, x); }

void TGraphe::SeriesColor(int serie, uint32_t rgb)
{
    if (serie < 0 || serie >= max_series) return;
    const QColor c(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                   static_cast<int>((rgb >> 16) & 0xFFu));
    d->couleurs[static_cast<std::size_t>(serie)] = c;
    if (serie < d->series.size() && d->series[serie]->pen().color() != c) {
        QPen p = d->series[serie]->pen();
        p.setColor(c);
        d->series[serie]->setPen(p);
    }
}

void TGraphe::AxisScale(int indice, float valeur)
{
    if (indice < 0 || indice >= static_cast<int>(d->echelles.size()) || !std::isfinite(valeur)) return;
    double& e = d->echelles[static_cast<std::size_t>(indice)];
    if (e == valeur) return;
    e = valeur;
    d->axes_a_appliquer = true;
    if (indice == 6 || indice == 7) d->etiquettes_a_refaire = true;
    if (!d->series.isEmpty() && indice != 2) d->series_a_recadrer = true;
    d->poste_mise_a_jour();
}

void TGraphe::TitleText(int indice, std::string_view texte)
{
    if (indice < 0 || indice >= 4) return;
    std::string& t = d->titres[static_cast<std::size_t>(indice)];
    if (t == texte) return;
    t.assign(texte);
    const QString q = en_qstring(texte);
    switch (indice) {
    case 0: d->titre_y->setText(q); break;
    case 1: d->date->setText(q); break;
    case 2:
        d->titre->setText(q);
        d->vue->setAccessibleName(q);
        break;
    case 3: d->titre_x->setText(q); break;
    }
    d->place_textes();
}

std::string TGraphe::TitleText(int indice) const
{
    if (indice < 0 || indice >= 4) return {};
    return d->titres[static_cast<std::size_t>(indice)];
}

void TGraphe::PointLabel(int point, std::string_view texte)
{
    if (point < 0 || point > 0xFFFF) return;
    auto& e = d->etiquettes;
    if (static_cast<std::size_t>(point) >= e.size()) e.resize(static_cast<std::size_t>(point) + 1);
    // Kept for the copied values only: the ticks are graduated from numbers.
    e[static_cast<std::size_t>(point)].assign(texte);
}

void TGraphe::ThisSerie(int16_t serie) { d->serie = serie; }

void TGraphe::fixe_vue_axes(const Vue_axes& vue)
{
    // The margins mean something on the Bode views and the Black plane only.
    marges->setEnabled(vue.vue == vue_black || (vue.vue >= vue_bode_gain && vue.vue <= vue_bode_gain_phase));
    if (d->vue_axes == vue) return;
    d->vue_axes = vue;
    d->etiquettes_a_refaire = true;
    d->poste_mise_a_jour();
}

void TGraphe::fixe_description(std::string_view plages) { d->vue->setAccessibleDescription(en_qstring(plages)); }

void TGraphe::fixe_marges(std::span<const Croisement_marge> m) { d->marges.assign(m.begin(), m.end()); }

Vue_axes TGraphe::vue_axes() const { return d->vue_axes; }

std::vector<Serie_lue> TGraphe::series_lues() const
{
    std::vector<Serie_lue> s;
    const Etat::Bloc& y = d->y;
    const Etat::Bloc& x = d->x;
    for (int i = 0; i < y.nb_series; ++i) {
        const std::span<const float> ys(y.valeurs.data() + static_cast<std::size_t>(i) * y.nb_points,
                                        static_cast<std::size_t>(y.nb_points));
        // A series the x block does not hold has no place to be read at.
        std::span<const float> xs;
        if (i < x.nb_series)
            xs = std::span<const float>(x.valeurs.data() + static_cast<std::size_t>(i) * x.nb_points,
                                        static_cast<std::size_t>(x.nb_points));
        s.push_back({xs, ys});
    }
    return s;
}

Repere_graphe TGraphe::repere() const
{
    return {d->chart->plotArea(), d->x_affiche.min, d->x_affiche.max, d->y_affiche.min, d->y_affiche.max};
}

TLecture_graphe& TGraphe::lecture() const { return *d->lecture; }
TSuperposition& TGraphe::superposition() const { return *d->superposition; }
TMarques_marges& TGraphe::marques() const { return *d->marques; }

int16_t TGraphe::RightGap() const { return droite; }
int16_t TGraphe::TopGap() const { return haut; }

void TGraphe::Visible(bool visible)
{
    // The computation's last call: the curve it replaced is kept behind it
    // when overlaying, and the scales and the x labels are put in place now,
    // once, rather than after each of their calls.
    if (superposer->isChecked()) {
        const std::vector<Serie_lue> lues = series_lues();
        d->superposition->fin_de_calcul(d->vue_axes, lues, d->couleurs_de(lues.size()));
        d->elargit();
    }
    d->termine();
    setVisible(visible);
}

namespace {

QString texte_valeur(float v, bool virgule)
{
    if (!std::isfinite(v)) return QString();
    char tampon[32];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
    if (virgule) point_en_virgule(tampon, static_cast<std::size_t>(r.ptr - tampon));
    return QString::fromLatin1(tampon, r.ptr - tampon);
}

}  // namespace

QString TGraphe::texte_valeurs() const
{
    const bool vir = d->vue_axes.virgule;
    QString t = en_qstring(d->titres[2]);
    t += QLatin1Char('\n');
    const Etat::Bloc& y = d->y;
    for (int p = 0; p < y.nb_points; ++p) {
        if (static_cast<std::size_t>(p) < d->etiquettes.size())
            t += en_qstring(d->etiquettes[static_cast<std::size_t>(p)]);
        for (int s = 0; s < y.nb_series; ++s) {
            t += QLatin1Char('\t');
            t += texte_valeur(y.at(s, p), vir);
        }
        t += QLatin1Char('\n');
    }
    return t;
}

void TGraphe::copie_valeurs() { QApplication::clipboard()->setText(texte_valeurs()); }

void TGraphe::copie_image()
{
    d->termine();
    QApplication::clipboard()->setImage(d->vue->grab().toImage());
}
