// Chart TGraphe on Qt Charts: buffered data blocks, exact scales, titles, point
// labels on x, and the tool bar's two clipboard copies.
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
#include <optional>
#include <string>
#include <vector>

#include "windows/icones.h"
#include "windows/image_graphe.h"
#include "formula/textes.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

constexpr int16_t bloc_y = 1;
constexpr int16_t bloc_x = 6;

constexpr int max_series = 16;
constexpr int gauche = 70;   // LeftGap
constexpr int droite = 10;   // RightGap
constexpr int haut = 30;     // TopGap
constexpr int bas = 40;      // BottomGap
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

// The number a point label shows: "-1.23400000000000E-0003", with a comma
// for a decimal comma; blanks around are allowed.
std::optional<double> valeur_etiquette(const std::string& etiquette)
{
    char tampon[40];
    std::size_t n = 0;
    for (char c : etiquette) {
        if (c == ' ' || c == '+') {
            if (n == 0) continue;  // a leading sign or blank
        }
        if (c == ' ') break;
        if (n + 1 >= sizeof tampon) return std::nullopt;
        tampon[n++] = c == ',' ? '.' : c;
    }
    double v = 0.0;
    const auto r = std::from_chars(tampon, tampon + n, v);
    if (r.ec != std::errc() || r.ptr != tampon + n || !std::isfinite(v)) return std::nullopt;
    return v;
}

// v with about `chiffres` significant digits, plain between 1e-4 and 1e6, else
// with a short exponent; trailing zeros dropped.
QString texte_court(double v, int chiffres, bool virgule)
{
    char tampon[48];
    std::to_chars_result r{};
    const double a = std::abs(v);
    if (v == 0.0) {
        tampon[0] = '0';
        r.ptr = tampon + 1;
    } else if (a >= 0.99995e-4 && a < 1e6) {
        const int ordre = static_cast<int>(std::floor(std::log10(a)));
        const int decimales = std::clamp(chiffres - 1 - ordre, 0, 12);
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed, decimales);
    } else {
        r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific, chiffres - 1);
    }
    std::string s(tampon, r.ptr);
    // Drop the zeros after the decimal point, in the mantissa only.
    const std::size_t e = s.find('e');
    std::string mantisse = s.substr(0, e);
    std::string exposant = e == std::string::npos ? std::string() : s.substr(e + 1);
    if (mantisse.find('.') != std::string::npos) {
        while (mantisse.back() == '0') mantisse.pop_back();
        if (mantisse.back() == '.') mantisse.pop_back();
    }
    if (virgule) point_en_virgule(mantisse);
    if (!exposant.empty()) {
        // "e-05" -> "E-5"
        const bool negatif = exposant[0] == '-';
        std::size_t i = negatif || exposant[0] == '+' ? 1 : 0;
        while (i + 1 < exposant.size() && exposant[i] == '0') ++i;
        mantisse += negatif ? "E-" : "E";
        mantisse += exposant.substr(i);
    }
    return QString::fromLatin1(mantisse.data(), static_cast<qsizetype>(mantisse.size()));
}

// Round tick positions in [a, b]: multiples of 1, 2 or 5 times a power of
// ten, the smallest such step that gives at most max_graduations ticks.
std::vector<double> graduations_lineaires(double a, double b, int max_graduations)
{
    std::vector<double> g;
    const double etendue = b - a;
    if (!(etendue > 0.0) || !std::isfinite(etendue)) return g;
    double puissance = std::pow(10.0, std::floor(std::log10(etendue / max_graduations)));
    double pas = puissance;
    for (int essai = 0; essai < 8; ++essai) {
        for (double m : {1.0, 2.0, 5.0}) {
            pas = m * puissance;
            const double premier = std::ceil(a / pas - 1e-9);
            const double dernier = std::floor(b / pas + 1e-9);
            if (dernier - premier + 1 <= max_graduations) {
                for (double k = premier; k <= dernier; k += 1.0) g.push_back(k * pas == 0.0 ? 0.0 : k * pas);
                return g;
            }
        }
        puissance *= 10.0;
    }
    return g;
}

// Ticks for an axis of decades whose labels show 10^x: whole decades, or
// 1-2-5 or 1..9 within the decades, whichever gives a readable count; a
// narrow range falls back to round values of 10^x.
std::vector<double> graduations_log(double a, double b, int max_graduations)
{
    static const std::vector<std::vector<double>> mantisses = {
        {1.0}, {1.0, 2.0, 5.0}, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}};
    std::vector<double> meilleur;
    for (const auto& m : mantisses) {
        std::vector<double> g;
        for (double d = std::floor(a); d <= std::ceil(b) && g.size() <= 64; d += 1.0) {
            for (double k : m) {
                const double x = d + std::log10(k);
                if (x >= a - 1e-9 && x <= b + 1e-9) g.push_back(x);
            }
        }
        if (static_cast<int>(g.size()) > max_graduations) {
            if (meilleur.empty()) {
                // Whole decades alone are too many: keep every few of them.
                const std::size_t saut = (g.size() + max_graduations - 1) / max_graduations;
                for (std::size_t i = 0; i < g.size(); i += saut) meilleur.push_back(g[i]);
            }
            break;
        }
        meilleur = g;
        if (g.size() >= 4) break;
    }
    if (meilleur.size() >= 3) return meilleur;
    std::vector<double> g = graduations_lineaires(std::pow(10.0, a), std::pow(10.0, b), max_graduations);
    for (double& v : g) v = v > 0.0 ? std::log10(v) : a;
    g.erase(std::remove_if(g.begin(), g.end(), [&](double x) { return x < a - 1e-9 || x > b + 1e-9; }), g.end());
    return g;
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
    std::vector<double> ticks_x;
    QStringList textes_x;

    // A data block: the values as written, series after series.
    struct Bloc {
        bool ouvert = false;
        int nb_series = 0;
        int nb_points = 0;
        std::vector<float> valeurs;
        float& at(int serie, int point) { return valeurs[static_cast<std::size_t>(serie) * nb_points + point]; }
        float at(int serie, int point) const { return valeurs[static_cast<std::size_t>(serie) * nb_points + point]; }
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

    Plage_axe plage_y() const { return plage_valide(echelles[0], echelles[1]); }
    Plage_axe plage_x() const { return plage_valide(echelles[6], echelles[7]); }
    bool virgule() const;

    void prend_donnees();
    void poste_mise_a_jour();
    void termine();
    void applique_axes();
    void refait_etiquettes();
    void place_textes();
    void dessine_axes();
    QGraphicsSimpleTextItem* texte(QList<QGraphicsSimpleTextItem*>& reserve, int i, const char* role);
};

// The first label that shows a separator tells which one the labels use: a
// label such as "0" shows none, and must not decide for the others.
bool TGraphe::Etat::virgule() const
{
    for (const std::string& e : etiquettes) {
        if (e.find_first_of(",.") != std::string::npos) return e.find('.') == std::string::npos;
    }
    return false;
}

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
}

void TGraphe::Etat::applique_axes()
{
    axes_a_appliquer = false;
    const Plage_axe py = plage_y();
    const Plage_axe px = plage_x();
    // The y grid follows the step; a step that would crowd the plot with
    // lines, or none at all, gives way to ten intervals.
    double pas = echelles[2];
    const double etendue = py.max - py.min;
    if (!(pas > 0.0) || etendue / pas > 50.0) pas = etendue / 10.0;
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
    const int nb_lignes = std::min(static_cast<int>(std::floor(ey / pas_y + 1e-6)) + 1, 64);
    const double ecart = zone.height() * pas_y / ey;
    const int saut = std::max(1, static_cast<int>(std::ceil((hauteur + 1.0) / std::max(ecart, 1e-9))));
    // As many decimals as the step needs; far out, a short exponent form.
    const bool exposant = std::max(std::abs(py.min), std::abs(py.max)) >= 1e6 || pas_y < 1e-4;
    int decimales = 0;
    for (; decimales < 6; ++decimales) {
        const double m = pas_y * std::pow(10.0, decimales);
        if (std::abs(m - std::round(m)) <= 1e-6 * std::max(1.0, m)) break;
    }
    const bool vir = virgule();
    int n = 0;
    for (int k = 0; k < nb_lignes; ++k) {
        double v = py.min + k * pas_y;
        if (std::abs(v) < 1e-9 * pas_y) v = 0.0;
        const double yp = zone.bottom() - (v - py.min) / ey * zone.height();
        if (k > 0 && k < nb_lignes - 1) {
            g.moveTo(gauche_p, net(yp));
            g.lineTo(droite_p, net(yp));
        }
        c.moveTo(gauche_p - 4.0, net(yp));
        c.lineTo(gauche_p, net(yp));
        if (k % saut != 0) continue;
        QString t = exposant ? QString::number(v, 'g', 3) : QString::number(v, 'f', decimales);
        if (vir) t.replace(QLatin1Char('.'), QLatin1Char(','));
        QGraphicsSimpleTextItem* e = texte(etiquettes_y, n++, "etiquette_y");
        e->setText(t);
        e->setPos(zone.left() - retrait_etiquette - 2.0 - mesure.horizontalAdvance(t), yp - hauteur / 2.0);
    }
    for (; n < etiquettes_y.size(); ++n) etiquettes_y[n]->setVisible(false);

    const Plage_axe px = x_affiche;
    const double ex = px.max - px.min;
    n = 0;
    for (std::size_t i = 0; i < ticks_x.size(); ++i) {
        const double xp = zone.left() + (ticks_x[i] - px.min) / ex * zone.width();
        if (xp > zone.left() + 0.5 && xp < zone.right() - 0.5) {
            g.moveTo(net(xp), haut_p);
            g.lineTo(net(xp), bas_p);
        }
        c.moveTo(net(xp), bas_p);
        c.lineTo(net(xp), bas_p + 4.0);
        const QString t = textes_x.value(static_cast<qsizetype>(i));
        if (t.isEmpty()) continue;
        QGraphicsSimpleTextItem* e = texte(etiquettes_x, n++, "etiquette_x");
        e->setText(t);
        e->setPos(xp - mesure.horizontalAdvance(t) / 2.0, zone.bottom() + retrait_etiquette + 1.0);
    }
    for (; n < etiquettes_x.size(); ++n) etiquettes_x[n]->setVisible(false);
    grille->setPath(g);
    cadre->setPath(c);
}

// The x axis: round ticks across the range, each with the label of the point
// nearest to it, shortened.
void TGraphe::Etat::refait_etiquettes()
{
    etiquettes_a_refaire = false;
    const Plage_axe px = x_affiche;
    const double etendue = px.max - px.min;

    const int nb_points = y.nb_points > 0 ? std::min<int>(static_cast<int>(etiquettes.size()), y.nb_points)
                                          : static_cast<int>(etiquettes.size());
    auto x_point = [&](int p) { return x_de(0, p); };
    auto valeur = [&](int p) { return valeur_etiquette(etiquettes[static_cast<std::size_t>(p)]); };

    // Decades labelled with their 10^x (the Bode views) get decade ticks.
    bool log = nb_points >= 2 && x_point(nb_points - 1) != x_point(0);
    for (int k = 0; k < 5 && log; ++k) {
        const int p = static_cast<int>(static_cast<long long>(nb_points - 1) * k / 4);
        const std::optional<double> v = valeur(p);
        const double xp = x_point(p);
        log = v && *v > 0.0 && std::isfinite(xp) && std::abs(std::log10(*v) - xp) <= 1e-4 * std::max(1.0, std::abs(xp));
    }

    // The value a tick shows: the nearest point's label, moved along its
    // segment to the tick, so that a tick at 100 Hz does not read 98.9.
    auto valeur_tick = [&](int p, double t) -> std::optional<double> {
        const std::optional<double> vp = valeur(p);
        if (!vp) return std::nullopt;
        const double xp = x_point(p);
        // The segment on the tick's side, or past the last point the one before it.
        int voisin = -1;
        for (int q : {p - 1, p + 1}) {
            if (q < 0 || q >= nb_points || !std::isfinite(x_point(q)) || x_point(q) == xp || !valeur(q)) continue;
            if ((t - xp) * (t - x_point(q)) <= 0.0) {
                voisin = q;
                break;
            }
            if (voisin < 0) voisin = q;
        }
        if (voisin < 0) return vp;
        const double vq = *valeur(voisin);
        const double f = (t - xp) / (x_point(voisin) - xp);
        if (log && *vp > 0.0 && vq > 0.0) return std::pow(10.0, std::log10(*vp) + f * (std::log10(vq) - std::log10(*vp)));
        return *vp + f * (vq - *vp);
    };

    const bool vir = virgule();
    const double largeur = chart->plotArea().width() > 1.0 ? chart->plotArea().width() : 400.0;
    const QFontMetricsF mesure(police_etiquettes);

    std::vector<double> ticks;
    QStringList textes;
    for (int max_ticks = std::clamp(static_cast<int>(largeur / 40.0), 2, 10); max_ticks >= 2; --max_ticks) {
        ticks = log ? graduations_log(px.min, px.max, max_ticks) : graduations_lineaires(px.min, px.max, max_ticks);
        if (ticks.empty()) break;
        double ecart = etendue;
        for (std::size_t i = 1; i < ticks.size(); ++i) ecart = std::min(ecart, ticks[i] - ticks[i - 1]);

        // The labelled point nearest to each tick: on the curve's nearest
        // segment across the tick if it has one (a sparse curve may cross a
        // tick with no point near it), else within half a tick.
        std::vector<int> proches(ticks.size(), -1);
        auto a_etiquette = [&](int p) { return !etiquettes[static_cast<std::size_t>(p)].empty(); };
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double t = ticks[i];
            double meilleure = std::numeric_limits<double>::infinity();
            for (int p = 0; p + 1 < nb_points; ++p) {
                const double xa = x_point(p);
                const double xb = x_point(p + 1);
                if ((xa - t) * (xb - t) > 0.0 || !a_etiquette(p) || !a_etiquette(p + 1)) continue;
                const int q = std::abs(xa - t) <= std::abs(xb - t) ? p : p + 1;
                if (std::abs(x_point(q) - t) < meilleure) {
                    meilleure = std::abs(x_point(q) - t);
                    proches[i] = q;
                }
            }
            if (proches[i] >= 0) continue;
            meilleure = 0.5 * ecart;
            for (int p = 0; p < nb_points; ++p) {
                const double dx = std::abs(x_point(p) - t);
                if (dx <= meilleure && a_etiquette(p)) {
                    meilleure = dx;
                    proches[i] = p;
                }
            }
        }
        std::vector<std::optional<double>> valeurs(ticks.size());
        double echelle = 0.0;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            if (proches[i] >= 0) valeurs[i] = valeur_tick(proches[i], ticks[i]);
            if (valeurs[i]) echelle = std::max(echelle, std::abs(*valeurs[i]));
        }
        // Enough digits that neighbouring ticks read differently.
        for (int chiffres = 2; chiffres <= 7; ++chiffres) {
            textes.clear();
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                if (proches[i] < 0) textes.append(QString());
                else if (valeurs[i])
                    textes.append(texte_court(std::abs(*valeurs[i]) < 1e-9 * echelle ? 0.0 : *valeurs[i], chiffres, vir));
                else textes.append(en_qstring(etiquettes[static_cast<std::size_t>(proches[i])]).trimmed().left(12));
            }
            bool distincts = true;
            for (qsizetype i = 1; i < textes.size() && distincts; ++i)
                distincts = textes[i].isEmpty() || textes[i] != textes[i - 1];
            if (distincts) break;
        }
        double plus_large = 0.0;
        for (const QString& t : textes) plus_large = std::max(plus_large, mesure.horizontalAdvance(t));
        if (plus_large + 8.0 <= ecart / etendue * largeur || max_ticks == 2) break;
    }

    ticks_x = ticks;
    textes_x = textes;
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

TGraphe::TGraphe(QWidget* parent) : QWidget(parent), d(new Etat)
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

    // Drawn at both sizes, so that a doubled screen gets a sharp picture too.
    auto icone = [](QPixmap (*image)(int)) {
        QIcon i;
        i.addPixmap(image(taille_icone));
        i.addPixmap(image(2 * taille_icone));
        return i;
    };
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
}

TGraphe::~TGraphe() { delete d; }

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
    case 2: d->titre->setText(q); break;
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
    e[static_cast<std::size_t>(point)].assign(texte);
    d->etiquettes_a_refaire = true;
    d->poste_mise_a_jour();
}

void TGraphe::ThisSerie(int16_t serie) { d->serie = serie; }

void TGraphe::fixe_marges(std::span<const Croisement_marge> marges) { d->marges.assign(marges.begin(), marges.end()); }

std::span<const Croisement_marge> TGraphe::marges() const { return d->marges; }

int16_t TGraphe::RightGap() const { return droite; }
int16_t TGraphe::TopGap() const { return haut; }

void TGraphe::Visible(bool visible)
{
    // The computation's last call: the scales and the x labels are put in
    // place now, once, rather than after each of their calls.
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
    const bool vir = d->virgule();
    QString t = en_qstring(d->titres[2]);
    t += QLatin1Char('\n');
    const Etat::Bloc& y = d->y;
    for (int p = 0; p < y.nb_points; ++p) {
        if (static_cast<std::size_t>(p) < d->etiquettes.size()) t += en_qstring(d->etiquettes[static_cast<std::size_t>(p)]);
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
