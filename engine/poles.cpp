// SPDX-License-Identifier: GPL-3.0-or-later
// Poles with and without a delay, the argument principle's count, and the root loci.
#include "engine/poles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Complexe = std::complex<long double>;

bool nul(const TPolynome& p)
{
    return std::all_of(p.coef.begin(), p.coef.end(), [](double c) { return c == 0.0; });
}

// p(x) and p'(x).
void valeur(const TPolynome& p, Complexe x, Complexe& v, Complexe& d)
{
    v = 0.0L;
    d = 0.0L;
    for (int k = 9; k >= 0; --k) {
        d = d * x + v;
        v = v * x + static_cast<long double>(p[k]);
    }
}

struct Fonction_retard {
    const TPolynome& den;
    const TPolynome& dr;
    long double tau;

    // f(x) = den(x) + dr(x) e^(-tau x), and f'(x).
    void operator()(Complexe x, Complexe& f, Complexe& df) const
    {
        Complexe a;
        Complexe da;
        Complexe b;
        Complexe db;
        valeur(den, x, a, da);
        valeur(dr, x, b, db);
        const Complexe e = std::exp(-tau * x);
        f = a + b * e;
        df = da + (db - tau * b) * e;
    }
    // f(x) alone, for the argument principle's many points.
    Complexe operator()(Complexe x) const
    {
        const auto horner = [&](const TPolynome& p) {
            Complexe v = 0.0L;
            for (int k = degre(p); k >= 0; --k) v = v * x + static_cast<long double>(p[k]);
            return v;
        };
        return horner(den) + horner(dr) * std::exp(-tau * x);
    }
};

// Newton's method on the exact equation, each step halved while it does not
// lower |f|. None when it does not settle.
std::optional<Complexe> newton_retard(const Fonction_retard& f, Complexe x)
{
    Complexe v;
    Complexe d;
    f(x, v, d);
    for (int iteration = 0; iteration < 60; ++iteration) {
        if (std::abs(v) == 0.0L) return x;
        if (std::abs(d) == 0.0L || !std::isfinite(std::abs(d))) return std::nullopt;
        const Complexe newton = v / d;
        Complexe pas = newton;
        bool baisse = false;
        for (int demi = 0; demi < 20 && !baisse; ++demi) {
            Complexe v2;
            Complexe d2;
            f(x - pas, v2, d2);
            if (std::abs(v2) < std::abs(v)) {
                x -= pas;
                v = v2;
                d = d2;
                baisse = true;
            } else {
                pas *= 0.5L;
            }
        }
        const long double taille = std::max(std::abs(x), 1e-300L);
        // No lower value within the step: x is as near the root as rounding
        // allows, if the full step was already small.
        if (!baisse) return std::abs(newton) <= 1e-9L * taille ? std::optional<Complexe>(x) : std::nullopt;
        if (std::abs(pas) <= 1e-17L * taille) return x;
    }
    return std::nullopt;
}

// The argument principle: the number of roots inside the region, from the
// winding of f along its boundary, the boundary cut finely enough that f turns
// by less than half a radian from a point to the next. None when f vanishes
// on the boundary or turns too fast there.
std::optional<int> compte_argument(const Fonction_retard& f, const Region& r)
{
    const Complexe coins[5] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax}, {r.xmin, r.ymin}};
    long double tour = 0.0L;
    int evaluations = 0;
    for (int c = 0; c < 4; ++c) {
        constexpr int morceaux = 64;
        const Complexe a = coins[c];
        const Complexe b = coins[c + 1];
        Complexe x0 = a;
        Complexe f0 = f(x0);
        if (std::abs(f0) == 0.0L) return std::nullopt;
        for (int i = 1; i <= morceaux; ++i) {
            const Complexe x1 = a + (b - a) * (static_cast<long double>(i) / morceaux);
            // The segment [x0, x1] halved where f turns too much along it.
            struct Morceau {
                Complexe xa, fa, xb, fb;
                int profondeur;
            };
            std::vector<Morceau> pile{{x0, f0, x1, f(x1), 0}};
            while (!pile.empty()) {
                const Morceau m = pile.back();
                pile.pop_back();
                if (std::abs(m.fb) == 0.0L || !std::isfinite(std::abs(m.fb))) return std::nullopt;
                const long double angle = std::arg(m.fb / m.fa);
                if (std::fabs(angle) > 0.5L) {
                    if (m.profondeur >= 16 || ++evaluations > 20000) return std::nullopt;
                    const Complexe xm = 0.5L * (m.xa + m.xb);
                    const Complexe fm = f(xm);
                    // Second half below the first, so the first is summed first.
                    pile.push_back({xm, fm, m.xb, m.fb, m.profondeur + 1});
                    pile.push_back({m.xa, m.fa, xm, fm, m.profondeur + 1});
                } else {
                    tour += angle;
                }
            }
            x0 = x1;
            f0 = f(x1);
        }
    }
    return static_cast<int>(std::lround(tour / (2.0L * std::numbers::pi_v<long double>)));
}

// The (m, m) Pade approximation of e^(-s): Q(-s) / Q(s), Q's coefficients.
std::vector<long double> pade(int m)
{
    std::vector<long double> a(static_cast<std::size_t>(m) + 1);
    long double c = 1.0L;
    for (int k = 0; k <= m; ++k) {
        a[static_cast<std::size_t>(k)] = c;
        c *= static_cast<long double>(m - k) / (static_cast<long double>(2 * m - k) * (k + 1));
    }
    return a;
}

// The roots of den(p) Q(tau p) + dr(p) Q(-tau p).
std::vector<Racine> racines_pade(const TPolynome& den, const TPolynome& dr, long double tau, int m)
{
    const std::vector<long double> q = pade(m);
    std::vector<long double> c(10 + static_cast<std::size_t>(m), 0.0L);
    long double tk = 1.0L;
    for (int k = 0; k <= m; ++k) {
        const long double plus = q[static_cast<std::size_t>(k)] * tk;
        const long double moins = (k % 2 == 0 ? 1.0L : -1.0L) * plus;
        for (int i = 0; i < 10; ++i) c[static_cast<std::size_t>(i + k)] += den[i] * plus + dr[i] * moins;
        tk *= tau;
    }
    std::vector<double> d(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) d[i] = static_cast<double>(c[i]);
    return racines(d);
}

// Keeps x (and its conjugate) unless a root already found is within reach.
void garde(std::vector<Racine>& r, Complexe x, const Region& region, double echelle)
{
    Racine z(static_cast<double>(x.real()), static_cast<double>(x.imag()));
    if (std::fabs(z.imag()) <= 1e-12 * echelle) z.imag(0.0);
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()) || !region.contient(z)) return;
    for (const Racine& y : r)
        if (std::abs(y - z) <= 1e-8 * echelle) return;
    r.push_back(z);
    if (z.imag() != 0.0 && region.contient(std::conj(z))) r.push_back(std::conj(z));
}

double echelle_region(const Region& r)
{
    return std::max({std::fabs(r.xmin), std::fabs(r.xmax), std::fabs(r.ymin), std::fabs(r.ymax), 1e-300});
}

// The pairs of a matching of two root sets, nearest first: each root of one
// with at most one of the other. Greedy over the pairs left, which for the
// few roots of a loop costs less than sorting every pair.
std::vector<std::pair<std::size_t, std::size_t>> apparie(const std::vector<Racine>& a, const std::vector<Racine>& b)
{
    std::vector<std::pair<std::size_t, std::size_t>> r;
    const std::size_t n = std::min(a.size(), b.size());
    r.reserve(n);
    std::vector<char> pris_a(a.size(), 0);
    std::vector<char> pris_b(b.size(), 0);
    // Each a's nearest b, kept while that b is free.
    std::vector<std::size_t> proche(a.size());
    std::vector<double> distance(a.size());
    const auto cherche = [&](std::size_t i) {
        distance[i] = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (pris_b[j]) continue;
            const double d = std::norm(a[i] - b[j]);
            if (d < distance[i]) {
                distance[i] = d;
                proche[i] = j;
            }
        }
    };
    for (std::size_t i = 0; i < a.size(); ++i) cherche(i);
    while (r.size() < n) {
        std::size_t meilleur = a.size();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (pris_a[i]) continue;
            if (pris_b[proche[i]]) cherche(i);
            if (meilleur == a.size() || distance[i] < distance[meilleur]) meilleur = i;
        }
        pris_a[meilleur] = 1;
        pris_b[proche[meilleur]] = 1;
        r.emplace_back(meilleur, proche[meilleur]);
    }
    return r;
}

// How far the roots move from one set to the next. Moves far outside the
// region, where the plot shows nothing, do not count, nor do the roots of an
// equation with a delay that enter or leave the region across its boundary.
double deplacement(const std::vector<Racine>& a, const std::vector<Racine>& b, const Region& region)
{
    const double etendue = std::max(region.xmax - region.xmin, region.ymax - region.ymin);
    const Region large{region.xmin - etendue, region.xmax + etendue, region.ymin - etendue, region.ymax + etendue};
    double d = 0.0;
    for (const auto& [i, j] : apparie(a, b))
        if (large.contient(a[i]) || large.contient(b[j])) d = std::max(d, std::norm(a[i] - b[j]));
    return std::sqrt(d);
}

struct Echantillon {
    double valeur;
    std::vector<Racine> racines;
    bool retard = false;  // roots of an equation with a delay, dearer to add
};

std::vector<Branche_lieu> branches(const std::vector<Echantillon>& e)
{
    std::vector<Branche_lieu> b;
    std::vector<std::size_t> actives;  // the branch of each root of the previous sample
    const std::vector<Racine>* avant = nullptr;
    for (const Echantillon& s : e) {
        std::vector<std::size_t> suivantes(s.racines.size(), b.size());
        if (avant != nullptr) {
            for (const auto& [i, j] : apparie(*avant, s.racines)) suivantes[j] = actives[i];
        }
        for (std::size_t j = 0; j < s.racines.size(); ++j) {
            if (suivantes[j] == b.size() || (avant == nullptr)) {
                suivantes[j] = b.size();
                b.emplace_back();
            }
            b[suivantes[j]].points.push_back({s.racines[j], s.valeur});
        }
        actives = std::move(suivantes);
        avant = &s.racines;
    }
    // A branch of one point is no path.
    std::erase_if(b, [](const Branche_lieu& x) { return x.points.size() < 2; });
    return b;
}

// The samples at the values given, with values added between two neighbours
// while a root moves more than a small part of the region between them.
std::vector<Echantillon> echantillons(const Equation_en& equation, const std::vector<double>& valeurs, bool log,
                                      const Region& region)
{
    const double etendue = std::max(region.xmax - region.xmin, region.ymax - region.ymin);
    const double seuil = 0.02 * etendue;
    // Without a delay, each position's roots are followed from those of its
    // neighbour where they can be.
    const auto calcule = [&](double v, const Echantillon* voisin) -> std::optional<Echantillon> {
        const std::optional<Equation_caracteristique> e = equation(v);
        if (!e) return std::nullopt;
        if (e->retard == 0.0 || nul(e->den_retard)) {
            TPolynome d = e->den;
            if (e->retard == 0.0) somme_polynome(d, e->den_retard);
            if (voisin != nullptr)
                if (std::optional<std::vector<Racine>> r = racines_suivies(d, voisin->racines))
                    return Echantillon{v, std::move(*r)};
            return Echantillon{v, racines_polynome(d)};
        }
        // With the delay, the neighbour's roots are the first starts.
        return Echantillon{v,
                           racines_retard(e->den, e->den_retard, e->retard, region,
                                          voisin != nullptr ? voisin->racines : std::vector<Racine>{}, voisin != nullptr)
                               .racines,
                           true};
    };
    std::vector<Echantillon> base;
    for (double v : valeurs)
        if (auto s = calcule(v, base.empty() ? nullptr : &base.back())) base.push_back(std::move(*s));

    std::vector<Echantillon> r;
    int ajouts = 0;
    constexpr int ajouts_max = 2000;
    constexpr int ajouts_max_retard = 300;
    // Depth-first halving of [a, b], the new samples in increasing order.
    const auto affine = [&](auto& soi, const Echantillon& a, const Echantillon& b, int profondeur) -> void {
        if (profondeur >= 8 || ajouts >= (a.retard ? ajouts_max_retard : ajouts_max) ||
            deplacement(a.racines, b.racines, region) <= seuil)
            return;
        const double m = log && a.valeur > 0.0 ? std::sqrt(a.valeur * b.valeur) : 0.5 * (a.valeur + b.valeur);
        if (!(m > a.valeur && m < b.valeur)) return;
        std::optional<Echantillon> milieu = calcule(m, &a);
        if (!milieu) return;
        ++ajouts;
        soi(soi, a, *milieu, profondeur + 1);
        r.push_back(*milieu);
        soi(soi, *milieu, b, profondeur + 1);
    };
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (i > 0) affine(affine, base[i - 1], base[i], 0);
        r.push_back(base[i]);
    }
    return r;
}

double module_max(const std::vector<Racine>& r)
{
    double m = 0.0;
    for (const Racine& x : r) m = std::max(m, std::abs(x));
    return m;
}

}  // namespace

Racines_retard racines_retard(const TPolynome& den, const TPolynome& den_retard, double tau, const Region& region,
                              const std::vector<Racine>& departs, bool le_long_d_un_lieu)
{
    Racines_retard r;
    const Fonction_retard f{den, den_retard, tau};
    const double echelle = echelle_region(region);
    const auto essaie = [&](const std::vector<Racine>& essais) {
        for (const Racine& x : essais) {
            // Starts far outside the region lead nowhere useful.
            const Region large{2 * region.xmin - region.xmax, 2 * region.xmax - region.xmin,
                               2 * region.ymin - region.ymax, 2 * region.ymax - region.ymin};
            if (!large.contient(x)) continue;
            if (const std::optional<Complexe> z = newton_retard(f, Complexe(x.real(), x.imag())))
                garde(r.racines, *z, region, echelle);
        }
    };
    const std::optional<int> compte = compte_argument(f, region);
    r.compte = compte.value_or(-1);
    const auto fini = [&] { return compte && static_cast<int>(r.racines.size()) >= *compte; };
    essaie(departs);
    const bool suivi = le_long_d_un_lieu;
    for (int m : {2, 4, 6, 8, 12, 16}) {
        if (fini() || (suivi && m > 6)) break;
        if (suivi && m == 4) continue;
        essaie(racines_pade(den, den_retard, tau, m));
    }
    // Starts over a grid of the region, finer each time, for roots the
    // approximations did not come near; not without a count to reach.
    for (int n = 8; !suivi && compte && !fini() && n <= 16; n *= 2) {
        std::vector<Racine> grille;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= n / 2; ++j)
                grille.emplace_back(region.xmin + (region.xmax - region.xmin) * (i + 0.5) / n,
                                    region.ymax * (j + 0.5) / (n / 2 + 1));
        essaie(grille);
    }
    r.complet = fini();
    ordonne_racines(r.racines);
    return r;
}

std::vector<Racine> racines_equation(const Equation_caracteristique& e, const Region& region)
{
    if (e.retard == 0.0 || nul(e.den_retard)) {
        TPolynome d = e.den;
        if (e.retard == 0.0) somme_polynome(d, e.den_retard);
        return racines_polynome(d);
    }
    return racines_retard(e.den, e.den_retard, e.retard, region).racines;
}

Region region_retard(const Equation_caracteristique& e)
{
    TPolynome somme = e.den;
    somme_polynome(somme, e.den_retard);
    double r = std::max({module_max(racines_polynome(e.den)), module_max(racines_polynome(somme)),
                         module_max(racines_polynome(e.den_retard))});
    if (e.retard > 0.0) r = std::max(r, 1.0 / e.retard);
    if (!(r > 0.0) || !std::isfinite(r)) r = 1.0;
    // Off round numbers, so that no root of a simple loop falls on the boundary.
    const double l = 2.0137 * r;
    return {-l, l, -l, l};
}

Gains_lieu gains_lieu(const TPolynome& den, const TPolynome& num)
{
    // The roots' geometric mean modulus: where den and k num are weighed.
    double somme_log = 0.0;
    int n = 0;
    for (const Racine& x : racines_polynome(den)) {
        if (std::abs(x) > 0.0) {
            somme_log += std::log(std::abs(x));
            ++n;
        }
    }
    const double rayon = n > 0 ? std::exp(somme_log / n) : 1.0;
    long double d = 0.0L;
    long double u = 0.0L;
    long double rk = 1.0L;
    for (int k = 0; k < 10; ++k) {
        d += std::fabs(den[k]) * rk;
        u += std::fabs(num[k]) * rk;
        rk *= rayon;
    }
    double reference = u > 0.0L && d > 0.0L ? static_cast<double>(d / u) : 1.0;
    if (!std::isfinite(reference) || !(reference > 0.0)) reference = 1.0;
    return {reference * 1e-6, reference * 1e6};
}

std::vector<Branche_lieu> lieu_parametre(const Equation_en& equation, const std::vector<double>& valeurs, bool log,
                                         const Region& region)
{
    return branches(echantillons(equation, valeurs, log, region));
}

std::vector<Branche_lieu> lieu_gain(const TPolynome& den, const TPolynome& num, double tau, const Region& region)
{
    const Gains_lieu g = gains_lieu(den, num);
    std::vector<double> k{0.0};
    constexpr int positions = 200;
    for (int j = 0; j <= positions; ++j)
        k.push_back(g.bas * std::pow(g.haut / g.bas, static_cast<double>(j) / positions));
    const Equation_en equation = [&](double gain) -> std::optional<Equation_caracteristique> {
        Equation_caracteristique e;
        e.den = den;
        TPolynome kn = num;
        for (double& c : kn.coef) c *= gain;
        if (tau > 0.0) {
            e.den_retard = kn;
            e.retard = tau;
        } else {
            somme_polynome(e.den, kn);
        }
        return e;
    };
    return lieu_parametre(equation, k, true, region);
}

Region region_affichee(const Poles_graphe& g)
{
    double portee = 0.0;
    const auto marques = {&g.poles_ouverts, &g.zeros_ouverts, &g.poles_fermes};
    for (const auto* m : marques)
        for (const std::complex<double>& x : *m) portee = std::max({portee, std::fabs(x.real()), std::fabs(x.imag())});
    if (!(portee > 0.0)) portee = 1.0;
    Region r{0.0, 0.0, 0.0, 0.0};
    const auto inclut = [&](std::complex<double> x) {
        if (!std::isfinite(x.real()) || !std::isfinite(x.imag())) return;
        r.xmin = std::min(r.xmin, x.real());
        r.xmax = std::max(r.xmax, x.real());
        r.ymax = std::max(r.ymax, std::fabs(x.imag()));
    };
    for (const auto* m : marques)
        for (const std::complex<double>& x : *m) inclut(x);
    for (const Branche_lieu& b : g.branches)
        for (const Point_lieu& p : b.points)
            if (std::fabs(p.p.real()) <= 2.0 * portee && std::fabs(p.p.imag()) <= 2.0 * portee) inclut(p.p);
    double l = std::max(r.xmax - r.xmin, 2.0 * r.ymax);
    if (!(l > 0.0)) l = 1.0;
    const double marge = 0.1 * l;
    r.xmin -= marge;
    r.xmax += marge;
    r.ymax += marge;
    r.ymin = -r.ymax;
    return r;
}
