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
long double argument(const Cx& a) { return std::atan2(a.im, a.re); }
long double carre(const Cx& a) { return a.re * a.re + a.im * a.im; }
bool nul(const Cx& a) { return a.re == 0.0L && a.im == 0.0L; }

// z scaled by a power of two to a modulus near 1, so that products of two
// values stay finite: the argument is all that is read from them.
Cx ramene(const Cx& z)
{
    const long double m = std::max(std::fabs(z.re), std::fabs(z.im));
    if (m == 0.0L || !std::isfinite(m)) return z;
    int e = 0;
    std::frexp(m, &e);
    return {std::ldexp(z.re, -e), std::ldexp(z.im, -e)};
}

// P(jw) by Horner's rule.
Cx valeur(const TPolynome& p, long double w)
{
    Cx v;
    for (int k = 9; k >= 0; --k) v = {p[k] - v.im * w, v.re * w};
    return v;
}

// |u|^2 >= |v|^2, the two brought down by the same power of two so that no
// square overflows.
bool au_moins_aussi_grand(const Cx& u, const Cx& v)
{
    const long double mu = std::max(std::fabs(u.re), std::fabs(u.im));
    const long double mv = std::max(std::fabs(v.re), std::fabs(v.im));
    if (mu == 0.0L || mv == 0.0L) return mv == 0.0L;
    int e = 0;
    std::frexp(std::max(mu, mv), &e);
    const Cx su{std::ldexp(u.re, -e), std::ldexp(u.im, -e)}, sv{std::ldexp(v.re, -e), std::ldexp(v.im, -e)};
    return carre(su) >= carre(sv);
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
    const long double d = argument(fois(ramene(p1), conjugue(ramene(p0))));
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

long double variation_polynome(const TPolynome& p, long double w0, long double w1, const Complexe_axe& p0,
                               const Complexe_axe& p1, bool& doute)
{
    return tour(p, w0, w1, p0, p1, 60, doute);
}

Suivi_argument::Suivi_argument(const TPolynome& den_, const TPolynome& den_retard_, double retard_, long double w0)
    : den(den_), den_retard(den_retard_), retard(retard_)
{
    dernier = point(w0, doute_depart);
}

// The argument of the bounded term, 1 + z or 1 + 1/z: that of the function
// times the conjugate of its larger term.
long double Suivi_argument::terme_borne(const Point& p, bool den_larger, bool& doute) const
{
    const long double theta = std::fmod(p.w * retard, 2 * pi);
    const Cx vr = fois(p.b, Cx{std::cos(theta), -std::sin(theta)});
    const Cx somme{p.a.re + vr.re, p.a.im + vr.im};
    // All scaled alike, by the larger term's power of two.
    const Cx& grand = den_larger ? p.a : vr;
    int e = 0;
    std::frexp(std::max(std::fabs(grand.re), std::fabs(grand.im)), &e);
    const auto reduit = [e](const Cx& z) { return Cx{std::ldexp(z.re, -e), std::ldexp(z.im, -e)}; };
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
    p.a = valeur(den, w);
    p.b = valeur(den_retard, w);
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
            (au_moins_aussi_grand(valeur(den, mi), valeur(den_retard, mi)) == debut.den_plus_grand ? bas : haut) = mi;
        }
        Point c;
        c.w = haut;
        c.a = valeur(den, haut);
        c.b = valeur(den_retard, haut);
        piece(debut, debut.borne, c, terme_borne(c, debut.den_plus_grand, v.doute), debut.den_plus_grand);
        piece(c, terme_borne(c, fin.den_plus_grand, v.doute), fin, fin.borne, fin.den_plus_grand);
        v.incertitude += 2 * std::min(pi / 2, haut * retard * 0x1p-62L);
    }
    dernier = fin;
    doute_depart = false;
    return v;
}
