// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the number texts that every point label goes through.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "formula/textes.h"

namespace {

// A thousand values spread over many decades and both signs, like the x and y
// values of one computation.
std::vector<double> valeurs_courbe()
{
    std::vector<double> v(1000);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / 999.0;
        v[i] = std::sin(37.0 * t) * std::pow(10.0, -6.0 + 12.0 * t);
    }
    return v;
}

}  // namespace

static void BM_ecrit_scientifique_15(benchmark::State& state)
{
    char tampon[32];
    double x = 0.0123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ecrit_scientifique(tampon, x, 15));
        benchmark::ClobberMemory();
        x += 0.0137;
    }
}
BENCHMARK(BM_ecrit_scientifique_15);

// The labels of one whole computation: 1000 points. The second case scales
// them below 1e-38, a magnitude the library's slower conversion handles.
static void BM_etiquettes_1000_points(benchmark::State& state)
{
    std::vector<double> v = valeurs_courbe();
    if (state.range(0) != 0)
        for (double& x : v) x *= 1e-60;
    char tampon[32];
    for (auto _ : state) {
        for (double x : v) {
            benchmark::DoNotOptimize(ecrit_scientifique(tampon, x, 15));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_etiquettes_1000_points)->ArgName("extremes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_forme_scientifique_15(benchmark::State& state)
{
    const std::vector<double> v = valeurs_courbe();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forme_scientifique(v[i], 15));
        i = (i + 1) % v.size();
    }
}
BENCHMARK(BM_forme_scientifique_15);

static void BM_texte_nombre(benchmark::State& state)
{
    const std::vector<double> v = valeurs_courbe();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(texte_nombre(v[i]));
        i = (i + 1) % v.size();
    }
}
BENCHMARK(BM_texte_nombre);

static void BM_lit_nombre(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(lit_nombre(" 1.23456789012345E-0003"));
}
BENCHMARK(BM_lit_nombre);
