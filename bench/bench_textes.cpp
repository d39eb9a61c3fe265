// Cost of the number texts that every point label goes through.
#include <benchmark/benchmark.h>

#include "formula/textes.h"

static void BM_ecrit_scientifique_15(benchmark::State& state)
{
    char tampon[32];
    double x = 0.0123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ecrit_scientifique(tampon, x, 15));
        x += 0.0137;
    }
}
BENCHMARK(BM_ecrit_scientifique_15);
