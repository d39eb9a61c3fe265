// Cost of one whole computation, fields to report and recorded chart, for every view.
#include <benchmark/benchmark.h>

#include "chart/enregistreur.h"
#include "support/calcul_essai.h"

namespace {

void BM_calcul(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    const bool degre_9 = state.range(1) != 0;

    Calcul_essai c;
    c.etude.nb_pts = c.etude.nb_affiches = 1000;
    c.etude.vue = vue;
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

}  // namespace

BENCHMARK(BM_calcul)
    ->ArgNames({"vue", "degre9"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
