// SPDX-License-Identifier: GPL-3.0-or-later
// Stability verdicts: Routh's array with a bound on its rounding errors, and
// for a delayed feedback term the change of the characteristic function's
// argument along the imaginary axis.
#include "engine/stabilite.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "engine/argument_retarde.h"

namespace {

// An entry of Routh's array in extended precision and a bound on its
// distance to the exact entry. Each operation adds its own rounding, u times
// the result (u = 2^-63, twice the unit roundoff), to the errors it carries.
struct Entree {
    long double v = 0.0L;
    long double e = 0.0L;
};

constexpr long double u = LDBL_EPSILON;

// The bound itself is computed with roundings: a relative margin far above
// theirs keeps it a bound.
long double majore(long double e) { return e * (1.0L + 0x1p-40L); }

// a / b, where |b| exceeds its error bound.
Entree quotient(const Entree& a, const Entree& b)
{
    const long double q = a.v / b.v;
    return {q, majore((a.e + std::fabs(q) * b.e) / (std::fabs(b.v) - b.e) + u * std::fabs(q))};
}

Entree produit(const Entree& a, const Entree& b)
{
    const long double p = a.v * b.v;
    return {p, majore(std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e + u * std::fabs(p))};
}

Entree difference(const Entree& a, const Entree& b)
{
    const long double d = a.v - b.v;
    return {d, majore(a.e + b.e + u * std::fabs(d))};
}

constexpr long double pi = 3.141592653589793238462643383279502884L;

using Cx = Complexe_axe;

Cx fois(const Cx& a, const Cx& b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Cx conjugue(const Cx& a) { return {a.re, -a.im}; }
long double argument(const Cx& a) { return std::atan2(a.im, a.re); }

// |a(jw)|^2 - |b(jw)|^2 as the polynomial in w it is, whose roots are where
// the two terms of the characteristic function change places.
using Coefficients = std::array<long double, 19>;

Coefficients ecart_des_modules(const TPolynome& a, const TPolynome& b)
{
    Coefficients e{};
    for (int s = 0; s <= 9; ++s) {
        long double somme = 0.0L;
        for (int i = std::max(0, 2 * s - 9); i <= std::min(9, 2 * s); ++i) {
            const int j = 2 * s - i;
            const long double t = static_cast<long double>(a[i]) * a[j] - static_cast<long double>(b[i]) * b[j];
            somme += (j % 2 == 0) ? t : -t;
        }
        e[static_cast<std::size_t>(2 * s)] = (s % 2 == 0) ? somme : -somme;
    }
    return e;
}

// Below this every non-zero root of c has its modulus (Cauchy's bound), or
// infinity when c has no non-zero root.
template <class C>
long double borne_basse_racines(const C& c, std::size_t taille)
{
    std::size_t k0 = 0;
    while (k0 < taille && c[k0] == 0) ++k0;
    long double plus_grand = 0.0L;
    for (std::size_t k = k0 + 1; k < taille; ++k)
        plus_grand = std::max(plus_grand, std::fabs(static_cast<long double>(c[k])));
    if (k0 >= taille || plus_grand == 0.0L) return HUGE_VALL;
    const long double c0 = std::fabs(static_cast<long double>(c[k0]));
    return c0 / (c0 + plus_grand);
}

// The frequency beyond which the delayed term stays below rho times the
// other and the other has the argument of its leading term to within a
// quarter of a turn: |den_k| w^(k-n) summed over k < n, and |den_retard_k|
// w^(k-n), at most rho |den_n|. Both sums fall as w grows past 1. 0 if none
// is found within extended precision.
long double frequence_de_queue(const TPolynome& a, const TPolynome& b, int n, long double rho)
{
    const long double an = std::fabs(static_cast<long double>(a[n]));
    for (int j = 0; j < 8000; ++j) {
        // w = 2^j: its powers are exact powers of two.
        long double s = 0.0L;
        for (int k = 0; k <= 9; ++k) {
            const long double puissance = std::ldexp(1.0L, j * (k - n));
            if (k < n) s += std::fabs(static_cast<long double>(a[k])) * puissance;
            if (k <= n) s += std::fabs(static_cast<long double>(b[k])) * puissance;
        }
        if (s <= rho * an) return std::ldexp(1.0L, j);
    }
    return 0.0L;
}

// den(p) + den_retard(p) e^(-retard p), den of degree n and den_retard of no
// higher degree, |den_retard_n| < |den_n|: its roots in the right half-plane
// number Z = n/2 - D/pi, D being the change of the argument of its value at
// jw from w = 0 to w = infinity (the argument principle on the right half
// disc, whose arc beyond the tail frequency adds n half turns and the
// argument left to the leading term). D is followed on steps of 1/100 of a
// decade, each in a number of operations that does not grow with the delay.
Stabilite par_l_argument(const TPolynome& a, const TPolynome& b, double retard)
{
    const int n = degre(a);
    const int m = degre(b);
    const long double rapport = std::fabs(static_cast<long double>(b[n])) / std::fabs(static_cast<long double>(a[n]));
    if (m > n || rapport > 1.0L) return Stabilite::instable;  // infinitely many roots on the right
    if (rapport == 1.0L) return Stabilite::non_etablie;       // a chain of roots closing in on the axis
    const long double rho = m < n ? 0.5L : (1.0L + rapport) / 2;
    const long double w_queue = frequence_de_queue(a, b, n, rho);
    if (w_queue == 0.0L) return Stabilite::non_etablie;
    if (static_cast<long double>(a[0]) + b[0] == 0.0L) return Stabilite::instable;  // a root at p = 0

    // Steps from 0 to below every root of the three polynomials (their
    // Cauchy bounds: no crossing there, and little turn), then 100 a decade
    // up to the tail frequency: fine enough for the two terms' moduli to
    // change places at most once in each.
    const Coefficients e = ecart_des_modules(a, b);
    const long double w_bas = std::min(
        {borne_basse_racines(a.coef, 10), borne_basse_racines(b.coef, 10), borne_basse_racines(e, e.size()), w_queue});
    const long double decades = std::log10(w_queue / w_bas);
    const std::size_t nb = static_cast<std::size_t>(std::clamp(std::ceil(decades * 100), 1.0L, 20000.0L));
    const long double raison = std::pow(10.0L, decades / static_cast<long double>(nb));

    long double d = 0.0L;
    long double incertitude = 0.0L;
    bool doute = false;
    Suivi_argument suivi(a, b, retard, 0.0L);
    long double w = 0.0L;
    for (std::size_t i = 0; i <= nb; ++i) {
        w = i == nb ? w_queue : (i == 0 ? w_bas : w * raison);
        const Variation_argument v = suivi.avance(w);
        d += v.radians;
        incertitude += v.incertitude;
        doute = doute || v.doute;
    }
    // At the tail den is the larger: den's departure from its leading term,
    // with 1 + z, each within a quarter of a turn, stand for the rest.
    Cx dominant{static_cast<long double>(a[n]), 0.0L};
    for (int k = 0; k < n % 4; ++k) dominant = {-dominant.im, dominant.re};  // times j^n
    const Cx va = valeur_axe(a, w_queue);
    const Cx vb = valeur_axe(b, w_queue);
    // Turned by the same rotation as the walk's last point.
    const Cx vr = fois(vb, rotation_retard(w_queue, retard));
    const Cx somme{va.re + vr.re, va.im + vr.im};
    d -= argument(fois(somme, conjugue(dominant)));

    // Z, the roots on the right, is a whole number: a count far from one is
    // a computation gone wrong, and so is one where the function all but
    // vanished on the way. A long delay turns by more than the doubles
    // can count exactly: then only a count far above 0 still says something.
    const long double z = n / 2.0L - d / pi;
    const long double ecart_z = incertitude / pi;
    if (doute) return Stabilite::non_etablie;
    if (ecart_z > 0.25L) return z - ecart_z > 0.75L ? Stabilite::instable : Stabilite::non_etablie;
    const long double entier = std::round(z);
    if (std::fabs(z - entier) > 0.25L || entier < 0.0L) return Stabilite::non_etablie;
    return entier == 0.0L ? Stabilite::stable : Stabilite::instable;
}

}  // namespace

Stabilite stabilite_polynome(const TPolynome& p)
{
    const int n = degre(p);
    if (n < 0) return Stabilite::non_etablie;
    if (n == 0) return Stabilite::stable;
    // Coefficients all non-zero and of one sign: necessary, and exact.
    const double signe = p[n] > 0.0 ? 1.0 : -1.0;
    for (int k = 0; k <= n; ++k) {
        if (!(signe * p[k] > 0.0)) return Stabilite::instable;
    }

    // The first two rows hold the coefficients from p^n down, every other
    // one; row i + 1 is row i - 1 less (row i - 1's first / row i's first)
    // times row i, shifted by one. The roots all lie on the left exactly
    // when the first column, n + 1 entries, keeps one sign; a first entry
    // proven negative after positive ones proves a root on or right of the
    // axis.
    constexpr std::size_t largeur = 6;
    using Ligne = std::array<Entree, largeur>;
    Ligne avant{}, courante{};
    for (int k = n, j = 0; k >= 0; k -= 2, ++j) avant[static_cast<std::size_t>(j)].v = signe * p[k];
    for (int k = n - 1, j = 0; k >= 0; k -= 2, ++j) courante[static_cast<std::size_t>(j)].v = signe * p[k];
    const auto verdict = [](const Entree& premiere) {
        if (premiere.v < -premiere.e) return Stabilite::instable;
        // A first entry within its error bound of 0 proves nothing.
        return premiere.v > premiere.e ? Stabilite::stable : Stabilite::non_etablie;
    };
    for (int i = 1; i < n; ++i) {
        const Stabilite s = verdict(courante[0]);
        if (s != Stabilite::stable) return s;
        const Entree q = quotient(avant[0], courante[0]);
        Ligne suivante{};
        for (std::size_t j = 0; j + 1 < largeur; ++j)
            suivante[j] = difference(avant[j + 1], produit(q, courante[j + 1]));
        avant = courante;
        courante = suivante;
    }
    return verdict(courante[0]);
}

Stabilite stabilite_caracteristique(const TPolynome& den, const TPolynome& den_retard, double retard)
{
    if (degre(den_retard) < 0) return stabilite_polynome(den);
    // den = 0: the characteristic function is den_retard times a factor that
    // never vanishes.
    if (degre(den) < 0) return stabilite_polynome(den_retard);
    if (!(retard > 0.0)) {
        TPolynome somme = den;
        somme_polynome(somme, den_retard);
        return stabilite_polynome(somme);
    }
    return par_l_argument(den, den_retard, retard);
}

void simplifie_boucle(TPolynome& num, TPolynome& den, TPolynome& den_retard)
{
    while (num[0] == 0.0 && den[0] == 0.0 && den_retard[0] == 0.0 &&
           (degre(num) >= 0 || degre(den) >= 0 || degre(den_retard) >= 0)) {
        divise_par_p(num);
        divise_par_p(den);
        divise_par_p(den_retard);
    }
}

Stabilite stabilite_boucle(TPolynome num, TPolynome den, TPolynome den_retard, double retard)
{
    simplifie_boucle(num, den, den_retard);
    return stabilite_caracteristique(den, den_retard, retard);
}

std::string ligne_stabilite(Stabilite s, bool fermee)
{
    if (s == Stabilite::non_etablie) return "Stabilit\xE9 non \xE9tablie";
    // \351 is the é: a hex escape would take the "e" after it as a digit.
    std::string l = fermee ? "Boucle ferm\351e " : "Boucle ouverte ";
    return l + (s == Stabilite::stable ? "stable" : "instable");
}
