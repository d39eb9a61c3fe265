// The final value of a step response: Routh's stability test, with a bound on
// its rounding errors, and the transfer function at p = 0.
#include "engine/valeur_finale.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "engine/valeurs_finies.h"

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

}  // namespace

bool racines_a_gauche(const TPolynome& p)
{
    const int n = degre(p);
    if (n <= 0) return n == 0;
    // Coefficients all non-zero and of one sign: necessary, and exact.
    const double signe = p[n] > 0.0 ? 1.0 : -1.0;
    for (int k = 0; k <= n; ++k) {
        if (!(signe * p[k] > 0.0)) return false;
    }

    // The first two rows hold the coefficients from p^n down, every other
    // one; row i + 1 is row i - 1 less (row i - 1's first / row i's first)
    // times row i, shifted by one. The roots all lie on the left exactly
    // when the first column, n + 1 entries, keeps one sign.
    constexpr std::size_t largeur = 6;
    using Ligne = std::array<Entree, largeur>;
    Ligne avant{}, courante{};
    for (int k = n, j = 0; k >= 0; k -= 2, ++j) avant[static_cast<std::size_t>(j)].v = signe * p[k];
    for (int k = n - 1, j = 0; k >= 0; k -= 2, ++j) courante[static_cast<std::size_t>(j)].v = signe * p[k];
    for (int i = 1; i < n; ++i) {
        // A first entry within its error bound of 0 (or below) proves nothing.
        if (!(courante[0].v > courante[0].e)) return false;
        const Entree q = quotient(avant[0], courante[0]);
        Ligne suivante{};
        for (std::size_t j = 0; j + 1 < largeur; ++j)
            suivante[j] = difference(avant[j + 1], produit(q, courante[j + 1]));
        avant = courante;
        courante = suivante;
    }
    return courante[0].v > courante[0].e;
}

std::optional<double> valeur_finale(TPolynome num, TPolynome den, const TPolynome& den_retard)
{
    if (degre(den_retard) >= 0) return std::nullopt;
    simplifie_facteurs_p(num, den);
    if (!racines_a_gauche(den)) return std::nullopt;
    return valeur_finie(static_cast<long double>(num[0]) / den[0]);
}
