// The frequency response over the logarithmic grid: the gain in dB, the phase
// unwrapped against the previous point, and the Nyquist coordinates.
#include "engine/reponse_frequentielle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/valeurs_finies.h"

namespace {

// A ratio of 10^50 either way: a zero value of the numerator or of the
// denominator lands there, and no drawable gain lies beyond.
constexpr double gain_limite = 1000.0;
constexpr long double deux_pi = 6.283185307179586476925286766559L;

double borne(long double v, double limite)
{
    if (v > limite) return limite;
    if (v < -limite) return -limite;
    return static_cast<double>(v);
}

// Values whose components lie within this window have squares, products and
// quotients of squares that are all normal doubles: the plain formulas serve.
constexpr double fenetre_haut = 0x1p+250;
constexpr double fenetre_bas = 0x1p-250;

bool dans_fenetre(double re, double im)
{
    const double m = std::max(std::fabs(re), std::fabs(im));
    return m <= fenetre_haut && m >= fenetre_bas;
}

// --- Extended precision, for values outside the window -------------------

struct Complexe {
    long double re = 0.0L;
    long double im = 0.0L;
};

bool est_nul(const Complexe& z) { return z.re == 0.0L && z.im == 0.0L; }

// Values of high-degree polynomials at extreme frequencies leave the range
// where their squares fit even in extended precision; a power of two brings
// them back without touching their phase or any digit.
constexpr long double grand = 0x1p+3000L;
constexpr long double petit = 0x1p-3000L;

int ramene(Complexe& z)
{
    const long double m = std::max(std::fabs(z.re), std::fabs(z.im));
    if (m == 0.0L || (m < grand && m > petit)) return 0;
    int e = 0;
    std::frexp(m, &e);
    z.re = std::ldexp(z.re, -e);
    z.im = std::ldexp(z.im, -e);
    return e;
}

double gain_etendu(Complexe n, Complexe d)
{
    if (est_nul(n)) return -gain_limite;
    if (est_nul(d)) return gain_limite;
    const int ecart = ramene(n) - ramene(d);
    const long double q = (n.re * n.re + n.im * n.im) / (d.re * d.re + d.im * d.im);
    long double g = 10.0L * std::log10(q);
    if (ecart != 0) g += 20.0L * ecart * 0.30102999566398119521373889L;  // log10(2)
    return borne(g, gain_limite);
}

long double phase_brute_etendue(Complexe n, Complexe d)
{
    ramene(n);
    ramene(d);
    const long double x = n.re * d.re + n.im * d.im;
    const long double y = d.re * n.im - n.re * d.im;
    long double phi;
    if (x != 0.0L) {
        phi = std::atan(y / x);
    } else {
        phi = y > 0.0L ? 1.570795L : -1.570795L;
    }
    if (x < 0.0L) phi = phi - 3.14159L;
    return phi * 180.0L / 3.14159L;
}

// Smith's division, so that no square is ever formed.
void quotient_etendu(const Complexe& n, const Complexe& d, double& re, double& im)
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
    re = borne(qr, valeur_max);
    im = borne(qi, valeur_max);
}

// --- Doubles ---------------------------------------------------------------

double gain_double(double a, double b, double c, double d)
{
    if (a == 0.0 && b == 0.0) return -gain_limite;
    if (c == 0.0 && d == 0.0) return gain_limite;
    if (!dans_fenetre(a, b) || !dans_fenetre(c, d)) return gain_etendu({a, b}, {c, d});
    // 10 log10 q, through the natural logarithm, the cheaper of the two.
    const double g = 4.3429448190325182765 * std::log((a * a + b * b) / (c * c + d * d));
    return std::clamp(g, -gain_limite, gain_limite);
}

// The phase of (a + jb) / (c + jd) in degrees, between about -270 and +90.
double phase_brute(double a, double b, double c, double d)
{
    if ((!dans_fenetre(a, b) && (a != 0.0 || b != 0.0)) || !dans_fenetre(c, d))
        return static_cast<double>(phase_brute_etendue({a, b}, {c, d}));
    // (a + jb)(c - jd) has the phase of the quotient.
    const double x = a * c + b * d;
    const double y = c * b - a * d;
    double phi;
    if (x != 0.0) {
        phi = std::atan(y / x);
    } else {
        phi = y > 0.0 ? 1.570795 : -1.570795;
    }
    if (x < 0.0) phi = phi - 3.14159;
    return phi * 180.0 / 3.14159;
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

void quotient_double(double a, double b, double c, double d, double& re, double& im)
{
    if (!dans_fenetre(c, d) || (!dans_fenetre(a, b) && (a != 0.0 || b != 0.0))) {
        quotient_etendu({a, b}, {c, d}, re, im);
        return;
    }
    const double m = c * c + d * d;
    re = std::clamp((a * c + b * d) / m, -valeur_max, valeur_max);
    im = std::clamp((c * b - a * d) / m, -valeur_max, valeur_max);
}

bool est_nul(const TPolynome& p) { return degre(p) < 0; }

// The coefficients with the signs of j^k folded in: P(jw) = sum_k s_k w^k,
// even k into the real part, odd k into the imaginary part.
std::array<double, 10> signes(const TPolynome& p)
{
    std::array<double, 10> s{};
    for (int k = 0; k < 10; ++k) s[static_cast<std::size_t>(k)] = (k % 4 < 2) ? p[k] : -p[k];
    return s;
}

struct Valeur {
    double re = 0.0;
    double im = 0.0;
};

// The powers w^0 to w^M as products in extended precision, each at most four
// roundings of 2^-64 deep: finer than the one rounding to a double. A tree
// rather than a running product keeps the chain of multiplications short.
template <int M>
std::array<double, M + 1> puissances(long double w1)
{
    std::array<double, M + 1> w{};
    w[0] = 1.0;
    if constexpr (M >= 1) w[1] = static_cast<double>(w1);
    if constexpr (M >= 2) {
        const long double w2 = w1 * w1;
        w[2] = static_cast<double>(w2);
        if constexpr (M >= 3) w[3] = static_cast<double>(w2 * w1);
        if constexpr (M >= 4) {
            const long double w4 = w2 * w2;
            w[4] = static_cast<double>(w4);
            if constexpr (M >= 5) w[5] = static_cast<double>(w4 * w1);
            if constexpr (M >= 6) w[6] = static_cast<double>(w4 * w2);
            if constexpr (M >= 7) w[7] = static_cast<double>(w4 * (w2 * w1));
            if constexpr (M >= 8) w[8] = static_cast<double>(w4 * w4);
            if constexpr (M >= 9) w[9] = static_cast<double>((w4 * w4) * w1);
        }
    }
    return w;
}

template <int M>
Valeur valeur(const std::array<double, 10>& s, const std::array<double, M + 1>& w)
{
    Valeur z;
    for (int k = 0; k <= M; k += 2) z.re += s[static_cast<std::size_t>(k)] * w[static_cast<std::size_t>(k)];
    for (int k = 1; k <= M; k += 2) z.im += s[static_cast<std::size_t>(k)] * w[static_cast<std::size_t>(k)];
    return z;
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

// P(jw) in extended precision, for grids or coefficients outside that window.
Complexe valeur_etendue(const TPolynome& p, long double omega, int m)
{
    Complexe z;
    long double w = 1.0L;
    for (int k = 0; k <= m; ++k) {
        const long double t = ((k % 4 < 2) ? p[k] : -p[k]) * w;
        if (k % 2 == 0) z.re += t; else z.im += t;
        w *= omega;
    }
    return z;
}

// The three results of a point, for either kind of value.
double gain_de(const Valeur& n, const Valeur& d) { return gain_double(n.re, n.im, d.re, d.im); }
double gain_de(const Complexe& n, const Complexe& d) { return gain_etendu(n, d); }
double phase_de(const Valeur& n, const Valeur& d) { return phase_brute(n.re, n.im, d.re, d.im); }
double phase_de(const Complexe& n, const Complexe& d) { return static_cast<double>(phase_brute_etendue(n, d)); }
bool est_nul(const Valeur& z) { return z.re == 0.0 && z.im == 0.0; }
void quotient_de(const Valeur& n, const Valeur& d, double& re, double& im)
{
    quotient_double(n.re, n.im, d.re, d.im, re, im);
}
void quotient_de(const Complexe& n, const Complexe& d, double& re, double& im) { quotient_etendu(n, d, re, im); }

// z e^(-j theta), given cos theta and sin theta: the delay on a value.
template <class V, class R>
V retarde(const V& z, R co, R si)
{
    return {co * z.re + si * z.im, co * z.im - si * z.re};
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

// What one computation shares between its points.
struct Calcul {
    TEtude& etude;
    TVue vue;
    double retard;
    bool sans_retour, avec_retard;
    std::array<double, 10> sn, sd, sr;  // num, den, den_retard with the signs of j^k
    const Courbe& log_f;                // log10 of the grid, for the Bode views
    std::array<bool, taille_courbes>& sans_valeur;  // Nyquist points left to fill

    template <class V>
    void ecrit_point(std::size_t i, const V& n, const V& d) const
    {
        Courbe& x = etude.courbe_x;
        Courbe& y = etude.courbe_y;
        switch (vue) {
        case vue_black:
            y[i] = gain_de(n, d);
            x[i] = ramene_sous(phase_de(n, d), i > 0 ? x[i - 1] : 0.0);
            break;
        case vue_nyquist:
            // A point where the denominator vanishes has no value: it keeps its
            // frequency, which the points after it still read, until the end.
            if (est_nul(d)) sans_valeur[i] = true;
            else quotient_de(n, d, x[i], y[i]);
            break;
        case vue_bode_gain:
            x[i] = log_f[i];
            y[i] = gain_de(n, d);
            break;
        case vue_bode_phase:
        case vue_bode_gain_phase:
            x[i] = log_f[i];
            y[i] = ramene_sous(phase_de(n, d), i > 0 ? y[i - 1] : 0.0);
            if (vue == vue_bode_gain_phase) etude.courbe_y2[i] = gain_de(n, d);
            break;
        default:
            // No curve for an unknown view, but nothing left from before either.
            y[i] = 0.0;
            break;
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

template <int M>
void parcourt(const Calcul& c, int nb)
{
    for (int i = 0; i < nb; ++i) {
        const std::size_t ii = static_cast<std::size_t>(i);
        const double f = c.etude.courbe_x[ii];
        const std::array<double, M + 1> w = puissances<M>(6.28319L * f);
        Valeur n = valeur<M>(c.sn, w), d = valeur<M>(c.sd, w), dr;
        if (!c.sans_retour) dr = valeur<M>(c.sr, w);
        if (c.avec_retard) {
            double theta = 6.28319 * c.retard * f;
            // Beyond the doubles only the angle within a turn matters.
            if (!std::isfinite(theta)) theta = static_cast<double>(std::fmod(6.28319L * c.retard * f, deux_pi));
            const double co = std::cos(theta), si = std::sin(theta);
            n = retarde(n, co, si);
            if (!c.sans_retour) dr = retarde(dr, co, si);
        }
        if (!c.sans_retour) {
            d.re += dr.re;
            d.im += dr.im;
        }
        c.ecrit_point(ii, n, d);
    }
}

template <int... M>
void parcourt_selon_degre(const Calcul& c, int nb, int m, std::integer_sequence<int, M...>)
{
    // The zero polynomial everywhere (m = -1) evaluates like degree 0: to zeros.
    ((std::max(m, 0) == M ? parcourt<M>(c, nb) : void()), ...);
}

// The points one by one in extended precision, for grids or coefficients
// beyond the doubles' window.
void parcourt_etendu(const Calcul& c, int nb, const TPolynome& num, const TPolynome& den,
                     const TPolynome& den_retard, int m)
{
    const TEtude& etude = c.etude;
    const double retard = c.retard;
    for (int i = 0; i < nb; ++i) {
        const std::size_t ii = static_cast<std::size_t>(i);
        const long double omega = 6.28319L * etude.courbe_x[ii];
        Complexe n = valeur_etendue(num, omega, m), d = valeur_etendue(den, omega, m), dr;
        if (!c.sans_retour) dr = valeur_etendue(den_retard, omega, m);
        if (c.avec_retard) {
            const long double theta = std::fmod(6.28319L * retard * etude.courbe_x[ii], deux_pi);
            const long double co = std::cos(theta), si = std::sin(theta);
            n = retarde(n, co, si);
            dr = retarde(dr, co, si);
        }
        d.re += dr.re;
        d.im += dr.im;
        c.ecrit_point(ii, n, d);
    }
}

}  // namespace

double gain_db(double a, double b, double c, double d) { return gain_double(a, b, c, d); }

double phase_deg(double a, double b, double c, double d, double p0)
{
    return ramene_sous(phase_brute(a, b, c, d), p0);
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

void reponse_frequentielle(TEtude& etude, TPolynome num, TPolynome den, TPolynome den_retard, double retard,
                           TVue vue)
{
    const int nb = std::clamp<int>(etude.nb_pts, 0, taille_courbes - 1);
    if (nb == 0) return;
    Courbe& x = etude.courbe_x;
    const double r = grille_frequences(etude, x);

    const bool sans_retour = est_nul(den_retard);
    if (sans_retour) simplifie_facteurs_p(num, den);
    const int m = std::max<int>({degre(num), degre(den), degre(den_retard)});
    const bool avec_retard = retard > 0.0;

    const TPolynome polys[3] = {num, den, den_retard};
    const double omega_bas = 6.28319 * std::min(x[0], x[static_cast<std::size_t>(nb - 1)]);
    const double omega_haut = 6.28319 * std::max(x[0], x[static_cast<std::size_t>(nb - 1)]);
    const bool en_double = termes_en_double(polys, sans_retour ? 2 : 3, m, omega_bas, omega_haut);

    Courbe log_f;
    if (vue == vue_bode_gain || vue == vue_bode_phase || vue == vue_bode_gain_phase) logarithmes(x, nb, r, log_f);
    std::array<bool, taille_courbes> sans_valeur{};
    const Calcul c{etude,       vue,         retard,           sans_retour, avec_retard,
                   signes(num), signes(den), signes(den_retard), log_f,       sans_valeur};
    if (en_double) parcourt_selon_degre(c, nb, m, std::make_integer_sequence<int, 10>{});
    else parcourt_etendu(c, nb, num, den, den_retard, m);
    if (vue == vue_nyquist) comble_nyquist(etude, nb, sans_valeur);
}
