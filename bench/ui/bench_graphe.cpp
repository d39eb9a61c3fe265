// SPDX-License-Identifier: GPL-3.0-or-later
// From Enter to a repainted chart: the computation alone, into the Qt chart,
// and with the chart painted, plus the chart's share split by operation.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <string>

#include "chart/enregistreur.h"
#include "formula/textes.h"
#include "support/calcul_essai.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/polices.h"

namespace {

using Op = Graphe_enregistreur::Operation;

// Degree 9 in all with a delay, closed loop, N = 1000. Two systems in turn, so
// that every computation brings new bounds, data and labels, as a typed change does.
struct Etude_lourde : Calcul_essai {
    int tour = 0;

    Etude_lourde()
    {
        etude.nb_pts = etude.nb_affiches = 1000;
        boucle_lourde();
    }

    void calcule(Graphe& g, TVue vue)
    {
        champs.textes[2] = (tour++ % 2) == 0 ? "(1+p)3" : "(1+2p)3";
        calcul(etude, env, g, vue);
    }
};

// At the design size inside a window that is never shown: laid out as on
// screen, but never painted by the event loop, so that grab() is the one
// full repaint that Enter costs.
TGraphe& graphe_design()
{
    static TGraphe* g = [] {
        auto* fenetre = new QWidget;
        fenetre->resize(481, 273);
        auto* n = new TGraphe(fenetre);
        n->setGeometry(0, 0, 481, 273);
        n->grab();
        QApplication::processEvents();
        return n;
    }();
    return *g;
}

void BM_calcul_enregistreur(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Etude_lourde e;
    Graphe_enregistreur g;
    for (auto _ : state) {
        g.efface();
        e.calcule(g, vue);
        benchmark::DoNotOptimize(g.appels.data());
    }
}

// The computation of a "Réglage" slider step alone, into the recorder: the
// loop of BM_reglage (K the system's gain), K swept in small steps as the
// slider sweeps it. BM_reglage less this is the chart's share of a step.
void BM_calcul_reglage(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Calcul_essai e;
    e.etude.nb_pts = e.etude.nb_affiches = 1000;
    e.boucle_lourde();
    e.champs.textes[1] = "K";
    e.parametres.ajoute_parametre("K", "2");
    const int rangee = e.parametres.cherche_parametre("K");
    if (rangee == 0) state.SkipWithError("no parameter K");
    Graphe_enregistreur g;
    int cran = 0;
    for (auto _ : state) {
        // 1 to 3 and back, in 100 steps.
        const int k = cran++ % 200;
        e.parametres.fixe_cellule(rangee, 1, texte_nombre(1.0 + 0.02 * (k < 100 ? k : 200 - k)));
        g.efface();
        calcul(e.etude, e.env, g, vue);
        benchmark::DoNotOptimize(g.appels.data());
    }
    if (e.etude.nb_pts != 1000) state.SkipWithError("the computation did not take 1000 points");
}

// The chart's own work inside the computation; what it defers (layout, the
// scene's redraw) is left to the event loop, outside the timing.
void BM_calcul_graphe(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Etude_lourde e;
    TGraphe& g = graphe_design();
    for (auto _ : state) {
        e.calcule(g, vue);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Enter to a painted chart: the computation, the pending layout, the painting.
void BM_calcul_graphe_image(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Etude_lourde e;
    TGraphe& g = graphe_design();
    for (auto _ : state) {
        e.calcule(g, vue);
        QApplication::processEvents();
        QImage image = g.grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Painting alone, nothing changed.
void BM_image(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Etude_lourde e;
    TGraphe& g = graphe_design();
    e.calcule(g, vue);
    QApplication::processEvents();
    for (auto _ : state) {
        QImage image = g.grab().toImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One share of the chart's work: two recorded computations replayed in turn,
// with only the calls that `garde` keeps, then the closing Visible.
void rejoue(const Graphe_enregistreur& r, Graphe& g, const std::function<bool(Op)>& garde)
{
    for (const auto& a : r.appels) {
        if (!garde(a.operation)) continue;
        switch (a.operation) {
        case Op::DataBlockOpen: g.DataBlockOpen(static_cast<int16_t>(a.indice), static_cast<int32_t>(a.valeur)); break;
        case Op::DataBlockClose: g.DataBlockClose(static_cast<int16_t>(a.indice)); break;
        case Op::PointValue: g.PointValue(a.indice, static_cast<float>(a.valeur)); break;
        case Op::PointXValue: g.PointXValue(a.indice, static_cast<float>(a.valeur)); break;
        case Op::SeriesColor: g.SeriesColor(a.indice, static_cast<uint32_t>(a.valeur)); break;
        case Op::AxisScale: g.AxisScale(a.indice, static_cast<float>(a.valeur)); break;
        case Op::TitleText: g.TitleText(a.indice, r.texte(a)); break;
        case Op::PointLabel: g.PointLabel(a.indice, r.texte(a)); break;
        case Op::ThisSerie: g.ThisSerie(static_cast<int16_t>(a.valeur)); break;
        case Op::Visible: break;
        case Op::fixe_vue_axes: g.fixe_vue_axes(Graphe_enregistreur::vue_axes(a)); break;
        case Op::fixe_description: g.fixe_description(r.texte(a)); break;
        case Op::fixe_marges: g.fixe_marges(r.marges); break;  // each recording holds one computation
        case Op::fixe_poles: g.fixe_poles(r.poles); break;
        case Op::fixe_frequences: g.fixe_frequences(r.frequences); break;
        case Op::fixe_guides: g.fixe_guides(r.guides); break;
        }
    }
    g.Visible(true);
}

void part(benchmark::State& state, const std::function<bool(Op)>& garde)
{
    const auto vue = static_cast<TVue>(state.range(0));
    Etude_lourde e;
    Graphe_enregistreur r[2];
    e.calcule(r[0], vue);
    e.calcule(r[1], vue);
    TGraphe& g = graphe_design();
    rejoue(r[0], g, [](Op) { return true; });
    QApplication::processEvents();
    int tour = 0;
    for (auto _ : state) {
        rejoue(r[++tour % 2], g, garde);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The data blocks: buffering and one replace per series.
void BM_part_donnees(benchmark::State& state)
{
    part(state, [](Op o) {
        return o == Op::DataBlockOpen || o == Op::DataBlockClose || o == Op::PointValue || o == Op::PointXValue ||
               o == Op::ThisSerie;
    });
}

// The data blocks after new scales, as a computation sends them: the
// difference from the data alone is the scales' share.
void BM_part_echelles_donnees(benchmark::State& state)
{
    part(state, [](Op o) {
        return o == Op::AxisScale || o == Op::DataBlockOpen || o == Op::DataBlockClose || o == Op::PointValue ||
               o == Op::PointXValue || o == Op::ThisSerie;
    });
}

// The point labels and the x axis built from them.
void BM_part_etiquettes(benchmark::State& state)
{
    part(state, [](Op o) { return o == Op::PointLabel; });
}

}  // namespace

// 1 the step view, 7 the Bode gain and phase view.
BENCHMARK(BM_calcul_enregistreur)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_calcul_reglage)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_calcul_graphe)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_calcul_graphe_image)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_image)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_part_donnees)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_part_echelles_donnees)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_part_etiquettes)->ArgName("vue")->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installe_polices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
