// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one whole computation, fields to report and recorded chart, for
// every view, the time views by either method; of the frequency stage alone
// on the heaviest loop; and of the pole view, its locus and its roots.
#include <benchmark/benchmark.h>

#include "chart/enregistreur.h"
#include "engine/poles.h"
#include "engine/reponse_frequentielle.h"
#include "support/calcul_essai.h"
#include "support/polynomes.h"

namespace {

void BM_calcul(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    const bool degre_9 = state.range(1) != 0;

    Calcul_essai c;
    c.etude.nb_pts = c.etude.nb_affiches = 1000;
    c.etude.vue = vue;
    c.etude.methode = state.range(2) != 0 ? Methode_temporelle::differences : Methode_temporelle::exacte;
    if (degre_9) c.boucle_lourde();
    Graphe_enregistreur graphe;

    for (auto _ : state) {
        graphe.efface();
        calcul(c.etude, c.env, graphe, vue);
        benchmark::DoNotOptimize(graphe.appels.data());
        benchmark::DoNotOptimize(c.rapport.lignes.data());
    }
    state.counters["appels"] = static_cast<double>(graphe.appels.size());
}

// The frequency stage alone on the heavy loop as the driver composes it in
// closed loop with its delay: num e^(-0.1 p) / (den + den_retard e^(-0.1 p)),
// over the driver's own automatic range. bench/compare_scipy.py reads the
// range from the counters and times the same loop in scipy.
void BM_reponse_frequentielle(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Calcul_essai c;
    c.etude.nb_pts = c.etude.nb_affiches = 1000;
    c.boucle_lourde();
    Graphe_enregistreur graphe;
    calcul(c.etude, c.env, graphe, vue);  // the range and the delay

    const TPolynome un_demi{1, 0.5};
    TPolynome num{2};
    produit_polynome(num, un_demi);
    const TPolynome den_retard = num;
    produit_polynome(num, puissance({1, 0.2}, 3));
    TPolynome den = puissance({1, 1}, 3);
    produit_polynome(den, puissance(un_demi, 3));
    produit_polynome(den, puissance({1, 0.2}, 3));

    for (auto _ : state) {
        reponse_frequentielle(c.etude, num, den, den_retard, c.etude.retard, vue);
        benchmark::DoNotOptimize(c.etude.courbe_y.data());
    }
    state.counters["log_fmin"] = c.etude.log_fmin;
    state.counters["log_fmax"] = c.etude.log_fmax;
    state.counters["retard"] = c.etude.retard;
}

}  // namespace

// differences = 1: the time views by the backward difference, as they were
// computed before the exact responses; the frequency views do not depend on it.
BENCHMARK(BM_calcul)
    ->ArgNames({"vue", "degre9", "differences"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->ArgsProduct({{3, 4, 5, 6, 7}, {0, 1}, {0}})
    ->Unit(benchmark::kMicrosecond);

// The degree-9 loop without its delay (so with no delayed feedback), each
// time view by either method: the rational closed loop's exact cost.
void BM_calcul_sans_retard(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Calcul_essai c;
    c.etude.nb_pts = c.etude.nb_affiches = 1000;
    c.etude.vue = vue;
    c.etude.methode = state.range(1) != 0 ? Methode_temporelle::differences : Methode_temporelle::exacte;
    c.boucle_lourde();
    c.champs.textes[0] = std::string(1, '0');
    Graphe_enregistreur graphe;
    for (auto _ : state) {
        graphe.efface();
        calcul(c.etude, c.env, graphe, vue);
        benchmark::DoNotOptimize(graphe.appels.data());
    }
}
BENCHMARK(BM_calcul_sans_retard)
    ->ArgNames({"vue", "differences"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_reponse_frequentielle)->ArgName("vue")->DenseRange(3, 7)->Unit(benchmark::kMicrosecond);

namespace {

// The whole pole view of the degree-9 loop without a delay (poles, zeros and
// the gain's locus), and the locus alone; its refinement is counted.
void BM_lieu_poles(benchmark::State& state)
{
    Calcul_essai c;
    c.boucle_lourde();
    c.champs.textes[0].assign(1, '0');  // no delay
    Graphe_enregistreur graphe;
    for (auto _ : state) {
        graphe.efface();
        calcul(c.etude, c.env, graphe, vue_poles);
        benchmark::DoNotOptimize(c.etude.poles.branches.data());
    }
    std::size_t points = 0;
    for (const Branche_lieu& b : c.etude.poles.branches) points += b.points.size();
    state.counters["points"] = static_cast<double>(points);
}

void BM_lieu_gain(benchmark::State& state)
{
    TPolynome den = puissance({1, 1}, 3);
    produit_polynome(den, puissance({1, 0.5}, 3));
    produit_polynome(den, puissance({1, 0.2}, 3));
    TPolynome num{2};
    produit_polynome(num, {1, 0.5});
    const Region region{-8, 2, -5, 5};
    for (auto _ : state) {
        const std::vector<Branche_lieu> b = lieu_gain(den, num, 0.0, region);
        benchmark::DoNotOptimize(b.data());
    }
}

void BM_racines_degre_9(benchmark::State& state)
{
    TPolynome den = puissance({1, 1}, 3);
    produit_polynome(den, puissance({1, 0.5}, 3));
    produit_polynome(den, puissance({1, 0.2}, 3));
    den[0] += 2.0;
    for (auto _ : state) {
        const std::vector<Racine> r = racines_polynome(den);
        benchmark::DoNotOptimize(r.data());
    }
}

}  // namespace

BENCHMARK(BM_lieu_poles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lieu_gain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_racines_degre_9)->Unit(benchmark::kMicrosecond);
