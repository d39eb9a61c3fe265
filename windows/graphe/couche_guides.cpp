// SPDX-License-Identifier: GPL-3.0-or-later
// Couche_guides: the course's guides as QCustomPlot curves and texts in the
// layer "guides", and their toggle.
#include "windows/graphe/couche_guides.h"

#include <qcustomplot.h>

#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "windows/texte_qt.h"

namespace {

const QString nom_couche = QStringLiteral("guides");

// Light, so that the curve stays in front; the critical point alone is dark.
struct Plume {
    QColor couleur;
    Qt::PenStyle trait = Qt::SolidLine;
    double largeur = 1.0;
};

Plume plume(Style_guide s)
{
    switch (s) {
    case Style_guide::point_critique: return {QColor(170, 0, 0), Qt::SolidLine, 1.5};
    case Style_guide::contour_gain: return {QColor(165, 185, 215)};
    case Style_guide::contour_phase: return {QColor(175, 175, 175), Qt::DotLine};
    case Style_guide::cercle: return {QColor(150, 170, 205)};
    case Style_guide::asymptote: return {QColor(60, 140, 60)};
    case Style_guide::reference: return {QColor(140, 140, 140), Qt::DashLine};
    case Style_guide::valeur_finale: return {QColor(90, 90, 90), Qt::DashLine};
    case Style_guide::bande: return {QColor(150, 200, 150)};
    case Style_guide::niveau: return {QColor(160, 160, 160), Qt::DotLine};
    case Style_guide::consigne: return {QColor(110, 110, 190)};
    case Style_guide::repere: return {QColor(110, 110, 110), Qt::DashLine};
    case Style_guide::amortissement: return {QColor(165, 165, 195), Qt::DashLine};
    }
    return {QColor(160, 160, 160)};
}

QColor couleur_texte(Style_guide s)
{
    switch (s) {
    case Style_guide::point_critique: return QColor(170, 0, 0);
    case Style_guide::contour_gain:
    case Style_guide::cercle: return QColor(70, 95, 140);
    case Style_guide::repere:
    case Style_guide::valeur_finale: return QColor(40, 40, 40);
    default: return QColor(100, 100, 100);
    }
}

// What is drawn of these guides while they are hidden.
bool memes_toujours_traces(const Guides& a, const Guides& b)
{
    const auto traces = [](const Guides& g) {
        std::vector<const Trace_guide*> l;
        for (const Trace_guide& t : g.traces)
            if (toujours_trace(t.style)) l.push_back(&t);
        return l;
    };
    const auto textes = [](const Guides& g) {
        std::vector<const Etiquette_guide*> l;
        for (const Etiquette_guide& e : g.etiquettes)
            if (toujours_trace(e.style)) l.push_back(&e);
        return l;
    };
    const auto egaux = [](const auto& x, const auto& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](auto* p, auto* q) { return *p == *q; });
    };
    return egaux(traces(a), traces(b)) && egaux(textes(a), textes(b));
}

QCPLayer* couche(QCustomPlot* plot)
{
    if (QCPLayer* l = plot->layer(nom_couche)) return l;
    // Over the grid, under the curves.
    plot->addLayer(nom_couche, plot->layer(QStringLiteral("main")), QCustomPlot::limBelow);
    return plot->layer(nom_couche);
}

}  // namespace

Couche_guides::Couche_guides(QCustomPlot* p, QCPAxis* x, QCPAxis* y, QObject* parent)
    : QObject(parent != nullptr ? parent : p), plot(p), axe_x(x), axe_y(y), bascule(new QAction(QStringLiteral("Guides"), this))
{
    bascule->setObjectName(QStringLiteral("guides"));
    bascule->setToolTip(QStringLiteral("Guides du cours"));
    bascule->setCheckable(true);
    bascule->setChecked(false);
    connect(bascule, &QAction::toggled, this, [this] { applique(true); });
    couche(plot);
}

Couche_guides::~Couche_guides() { efface(); }

QList<QCPAbstractPlottable*> Couche_guides::traces() const
{
    QList<QCPAbstractPlottable*> l;
    for (const auto& d : dessins)
        if (d) l.push_back(d.data());
    return l;
}

QList<QCPAbstractItem*> Couche_guides::etiquettes() const
{
    QList<QCPAbstractItem*> l;
    for (const auto& t : textes)
        if (t) l.push_back(t.data());
    return l;
}

bool Couche_guides::montres() const { return bascule->isChecked(); }

void Couche_guides::nomme_bouton(QToolBar* barre) const
{
    if (QWidget* b = barre->widgetForAction(bascule)) b->setAccessibleName(QStringLiteral("Guides du cours"));
}

void Couche_guides::efface()
{
    // Those still alive are still in their plot: a plot being destroyed has
    // deleted them before anything else.
    for (const auto& d : dessins)
        if (d) d->parentPlot()->removePlottable(d.data());
    for (const auto& t : textes)
        if (t) t->parentPlot()->removeItem(t.data());
    if (legende) legende->parentPlot()->removeItem(legende.data());
    dessins.clear();
    textes.clear();
    legende = nullptr;
}

// A guide's curve as its trace says: its pen, points and mark.
void Couche_guides::regle_trace(QCPCurve* c, const Trace_guide& t) const
{
    const Plume p = plume(t.style);
    QPen pen(p.couleur, p.largeur, p.trait);
    pen.setCosmetic(true);
    c->setPen(pen);
    QVector<double> xs;
    QVector<double> ys;
    xs.reserve(static_cast<qsizetype>(t.points.size()));
    ys.reserve(static_cast<qsizetype>(t.points.size()));
    for (const Point_guide& q : t.points) {
        xs.push_back(q.x);
        ys.push_back(q.y);
    }
    c->setData(xs, ys);
    if (t.points.size() == 1) {
        c->setLineStyle(QCPCurve::lsNone);
        const bool critique = t.style == Style_guide::point_critique;
        c->setScatterStyle(QCPScatterStyle(critique ? QCPScatterStyle::ssCrossCircle : QCPScatterStyle::ssCircle, pen,
                                           critique ? QBrush(Qt::white) : QBrush(p.couleur), critique ? 11 : 7));
    } else {
        c->setLineStyle(QCPCurve::lsLine);
        c->setScatterStyle(QCPScatterStyle());
    }
    c->setBrush(t.style == Style_guide::bande ? QBrush(QColor(170, 220, 170, 60)) : QBrush(Qt::NoBrush));
    c->setName(en_qstring(t.nom));
    c->setProperty("style", static_cast<int>(t.style));
}

void Couche_guides::regle_texte(QCPItemText* t, const Etiquette_guide& e) const
{
    t->position->setCoords(e.x, e.y);
    t->setText(en_qstring(e.texte));
    t->setColor(couleur_texte(e.style));
    t->setProperty("style", static_cast<int>(e.style));
}

// Each guide in the item drawn for the one at its rank, when the plot holds
// as many of each kind as there are guides.
bool Couche_guides::remplace_en_place(const Guides& g)
{
    if (dessins.size() != static_cast<qsizetype>(g.traces.size()) ||
        textes.size() != static_cast<qsizetype>(g.etiquettes.size()) || (legende != nullptr) != !g.legende.empty())
        return false;
    for (const auto& d : dessins)
        if (qobject_cast<QCPCurve*>(d.data()) == nullptr) return false;
    for (const auto& t : textes)
        if (qobject_cast<QCPItemText*>(t.data()) == nullptr) return false;
    for (std::size_t i = 0; i < g.traces.size(); ++i)
        regle_trace(qobject_cast<QCPCurve*>(dessins[static_cast<qsizetype>(i)].data()), g.traces[i]);
    for (std::size_t i = 0; i < g.etiquettes.size(); ++i)
        regle_texte(qobject_cast<QCPItemText*>(textes[static_cast<qsizetype>(i)].data()), g.etiquettes[i]);
    if (auto* t = qobject_cast<QCPItemText*>(legende.data())) t->setText(en_qstring(g.legende));
    return true;
}

void Couche_guides::fixe_guides(const Guides& g)
{
    // Hidden, the guides of a new computation that leaves the critical point
    // where it was (a step of the slider) change nothing on the screen: the
    // chart may repaint its curves alone.
    const bool meme_vue = !montres() && memes_toujours_traces(courants, g);
    // An item added to a layer or taken from it spoils the picture QCustomPlot
    // keeps of the layers behind the curves, which a curves-only repaint then
    // cannot reuse: the same guides of a new computation move in their items.
    const bool en_place = remplace_en_place(g);
    courants = g;
    // A new computation set the axes: nothing of the last widening to give back.
    y_avant.reset();
    y_elargi.reset();
    if (en_place) {
        applique(!meme_vue);
        return;
    }
    efface();
    QCPLayer* l = couche(plot);

    for (const Trace_guide& t : g.traces) {
        auto* c = new QCPCurve(axe_x, axe_y);
        c->setLayer(l);
        c->removeFromLegend();
        c->setSelectable(QCP::stNone);
        c->setAntialiased(true);
        regle_trace(c, t);
        dessins.push_back(c);
    }

    QFont police = plot->font();
    police.setPointSizeF(std::max(7.0, police.pointSizeF() - 1.0));
    for (const Etiquette_guide& e : g.etiquettes) {
        auto* t = new QCPItemText(plot);
        t->setLayer(l);
        t->setClipToAxisRect(true);
        t->setSelectable(false);
        t->position->setType(QCPItemPosition::ptPlotCoords);
        t->position->setAxes(axe_x, axe_y);
        t->setPositionAlignment(Qt::AlignCenter);
        t->setFont(police);
        // A white ground cuts the contour under its label, as on paper.
        t->setBrush(QColor(255, 255, 255, 210));
        t->setPadding(QMargins(2, 0, 2, 0));
        regle_texte(t, e);
        textes.push_back(t);
    }
    if (!g.legende.empty()) {
        auto* t = new QCPItemText(plot);
        t->setLayer(l);
        t->setClipToAxisRect(true);
        t->setSelectable(false);
        t->position->setType(QCPItemPosition::ptAxisRectRatio);
        t->position->setAxisRect(axe_x->axisRect());
        t->position->setCoords(0.01, 0.01);
        t->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        t->setText(en_qstring(g.legende));
        t->setFont(police);
        t->setColor(plume(Style_guide::asymptote).couleur);
        t->setBrush(QColor(255, 255, 255, 210));
        legende = t;
    }
    applique(!meme_vue);
}

void Couche_guides::reprend_axes()
{
    y_avant.reset();
    y_elargi.reset();
    applique(true);
}

void Couche_guides::applique(bool repeint)
{
    const bool oui = montres();
    for (const auto& d : dessins)
        if (d) d->setVisible(oui || toujours_trace(static_cast<Style_guide>(d->property("style").toInt())));
    for (const auto& t : textes)
        if (t) t->setVisible(oui || toujours_trace(static_cast<Style_guide>(t->property("style").toInt())));
    if (legende) legende->setVisible(oui);

    // A guide outside the computed range (the set point 1 over a response
    // that stays below it) widens the y axis while the guides are shown.
    const QCPRange r = axe_y->range();
    if (oui && courants.etendre_y && !y_elargi) {
        const double bas = std::min(r.lower, courants.y_bas);
        const double haut = std::max(r.upper, courants.y_haut);
        const double marge = 0.05 * (haut - bas);
        y_avant = std::make_pair(r.lower, r.upper);
        y_elargi = std::make_pair(bas < r.lower ? bas - marge : r.lower, haut > r.upper ? haut + marge : r.upper);
        axe_y->setRange(y_elargi->first, y_elargi->second);
    } else if (!oui && y_elargi) {
        if (r.lower == y_elargi->first && r.upper == y_elargi->second) axe_y->setRange(y_avant->first, y_avant->second);
        y_avant.reset();
        y_elargi.reset();
    }
    if (repeint) plot->replot(QCustomPlot::rpQueuedReplot);
}

QString Couche_guides::nom_sous(double x, double y, double par_pixel_x, double par_pixel_y) const
{
    const auto nom = nom_guide_lu(courants, x, y, par_pixel_x, par_pixel_y, montres());
    return nom ? en_qstring(*nom) : QString();
}

QString Couche_guides::description() const { return en_qstring(description_guides(courants, montres())); }
