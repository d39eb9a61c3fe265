// SPDX-License-Identifier: GPL-3.0-or-later
// The argument of a delayed characteristic function along the imaginary axis:
// each polynomial's own turn followed, the delay's turn counted exactly.
//
// Where |den| >= |den_retard| the value is den (1 + z), z = den_retard
// e^(-jw retard) / den, |z| <= 1: its argument is den's plus that of 1 + z,
// which never leaves a quarter of a turn around 0, so that only den's
// argument needs following; the delay's turns, millions of them for a long
// delay, cost nothing. Where the delayed term is the larger, the value is
// den_retard e^(-jw retard) (1 + 1/z): den_retard's argument, less w retard
// exactly, plus the same kind of bounded term. Neither polynomial vanishes on
// the axis where it is the larger (both would, and so would the function):
// poles of the open loop on the axis need no detour.
#include "engine/argument_retarde.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double pi = 3.141592653589793238462643383279502884L;

using Cx = Complexe_axe;

Cx fois(const Cx& a, const Cx& b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Cx conjugue(const Cx& a) { return {a.re, -a.im}; }
long double carre(const Cx& a) { return a.re * a.re + a.im * a.im; }
bool nul(const Cx& a) { return a.re == 0.0L && a.im == 0.0L; }
long double composante_max(const Cx& a) { return std::max(std::fabs(a.re), std::fabs(a.im)); }

// Values whose larger component lies in this window have squares and
// products with one another between 2^-8001 and 2^8001, where extended
// precision reaches 2^-16382 to 2^16384: the power-of-two scaling that keeps
// extreme values finite changes nothing there (a term that underflows
// without it is below 2^-8000 of the one it is added to) and is skipped.
constexpr long double fenetre_bas = 0x1p-4000L;
constexpr long double fenetre_haut = 0x1p+4000L;

bool dans_fenetre(long double m) { return m >= fenetre_bas && m <= fenetre_haut; }

// The argument of a in double precision where its components are doubles
// with room to spare, in extended precision beyond. Within 2^-51 of the
// exact one (the components rounded to 2^-53 of the larger, atan2 to an
// ulp), against 2^-62: over the longest walk, 64000 steps of a few
// arguments each, under 2^-32 of a radian, far under the quarter turn the
// verdict leaves and the half turn the phases round to. The near-zero tests
// read the squared moduli in extended precision, never this.
long double argument(const Cx& a)
{
    const long double m = composante_max(a);
    if (m >= 0x1p-1000L && m <= 0x1p+1000L) return std::atan2(static_cast<double>(a.im), static_cast<double>(a.re));
    return std::atan2(a.im, a.re);
}

// z scaled by a power of two to a modulus near 1, so that products of two
// values stay finite: the argument is all that is read from them.
Cx ramene(const Cx& z)
{
    const long double m = composante_max(z);
    if (m == 0.0L || !std::isfinite(m)) return z;
    int e = 0;
    std::frexp(m, &e);
    return {std::ldexp(z.re, -e), std::ldexp(z.im, -e)};
}

// P(jw) by Horner's rule, from the degree n down: the zero coefficients
// above it would leave the value at 0.
Cx valeur(const TPolynome& p, long double w, int n)
{
    Cx v;
    for (int k = n; k >= 0; --k) v = {p[k] - v.im * w, v.re * w};
    return v;
}

Cx valeur(const TPolynome& p, long double w) { return valeur(p, w, degre(p)); }

// |u|^2 >= |v|^2, the two brought down by the same power of two so that no
// square overflows.
bool au_moins_aussi_grand(const Cx& u, const Cx& v)
{
    const long double mu = composante_max(u);
    const long double mv = composante_max(v);
    if (mu == 0.0L || mv == 0.0L) return mv == 0.0L;
    if (dans_fenetre(std::max(mu, mv))) return carre(u) >= carre(v);
    int e = 0;
    std::frexp(std::max(mu, mv), &e);
    const Cx su{std::ldexp(u.re, -e), std::ldexp(u.im, -e)}, sv{std::ldexp(v.re, -e), std::ldexp(v.im, -e)};
    return carre(su) >= carre(sv);
}

// p1 times the conjugate of p0, its argument the change from p0 to p1.
Cx rapport(const Cx& p0, const Cx& p1)
{
    if (dans_fenetre(composante_max(p0)) && dans_fenetre(composante_max(p1))) return fois(p1, conjugue(p0));
    return fois(ramene(p1), conjugue(ramene(p0)));
}

// A root of p, left or right of the axis, turns the argument by less than
// half a turn in all: a piece whose ends differ by an eighth of a turn or
// less has not turned by a whole turn more.
long double tour(const TPolynome& p, long double w0, long double w1, const Cx& p0, const Cx& p1, int profondeur,
                 bool& doute)
{
    if (nul(p0) || nul(p1) || doute) {
        doute = true;
        return 0.0L;
    }
    const long double d = argument(rapport(p0, p1));
    if (std::fabs(d) <= pi / 4) return d;
    if (profondeur == 0 || !(w1 - w0 > w0 * 0x1p-60L) || !std::isfinite(d)) {
        doute = true;
        return 0.0L;
    }
    const long double m = w0 > 0.0L ? std::sqrt(w0) * std::sqrt(w1) : w1 / 2;
    const Cx pm = valeur(p, m);
    return tour(p, w0, m, p0, pm, profondeur - 1, doute) + tour(p, m, w1, pm, p1, profondeur - 1, doute);
}

}  // namespace

Complexe_axe valeur_axe(const TPolynome& p, long double w) { return valeur(p, w); }

// The angle w retard reduced to [0, 2 pi) in extended precision, within
// 2^-63 of itself (the product and 2 pi each rounded to 2^-64), then rounded
// to a double (2^-51) and its cosine and sine taken to an ulp: a rotation
// within 2^-50 of a radian of the angle reduced, of modulus within 2^-52 of
// 1. Along a walk that rounding cancels, each point's bounded term being
// added once and taken off once, but where the two terms change places and
// at the ends of a walk or of a grid step (the verdict's last step turns by
// this same rotation). There it moves the bounded term by 2^-50 / |1 + z| at
// most, under 5e-4 of a radian above the near-zero test's 2e-12; the terms
// change places at most 9 times (|den|^2 - |den_retard|^2 is a polynomial in
// w^2 of degree 9 at most): a hundredth of a radian in all, far under the
// quarter turn the verdict leaves and the half turn the phases round to.
Complexe_axe rotation_retard(long double w, double retard)
{
    const double theta = static_cast<double>(std::fmod(w * retard, 2 * pi));
    return {std::cos(theta), -std::sin(theta)};
}

long double variation_polynome(const TPolynome& p, long double w0, long double w1, const Complexe_axe& p0,
                               const Complexe_axe& p1, bool& doute)
{
    return tour(p, w0, w1, p0, p1, 60, doute);
}

Suivi_argument::Suivi_argument(const TPolynome& den_, const TPolynome& den_retard_, double retard_, long double w0)
    : den(den_), den_retard(den_retard_), degre_den(degre(den_)), degre_retard(degre(den_retard_)), retard(retard_)
{
    dernier = point(w0, doute_depart);
}

// The argument of the bounded term, 1 + z or 1 + 1/z: that of the function
// times the conjugate of its larger term.
long double Suivi_argument::terme_borne(const Point& p, bool den_larger, bool& doute) const
{
    const Cx vr = fois(p.b, rotation_retard(p.w, retard));
    const Cx somme{p.a.re + vr.re, p.a.im + vr.im};
    // All scaled alike, by the larger term's power of two, unless all lie
    // in the window.
    const Cx& grand = den_larger ? p.a : vr;
    const long double m = composante_max(grand);
    int e = 0;
    if (!dans_fenetre(m) || !dans_fenetre(std::max(composante_max(p.a), composante_max(vr)))) std::frexp(m, &e);
    const auto reduit = [e](const Cx& z) { return e == 0 ? z : Cx{std::ldexp(z.re, -e), std::ldexp(z.im, -e)}; };
    const Cx s = reduit(somme), plus = reduit(grand), ra = reduit(p.a), rr = reduit(vr);
    // |s| <= 1e-12 (|ra| + |rr|), squared: 1e-24 (|ra| + |rr|)^2 <= 4e-24 (|ra|^2 + |rr|^2).
    const long double d = argument(fois(s, conjugue(plus)));
    if (carre(s) <= 4e-24L * (carre(ra) + carre(rr)) || !std::isfinite(d)) {
        doute = true;
        return 0.0L;
    }
    return d;
}

Suivi_argument::Point Suivi_argument::point(long double w, bool& doute) const
{
    Point p;
    p.w = w;
    p.a = valeur(den, w, degre_den);
    p.b = valeur(den_retard, w, degre_retard);
    // Equal moduli count with den: either form holds there.
    p.den_plus_grand = au_moins_aussi_grand(p.a, p.b);
    p.borne = terme_borne(p, p.den_plus_grand, doute);
    return p;
}

Variation_argument Suivi_argument::avance(long double w1)
{
    Variation_argument v;
    v.doute = doute_depart;
    const Point debut = dernier;
    const Point fin = point(w1, v.doute);
    // One piece on one side: its polynomial's turn, the delay's where the
    // delayed term is the larger, and the bounded term's change.
    const auto piece = [&](const Point& u, long double borne_u, const Point& w, long double borne_w, bool cote) {
        v.radians += variation_polynome(cote ? den : den_retard, u.w, w.w, cote ? u.a : u.b, cote ? w.a : w.b, v.doute);
        if (!cote) {
            v.radians -= (w.w - u.w) * retard;
            v.incertitude += (w.w + u.w) * retard * 0x1p-62L;
        }
        v.radians += borne_w - borne_u;
    };
    if (debut.den_plus_grand == fin.den_plus_grand) {
        piece(debut, debut.borne, fin, fin.borne, fin.den_plus_grand);
    } else {
        // Where the moduli are equal, by bisection; there both forms hold.
        long double bas = debut.w, haut = fin.w;
        for (int k = 0; k < 80 && haut - bas > bas * 0x1p-62L; ++k) {
            const long double mi = (bas + haut) / 2;
            (au_moins_aussi_grand(valeur(den, mi, degre_den), valeur(den_retard, mi, degre_retard)) == debut.den_plus_grand ? bas : haut) = mi;
        }
        Point c;
        c.w = haut;
        c.a = valeur(den, haut, degre_den);
        c.b = valeur(den_retard, haut, degre_retard);
        piece(debut, debut.borne, c, terme_borne(c, debut.den_plus_grand, v.doute), debut.den_plus_grand);
        piece(c, terme_borne(c, fin.den_plus_grand, v.doute), fin, fin.borne, fin.den_plus_grand);
        v.incertitude += 2 * std::min(pi / 2, haut * retard * 0x1p-62L + 0x1p-48L);
    }
    dernier = fin;
    doute_depart = false;
    return v;
}
