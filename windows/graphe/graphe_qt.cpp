// SPDX-License-Identifier: GPL-3.0-or-later
// Chart TGraphe on QCustomPlot: the numbered operations into the data blocks
// and scales, the computed and shown ranges, the tool bar's copies and
// toggles, and the layers fed with what the plot shows.
#include "windows/graphe/graphe_qt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/blocs_graphe.h"
#include "chart/etiquettes_points.h"
#include "chart/lecture_poles.h"
#include "chart/virgule.h"
#include "formula/polynome.h"
#include "windows/graphe/axes_graphe.h"
#include "windows/graphe/barre_graphe.h"
#include "windows/graphe/couche_guides.h"
#include "windows/graphe/image_graphe.h"
#include "windows/graphe/lecture_graphe.h"
#include "windows/graphe/marques_marges.h"
#include "windows/graphe/superposition.h"
#include "windows/graphe/trace_graphe.h"
#include "windows/graphe/vue_poles.h"
#include "windows/texte_qt.h"

namespace {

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

// The ranges widened about their middles until both axes give as many units
// to a pixel, so that a circle is round.
void rend_orthonorme(Plage_axe& x, Plage_axe& y, const QRectF& zone)
{
    const double w = std::max(zone.width(), 1.0);
    const double h = std::max(zone.height(), 1.0);
    const double u = std::max((x.max - x.min) / w, (y.max - y.min) / h);
    auto elargit = [u](Plage_axe& p, double pixels) {
        const double milieu = (p.min + p.max) / 2.0;
        p = {milieu - u * pixels / 2.0, milieu + u * pixels / 2.0};
    };
    elargit(x, w);
    elargit(y, h);
}

bool meme_repere(const Repere_graphe& a, const Repere_graphe& b)
{
    return a.zone == b.zone && a.xmin == b.xmin && a.xmax == b.xmax && a.ymin == b.ymin && a.ymax == b.ymax;
}

QString texte_valeur(float v, bool virgule)
{
    if (!std::isfinite(v)) return QString();
    char tampon[32];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v);
    if (virgule) point_en_virgule(tampon, static_cast<std::size_t>(r.ptr - tampon));
    return QString::fromLatin1(tampon, r.ptr - tampon);
}

}  // namespace

struct TGraphe::Etat {
    TGraphe* graphe = nullptr;
    TBarre_graphe* barre = nullptr;
    TTrace_graphe* trace = nullptr;
    // Layerables of the plot, which owns them.
    TAxes_graphe* axes = nullptr;
    TSuperposition* superposition = nullptr;
    TMarques_marges* marques = nullptr;
    TLecture_graphe* lecture = nullptr;
    Couche_guides* couche = nullptr;  // a child of the plot

    Blocs_graphe blocs;
    std::array<QColor, Blocs_graphe::max_series> couleurs{};
    // Bounds as written, by their echelle_ numbers.
    std::array<double, nb_echelles> echelles{0.0, 1.0, 0.1, 0.0, 0.0, 0.0, 0.0, 1.0};
    std::array<std::string, nb_titres> titres;
    std::vector<Croisement_marge> marges;
    std::vector<float> frequences;  // of the points, on the Black and Nyquist planes
    std::vector<std::string> etiquettes;
    Guides guides;        // as the computation sent them, drawn once its ranges are applied
    QString description;  // the ranges the report gives, for a screen reader
    // The labels as the computation sent them, as numbers: written as texts
    // only when the values are copied.
    std::vector<double> valeurs_etiquettes;
    bool virgule_etiquettes = false;
    void ecrit_etiquettes();
    Parametres_courbe parametres;
    // The view, the comma and the time unit the computation sent.
    Vue_axes vue_axes;

    // The axes widened to hold the overlaid curves, when they do not fit.
    struct Elargissement {
        bool actif = false;
        Plage_axe x, y;
        double pas_y = 0.0;
    } elargissement;

    // The computed ranges and step last applied, and the overview they give
    // at the plot's size (the same, or widened to equal scales).
    Plage_axe x_calcule{0.0, 1.0};
    Plage_axe y_calcule{0.0, 1.0};
    double pas_calcule = 0.1;
    Plage_axe x_ensemble{0.0, 1.0};
    Plage_axe y_ensemble{0.0, 1.0};
    double pas_ensemble = 0.1;   // the computation's step, for an overview on its own y range
    bool ensemble_exact = true;  // the overview's y is the computed one, not widened
    bool tenus = false;          // the axes held while the slider moves

    bool axes_a_appliquer = false;
    bool calques_a_refaire = true;  // the view, a title or the margins changed since the layers were made
    bool donnees_a_prendre = false;
    bool mise_a_jour_postee = false;
    Repere_graphe dessine_pour;  // what the ticks and layers were last made for
    double pas_montre = 0.1;

    bool dessus = false;  // the pointer is over the plot
    QPointF pointeur;     // its last place, in the plot's pixels
    bool bulle = false;   // a margin mark's tooltip is shown

    // The pole view's marks and locus, drawn on the plot by TVue_poles; the
    // ranges of the accessible description, which follow its poles there.
    Poles_graphe poles;
    QString plages;
    QPointF appui;          // where the button went down, to tell a click from a pan
    bool appui_sur = false;  // it is down on the plot

    Plage_axe plage_y() const
    {
        return elargissement.actif ? elargissement.y
                                   : plage_valide(echelles[echelle_y_min], echelles[echelle_y_max]);
    }
    Plage_axe plage_x() const
    {
        return elargissement.actif ? elargissement.x
                                   : plage_valide(echelles[echelle_x_min], echelles[echelle_x_max]);
    }
    double pas_demande() const { return elargissement.actif ? elargissement.pas_y : echelles[echelle_y_pas]; }
    std::span<const QColor> couleurs_de(std::size_t nb_series) const
    {
        return {couleurs.data(), std::min(nb_series, couleurs.size())};
    }
    bool montre_ensemble() const
    {
        return trace->plage_x() == x_ensemble && trace->plage_y() == y_ensemble;
    }

    void poste_mise_a_jour();
    void applique_en_attente();
    void elargit();
    void montre_plages(Plage_axe x, Plage_axe y);
    void retour_ensemble();
    void redessine_calques();
    void suit_le_repere();
    void lit_pointeur();
    void decrit();
};

void TGraphe::Etat::ecrit_etiquettes()
{
    if (valeurs_etiquettes.empty()) return;
    etiquettes.resize(std::max(etiquettes.size(), valeurs_etiquettes.size()));
    for (std::size_t i = 0; i < valeurs_etiquettes.size(); ++i)
        etiquettes[i] = texte_etiquette(valeurs_etiquettes[i], virgule_etiquettes);
    valeurs_etiquettes.clear();
}

void TGraphe::Etat::poste_mise_a_jour()
{
    if (mise_a_jour_postee) return;
    mise_a_jour_postee = true;
    // For a caller that never makes the chart visible: the scales and labels
    // still follow once control is back in the event loop. A computation's
    // closing Visible has done it already: the chart is not drawn twice.
    QPointer<TGraphe> g(graphe);
    QMetaObject::invokeMethod(
        graphe,
        [g] {
            if (g && g->d->mise_a_jour_postee) g->d->applique_en_attente();
        },
        Qt::QueuedConnection);
}

// What the calls since the last time asked for: the computed ranges shown,
// the curves taken, the ticks and layers made, a replot queued.
void TGraphe::Etat::applique_en_attente()
{
    mise_a_jour_postee = false;
    if (axes_a_appliquer) {
        axes_a_appliquer = false;
        x_calcule = plage_x();
        y_calcule = plage_y();
        pas_calcule = pas_demande();
        // The band the curves are held to follows the bounds.
        donnees_a_prendre = true;
        if (!tenus) retour_ensemble();
    }
    bool courbes_seules = false;
    if (donnees_a_prendre && !blocs.ouvert()) {
        donnees_a_prendre = false;
        trace->montre_courbes(blocs, couleurs_de(static_cast<std::size_t>(blocs.y().nb_series)), x_calcule,
                              y_calcule);
        // The pole view's series holds its current poles, which a line must
        // not join: TVue_poles draws them as marks.
        for (QCPCurve* c : trace->courbes()) c->setVisible(vue_axes.vue != vue_poles);
        // New curves in axes that stay (the slider moving), with nothing
        // over or behind them that follows the curve: theirs is the only
        // layer to repaint.
        courbes_seules = !calques_a_refaire && meme_repere(trace->repere(), dessine_pour) && !dessus &&
                         !barre->marges()->isChecked() && !barre->superposer()->isChecked() &&
                         !couche->montres();
    }
    if (courbes_seules) {
        trace->layer(QString::fromLatin1(calque::courbes))->replot();
        return;
    }
    redessine_calques();
    trace->replot(QCustomPlot::rpQueuedReplot);
}

void TGraphe::Etat::montre_plages(Plage_axe x, Plage_axe y)
{
    trace->xAxis->setRange(x.min, x.max);
    trace->yAxis->setRange(y.min, y.max);
}

// The computed ranges, widened to equal scales when they are asked for.
void TGraphe::Etat::retour_ensemble()
{
    Plage_axe x = x_calcule;
    Plage_axe y = y_calcule;
    if (barre->orthonorme()->isChecked()) rend_orthonorme(x, y, trace->repere().zone);
    x_ensemble = x;
    y_ensemble = y;
    pas_ensemble = pas_calcule;
    ensemble_exact = y == y_calcule;
    montre_plages(x, y);
}

// Wider axes where the overlaid curves go beyond the current ones, rounded
// by the same rule as the computation's: the y step and bounds, and the x
// bounds of a frequency view; a time axis starts at 0 and is not rounded.
void TGraphe::Etat::elargit()
{
    Elargissement e;
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    if (superposition->etendue(x0, x1, y0, y1)) {
        const Plage_axe px = plage_valide(echelles[echelle_x_min], echelles[echelle_x_max]);
        const Plage_axe py = plage_valide(echelles[echelle_y_min], echelles[echelle_y_max]);
        e.x = px;
        e.y = py;
        e.pas_y = echelles[echelle_y_pas];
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
                        (e.actif && (e.x != elargissement.x || e.y != elargissement.y || e.pas_y != elargissement.pas_y));
    elargissement = e;
    if (change) axes_a_appliquer = true;
}

// The ticks and every layer for what the plot shows now: the computation's
// own y step on the computed ranges, the core's round steps on others.
void TGraphe::Etat::redessine_calques()
{
    const Repere_graphe r = trace->repere();
    dessine_pour = r;
    calques_a_refaire = false;
    const bool calculee = trace->plage_y() == y_ensemble && ensemble_exact;
    pas_montre = calculee ? pas_grille(r.ymin, r.ymax, pas_ensemble) : 0.0;
    axes->place_titres(r.zone, QRectF(trace->rect()));
    axes->gradue(r, vue_axes, calculee ? pas_ensemble : 0.0);
    superposition->redessine(r);
    marques->redessine(barre->marges()->isChecked(), vue_axes, marges, r);
    lit_pointeur();
}

void TGraphe::Etat::suit_le_repere()
{
    const Repere_graphe r = trace->repere();
    if (meme_repere(r, dessine_pour)) return;
    // On equal scales, a new size keeps them equal.
    if (barre->orthonorme()->isChecked() && r.zone != dessine_pour.zone) {
        if (montre_ensemble()) {
            retour_ensemble();
        } else {
            // The x range kept, the y range about its middle to the new height.
            const Plage_axe y = trace->plage_y();
            const double demi = (r.xmax - r.xmin) / r.zone.width() * r.zone.height() / 2.0;
            const double milieu = (y.min + y.max) / 2.0;
            montre_plages(trace->plage_x(), {milieu - demi, milieu + demi});
        }
    }
    redessine_calques();
}

void TGraphe::Etat::lit_pointeur()
{
    if (!dessus) return lecture->cache();
    if (vue_axes.vue == vue_poles) {
        const Repere_graphe r = trace->repere();
        QStringList lignes;
        if (const auto l = lecture_poles(poles, r.valeur_x(pointeur.x()), r.valeur_y(pointeur.y()), r.par_pixel_x(),
                                         r.par_pixel_y(), vue_axes.virgule))
            for (const Texte_saisi& t : l->lignes) lignes.append(QString::fromStdString(vers_utf8(t.octets, t.originaux)));
        return lecture->montre_texte(pointeur, r, lignes);
    }
    const std::vector<Serie_lue> series = blocs.series();
    const Repere_graphe r = trace->repere();
    const QString guide = couche->nom_sous(r.valeur_x(pointeur.x()), r.valeur_y(pointeur.y()), r.par_pixel_x(),
                                           r.par_pixel_y());
    lecture->montre(pointeur, r, vue_axes, series, couleurs_de(series.size()), frequences, guide);
}

// The ranges, then which guides are drawn.
void TGraphe::Etat::decrit()
{
    const QString g = couche->description();
    trace->setAccessibleDescription(g.isEmpty() || description.isEmpty() ? description + g
                                                                          : description + QLatin1Char('\n') + g);
}

TGraphe::TGraphe(QWidget* parent) : QWidget(parent), d(std::make_unique<Etat>())
{
    d->graphe = this;
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    d->barre = new TBarre_graphe(this);
    d->trace = new TTrace_graphe(this);
    d->trace->setAccessibleName(QStringLiteral("graphe de la courbe calculée"));
    d->axes = new TAxes_graphe(*d->trace);
    d->superposition = new TSuperposition(*d->trace);
    d->marques = new TMarques_marges(*d->trace, d->axes->police_etiquettes());
    d->lecture = new TLecture_graphe(*d->trace);
    d->couche = new Couche_guides(d->trace, d->trace->xAxis, d->trace->yAxis);
    d->barre->addAction(d->couche->action());
    d->couche->nomme_bouton(d->barre);
    if (QWidget* b = d->barre->widgetForAction(d->couche->action())) b->setObjectName(QStringLiteral("bouton_guides"));

    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(d->barre);
    disposition->addWidget(d->trace, 1);

    const TBarre_graphe& b = *d->barre;
    connect(b.ciseaux(), &QAction::triggered, this, &TGraphe::copie_valeurs);
    connect(b.camera(), &QAction::triggered, this, &TGraphe::copie_image);
    connect(b.disquette(), &QAction::triggered, this, [this] {
        const QString nom = demande_nom_image(this);
        if (nom.isEmpty()) return;
        d->applique_en_attente();
        d->trace->replot();
        enregistre_image(*d->trace, nom, en_qstring(d->titres[titre_principal]), this);
    });
    connect(b.superposer(), &QAction::toggled, this, [this](bool actif) {
        if (actif) {
            // Kept from the next computation on, behind the curve it gives.
            const std::vector<Serie_lue> lues = series_lues();
            d->superposition->commence(d->vue_axes, lues, d->couleurs_de(lues.size()), d->parametres);
            return;
        }
        d->superposition->efface();
        d->elargit();
        d->applique_en_attente();
    });
    connect(b.marges(), &QAction::toggled, this, [this] {
        d->redessine_calques();
        d->trace->replot(QCustomPlot::rpQueuedReplot);
    });
    // The layer shows or hides them itself; the description and the readout follow.
    connect(d->couche->action(), &QAction::toggled, this, [this] {
        d->decrit();
        d->lit_pointeur();
    });
    connect(b.vue_ensemble(), &QAction::triggered, this, &TGraphe::vue_d_ensemble);
    connect(b.orthonorme(), &QAction::toggled, this, &TGraphe::vue_d_ensemble);

    // Zoom and pan: the wheel about the pointer, Ctrl+wheel the x axis
    // alone and Ctrl+Shift+wheel the y axis alone; a drag pans.
    QCustomPlot& t = *d->trace;
    t.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    t.axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    t.axisRect()->setRangeZoomFactor(0.85);
    connect(&t, &QCustomPlot::mouseWheel, this, [this](QWheelEvent* e) {
        const Qt::KeyboardModifiers m = e->modifiers();
        Qt::Orientations o = Qt::Horizontal | Qt::Vertical;
        if (m.testFlag(Qt::ControlModifier) && !d->barre->orthonorme()->isChecked())
            o = m.testFlag(Qt::ShiftModifier) ? Qt::Vertical : Qt::Horizontal;
        d->trace->axisRect()->setRangeZoom(o);
    });
    connect(&t, &QCustomPlot::mouseDoubleClick, this, [this] { vue_d_ensemble(); });
    // The top and right axes, hidden, follow the others, which the user
    // moves. A zoom or a drag keeps equal scales equal by itself (both axes
    // by one factor; a one-axis zoom is on both then).
    connect(t.xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), t.xAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    connect(t.yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), t.yAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    // Before each replot, whatever asked for it (a drag, the wheel), and at
    // a new size: the ticks and layers follow what is shown.
    connect(&t, &QCustomPlot::beforeReplot, this, [this] { d->suit_le_repere(); });
    connect(d->trace, &TTrace_graphe::taille_changee, this, [this] { d->suit_le_repere(); });
    // The readout follows the pointer, and repaints its own layer alone.
    connect(&t, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) {
        d->dessus = true;
        d->pointeur = e->position();
        d->lit_pointeur();
        d->trace->layer(QString::fromLatin1(calque::lecture))->replot();
        // QCustomPlot's items have no tooltips: a margin mark says which loop it is of here.
        const QString bulle = d->marques->bulle_sous(d->pointeur);
        if (!bulle.isEmpty())
            QToolTip::showText(e->globalPosition().toPoint(), bulle, d->trace);
        else if (d->bulle)
            QToolTip::hideText();
        d->bulle = !bulle.isEmpty();
    });
    // A click on the pole view's locus, not a drag that pans, sets its parameter.
    connect(&t, &QCustomPlot::mousePress, this, [this](QMouseEvent* e) {
        d->appui = e->position();
        d->appui_sur = e->button() == Qt::LeftButton;
    });
    connect(&t, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* e) {
        const bool clic = d->appui_sur && (e->position() - d->appui).manhattanLength() < 3.0;
        d->appui_sur = false;
        if (!clic || d->vue_axes.vue != vue_poles) return;
        const Repere_graphe r = d->trace->repere();
        if (!r.zone.contains(e->position())) return;
        const auto c = clic_lieu(d->poles, r.valeur_x(e->position().x()), r.valeur_y(e->position().y()),
                                 r.par_pixel_x(), r.par_pixel_y());
        if (c) emit parametre_clique(d->poles.parametre, c->texte);
    });
    connect(d->trace, &TTrace_graphe::pointeur_sorti, this, [this] {
        d->dessus = false;
        d->lecture->cache();
        d->trace->layer(QString::fromLatin1(calque::lecture))->replot();
    });
}

TGraphe::~TGraphe() = default;

QCustomPlot& TGraphe::trace() const { return *d->trace; }
TBarre_graphe& TGraphe::barre() const { return *d->barre; }
TAxes_graphe& TGraphe::axes() const { return *d->axes; }
QList<QCPCurve*> TGraphe::courbes() const { return d->trace->courbes(); }

void TGraphe::vue_d_ensemble()
{
    d->retour_ensemble();
    // The set point 1 over a response below it widens the y axis again.
    d->couche->reprend_axes();
    d->redessine_calques();
    d->trace->replot(QCustomPlot::rpQueuedReplot);
}

void TGraphe::fixe_parametres(Parametres_courbe parametres) { d->parametres = std::move(parametres); }

void TGraphe::tient_axes(bool tenus)
{
    if (d->tenus == tenus) return;
    d->tenus = tenus;
    if (!tenus) vue_d_ensemble();
}

void TGraphe::DataBlockOpen(int16_t bloc, int32_t valeur) { d->blocs.ouvre(bloc, valeur); }

void TGraphe::DataBlockClose(int16_t bloc)
{
    if (!d->blocs.ferme(bloc)) return;
    d->donnees_a_prendre = true;
    d->poste_mise_a_jour();
}

void TGraphe::PointValue(int point, float y) { d->blocs.ecrit_y(point, y); }

void TGraphe::PointXValue(int point, float x) { d->blocs.ecrit_x(point, x); }

void TGraphe::SeriesColor(int serie, uint32_t rgb)
{
    if (serie < 0 || serie >= Blocs_graphe::max_series) return;
    const QColor c(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                   static_cast<int>((rgb >> 16) & 0xFFu));
    d->couleurs[static_cast<std::size_t>(serie)] = c;
    d->trace->colore(serie, c);
}

void TGraphe::AxisScale(int indice, float valeur)
{
    if (indice < 0 || indice >= nb_echelles || !std::isfinite(valeur)) return;
    double& e = d->echelles[static_cast<std::size_t>(indice)];
    if (e == valeur) return;
    e = valeur;
    d->axes_a_appliquer = true;
    d->poste_mise_a_jour();
}

void TGraphe::TitleText(int indice, std::string_view texte)
{
    if (indice < 0 || indice >= nb_titres) return;
    std::string& t = d->titres[static_cast<std::size_t>(indice)];
    if (t == texte) return;
    t.assign(texte);
    d->calques_a_refaire = true;
    const QString q = en_qstring(texte);
    switch (indice) {
    case titre_axe_y: d->axes->fixe_titre(Role_texte::titre_y, q); break;
    case titre_date: d->axes->fixe_titre(Role_texte::date, q); break;
    case titre_principal:
        d->axes->fixe_titre(Role_texte::titre, q);
        d->trace->setAccessibleName(q);
        break;
    case titre_axe_x: d->axes->fixe_titre(Role_texte::titre_x, q); break;
    }
    // Placed and cut to their room with the other layers, once a computation.
    d->poste_mise_a_jour();
}

std::string TGraphe::TitleText(int indice) const
{
    if (indice < 0 || indice >= nb_titres) return {};
    return d->titres[static_cast<std::size_t>(indice)];
}

void TGraphe::PointLabel(int point, std::string_view texte)
{
    if (point < 0 || point > 0xFFFF) return;
    d->ecrit_etiquettes();
    auto& e = d->etiquettes;
    if (static_cast<std::size_t>(point) >= e.size()) e.resize(static_cast<std::size_t>(point) + 1);
    // Kept for the copied values only: the ticks are graduated from numbers.
    e[static_cast<std::size_t>(point)].assign(texte);
}

void TGraphe::fixe_etiquettes(std::span<const double> valeurs, bool virgule)
{
    d->etiquettes.clear();
    d->valeurs_etiquettes.assign(valeurs.begin(), valeurs.end());
    d->virgule_etiquettes = virgule;
}

void TGraphe::ThisSerie(int16_t serie) { d->blocs.choisit_serie(serie); }

void TGraphe::fixe_vue_axes(const Vue_axes& vue)
{
    // The margins mean something on the Bode views and the Black plane only.
    d->barre->marges()->setEnabled(vue.vue == vue_black ||
                                   (vue.vue >= vue_bode_gain && vue.vue <= vue_bode_gain_phase));
    if (d->vue_axes == vue) return;
    // Equal scales by default where a circle is to be seen round.
    if (vue.vue != d->vue_axes.vue) {
        const QSignalBlocker calme(d->barre->orthonorme());
        d->barre->orthonorme()->setChecked(vue.vue == vue_nyquist || vue.vue == vue_poles);
        d->axes_a_appliquer = true;
    }
    if (vue.vue != vue_poles && d->vue_axes.vue == vue_poles) {
        TVue_poles::efface(*d->trace);
        d->poles = {};
    }
    d->vue_axes = vue;
    d->calques_a_refaire = true;
    d->poste_mise_a_jour();
}

void TGraphe::fixe_description(std::string_view plages)
{
    d->plages = en_qstring(plages);
    d->description = d->plages;
    d->decrit();
}

void TGraphe::fixe_guides(const Guides& guides) { d->guides = guides; }

void TGraphe::fixe_poles(const Poles_graphe& poles)
{
    if (d->vue_axes.vue != vue_poles) {
        TVue_poles::efface(*d->trace);
        d->poles = {};
        return;
    }
    // The slider moving the locus's own parameter: the locus stays, only
    // the marks move, in the layer a curves-only repaint redraws.
    const bool meme_lieu = !d->poles.branches.empty() && poles.branches == d->poles.branches &&
                           poles.fermee == d->poles.fermee && poles.parametre == d->poles.parametre;
    d->poles = poles;
    if (!meme_lieu || !TVue_poles::deplace_marques(*d->trace, d->poles))
        TVue_poles::dessine(*d->trace, d->trace->xAxis, d->trace->yAxis, d->poles);
    // What a screen reader says: the poles as the report lists them, then the ranges.
    QString description;
    for (const std::string& l : d->poles.description) description += en_qstring(l) + QLatin1Char('\n');
    d->description = description + d->plages;
    d->decrit();
}

void TGraphe::fixe_marges(std::span<const Croisement_marge> m)
{
    if (std::equal(m.begin(), m.end(), d->marges.begin(), d->marges.end())) return;
    d->marges.assign(m.begin(), m.end());
    // Hidden marks change nothing on the screen; shown again, they are made anew.
    if (d->barre->marges()->isChecked()) d->calques_a_refaire = true;
}

void TGraphe::fixe_frequences(std::span<const float> f) { d->frequences.assign(f.begin(), f.end()); }

Vue_axes TGraphe::vue_axes() const { return d->vue_axes; }

std::vector<Serie_lue> TGraphe::series_lues() const { return d->blocs.series(); }

Repere_graphe TGraphe::repere() const { return d->trace->repere(); }
double TGraphe::pas_y() const { return d->pas_montre; }
bool TGraphe::vue_calculee() const { return d->montre_ensemble(); }

TLecture_graphe& TGraphe::lecture() const { return *d->lecture; }
TSuperposition& TGraphe::superposition() const { return *d->superposition; }
TMarques_marges& TGraphe::marques() const { return *d->marques; }
Couche_guides& TGraphe::guides() const { return *d->couche; }

int16_t TGraphe::RightGap() const { return TTrace_graphe::droite; }
int16_t TGraphe::TopGap() const { return TTrace_graphe::haut; }

void TGraphe::Visible(bool visible)
{
    // The computation's last call: the curve it replaced is kept behind it
    // when overlaying, and the scales, the curves and the labels are put in
    // place now, once, rather than after each of their calls. A new
    // computation shows its computed ranges.
    if (d->barre->superposer()->isChecked()) {
        const std::vector<Serie_lue> lues = series_lues();
        d->superposition->fin_de_calcul(d->vue_axes, lues, d->couleurs_de(lues.size()), d->parametres);
        d->elargit();
    }
    if (!d->montre_ensemble() && !d->tenus) d->axes_a_appliquer = true;
    d->applique_en_attente();
    // Over the ranges just applied, which they may widen.
    d->couche->fixe_guides(d->guides);
    d->decrit();
    setVisible(visible);
}

QString TGraphe::texte_valeurs() const
{
    d->ecrit_etiquettes();
    const bool vir = d->vue_axes.virgule;
    QString t = en_qstring(d->titres[titre_principal]);
    t += QLatin1Char('\n');
    const Blocs_graphe::Bloc& y = d->blocs.y();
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
    d->applique_en_attente();
    d->trace->replot();
    QApplication::clipboard()->setImage(d->trace->grab().toImage());
}
