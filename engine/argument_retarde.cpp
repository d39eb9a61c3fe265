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

struct Cx {
    long double re = 0.0L;
    long double im = 0.0L;
};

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

// |den(jw)|^2 - |den_retard(jw)|^2 >= 0: den is the larger (equal moduli count
// with den: either form holds there).
bool den_plus_grand(const TPolynome& a, const TPolynome& b, long double w)
{
    const Cx va = valeur(a, w), vb = valeur(b, w);
    const long double ma = std::max(std::fabs(va.re), std::fabs(va.im));
    const long double mb = std::max(std::fabs(vb.re), std::fabs(vb.im));
    if (ma == 0.0L || mb == 0.0L) return mb == 0.0L;
    // Squares of the same power of two less, so that none overflows.
    int e = 0;
    std::frexp(std::max(ma, mb), &e);
    const Cx sa{std::ldexp(va.re, -e), std::ldexp(va.im, -e)}, sb{std::ldexp(vb.re, -e), std::ldexp(vb.im, -e)};
    return carre(sa) >= carre(sb);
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

// The argument of the bounded term, 1 + z or 1 + 1/z: that of the function
// times the conjugate of its larger term.
long double terme_borne(const TPolynome& a, const TPolynome& b, double retard, long double w, bool den_larger,
                        bool& doute)
{
    const Cx va = valeur(a, w);
    const long double theta = std::fmod(w * retard, 2 * pi);
    const Cx vr = fois(valeur(b, w), Cx{std::cos(theta), -std::sin(theta)});
    const Cx somme{va.re + vr.re, va.im + vr.im};
    // All scaled alike, by the larger term's power of two.
    const Cx& grand = den_larger ? va : vr;
    int e = 0;
    std::frexp(std::max(std::fabs(grand.re), std::fabs(grand.im)), &e);
    const auto reduit = [e](const Cx& z) { return Cx{std::ldexp(z.re, -e), std::ldexp(z.im, -e)}; };
    const Cx s = reduit(somme), plus = reduit(grand), ra = reduit(va), rr = reduit(vr);
    // |s| <= 1e-12 (|ra| + |rr|), squared: 1e-24 (|ra| + |rr|)^2 <= 4e-24 (|ra|^2 + |rr|^2).
    const long double d = argument(fois(s, conjugue(plus)));
    if (carre(s) <= 4e-24L * (carre(ra) + carre(rr)) || !std::isfinite(d)) {
        doute = true;
        return 0.0L;
    }
    return d;
}

}  // namespace

long double variation_polynome(const TPolynome& p, long double w0, long double w1, bool& doute)
{
    return tour(p, w0, w1, valeur(p, w0), valeur(p, w1), 60, doute);
}

Variation_argument variation_argument(const TPolynome& den, const TPolynome& den_retard, double retard, long double w0,
                                      long double w1)
{
    Variation_argument v;
    const bool cote0 = den_plus_grand(den, den_retard, w0);
    const bool cote1 = den_plus_grand(den, den_retard, w1);
    long double bornes[3] = {w0, w1, w1};
    int nb = 2;
    if (cote0 != cote1) {
        // Where the moduli are equal, by bisection.
        long double bas = w0, haut = w1;
        for (int k = 0; k < 80 && haut - bas > bas * 0x1p-62L; ++k) {
            const long double mi = (bas + haut) / 2;
            (den_plus_grand(den, den_retard, mi) == cote0 ? bas : haut) = mi;
        }
        bornes[1] = haut;
        nb = 3;
        v.incertitude += 2 * std::min(pi / 2, haut * retard * 0x1p-62L);
    }
    for (int k = 0; k + 1 < nb; ++k) {
        const long double u = bornes[k], w = bornes[k + 1];
        const bool cote = k == 0 ? cote0 : cote1;
        v.radians += variation_polynome(cote ? den : den_retard, u, w, v.doute);
        if (!cote) {
            v.radians -= (w - u) * retard;
            v.incertitude += (w + u) * retard * 0x1p-62L;
        }
        v.radians += terme_borne(den, den_retard, retard, w, cote, v.doute) -
                     terme_borne(den, den_retard, retard, u, cote, v.doute);
    }
    return v;
}
