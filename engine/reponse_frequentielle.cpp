// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency response over the logarithmic grid: the gain in dB, the phase
// unwrapped against the previous point, and the Nyquist coordinates.
#include "engine/reponse_frequentielle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "engine/argument_retarde.h"
#include "engine/valeurs_finies.h"

namespace {

// A ratio of 10^50 either way: a zero value of the numerator or of the
// denominator lands there, and no drawable gain lies beyond.
constexpr double gain_limite = 1000.0;
constexpr long double deux_pi = 6.283185307179586476925286766559L;
constexpr long double dix_sur_ln10 = 4.3429448190325182765112891891660508L;  // 10 log10 x = this ln x
constexpr long double log10_2 = 0.30102999566398119521373889L;

// The program's own approximations of pi, in both precisions alike.
constexpr long double demi_tour = 3.14159L;
constexpr long double quart_de_tour = 1.570795L;
static_assert(static_cast<double>(demi_tour) == 3.14159 && static_cast<double>(quart_de_tour) == 1.570795);

template <class R>
double borne(R v, double limite)
{
    if (v > limite) return limite;
    if (v < -limite) return -limite;
    return static_cast<double>(v);
}

// A value of a polynomial, in doubles or in extended precision.
template <class R>
struct Complexe {
    R re = 0;
    R im = 0;
};
using Valeur = Complexe<double>;
using Valeur_etendue = Complexe<long double>;

template <class R>
bool est_nul(const Complexe<R>& z)
{
    return z.re == 0 && z.im == 0;
}

template <class R>
R module_carre(const Complexe<R>& z)
{
    return z.re * z.re + z.im * z.im;
}

Valeur_etendue etendue(const Valeur& z) { return {z.re, z.im}; }

// Values whose components lie within this window have squares, products and
// quotients of squares that are all normal doubles: the plain formulas serve.
// A point whose values leave it is computed in extended precision: the public
// gain_db and phase_deg take any doubles, and in the stage a sum that cancels
// (near a root of den + den_retard e^(-j theta)) can fall below the window.
constexpr double fenetre_haut = 0x1p+250;
constexpr double fenetre_bas = 0x1p-250;

bool dans_fenetre(const Valeur& z)
{
    const double m = std::max(std::fabs(z.re), std::fabs(z.im));
    return m <= fenetre_haut && m >= fenetre_bas;
}

// A zero numerator needs no room at all.
bool en_double(const Valeur& n, const Valeur& d) { return (dans_fenetre(n) || est_nul(n)) && dans_fenetre(d); }

// Values in the window need no scaling.
int ramene(Valeur&) { return 0; }

// Values of high-degree polynomials at extreme frequencies leave the range
// where their squares fit even in extended precision; a power of two brings
// them back without touching their phase or any digit. Returns that power.
constexpr long double grand = 0x1p+3000L;
constexpr long double petit = 0x1p-3000L;

int ramene(Valeur_etendue& z)
{
    const long double m = std::max(std::fabs(z.re), std::fabs(z.im));
    if (m == 0.0L || (m < grand && m > petit)) return 0;
    int e = 0;
    std::frexp(m, &e);
    z.re = std::ldexp(z.re, -e);
    z.im = std::ldexp(z.im, -e);
    return e;
}

// The gain of n / d in dB.
template <class R>
double gain(Complexe<R> n, Complexe<R> d)
{
    if (est_nul(n)) return -gain_limite;
    if (est_nul(d)) return gain_limite;
    const int ecart = ramene(n) - ramene(d);  // the powers of two taken out
    // Through the natural logarithm, the cheaper of the two.
    R g = static_cast<R>(dix_sur_ln10) * std::log(module_carre(n) / module_carre(d));
    // Summed in extended precision, as the compound assignment did.
    if (ecart != 0) g = static_cast<R>(g + 20.0L * ecart * log10_2);
    return borne(g, gain_limite);
}

// The phase of n / d in degrees, between about -270 and +90, before unwrapping.
template <class R>
double phase(Complexe<R> n, Complexe<R> d)
{
    ramene(n);
    ramene(d);
    // n conj(d) has the phase of the quotient.
    const R x = n.re * d.re + n.im * d.im;
    const R y = d.re * n.im - n.re * d.im;
    const R quart = static_cast<R>(quart_de_tour), demi = static_cast<R>(demi_tour);
    R phi = x != 0 ? std::atan(y / x) : (y > 0 ? quart : -quart);
    if (x < 0) phi = phi - demi;
    return static_cast<double>(phi * 180 / demi);
}

// Brought down by whole turns until no more than p0 + 180; never raised.
double ramene_sous(double phi, double p0)
{
    if (!std::isfinite(p0)) p0 = 0.0;
    const double plafond = p0 + 180.0;
    if (phi - plafond > 4 * 360.0) {
        // Many turns at once (a delay, far-apart points): counted rather than
        // counted out, leaving the last few to the loop below.
        const double tours = std::floor((phi - plafond) / 360.0) - 2.0;
        phi = std::clamp(phi - 360.0 * tours, -valeur_max, valeur_max);
    }
    for (int tours = 0; phi > plafond && tours < 8; ++tours) phi = phi - 360.0;
    return std::clamp(phi, -valeur_max, valeur_max);
}

// n / d, each part held within valeur_max.
Valeur quotient(const Valeur& n, const Valeur& d)
{
    const double m = module_carre(d);
    return {std::clamp((n.re * d.re + n.im * d.im) / m, -valeur_max, valeur_max),
            std::clamp((d.re * n.im - n.re * d.im) / m, -valeur_max, valeur_max)};
}

// Smith's division, so that no square is ever formed.
Valeur quotient(const Valeur_etendue& n, const Valeur_etendue& d)
{
    long double qr, qi;
    if (std::fabs(d.re) >= std::fabs(d.im)) {
        const long double r = d.im / d.re;
        const long double t = d.re + d.im * r;
        qr = (n.re + n.im * r) / t;
        qi = (n.im - n.re * r) / t;
    } else {
        const long double r = d.re / d.im;
        const long double t = d.re * r + d.im;
        qr = (n.re * r + n.im) / t;
        qi = (n.im * r - n.re) / t;
    }
    return {borne(qr, valeur_max), borne(qi, valeur_max)};
}

// The delay's factor e^(-j theta) at frequency f, theta = 6.28319 retard f,
// as its cosine and sine.
template <class R>
struct Tour {
    R co, si;
};

template <class R>
Tour<R> tour_retard(double retard, double f)
{
    // In doubles the angle as it comes; beyond them, and in extended
    // precision, only the angle within a turn matters.
    const double en_double = 6.28319 * retard * f;
    const R theta = std::is_same_v<R, double> && std::isfinite(en_double)
                        ? static_cast<R>(en_double)
                        : static_cast<R>(std::fmod(6.28319L * retard * f, deux_pi));
    return {std::cos(theta), std::sin(theta)};
}

template <class R>
Complexe<R> retarde(const Complexe<R>& z, const Tour<R>& t)
{
    return {t.co * z.re + t.si * z.im, t.co * z.im - t.si * z.re};
}

bool est_nul(const TPolynome& p) { return degre(p) < 0; }

// The coefficients with the signs of j^k folded in: P(jw) = sum_k s_k w^k,
// even k into the real part, odd k into the imaginary part.
using Signes = std::array<double, 10>;

Signes signes(const TPolynome& p)
{
    Signes s{};
    for (int k = 0; k < 10; ++k) s[static_cast<std::size_t>(k)] = (k % 4 < 2) ? p[k] : -p[k];
    return s;
}

// Whether every term P_k w^k of the three polynomials, over the whole grid,
// and every power itself, stays within a window where doubles hold the sums
// without overflow or underflow.
bool termes_en_double(const TPolynome* polys, int nb_polys, int m, double omega_bas, double omega_haut)
{
    constexpr long double haut = 0x1p+240L, bas = 0x1p-240L;
    long double p_bas = 1.0L, p_haut = 1.0L;
    for (int k = 0; k <= m; ++k) {
        if (p_haut > haut || p_bas < bas) return false;
        for (int j = 0; j < nb_polys; ++j) {
            const long double c = std::fabs(static_cast<long double>(polys[j][k]));
            if (c != 0.0L && (c * p_haut > haut || c * p_bas < bas)) return false;
        }
        p_bas *= omega_bas;
        p_haut *= omega_haut;
    }
    return true;
}

// ln f / ln 10 of every frequency of the grid f[i] = f[i-1] r, without a
// logarithm per point: log10 f[0] and log10 r once in extended precision, then
// each product's own rounding, f[i] = f[i-1] r (1 + d_i), adds d_i / ln 10.
// Before the last rounding the error stays near that of an extended-precision
// logarithm.
void logarithmes(const Courbe& f, int nb, double r, Courbe& l)
{
    const long double l0 = std::log10(static_cast<long double>(f[0]));
    const long double lr = std::log10(static_cast<long double>(r));
    constexpr long double inverse_ln10 = 0.43429448190325182765112891891660508L;
    l[0] = static_cast<double>(l0);
    long double ecarts = 0.0L;
    double inverse = 1.0 / f[0];  // 1/f[i], to a few digits: all d_i needs
    const double inverse_r = 1.0 / r;
    for (std::size_t i = 1; i < static_cast<std::size_t>(nb); ++i) {
        // Two neighbours: their difference is exact in extended precision.
        const long double produit = static_cast<long double>(f[i - 1]) * r;
        inverse *= inverse_r;
        ecarts += (f[i] - produit) * inverse;
        l[i] = static_cast<double>(l0 + static_cast<long double>(i) * lr + ecarts * inverse_ln10);
    }
}

// The delay's phase in degrees at frequency f: the angle 6.28319 retard f by
// which it turns the loop, in the same degrees as every phase here (180 for
// 3.14159). Given as such, never unwrapped: beyond a few hertz one grid step
// turns it by more than half a turn.
long double phase_retard(double retard, double f) { return 6.28319L * retard * f * 180 / demi_tour; }

// The argument of num / (den + den_retard e^(-jw retard)) followed from one
// frequency of the grid to the next: the numerator's turn, less the
// denominator's, this on steps of at most 1/100 of a decade, where its two
// terms change places at most once.
class Suivi_boucle {
public:
    Suivi_boucle(const TPolynome& num_, const TPolynome& den, const TPolynome& den_retard, double retard, double f0)
        : num(num_), w(6.28319L * f0), valeur_num(valeur_axe(num_, w)), denominateur(den, den_retard, retard, w)
    {
    }

    // The change up to f1 (radians); false where the denominator all but
    // vanishes on the way or its turns cannot be counted exactly.
    bool avance(double f1, long double& d)
    {
        const long double w1 = 6.28319L * f1;
        if (!(w > 0.0L && w1 > w)) return false;
        // One step where the grid's own is no longer than 1/100 of a decade,
        // as on most grids: the bound, a little under 10^0.01, leaves the
        // logarithm's rounding no say.
        const long double q = w1 / w;
        const int pas =
            q <= 1.0232929922807L ? 1 : static_cast<int>(std::clamp(std::ceil(std::log10(q) * 100), 1.0L, 64.0L));
        bool doute = false;
        const Complexe_axe v1 = valeur_axe(num, w1);
        d = variation_polynome(num, w, w1, valeur_num, v1, doute);
        long double incertitude = 0.0L;
        const long double raison = pas == 1 ? q : std::pow(q, 1.0L / pas);
        long double u = w;
        for (int k = 1; k <= pas; ++k) {
            u = k == pas ? w1 : u * raison;
            const Variation_argument va = denominateur.avance(u);
            d -= va.radians;
            incertitude += va.incertitude;
            doute = doute || va.doute;
        }
        w = w1;
        valeur_num = v1;
        return !doute && incertitude < 0.5L;
    }

private:
    const TPolynome& num;
    long double w;
    Complexe_axe valeur_num;
    Suivi_argument denominateur;
};

// The points are computed a block at a time: first the loop's value at each
// point of the block, then the view's results from those values.
constexpr std::size_t taille_bloc = 64;

template <class R>
struct Bloc {
    std::array<Complexe<R>, taille_bloc> n, d;  // the loop's numerator and denominator
};

// What one computation shares between its points.
struct Calcul {
    TEtude& etude;
    TVue vue;
    double retard;
    bool sans_retour, avec_retard;
    int m;              // the highest degree of the three polynomials
    Signes sn, sd, sr;  // num, den, den_retard with the signs of j^k
    const TPolynome *num, *den, *den_retard;
    const Courbe& log_f;                            // log10 of the grid, for the Bode views
    std::array<bool, taille_courbes>& sans_valeur;  // Nyquist points left to fill
    const Courbe& frequences;                       // the grid, which the Black plane's x overwrites
    Courbe& sans_facteur;                           // the phase of the loop without its delay's factor, unwrapped
    Suivi_boucle* suivi;  // with the delay inside the loop, the argument followed between points

    // The phase at point i from brute, that of the loop without the delay's
    // factor before unwrapping: unwrapped against the point before, then the
    // delay's own phase taken off as it stands. A rational loop's phase is
    // unwrapped as it always was, brought down only. With the delay inside
    // the loop its denominator turns between the grid's points: its change,
    // followed on finer steps, picks the whole turns; where it cannot be
    // counted the point is unwrapped as a rational loop's.
    double phase_point(std::size_t i, double brute) const
    {
        double& u = sans_facteur[i];
        long double d = 0.0L;
        if (i == 0) {
            u = ramene_sous(brute, 0.0);
        } else if (suivi && suivi->avance(frequences[i], d)) {
            const long double attendue = sans_facteur[i - 1] + d * 180 / demi_tour;
            const long double tours = std::round((attendue - brute) / 360.0L);
            u = valeur_finie(brute + 360.0L * tours);
        } else {
            u = ramene_sous(brute, sans_facteur[i - 1]);
        }
        if (!avec_retard) return u;
        return valeur_finie(u - phase_retard(retard, frequences[i]));
    }

    // The loop at one frequency from the values of its three polynomials: the
    // delay turns the numerator and the feedback term, which joins the
    // denominator.
    template <class R>
    void compose(double f, Complexe<R>& n, Complexe<R>& d, Complexe<R> dr) const
    {
        if (avec_retard) {
            // The numerator's factor changes only the phase, which takes the
            // delay's phase as it stands: Nyquist alone turns the value.
            const Tour<R> t = tour_retard<R>(retard, f);
            if (vue == vue_nyquist) n = retarde(n, t);
            if (!sans_retour) dr = retarde(dr, t);
        }
        if (!sans_retour) {
            d.re += dr.re;
            d.im += dr.im;
        }
    }

    // P(jw) as the sums of the s_k w^k, each power rounded once from extended
    // precision: a whole block of points at a time, term by term in the order
    // of k, which is the order of each point's own sums.
    void valeurs(std::size_t i0, std::size_t b, Bloc<double>& v) const
    {
        // The powers w^0 to w^m as products in extended precision, each at
        // most four roundings of 2^-64 deep: finer than the one rounding to a
        // double. A tree rather than a running product keeps the chain of
        // multiplications short.
        std::array<std::array<double, taille_bloc>, 10> w;
        for (std::size_t j = 0; j < taille_bloc; ++j) {
            // The points after the last of a short block stand at 0 Hz.
            const long double w1 = 6.28319L * (j < b ? etude.courbe_x[i0 + j] : 0.0);
            w[0][j] = 1.0;
            w[1][j] = static_cast<double>(w1);
            if (m < 2) continue;
            const long double w2 = w1 * w1;
            w[2][j] = static_cast<double>(w2);
            if (m >= 3) w[3][j] = static_cast<double>(w2 * w1);
            if (m < 4) continue;
            const long double w4 = w2 * w2;
            w[4][j] = static_cast<double>(w4);
            if (m >= 5) w[5][j] = static_cast<double>(w4 * w1);
            if (m >= 6) w[6][j] = static_cast<double>(w4 * w2);
            if (m >= 7) w[7][j] = static_cast<double>(w4 * (w2 * w1));
            if (m >= 8) w[8][j] = static_cast<double>(w4 * w4);
            if (m >= 9) w[9][j] = static_cast<double>((w4 * w4) * w1);
        }
        std::array<double, taille_bloc> sommes[6]{};  // re, im of num, den, den_retard
        const Signes* s[3] = {&sn, &sd, &sr};
        const int nb_polys = sans_retour ? 2 : 3;
        for (int q = 0; q < nb_polys; ++q) {
            for (int k = 0; k <= std::max(m, 0); ++k) {
                const double c = (*s[q])[static_cast<std::size_t>(k)];
                std::array<double, taille_bloc>& somme = sommes[2 * q + k % 2];
                const std::array<double, taille_bloc>& wk = w[static_cast<std::size_t>(k)];
                for (std::size_t j = 0; j < taille_bloc; ++j) somme[j] += c * wk[j];
            }
        }
        for (std::size_t j = 0; j < b; ++j) {
            v.n[j] = {sommes[0][j], sommes[1][j]};
            v.d[j] = {sommes[2][j], sommes[3][j]};
            compose(etude.courbe_x[i0 + j], v.n[j], v.d[j], Valeur{sommes[4][j], sommes[5][j]});
        }
    }

    // P(jw) in extended precision, for grids or coefficients beyond the
    // doubles' window.
    void valeurs(std::size_t i0, std::size_t b, Bloc<long double>& v) const
    {
        const auto valeur = [this](const TPolynome& p, long double omega) {
            Valeur_etendue z;
            long double w = 1.0L;
            for (int k = 0; k <= m; ++k) {
                const long double t = ((k % 4 < 2) ? p[k] : -p[k]) * w;
                if (k % 2 == 0)
                    z.re += t;
                else
                    z.im += t;
                w *= omega;
            }
            return z;
        };
        for (std::size_t j = 0; j < b; ++j) {
            const double f = etude.courbe_x[i0 + j];
            const long double omega = 6.28319L * f;
            v.n[j] = valeur(*num, omega);
            v.d[j] = valeur(*den, omega);
            compose(f, v.n[j], v.d[j], sans_retour ? Valeur_etendue{} : valeur(*den_retard, omega));
        }
    }

    // The view's results at point i.
    template <class R>
    void ecrit_point(std::size_t i, const Complexe<R>& n, const Complexe<R>& d) const
    {
        if constexpr (std::is_same_v<R, double>) {
            if (!en_double(n, d)) return ecrit_point(i, etendue(n), etendue(d));
        }
        Courbe& x = etude.courbe_x;
        Courbe& y = etude.courbe_y;
        switch (vue) {
        case vue_black:
            y[i] = gain(n, d);
            x[i] = phase_point(i, phase(n, d));
            break;
        case vue_nyquist:
            // A point where the denominator vanishes has no value: it keeps its
            // frequency, which the points after it still read, until the end.
            if (est_nul(d)) {
                sans_valeur[i] = true;
            } else {
                const Valeur h = quotient(n, d);
                x[i] = h.re;
                y[i] = h.im;
            }
            break;
        case vue_bode_gain:
            x[i] = log_f[i];
            y[i] = gain(n, d);
            // Not drawn: the phase, for the gain margin the view marks.
            etude.courbe_y2[i] = ramene_sous(phase(n, d), i > 0 ? etude.courbe_y2[i - 1] : 0.0);
            break;
        case vue_bode_phase:
        case vue_bode_gain_phase:
            x[i] = log_f[i];
            y[i] = phase_point(i, phase(n, d));
            if (vue == vue_bode_gain_phase) etude.courbe_y2[i] = gain(n, d);
            break;
        default:
            // No curve for an unknown view, but nothing left from before either.
            y[i] = 0.0;
            break;
        }
    }

    template <class R>
    void parcourt(int nb) const
    {
        Bloc<R> v;
        const std::size_t n = static_cast<std::size_t>(nb);
        for (std::size_t i0 = 0; i0 < n; i0 += taille_bloc) {
            const std::size_t b = std::min(taille_bloc, n - i0);
            valeurs(i0, b, v);
            for (std::size_t j = 0; j < b; ++j) ecrit_point(i0 + j, v.n[j], v.d[j]);
        }
    }
};

// Each Nyquist point without a value takes that of the nearest point that has
// one (the earlier of two as near); with none at all the curve is 0.
void comble_nyquist(TEtude& etude, int nb, const std::array<bool, taille_courbes>& sans_valeur)
{
    Courbe& x = etude.courbe_x;
    Courbe& y = etude.courbe_y;
    const std::size_t n = static_cast<std::size_t>(nb);
    std::array<int, taille_courbes> suivant{};  // the next point with a value, or -1
    int prochain = -1;
    for (std::size_t i = n; i-- > 0;) {
        if (!sans_valeur[i]) prochain = static_cast<int>(i);
        suivant[i] = prochain;
    }
    int precedent = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (!sans_valeur[i]) {
            precedent = static_cast<int>(i);
            continue;
        }
        const int s = suivant[i];
        const int ii = static_cast<int>(i);
        int source = precedent;
        if (source < 0 || (s >= 0 && s - ii < ii - source)) source = s;
        if (source < 0) {
            x[i] = 0.0;
            y[i] = 0.0;
        } else {
            x[i] = x[static_cast<std::size_t>(source)];
            y[i] = y[static_cast<std::size_t>(source)];
        }
    }
}

}  // namespace

double gain_db(double a, double b, double c, double d)
{
    const Valeur n{a, b}, q{c, d};
    return en_double(n, q) ? gain(n, q) : gain(etendue(n), etendue(q));
}

double phase_deg(double a, double b, double c, double d, double p0)
{
    const Valeur n{a, b}, q{c, d};
    return ramene_sous(en_double(n, q) ? phase(n, q) : phase(etendue(n), etendue(q)), p0);
}

double grille_frequences(const TEtude& etude, Courbe& f)
{
    const int nb = std::clamp<int>(etude.nb_pts, 0, taille_courbes - 1);
    if (nb == 0) return 1.0;
    const long double ln10 = std::log(10.0L);
    const double log_fmin = std::clamp(etude.log_fmin, -exposant_max, exposant_max);
    const double log_fmax = std::clamp(etude.log_fmax, -exposant_max, exposant_max);
    // A single point has no ratio; for two or more it stays within 10^300.
    const double r = nb > 1 ? static_cast<double>(std::exp(ln10 * (log_fmax - log_fmin) / nb)) : 1.0;
    f[0] = static_cast<double>(std::exp(ln10 * log_fmin));
    for (int i = 1; i < nb; ++i) f[static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(i - 1)] * r;
    return r;
}

void reponse_frequentielle(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard, TVue vue)
{
    const int nb_points = std::clamp<int>(etude.nb_pts, 0, taille_courbes - 1);
    if (nb_points == 0) return;
    Courbe& x = etude.courbe_x;
    const double r = grille_frequences(etude, x);
    etude.frequences = x;

    const bool sans_retour = est_nul(den_retard);
    if (sans_retour) simplifie_facteurs_p(num, den);
    const int m = std::max<int>({degre(num), degre(den), degre(den_retard)});
    const bool avec_retard = retard > 0.0;

    const TPolynome polys[3] = {num, den, den_retard};
    const double omega_bas = 6.28319 * std::min(x[0], x[static_cast<std::size_t>(nb_points - 1)]);
    const double omega_haut = 6.28319 * std::max(x[0], x[static_cast<std::size_t>(nb_points - 1)]);
    const bool en_double = termes_en_double(polys, sans_retour ? 2 : 3, m, omega_bas, omega_haut);

    Courbe log_f;
    if (vue == vue_bode_gain || vue == vue_bode_phase || vue == vue_bode_gain_phase)
        logarithmes(x, nb_points, r, log_f);
    std::array<bool, taille_courbes> sans_valeur{};
    const Courbe frequences = x;
    Courbe sans_facteur;
    const bool phase = vue == vue_black || vue == vue_bode_phase || vue == vue_bode_gain_phase;
    std::optional<Suivi_boucle> suivi;
    if (phase && !sans_retour && avec_retard) suivi.emplace(num, den, den_retard, retard, x[0]);
    const Calcul c{etude,
                   vue,
                   retard,
                   sans_retour,
                   avec_retard,
                   m,
                   signes(num),
                   signes(den),
                   signes(den_retard),
                   &num,
                   &den,
                   &den_retard,
                   log_f,
                   sans_valeur,
                   frequences,
                   sans_facteur,
                   suivi ? &*suivi : nullptr};
    if (en_double)
        c.parcourt<double>(nb_points);
    else
        c.parcourt<long double>(nb_points);
    if (vue == vue_nyquist) comble_nyquist(etude, nb_points, sans_valeur);
}
