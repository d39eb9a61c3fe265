// SPDX-License-Identifier: GPL-3.0-or-later
// The pole view's readout texts and the click's parameter value.
#include "chart/lecture_poles.h"

#include <cmath>
#include <limits>

#include "chart/lecture.h"
#include "formula/reglage_parametre.h"
#include "formula/valeur_parametre.h"

namespace {

// Finds what lies near the pointer in the pole view, measuring in squared pixels against the
// squared radius, 10 * 10 = 100. lecture_poles tries the poles and zeros first and turns to the
// locus only when none is near enough, while clic_lieu searches the locus alone. Both share
// point_du_lieu for that search, and lignes_racine writes the lines of a root wherever it was
// found.
constexpr const char* zeta = "\xCE\xB6";   // U+03B6
constexpr const char* omega = "\xCF\x89";  // U+03C9
constexpr const char* tau = "\xCF\x84";    // U+03C4

// The squared distance in pixels.
double distance(std::complex<double> a, double x, double y, double px, double py)
{
    const double dx = (a.real() - x) / px;
    const double dy = (a.imag() - y) / py;
    return dx * dx + dy * dy;
}

// Starts at infinity with a null point, which is also the answer when the branches hold no point.
struct Plus_proche {
    double d = std::numeric_limits<double>::infinity();
    const Point_lieu* point = nullptr;
};

// The pointer returned leads into g.branches, so it must be used while g is alive and unchanged.
Plus_proche point_du_lieu(const Poles_graphe& g, double x, double y, double px, double py)
{
    Plus_proche p;
    for (const Branche_lieu& b : g.branches)
        for (const Point_lieu& q : b.points) {
            const double d = distance(q.p, x, y, px, py);
            if (d < p.d) {
                p.d = d;
                p.point = &q;
            }
        }
    return p;
}

Texte_saisi simple(std::string s) { return {std::move(s), {}}; }

// "p = -0,5 ± 0,866j" (or z for a zero), then ζ and ωn of a pair, τ of a real pole.
void lignes_racine(std::vector<Texte_saisi>& l, std::complex<double> r, bool zero, bool virgule)
{
    std::string s = zero ? "z = " : "p = ";
    s += texte_lecture(r.real(), virgule);
    // The absolute value lets one text stand for both conjugates, whichever of them is under the
    // pointer.
    if (r.imag() != 0.0) s += " \xB1 " + texte_lecture(std::fabs(r.imag()), virgule) + "j";
    l.push_back(simple(s));
    if (zero) return;
    if (r.imag() != 0.0) {
        // The modulus is the natural frequency, and minus the real part over it the damping: -0.5
        // + 0.866j gives about 1 rad/s and 0.5. It cannot be zero here, since the imaginary part
        // is not.
        const double wn = std::abs(r);
        // The \x81 byte keeps the Greek letter's place in the text, and the letter itself travels
        // in the list beside it.
        l.push_back({"\x81 = " + texte_lecture(-r.real() / wn, virgule), {zeta}});
        l.push_back({"\x81n = " + texte_lecture(wn, virgule) + " rad/s", {omega}});
    } else if (r.real() != 0.0) {
        // A real pole at -2 gives 0.5 s, and one right of the origin a negative value. A pole at 0
        // gets no such line, as the division has no finite result.
        l.push_back({"\x81 = " + texte_lecture(-1.0 / r.real(), virgule) + " s", {tau}});
    }
}

}  // namespace

std::optional<Lecture_poles> lecture_poles(const Poles_graphe& g, double x, double y, double par_pixel_x,
                                           double par_pixel_y, bool virgule)
{
    const double px = par_pixel_x > 0.0 ? par_pixel_x : 1.0;
    const double py = par_pixel_y > 0.0 ? par_pixel_y : 1.0;
    const double rayon = rayon_lecture * rayon_lecture;

    double meilleure = std::numeric_limits<double>::infinity();
    std::complex<double> marque;
    bool zero = false;
    const auto cherche = [&](const std::vector<std::complex<double>>& v, bool est_zero) {
        for (const std::complex<double>& r : v) {
            const double d = distance(r, x, y, px, py);
            if (d < meilleure) {
                meilleure = d;
                marque = r;
                zero = est_zero;
            }
        }
    };
    // The comparison is strict, so the order of these calls settles ties: a closed-loop pole lying
    // exactly on an open-loop one, or on a zero, is the one read.
    cherche(g.poles_fermes, false);
    cherche(g.poles_ouverts, false);
    cherche(g.zeros_ouverts, true);

    Lecture_poles l;
    if (meilleure <= rayon) {
        l.point = marque;
        lignes_racine(l.lignes, marque, zero, virgule);
        return l;
    }
    const Plus_proche p = point_du_lieu(g, x, y, px, py);
    if (p.point == nullptr || !(p.d <= rayon)) return std::nullopt;
    l.point = p.point->p;
    l.lignes.push_back(simple(g.parametre + " = " + texte_lecture(p.point->parametre, virgule)));
    lignes_racine(l.lignes, p.point->p, false, virgule);
    return l;
}

std::optional<Clic_lieu> clic_lieu(const Poles_graphe& g, double x, double y, double par_pixel_x,
                                   double par_pixel_y)
{
    if (g.gain_de_boucle) return std::nullopt;
    const double px = par_pixel_x > 0.0 ? par_pixel_x : 1.0;
    const double py = par_pixel_y > 0.0 ? par_pixel_y : 1.0;
    const Plus_proche p = point_du_lieu(g, x, y, px, py);
    if (p.point == nullptr || !(p.d <= rayon_lecture * rayon_lecture)) return std::nullopt;
    // The value is written as the slider's text and read back as an entry, and what is stored is
    // the text from that reading. When it does not read as a number, the click gives nothing.
    const Valeur_saisie v = lit_valeur_saisie(texte_reglage(p.point->parametre));
    if (!v.nombre()) return std::nullopt;
    return Clic_lieu{*p.point, v.valeur};
}
