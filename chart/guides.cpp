// SPDX-License-Identifier: GPL-3.0-or-later
// The course's guides of each view, computed from the loop and the analysis.
#include "chart/guides.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/abaque_black.h"
#include "chart/asymptotes.h"
#include "chart/lecture.h"
#include "chart/place_etiquette.h"
#include "chart/virgule.h"

namespace {

using complexe = std::complex<double>;

constexpr double pi = 3.14159265358979323846;
constexpr double degres = 180.0 / pi;

// The closed-loop contours of the Black plane, in the order their labels are
// placed: the resonance of 2,3 db first, the one a course reads.
constexpr double gains_black[] = {2.3, 0.0, 3.0, 6.0, 1.0, -1.0, -3.0, -6.0, -12.0, -20.0};
constexpr double phases_black[] = {-30.0, -60.0, -90.0, -120.0, -150.0};
// The same level as the first entry of gains_black, so both planes show the same closed-loop
// contour; a change to one needs the other.
constexpr double db_cercle_m = 2.3;
constexpr int copies_max = 16;  // whole turns of phase drawn at most


// The shortest text of a round value: "2.3", "-20", with the preference's comma.
std::string nombre_court(double v, bool virgule)
{
    char t[32];
    // Rounding noise under 1e-12 is written as a plain 0, never as "-0" or with an exponent. Six
    // significant digits with sign and exponent stay well inside the 32 characters.
    std::snprintf(t, sizeof t, "%.6g", std::abs(v) < 1e-12 ? 0.0 : v);
    std::string s = t;
    if (virgule) point_en_virgule(s);
    return s;
}

std::string texte_db(double db, bool virgule) { return nombre_court(db, virgule) + " dB"; }
std::string texte_degres(double d, bool virgule) { return nombre_court(d, virgule) + "\xB0"; }

// Across the frame and as far again on each side, so that a pan keeps them.
std::vector<Point_guide> horizontale(const Cadre& c, double y)
{
    const double l = c.xmax - c.xmin;
    return {{c.xmin - l, y}, {c.xmax + l, y}};
}

std::vector<Point_guide> verticale(const Cadre& c, double x)
{
    const double h = c.ymax - c.ymin;
    return {{x, c.ymin - h}, {x, c.ymax + h}};
}

// Gives n + 1 points: the last, at 2 pi, falls back on the first, so the polyline closes by
// itself. With n = 360 a segment covers one degree.
std::vector<Point_guide> cercle_points(double cx, double cy, double r, int n = 360)
{
    std::vector<Point_guide> p;
    p.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double a = 2.0 * pi * i / n;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

bool fini(const Point_guide& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Nothing that is not finite leaves the core.
void garde_finis(std::vector<Point_guide>& p)
{
    p.erase(std::remove_if(p.begin(), p.end(), [](const Point_guide& q) { return !fini(q); }), p.end());
}

// Takes the points by value and filters that copy. When no finite point is left no trace is added,
// so a call does not always make g.traces one longer; black() measures its ranges from
// g.traces.size() for that reason.
void ajoute_trace(Guides& g, Style_guide style, std::vector<Point_guide> points, std::string nom)
{
    garde_finis(points);
    if (points.empty()) return;
    g.traces.push_back({style, std::move(points), std::move(nom)});
}

// Label placement over the guides of one view: the boxes already taken and
// the curves to keep off.
struct Placeur {
    Cadre cadre;
    Gabarit_texte gabarit;
    // A view on the caller's curves, not a copy: they must outlive the Placeur.
    std::span<const Courbe_vue> courbes;
    // Boxes in axis units, one more for each label placed. Earlier calls to place() therefore have
    // priority over later ones, and the order of the calls in each view decides which labels
    // survive in a crowded frame.
    std::vector<Boite> prises;

    // Tries the candidates as centres for the text's box. On failure it returns false and changes
    // neither g nor prises; the views ignore the result, so the guide is then drawn without its
    // label.
    bool place(Guides& g, std::span<const Point_guide> candidats, std::string texte, Style_guide style)
    {
        // One character more than the text, as a margin shared by both sides: "-1" takes three
        // widths. largeur() must keep the same formula, since callers space their candidates by
        // it.
        const double l = (static_cast<double>(texte.size()) + 1.0) * gabarit.largeur_caractere;
        const double h = gabarit.hauteur;
        const auto p = place_etiquette(candidats, l, h, cadre, prises, courbes);
        if (!p) return false;
        prises.push_back({p->x - l / 2, p->y - h / 2, p->x + l / 2, p->y + h / 2});
        g.etiquettes.push_back({p->x, p->y, std::move(texte), style});
        return true;
    }
};

// At most n of the points, evenly through them.
std::vector<Point_guide> eclaircis(const std::vector<Point_guide>& p, std::size_t n)
{
    if (p.size() <= n) return p;
    std::vector<Point_guide> r;
    r.reserve(n);
    // Integer arithmetic picks the indices: 361 points cut to 120 give 0, 3, 6 and so on up to
    // 357. The first point is always kept, the last one may not be. As the size exceeds n here, no
    // index comes twice.
    for (std::size_t i = 0; i < n; ++i) r.push_back(p[i * p.size() / n]);
    return r;
}

// Around a mark, the places a label may take, nearest first.
std::vector<Point_guide> autour(const Point_guide& m, double l, double h)
{
    // The offsets follow from the box being centred: 1.2 h away vertically leaves 0.7 h between
    // mark and box, and 0.6 l sideways starts the box 0.1 l past the mark. The last two places are
    // the fallback, twice as far above and below.
    return {{m.x, m.y + 1.2 * h},          {m.x + 0.6 * l, m.y + 1.2 * h}, {m.x - 0.6 * l, m.y + 1.2 * h},
            {m.x + 0.6 * l, m.y - 1.2 * h}, {m.x - 0.6 * l, m.y - 1.2 * h}, {m.x, m.y - 1.2 * h},
            {m.x, m.y + 2.4 * h},          {m.x, m.y - 2.4 * h}};
}

double largeur(const Gabarit_texte& g, const std::string& t)
{
    return (static_cast<double>(t.size()) + 1.0) * g.largeur_caractere;
}


// --- The views ----------------------------------------------------------

void black(const Entree_guides& e, Guides& g, Placeur& placeur)
{
    const Cadre& c = e.cadre;
    // The whole turns of phase whose copy meets the frame, nearest its centre first.
    const double centre = (c.xmin + c.xmax) / 2;
    // Turn k spans [360 k - 360, 360 k]. Taken outward from the one nearest
    // the centre, never counted over the whole frame: a phase axis of
    // millions of degrees held the program in this loop, and one beyond the
    // int range made its bounds undefined.
    std::vector<double> tours;
    // The first turn ending strictly right of xmin, and below it the last one starting strictly
    // left of xmax. A frame from -720 to 360 gives turns -1 to 1; one from -360 to 0 gives turn 0
    // alone. Both stay in double, so a huge axis cannot overflow an integer.
    const double premier = std::floor(c.xmin / 360.0) + 1.0;
    const double dernier = std::ceil(c.xmax / 360.0);
    // The critical point of turn k is at 360 k - 180, hence the + 180 before rounding. std::clamp
    // is undefined when its bounds are reversed, so that case gives NAN instead, which the loop
    // condition below turns into no turn at all.
    const double milieu =
        premier <= dernier ? std::clamp(std::round((centre + 180.0) / 360.0), premier, dernier) : NAN;
    for (int d = 0; std::isfinite(milieu) && tours.size() < copies_max && d <= 2 * copies_max; ++d) {
        // 0, +1, -1, +2, -2 ... about the middle turn, the nearer side first.
        const double pas = d % 2 == 1 ? (d + 1) / 2 : -(d / 2);
        // When the middle turn's critical point is at or left of the centre, the right-hand
        // neighbour is the nearer one and +1 goes first; otherwise the signs are swapped. For the
        // frame from -720 to 360 the order is 0, 1, -1.
        const double k = milieu + (360.0 * milieu - 180.0 <= centre ? pas : -pas);
        if (k >= premier && k <= dernier) tours.push_back(k);
    }

    for (double k : tours) {
        const double x = 360.0 * k - 180.0;
        ajoute_trace(g, Style_guide::point_critique, {{x, 0.0}}, "point critique");
    }
    // The contours read the closed loop off an open-loop curve: over a
    // closed-loop curve they would tell nothing.
    if (e.fermee) return;

    // The contours are asked for with a bound one frame height outside the frame, above it for the
    // gains and below it for the phases: the same reserve for a pan as in verticale().
    const double h = c.ymax - c.ymin;
    struct A_nommer {
        // A half-open range of indices into g.traces, holding the copies of one contour. Indices
        // stay valid while the vector grows, where pointers or references would not.
        std::size_t premiere, derniere;
        std::string texte;
        int rang;  // 0: closed contour, top first; 1: open, rightmost first; 2: phase, lowest first
    };
    std::vector<A_nommer> noms;
    // One contour at each turn kept, named once for all its copies.
    const auto a_chaque_tour = [&](const std::vector<Point_guide>& base, Style_guide style, const std::string& t,
                                   int rang) {
        const std::size_t premiere = g.traces.size();
        for (double k : tours) {
            // A fresh copy for each turn, because the shift is made in place and base must stay at
            // turn 0 for the next one.
            std::vector<Point_guide> p = base;
            for (Point_guide& q : p) q.x += 360.0 * k;
            ajoute_trace(g, style, std::move(p), "contour " + t);
        }
        // Recorded in the order of gains_black, then phases_black. The labels are placed in that
        // order, so it is also their priority.
        noms.push_back({premiere, g.traces.size(), t, rang});
    };
    // Above 0 dB a contour closes around the critical point; at 0 dB and below it is open, which
    // is why 0 itself goes with the negative gains in rank 1.
    for (double db : gains_black)
        a_chaque_tour(contour_gain_black(db, c.ymax + h), Style_guide::contour_gain, texte_db(db, e.virgule),
                      db > 0.0 ? 0 : 1);
    for (double d : phases_black)
        a_chaque_tour(contour_phase_black(d, c.ymin - h), Style_guide::contour_phase, texte_degres(d, e.virgule), 2);

    for (const A_nommer& n : noms) {
        std::vector<Point_guide> candidats;
        for (std::size_t i = n.premiere; i < n.derniere; ++i) {
            const auto pts = eclaircis(g.traces[i].points, 240);
            candidats.insert(candidats.end(), pts.begin(), pts.end());
        }
        // The sort must be stable: copies of a contour differ only in x, so their tops tie on y,
        // and the tie then leaves the copy nearest the centre first, as in tours. The comparison
        // also needs finite points, which ajoute_trace guarantees.
        std::stable_sort(candidats.begin(), candidats.end(), [&](const Point_guide& a, const Point_guide& b) {
            if (n.rang == 0) return a.y > b.y;
            if (n.rang == 1) return a.x > b.x;
            return a.y < b.y;
        });
        placeur.place(g, candidats, n.texte, n.rang == 2 ? Style_guide::contour_phase : Style_guide::contour_gain);
    }
}

void nyquist(const Entree_guides& e, Guides& g, Placeur& placeur)
{
    ajoute_trace(g, Style_guide::point_critique, {{-1.0, 0.0}}, "point critique");
    // The chart's own minus sign, the hyphen of its ticks and readout.
    const std::string moins_un = "-1";
    const double l = largeur(placeur.gabarit, moins_un);
    const double h = placeur.gabarit.hauteur;
    // Placed before the M-circle's label, so that the critical point gets the first choice of
    // place.
    placeur.place(g, autour({-1.0, 0.0}, l, h), moins_un, Style_guide::point_critique);

    ajoute_trace(g, Style_guide::cercle, cercle_points(0.0, 0.0, 1.0), "cercle unit\xE9");
    if (e.fermee) return;
    const Cercle m = cercle_m(db_cercle_m);
    const std::string t = texte_db(db_cercle_m, e.virgule);
    ajoute_trace(g, Style_guide::cercle, cercle_points(m.cx, m.cy, m.rayon), "cercle " + t);
    // back() is the M-circle just traced: no other trace may be added in between. The candidates
    // are then tried from the top of the circle down.
    std::vector<Point_guide> candidats = eclaircis(g.traces.back().points, 120);
    std::stable_sort(candidats.begin(), candidats.end(),
                     [](const Point_guide& a, const Point_guide& b) { return a.y > b.y; });
    placeur.place(g, candidats, t, Style_guide::cercle);
}

// A pure delay turns the phase by minus pulsation times delay, in radians, converted here to
// degrees: 10 rad/s with 0.1 s gives -1 rad, about -57.3 degrees.
double phase_retard(double log_f, double retard)
{
    return -pulsation(log_f) * retard * degres;
}

void bode(const Entree_guides& e, Guides& g)
{
    const Cadre& c = e.cadre;
    // The combined view sets both flags, so its gain and phase guides share one set of traces and
    // one frame.
    const bool gain = e.vue == vue_bode_gain || e.vue == vue_bode_gain_phase;
    const bool phase = e.vue == vue_bode_phase || e.vue == vue_bode_gain_phase;
    if (gain) ajoute_trace(g, Style_guide::reference, horizontale(c, 0.0), "droite 0 dB");
    if (phase) ajoute_trace(g, Style_guide::reference, horizontale(c, -180.0), "droite -180\xB0");

    // A delayed term in the denominator leaves no ratio of polynomials, hence no straight-line
    // asymptotes. The reference lines above are kept, and the legend says why the rest is absent.
    const bool retard_boucle = std::any_of(e.den_retard.begin(), e.den_retard.end(), [](double v) { return v != 0.0; });
    const std::optional<Asymptotes> a = retard_boucle ? std::nullopt : asymptotes(e.num, e.den);
    if (!a) {
        g.legende = retard_boucle ? "pas d'asymptotes : retard dans la boucle ferm\xE9" "e" : "";
        return;
    }
    const double l = c.xmax - c.xmin;
    const double xa = c.xmin - l;
    const double xb = c.xmax + l;
    // Only the corners strictly between xa and xb. Both polylines below walk through them from
    // left to right and so need them in increasing order.
    std::vector<double> cassures;
    for (double x : a->cassures())
        if (x > xa && x < xb) cassures.push_back(x);

    if (gain) {
        // The gain asymptote is straight between corners, so its values at the two ends and at
        // each corner describe it fully.
        std::vector<Point_guide> p{{xa, a->gain(xa)}};
        for (double x : cassures) p.push_back({x, a->gain(x)});
        p.push_back({xb, a->gain(xb)});
        ajoute_trace(g, Style_guide::asymptote, std::move(p), "asymptote du gain");
    }
    if (phase) {
        // A negative, infinite or NaN delay counts as none, so that valeur() stays finite.
        const double retard = e.retard > 0.0 && std::isfinite(e.retard) ? e.retard : 0.0;
        // The curve's phase is unwrapped from its first point: the asymptote
        // takes the same whole turn there.
        double tour = 0.0;
        if (e.phase_initiale) {
            const double x0 = e.phase_initiale->x;
            // Measured against the exact phase with its delay, not against the stepped asymptote,
            // so what remains is close to a whole number of turns and rounds reliably. A curve
            // starting at -270 where the exact phase is 90 gives -360, one turn down.
            const double ecart = e.phase_initiale->y - a->phase_exacte(x0) - phase_retard(x0, retard);
            if (std::isfinite(ecart)) tour = 360.0 * std::round(ecart / 360.0);
        }
        const auto valeur = [&](double x, double palier) { return palier + tour + phase_retard(x, retard); };
        std::vector<Point_guide> p;
        double debut = xa;
        std::vector<double> bornes = cassures;
        bornes.push_back(xb);
        for (double fin : bornes) {
            // The phase just after the previous corner, held up to this one.
            const double palier = a->phase((debut + fin) / 2);
            // Without delay the phase is level between two corners and two points are enough. With
            // a delay it bends on the logarithmic axis, so the stretch is cut into 64 pieces. Each
            // corner gets a point from the stretch on either side, which draws the step.
            const int pas = retard > 0.0 ? 64 : 1;
            for (int i = 0; i <= pas; ++i) {
                // Both ends exact, so that each step is upright.
                const double x = i == pas ? fin : debut + (fin - debut) * i / pas;
                p.push_back({x, valeur(x, palier)});
            }
            debut = fin;
        }
        ajoute_trace(g, Style_guide::asymptote, std::move(p), "asymptote de la phase");
        if (retard > 0.0) g.legende = "asymptote de phase + phase exacte du retard";
    }
}

void temporelle(const Entree_guides& e, Guides& g, Placeur& placeur)
{
    const auto& car = e.caracteristiques;
    // The guides of these views are all built on the final value; without a finite one nothing is
    // drawn, not even the set point.
    if (!car.finale || !std::isfinite(*car.finale)) return;
    const Cadre& c = e.cadre;
    const double yf = *car.finale;
    // Axis units per second: each time in seconds is multiplied by it before it becomes an x.
    const double s = e.echelle_temps;
    const Gabarit_texte& gab = placeur.gabarit;
    // bas and haut grow to cover the levels that must be visible, and are compared with the frame
    // at the end.
    double bas = yf;
    double haut = yf;
    const auto etend = [&](double y) {
        bas = std::min(bas, y);
        haut = std::max(haut, y);
    };

    // Along a level, from the right end of the frame leftwards, on the side
    // away from the band (cote +1 above, -1 below).
    const auto le_long = [&](double y, double cote) {
        // Gives 41 centres. At 0.6 of a line height from the level, a box of half-height 0.5
        // clears it by a tenth.
        std::vector<Point_guide> p;
        for (int i = 0; i <= 40; ++i)
            p.push_back({c.xmax - (c.xmax - c.xmin) * i / 40.0, y + cote * 0.6 * gab.hauteur});
        return p;
    };

    if (e.fermee && e.vue == vue_indicielle) {
        ajoute_trace(g, Style_guide::consigne, horizontale(c, 1.0), "consigne 1");
        etend(1.0);
    }
    ajoute_trace(g, Style_guide::valeur_finale, horizontale(c, yf), "valeur finale");
    // With a final value of 0 the band and the 10 % and 90 % levels would all collapse onto the
    // axis, so they are left out.
    if (yf != 0.0) {
        // A negative final value swaps the two edges: for -2 they are -1.9 and -2.1, and min and
        // max put -2.1 first.
        const double b0 = std::min(0.95 * yf, 1.05 * yf);
        const double b1 = std::max(0.95 * yf, 1.05 * yf);
        const double l = c.xmax - c.xmin;
        // Five points, the first repeated to close the polygon. In the name, the literal is split
        // after \xB1 because the digit 5 would otherwise be read as part of the hexadecimal
        // escape.
        ajoute_trace(g, Style_guide::bande,
                     {{c.xmin - l, b0}, {c.xmax + l, b0}, {c.xmax + l, b1}, {c.xmin - l, b1}, {c.xmin - l, b0}},
                     "bande \xB1" "5 %");
        etend(b0);
        etend(b1);
        ajoute_trace(g, Style_guide::niveau, horizontale(c, 0.1 * yf), "niveau 10 %");
        ajoute_trace(g, Style_guide::niveau, horizontale(c, 0.9 * yf), "niveau 90 %");
        // The 90 % level needs no call of its own: it lies between the 10 % level and the final
        // value, both already covered.
        etend(0.1 * yf);
    }

    // The overshoot is a percentage of the final value, so it has no meaning when that value is 0.
    if (car.premier_maximum && yf != 0.0) {
        const auto& m = *car.premier_maximum;
        const Point_guide p{m.t * s, m.y};
        if (fini(p)) {
            ajoute_trace(g, Style_guide::repere, {p}, "premier maximum");
            const std::string t = "D1 = " + texte_lecture(m.depassement, e.virgule) + " %";
            placeur.place(g, autour(p, largeur(gab, t), gab.hauteur), t, Style_guide::repere);
            etend(m.y);
        }
    }
    if (car.t5 && std::isfinite(*car.t5)) {
        // On a millisecond axis s is 1000: a time of 0.25 s is marked at x = 250. The text below
        // takes its unit from an exact comparison with 1000, any other scale being written in
        // seconds.
        const double x = *car.t5 * s;
        ajoute_trace(g, Style_guide::repere, verticale(c, x), "temps de r\xE9ponse \xE0 5 %");
        // In the axis's unit, as the report writes it.
        const std::string t = "t5% = " + texte_lecture(*car.t5 * s, e.virgule) + (s == 1000.0 ? " ms" : " s");
        const double l = largeur(gab, t);
        std::vector<Point_guide> candidats;
        // Climbs from 0.8 to 12.8 line heights above the bottom of the frame, trying the right of
        // the mark before the left at each height. The shift of 0.55 l keeps the box just off the
        // vertical line.
        for (int i = 0; i <= 20; ++i) {
            const double y = c.ymin + gab.hauteur * (0.8 + 0.6 * i);
            candidats.push_back({x + 0.55 * l, y});
            candidats.push_back({x - 0.55 * l, y});
        }
        placeur.place(g, candidats, t, Style_guide::repere);
    }
    if (yf != 0.0) {
        // The 10 % text goes on the side of its level towards the final value, and the 90 % text
        // on the side towards zero, clear of the band. A negative response turns both over. Coming
        // last, these labels give way to those of the maximum and the response time.
        const double vers_le_haut = yf > 0.0 ? 1.0 : -1.0;
        placeur.place(g, le_long(0.1 * yf, vers_le_haut), "10 %", Style_guide::niveau);
        placeur.place(g, le_long(0.9 * yf, -vers_le_haut), "90 %", Style_guide::niveau);
    }

    if (bas < c.ymin || haut > c.ymax) {
        g.etendre_y = true;
        // The bounds join the guides to the frame, so they can only widen it. A closed-loop step
        // settling at 0.5 in a frame from 0 to 0.6 asks for 0 to 1, because of the set point.
        g.y_bas = std::min(bas, c.ymin);
        g.y_haut = std::max(haut, c.ymax);
    }
}


}  // namespace

bool toujours_trace(Style_guide style) { return style == Style_guide::point_critique; }

Gabarit_texte gabarit_nominal(const Cadre& cadre)
{
    // A plot of about 600 by 340 pixels, a character about 6.5 pixels wide
    // and a line 15 high in the chart's font.
    return {6.5 * (cadre.xmax - cadre.xmin) / 600.0, 15.0 * (cadre.ymax - cadre.ymin) / 340.0};
}




Guides guides_vue(const Entree_guides& e)
{
    Guides g;
    Cadre cadre = e.cadre;
    // Written as negated comparisons so that a NaN bound is refused too. An empty, reversed or
    // infinite frame gives no guides, and the divisions and spans further on can rely on a finite
    // positive size.
    if (!(cadre.xmax > cadre.xmin) || !(cadre.ymax > cadre.ymin) || !std::isfinite(cadre.xmax - cadre.xmin) ||
        !std::isfinite(cadre.ymax - cadre.ymin))
        return g;
    // A height of 0 means that the caller gave no text size. The Placeur refers to e.courbes,
    // which lives as long as this call.
    Placeur placeur{cadre, e.gabarit.hauteur > 0.0 ? e.gabarit : gabarit_nominal(cadre), e.courbes, {}};
    switch (e.vue) {
    case vue_black: black(e, g, placeur); break;
    case vue_nyquist: nyquist(e, g, placeur); break;
    case vue_bode_gain:
    case vue_bode_phase:
    // Bode takes no Placeur: its guides carry names for the readout and a legend, but no labels.
    case vue_bode_gain_phase: bode(e, g); break;
    case vue_impulsion:
    case vue_indicielle:
    case vue_rampe: temporelle(e, g, placeur); break;
    default: break;
    }
    return g;
}

Guides guides_poles(const Cadre& cadre, std::optional<complexe> dominante, bool virgule)
{
    Guides g;
    if (!(cadre.xmax > cadre.xmin) || !(cadre.ymax > cadre.ymin)) return g;
    Placeur placeur{cadre, gabarit_nominal(cadre), {}, {}};
    // Far enough for any corner of the frame, and for a pan beyond it.
    double portee = 0.0;
    // The distance from the origin to the farthest corner, doubled below.
    for (double x : {cadre.xmin, cadre.xmax})
        for (double y : {cadre.ymin, cadre.ymax}) portee = std::max(portee, std::hypot(x, y));
    portee *= 2.0;
    for (double zeta : {0.7, 0.5}) {
        // For a damping zeta the pole direction (-zeta, s) has length 1, so each line is exactly
        // portee long. For 0.5, s is about 0.866 and the line stands 60 degrees above the negative
        // real axis.
        const double s = std::sqrt(1.0 - zeta * zeta);
        const std::string t = "amortissement " + nombre_court(zeta, virgule);
        ajoute_trace(g, Style_guide::amortissement, {{0.0, 0.0}, {-zeta * portee, s * portee}}, t);
        // The mirror line for the conjugate pole bears the same name, so description_guides lists
        // the pair once. Only the upper line is labelled.
        ajoute_trace(g, Style_guide::amortissement, {{0.0, 0.0}, {-zeta * portee, -s * portee}}, t);
        std::vector<Point_guide> candidats;
        // From half of portee, which is the distance of the farthest corner, in towards the
        // origin: the label is put as far out as it fits.
        for (int i = 40; i >= 1; --i) candidats.push_back({-zeta * portee * i / 80.0, s * portee * i / 80.0});
        placeur.place(g, candidats, t, Style_guide::amortissement);
    }
    if (dominante && std::isfinite(std::abs(*dominante)) && std::abs(*dominante) > 0.0) {
        // The modulus of a complex pole is its natural pulsation: a pole at -3 + 4i gives a circle
        // of radius 5. A pole at the origin was excluded above, as its circle would be a point.
        const double wn = std::abs(*dominante);
        const std::string t = "pulsation " + texte_lecture(wn, virgule) + " rad/s";
        ajoute_trace(g, Style_guide::cercle, cercle_points(0.0, 0.0, wn), "cercle " + t);
        std::vector<Point_guide> candidats = eclaircis(g.traces.back().points, 120);
        std::stable_sort(candidats.begin(), candidats.end(),
                         [](const Point_guide& a, const Point_guide& b) { return a.y > b.y; });
        placeur.place(g, candidats, t, Style_guide::cercle);
    }
    return g;
}

std::optional<std::string> nom_guide_lu(const Guides& g, double x, double y, double par_pixel_x, double par_pixel_y,
                                        bool affiches)
{
    constexpr double rayon = 4.0;  // pixels
    // The scales are axis units per pixel; one that is zero, negative or NaN is replaced by 1 to
    // keep the divisions valid.
    const double px = par_pixel_x > 0.0 ? par_pixel_x : 1.0;
    const double py = par_pixel_y > 0.0 ? par_pixel_y : 1.0;
    // Distances are compared squared. With the strict comparison below, a guide exactly 4 pixels
    // away is not named, and of two equally near the first traced wins.
    double meilleure = rayon * rayon;
    const std::string* nom = nullptr;
    for (const Trace_guide& t : g.traces) {
        if (t.nom.empty() || (!affiches && !toujours_trace(t.style))) continue;
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            // The distance in pixels to the segment from point i to i + 1.
            const double ax = (t.points[i].x - x) / px;
            const double ay = (t.points[i].y - y) / py;
            // The last point is paired with itself, a segment of no length. This is what lets a
            // mark of a single point be found at all.
            const std::size_t j = i + 1 < t.points.size() ? i + 1 : i;
            const double bx = (t.points[j].x - x) / px;
            const double by = (t.points[j].y - y) / py;
            const double dx = bx - ax;
            const double dy = by - ay;
            const double l2 = dx * dx + dy * dy;
            // The coordinates are relative to the pointer, so this projects the origin onto the
            // segment and clamps to its ends. From (-3, 2) to (5, 2), u is 24 / 64 = 0.375, the
            // nearest point is (0, 2) and the distance is 2 pixels.
            const double u = l2 > 0.0 ? std::clamp(-(ax * dx + ay * dy) / l2, 0.0, 1.0) : 0.0;
            const double cx = ax + u * dx;
            const double cy = ay + u * dy;
            const double d = cx * cx + cy * cy;
            if (d < meilleure) {
                meilleure = d;
                nom = &t.nom;
            }
        }
    }
    if (nom == nullptr) return std::nullopt;
    return *nom;
}

std::string description_guides(const Guides& g, bool affiches)
{
    std::vector<std::string> morceaux;
    // Keeps the first occurrence only, in the order of the traces: the critical point repeated at
    // several turns of the Black plane is said once.
    const auto ajoute = [&](const std::string& m) {
        if (std::find(morceaux.begin(), morceaux.end(), m) == morceaux.end()) morceaux.push_back(m);
    };
    for (const Trace_guide& t : g.traces) {
        if (!affiches && !toujours_trace(t.style)) continue;
        // The contours are announced by family: their individual names would give a long list of
        // levels.
        if (t.style == Style_guide::contour_gain)
            ajoute("contours de gain en boucle ferm\xE9" "e");
        else if (t.style == Style_guide::contour_phase)
            ajoute("contours de phase en boucle ferm\xE9" "e");
        else
            ajoute(t.nom);
    }
    // With the guides hidden and nothing left to draw there is nothing to say, so the text is
    // empty.
    if (morceaux.empty()) return affiches ? "Aucun guide du cours sur cette vue." : "";
    std::string s = affiches ? "Guides du cours : " : "Guides du cours masqu\xE9s ; reste : ";
    for (std::size_t i = 0; i < morceaux.size(); ++i) s += (i > 0 ? ", " : "") + morceaux[i];
    if (affiches && !g.legende.empty()) s += " (" + g.legende + ")";
    s += ".";
    // At most 255 bytes. The accented letters are single bytes here, so the cut cannot split a
    // character.
    if (s.size() > 255) s.resize(255);
    return s;
}
