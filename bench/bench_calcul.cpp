// Cost of one whole computation, fields to report and recorded chart, for every view.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/enregistreur.h"
#include "engine/calcul.h"
#include "engine/ports_simples.h"
#include "support/dialogue_interdit.h"

namespace {

void BM_calcul(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    const bool degre_9 = state.range(1) != 0;

    TEtude etude;
    etude.nb_pts = etude.nb_affiches = 1000;
    etude.vue = vue;
    Champs_texte champs;
    if (degre_9) {
        // Degree 9 in all, a delay, closed loop: the heaviest composition.
        champs.textes = {"0,1", "2", "(1+p)3", "1+0,5p", "(1+0,5p)3", "1", "(1+0,2p)3"};
        etude.boucle_fermee = 1;
    }
    Plages_texte reglages;
    Rapport_lignes rapport;
    Date_fixe date;
    Table_parametres parametres;
    Dialogue_interdit dialogue;
    Graphe_enregistreur graphe;
    Environnement_calcul env{champs, reglages, rapport, date, parametres, dialogue};

    for (auto _ : state) {
        graphe.efface();
        calcul(etude, env, graphe, vue);
        benchmark::DoNotOptimize(graphe.appels.data());
        benchmark::DoNotOptimize(rapport.lignes.data());
    }
    state.counters["appels"] = static_cast<double>(graphe.appels.size());
}

}  // namespace

BENCHMARK(BM_calcul)
    ->ArgNames({"vue", "degre9"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
