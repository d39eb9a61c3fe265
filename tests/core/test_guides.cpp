// SPDX-License-Identifier: GPL-3.0-or-later
// The course's guides of each view: what is drawn, where the labels go, the
// readout's names and the accessible sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "chart/abaque_black.h"
#include "chart/guides.h"
#include "chart/place_etiquette.h"

namespace {

using complexe = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// L from a point of the Black plane.
complexe boucle(const Point_guide& p) { return std::polar(std::pow(10.0, p.y / 20.0), p.x * pi / 180.0); }

// Horner's rule on coefficients in ascending powers: {0, 1, 1.1, 0.1} is p + 1.1p2 + 0.1p3, that
// is p(1+p)(1+0.1p). The index is unsigned, so the test comes before the decrement and the loop
// ends after c[0]. No coefficients give 0.
complexe evalue(const std::vector<double>& c, complexe p)
{
    complexe v = 0.0;
    for (std::size_t i = c.size(); i-- > 0;) v = v * p + c[i];
    return v;
}

// Finds the first trace with exactly this name, or null. The pointer leads into g.traces: once g
// is assigned a new result it must be looked up again, as the tests below do.
const Trace_guide* trace(const Guides& g, const std::string& nom)
{
    for (const Trace_guide& t : g.traces)
        if (t.nom == nom) return &t;
    return nullptr;
}

// The text must match to the byte, decimal comma or point included, and the special characters are
// single bytes such as \xB0 for the degree sign. The pointer has the same lifetime as the one from
// trace.
const Etiquette_guide* etiquette(const Guides& g, const std::string& texte)
{
    for (const Etiquette_guide& e : g.etiquettes)
        if (e.texte == texte) return &e;
    return nullptr;
}

// The closed loop 1/(p (1+p) (1+0,1p)) sampled as the Black view draws it.
struct Courbe_black {
    // Phase in degrees and gain in dB, one pair per index.
    std::vector<double> x, y;
    Courbe_black(const std::vector<double>& num, const std::vector<double>& den)
    {
        double precedente = 0.0;
        for (int i = 0; i < 500; ++i) {
            // 500 angular frequencies evenly spaced in logarithm, from 0.01 to 100 rad/s.
            const double w = std::pow(10.0, -2.0 + 4.0 * i / 499.0);
            const complexe l = evalue(num, {0.0, w}) / evalue(den, {0.0, w});
            double phi = std::arg(l) * 180.0 / pi;
            // std::arg stays within half a turn of 0, so whole turns are added to land nearest the
            // previous phase. After -179, a raw 179 gives round(-358/360) = -1 and becomes -181;
            // without this the curve would jump across the frame.
            if (i > 0) phi += 360.0 * std::round((precedente - phi) / 360.0);
            precedente = phi;
            x.push_back(phi);
            y.push_back(20.0 * std::log10(std::abs(l)));
        }
    }
};

}  // namespace

TEST(ContoursBlack, RepetesAChaqueTourDePhaseDuCadre)
{
    Entree_guides e;
    e.vue = vue_black;
    e.cadre = {-800.0, 0.0, -40.0, 20.0};
    const Guides g = guides_vue(e);
    std::vector<double> critiques;
    std::size_t contours_2_3 = 0;
    for (const Trace_guide& t : g.traces) {
        if (t.style == Style_guide::point_critique) critiques.push_back(t.points.front().x);
        if (t.nom == "contour 2.3 dB") ++contours_2_3;
    }
    // The drawing order starts from the middle of the frame: with a centre at -400, the point at
    // -540 comes before the one at -180. Sorting lets the list be compared as a whole.
    std::sort(critiques.begin(), critiques.end());
    // The turns [-1080, -720], [-720, -360] and [-360, 0] meet the frame.
    EXPECT_EQ(critiques, (std::vector<double>{-900.0, -540.0, -180.0}));
    EXPECT_EQ(contours_2_3, 3u);

    // Closed loop: the contours would be read off the wrong curve; the
    // critical point stays.
    e.fermee = true;
    const Guides f = guides_vue(e);
    for (const Trace_guide& t : f.traces) EXPECT_EQ(t.style, Style_guide::point_critique);
    EXPECT_EQ(f.traces.size(), 3u);
}

// A phase axis of millions of degrees, or beyond any int: the turns
// nearest the frame's centre, at most sixteen, found at once.
TEST(ContoursBlack, CadreDePhaseImmense)
{
    struct Cas {
        double xmin, xmax;
        std::size_t copies;
    };
    // In the last case the turns [-720, -360] and [-360, 0] meet the frame, hence 2 copies; the
    // wide frames reach the limit of sixteen.
    for (const Cas& c : {Cas{-1e12, 0.0, 16}, Cas{-1e300, 1e300, 16}, Cas{-4e9, -3.9e9, 16}, Cas{-500.0, -100.0, 2}}) {
        Entree_guides e;
        e.vue = vue_black;
        // In closed loop a turn draws its critical point alone, so the number of traces is the
        // number of turns.
        e.fermee = true;
        e.cadre = {c.xmin, c.xmax, -40.0, 20.0};
        const Guides g = guides_vue(e);
        ASSERT_EQ(g.traces.size(), c.copies) << c.xmin;
        // The first one drawn is the nearest the centre: within half a turn.
        EXPECT_NEAR(g.traces.front().points.front().x, (c.xmin + c.xmax) / 2, 180.0) << c.xmin;
        for (const Trace_guide& t : g.traces) {
            // A turn may meet the frame while its critical point lies outside it, by half a turn
            // at most: -540 is drawn for a frame that starts at -500.
            EXPECT_GE(t.points.front().x, c.xmin - 180.0);
            EXPECT_LE(t.points.front().x, c.xmax + 180.0);
        }
    }
    Entree_guides e;
    e.vue = vue_black;
    // A frame with an infinite or undefined bound has no centre to start from, and gives no trace.
    e.cadre = {-INFINITY, 0.0, -40.0, 20.0};
    EXPECT_TRUE(guides_vue(e).traces.empty());
    e.cadre = {NAN, NAN, -40.0, 20.0};
    EXPECT_TRUE(guides_vue(e).traces.empty());
}

TEST(ContoursBlack, EtiquettesSansChevauchementNiCourbe)
{
    const std::vector<double> num{10.0};
    // The denominator p(1+p)(1+0.1p), in ascending powers; the same coefficients draw the curve
    // here and the Bode asymptotes further down.
    const std::vector<double> den{0.0, 1.0, 1.1, 0.1};
    const Courbe_black courbe(num, den);
    Entree_guides e;
    e.vue = vue_black;
    e.virgule = true;
    e.cadre = {-270.0, -90.0, -60.0, 40.0};
    e.courbes = {{courbe.x, courbe.y, 1.0}};
    const Guides g = guides_vue(e);
    // Character width and text height in the units of the axes, so that the boxes below compare
    // directly with the frame and the curve.
    const Gabarit_texte gab = gabarit_nominal(e.cadre);

    ASSERT_NE(etiquette(g, "2,3 dB"), nullptr);
    EXPECT_NE(etiquette(g, "-20 dB"), nullptr);
    EXPECT_NE(etiquette(g, "-30\xB0"), nullptr);
    EXPECT_GE(g.etiquettes.size(), 12u);
    std::vector<Boite> boites;
    for (const Etiquette_guide& t : g.etiquettes) {
        SCOPED_TRACE(t.texte);
        // One character more than the text, shared between both sides as a margin: "2,3 dB" takes
        // 7 widths.
        const double l = (static_cast<double>(t.texte.size()) + 1.0) * gab.largeur_caractere;
        const Boite b{t.x - l / 2, t.y - gab.hauteur / 2, t.x + l / 2, t.y + gab.hauteur / 2};
        EXPECT_GE(b.x0, e.cadre.xmin);
        EXPECT_LE(b.x1, e.cadre.xmax);
        EXPECT_GE(b.y0, e.cadre.ymin);
        EXPECT_LE(b.y1, e.cadre.ymax);
        // Strict comparisons: two boxes that share an edge do not overlap. Each box is checked
        // against those before it, which covers each pair once.
        for (const Boite& a : boites) EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1);
        boites.push_back(b);
        // Off the curve: no computed point inside the box (the points are
        // far closer together than a box is wide).
        for (std::size_t i = 0; i < courbe.x.size(); ++i)
            EXPECT_FALSE(courbe.x[i] > b.x0 && courbe.x[i] < b.x1 && courbe.y[i] > b.y0 && courbe.y[i] < b.y1);
    }
    // Each label sits on its contour.
    const Etiquette_guide* e23 = etiquette(g, "2,3 dB");
    // Back from the label's phase and gain to L, whose closed-loop modulus must be 10^(2.3/20),
    // about 1.303.
    const complexe l = boucle({e23->x, e23->y});
    EXPECT_NEAR(std::abs(l / (1.0 + l)), std::pow(10.0, 2.3 / 20.0), 1e-6);
}

TEST(Nyquist, PointCritiqueCercleUniteEtCercleM)
{
    const Cercle c = cercle_m(2.3);
    Entree_guides e;
    e.vue = vue_nyquist;
    e.virgule = true;
    e.cadre = {-2.0, 1.0, -1.5, 1.5};
    Guides g = guides_vue(e);
    const Trace_guide* critique = trace(g, "point critique");
    ASSERT_NE(critique, nullptr);
    EXPECT_EQ(critique->points, (std::vector<Point_guide>{{-1.0, 0.0}}));
    const Etiquette_guide* moins_un = etiquette(g, "-1");
    ASSERT_NE(moins_un, nullptr);
    EXPECT_EQ(moins_un->style, Style_guide::point_critique);
    // The text stands beside the point and not on it, so its centre is checked loosely.
    EXPECT_NEAR(moins_un->x, -1.0, 0.2);
    EXPECT_NEAR(moins_un->y, 0.0, 0.4);
    const Trace_guide* unite = trace(g, "cercle unit\xE9");
    ASSERT_NE(unite, nullptr);
    for (const Point_guide& p : unite->points) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
    const Trace_guide* cm = trace(g, "cercle 2,3 dB");
    ASSERT_NE(cm, nullptr);
    // The circle's centre is on the real axis, so the distance needs cx alone.
    for (const Point_guide& p : cm->points) EXPECT_NEAR(std::hypot(p.x - c.cx, p.y), c.rayon, 1e-12);
    EXPECT_NE(etiquette(g, "2,3 dB"), nullptr);

    e.fermee = true;
    g = guides_vue(e);
    // The circle is read with the open-loop curve, so it goes when the closed loop is shown, as
    // the Black contours do.
    EXPECT_EQ(trace(g, "cercle 2,3 dB"), nullptr);
    EXPECT_NE(trace(g, "point critique"), nullptr);
}

TEST(Asymptotes, VuesDeBodeAvecEtSansRetard)
{
    Entree_guides e;
    e.vue = vue_bode_gain_phase;
    e.cadre = {-3.0, 1.0, -300.0, 50.0};
    e.num = {10.0};
    e.den = {0.0, 1.0, 1.1, 0.1};
    // The curve's first phase, one whole turn off the asymptote's own branch.
    e.phase_initiale = Point_guide{-3.0, -90.0 - 360.0};
    Guides g = guides_vue(e);
    const Trace_guide* gain = trace(g, "asymptote du gain");
    const Trace_guide* phase = trace(g, "asymptote de la phase");
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(phase, nullptr);
    EXPECT_NE(trace(g, "droite 0 dB"), nullptr);
    EXPECT_NE(trace(g, "droite -180\xB0"), nullptr);
    // The integrator starts at -90 and the two corners, at 1 and 10 rad/s, take 90 degrees each:
    // -90 to -270, then one turn lower, -450 to -630. Both corners fall inside the frame, whose x
    // is in decades of Hz.
    EXPECT_EQ(phase->points.front().y, -450.0);
    EXPECT_EQ(phase->points.back().y, -630.0);
    EXPECT_TRUE(g.legende.empty());
    // The phase steps straight at each corner: pairs of points at one x.
    int marches = 0;
    for (std::size_t i = 1; i < phase->points.size(); ++i)
        if (phase->points[i].x == phase->points[i - 1].x && phase->points[i].y != phase->points[i - 1].y) ++marches;
    EXPECT_EQ(marches, 2);

    // A delay adds its exact phase to the asymptote, and the legend says so.
    e.vue = vue_bode_phase;
    e.num = {1.0};
    e.den = {1.0, 1.0};
    e.retard = 0.5;
    // Close to 0, so no whole turn is added this time.
    e.phase_initiale = Point_guide{-3.0, -0.36};
    g = guides_vue(e);
    phase = trace(g, "asymptote de la phase");
    ASSERT_NE(phase, nullptr);
    EXPECT_NE(g.legende.find("retard"), std::string::npos);
    EXPECT_EQ(trace(g, "asymptote du gain"), nullptr);
    for (const Point_guide& p : phase->points) {
        // The rounded 6.28319 must be the constant used by the code under test: at x = 1 the
        // delay's phase is about -1800 degrees, and a more exact 2 pi would shift it by about
        // 0.001, far past the tolerance.
        const double w = 6.28319 * std::pow(10.0, p.x);
        const double retard = -w * 0.5 * 180.0 / pi;
        const double tolerance = 1e-12 * std::abs(retard) + 1e-9;
        // Before the corner at 1 rad/s the asymptote is the delay's phase alone, after it the same
        // less 90 degrees. At the corner itself either value may appear.
        EXPECT_TRUE(std::abs(p.y - retard) < tolerance || std::abs(p.y - (retard - 90.0)) < tolerance) << p.x;
    }

    // A delay in the closed loop's denominator: no rational asymptote.
    e.den_retard = {1.0};
    e.fermee = true;
    g = guides_vue(e);
    EXPECT_EQ(trace(g, "asymptote de la phase"), nullptr);
    // The -180 line does not depend on the loop, so it stays when the asymptote goes.
    EXPECT_NE(trace(g, "droite -180\xB0"), nullptr);
    EXPECT_NE(g.legende.find("retard"), std::string::npos);
}

TEST(Temporelles, ValeurFinaleBandeNiveauxEtMarques)
{
    Entree_guides e;
    e.vue = vue_indicielle;
    e.virgule = true;
    e.fermee = true;
    // The top, 0.95, is left below the set point of 1 on purpose for the check on extending the
    // axis.
    e.cadre = {0.0, 10.0, 0.0, 0.95};
    e.caracteristiques.finale = 0.8;
    // Time in seconds, value reached, then overshoot in percent of the final value: 0.8 x 1.163 is
    // 16.3 % above 0.8.
    e.caracteristiques.premier_maximum = Caracteristiques_guides::Maximum{2.1, 0.8 * 1.163, 16.3};
    e.caracteristiques.t5 = 5.29;
    Guides g = guides_vue(e);

    // Checks that a named level is horizontal and spans the frame, then returns its height. A
    // missing trace gives NaN, which equals nothing, so the caller's comparison fails too instead
    // of reading through a null pointer.
    const auto niveau = [&](const char* nom) -> double {
        const Trace_guide* t = trace(g, nom);
        EXPECT_NE(t, nullptr) << nom;
        if (t == nullptr) return std::nan("");
        for (const Point_guide& p : t->points) EXPECT_EQ(p.y, t->points.front().y);
        EXPECT_LE(t->points.front().x, e.cadre.xmin);
        EXPECT_GE(t->points.back().x, e.cadre.xmax);
        return t->points.front().y;
    };
    EXPECT_DOUBLE_EQ(niveau("valeur finale"), 0.8);
    // The levels are fractions of the final value, not of the set point: 10 % of 0.8 is 0.08, and
    // 90 % is 0.72.
    EXPECT_DOUBLE_EQ(niveau("niveau 10 %"), 0.08);
    EXPECT_DOUBLE_EQ(niveau("niveau 90 %"), 0.72);
    EXPECT_DOUBLE_EQ(niveau("consigne 1"), 1.0);
    // The literal is cut after \xB1 because a hexadecimal escape would take the 5 that follows as
    // one more digit.
    const Trace_guide* bande = trace(g, "bande \xB1" "5 %");
    ASSERT_NE(bande, nullptr);
    // Starting bounds the wrong way round, so the first point replaces both. The band is 0.8 x
    // 0.95 = 0.76 to 0.8 x 1.05 = 0.84.
    double b0 = 1e9, b1 = -1e9;
    for (const Point_guide& p : bande->points) {
        b0 = std::min(b0, p.y);
        b1 = std::max(b1, p.y);
    }
    EXPECT_DOUBLE_EQ(b0, 0.76);
    EXPECT_DOUBLE_EQ(b1, 0.84);
    EXPECT_NE(etiquette(g, "D1 = 16,3 %"), nullptr);
    const Etiquette_guide* t5 = etiquette(g, "t5% = 5,29 s");
    ASSERT_NE(t5, nullptr);
    EXPECT_NEAR(t5->x, 5.29, 1.0);
    const Trace_guide* v5 = trace(g, "temps de r\xE9ponse \xE0 5 %");
    ASSERT_NE(v5, nullptr);
    EXPECT_EQ(v5->points.front().x, 5.29);
    // The set point lies above the response: the y axis must reach it.
    EXPECT_TRUE(g.etendre_y);
    EXPECT_EQ(g.y_haut, 1.0);
    EXPECT_EQ(g.y_bas, 0.0);

    // On a millisecond axis the marks and the report's times are in milliseconds.
    e.fermee = false;
    // The characteristics stay in seconds and the frame is already in axis units: 0.00529 x 1000
    // puts the mark at 5.29.
    e.echelle_temps = 1000.0;
    e.cadre = {0.0, 10.0, 0.0, 1.0};
    e.caracteristiques.t5 = 0.00529;
    e.caracteristiques.premier_maximum->t = 0.0021;
    g = guides_vue(e);
    EXPECT_EQ(trace(g, "consigne 1"), nullptr);
    v5 = trace(g, "temps de r\xE9ponse \xE0 5 %");
    ASSERT_NE(v5, nullptr);
    EXPECT_DOUBLE_EQ(v5->points.front().x, 5.29);
    EXPECT_NE(etiquette(g, "t5% = 5,29 ms"), nullptr);
    EXPECT_DOUBLE_EQ(trace(g, "premier maximum")->points.front().x, 2.1);
    // In open loop no set point is drawn, so nothing lies outside the frame and the y axis keeps
    // its range.
    EXPECT_FALSE(g.etendre_y);

    // Nothing where the final value is not known.
    e.caracteristiques.finale.reset();
    g = guides_vue(e);
    EXPECT_TRUE(g.traces.empty());
    EXPECT_TRUE(g.etiquettes.empty());
}

TEST(Poles, AmortissementEtPulsation)
{
    const Cadre cadre{-4.0, 1.0, -3.0, 3.0};
    // A pole at -1 + 2j has the modulus sqrt(5), which is the radius expected of the circle.
    const Guides g = guides_poles(cadre, complexe{-1.0, 2.0}, true);
    int rayons = 0;
    for (const Trace_guide& t : g.traces) {
        if (t.style != Style_guide::amortissement) continue;
        ++rayons;
        const double zeta = t.nom == "amortissement 0,7" ? 0.7 : 0.5;
        EXPECT_TRUE(t.nom == "amortissement 0,7" || t.nom == "amortissement 0,5") << t.nom;
        const Point_guide& b = t.points.back();
        EXPECT_EQ(t.points.front(), (Point_guide{0.0, 0.0}));
        // Damping is the cosine of the angle between the ray and the negative real axis: 0.5 is a
        // ray at 60 degrees from it.
        EXPECT_NEAR(-b.x / std::hypot(b.x, b.y), zeta, 1e-12);
        // The frame's farthest corners, (-4, 3) and (-4, -3), are 5 from the origin; a longer ray
        // crosses the frame whatever its angle.
        EXPECT_GT(std::hypot(b.x, b.y), std::hypot(-4.0, 3.0));
    }
    // Two dampings, each drawn above and below the real axis.
    EXPECT_EQ(rayons, 4);
    const Trace_guide* c = nullptr;
    for (const Trace_guide& t : g.traces)
        if (t.style == Style_guide::cercle) c = &t;
    ASSERT_NE(c, nullptr);
    for (const Point_guide& p : c->points) EXPECT_NEAR(std::hypot(p.x, p.y), std::sqrt(5.0), 1e-12);
    EXPECT_NE(etiquette(g, "amortissement 0,7"), nullptr);
    // With no pole selected the circle goes and the four rays remain.
    EXPECT_EQ(guides_poles(cadre, std::nullopt, false).traces.size(), 4u);
}

TEST(Lecture, NomDuContourSousLePointeur)
{
    Entree_guides e;
    e.vue = vue_black;
    e.virgule = true;
    e.cadre = {-270.0, -90.0, -40.0, 20.0};
    const Guides g = guides_vue(e);
    // The top of the 2,3 db contour, on -180 degrees.
    const double m = std::pow(10.0, 2.3 / 20.0);
    // At -180 degrees L is -r, and r/(r-1) = m gives r = m/(m-1), about 4.3 or 12.7 dB, for the
    // upper crossing of the contour.
    const double haut = 20.0 * std::log10(m / (m - 1.0));
    const double px = 0.5;   // degrees a pixel
    const double py = 0.15;  // db a pixel
    // Two pixels away the contour is still read; at twenty pixels, 3 dB higher, the pointer is on
    // no guide.
    EXPECT_EQ(nom_guide_lu(g, -180.0, haut + 2 * py, px, py, true), "contour 2,3 dB");
    EXPECT_EQ(nom_guide_lu(g, -180.0, haut + 20 * py, px, py, true), std::nullopt);
    EXPECT_EQ(nom_guide_lu(g, -180.0, 0.0, px, py, true), "point critique");
    // Hidden contours are not read; the critical point is drawn and read.
    EXPECT_EQ(nom_guide_lu(g, -180.0, haut + 2 * py, px, py, false), std::nullopt);
    EXPECT_EQ(nom_guide_lu(g, -180.0, 0.0, px, py, false), "point critique");
}

TEST(Description, DitLesGuidesTraces)
{
    Entree_guides e;
    e.vue = vue_black;
    e.cadre = {-270.0, -90.0, -40.0, 20.0};
    Guides g = guides_vue(e);
    EXPECT_EQ(description_guides(g, true),
              "Guides du cours : point critique, contours de gain en boucle ferm\xE9" "e, contours de phase en boucle "
              "ferm\xE9" "e.");
    // With the contours hidden, the sentence still names what stays drawn, in agreement with the
    // readout above.
    EXPECT_EQ(description_guides(g, false), "Guides du cours masqu\xE9s ; reste : point critique.");

    e.vue = vue_bode_phase;
    e.num = {1.0};
    e.den = {1.0, 1.0};
    e.retard = 0.2;
    g = guides_vue(e);
    EXPECT_EQ(description_guides(g, true),
              "Guides du cours : droite -180\xB0, asymptote de la phase (asymptote de phase + phase exacte du retard).");
    EXPECT_EQ(description_guides(g, false), "");
    e.vue = vue_indicielle;
    // No characteristics were given, so there is no final value and the step view has no guide to
    // name.
    EXPECT_EQ(description_guides(guides_vue(e), true), "Aucun guide du cours sur cette vue.");
}
