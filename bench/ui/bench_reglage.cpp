// SPDX-License-Identifier: GPL-3.0-or-later
// From a step of the "Réglage" slider to the repainted chart, through the
// whole program: the key event, the value stored, the pending computation,
// then the event loop's own paint of the graph window.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <qcustomplot.h>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "support_ui.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/programme.h"

namespace {

// The degree-9 loop of the other window benchmarks (delay, closed loop,
// N = 1000), with the tuned parameter in it: K the system's gain (2), or T
// its time constant (1), which moves the automatic time base and so the
// scales and labels at every step. The slider sweeps its whole range, one
// step a move, there and back; the graph, main and parameter windows shown.
// Each iteration is one move, timed until the event loop has painted the
// chart; the median and the worst move are reported as counters.
void BM_reglage(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    const bool constante = state.range(1) != 0;
    const Dossier_essai dossier;  // the program reads and writes its preferences here
    {
        auto programme = std::make_unique<Programme>();
        Programme& p = *programme;
        p.demarre();
        p.etude.nb_pts = p.etude.nb_affiches = 1000;
        p.etude.vue = vue;
        p.parametres.ajoute_parametre(constante ? "T" : "K", constante ? "1" : "2");
        p.Korvane.retard_txt->setText(QStringLiteral("0,1"));
        p.Korvane.numsys->setText(constante ? QStringLiteral("2") : QStringLiteral("K"));
        p.Korvane.densys->setText(constante ? QStringLiteral("(1+Tp)3") : QStringLiteral("(1+p)3"));
        p.Korvane.numcor->setText(QStringLiteral("1+0,5p"));
        p.Korvane.dencor->setText(QStringLiteral("(1+0,5p)3"));
        p.Korvane.denret->setText(QStringLiteral("(1+0,2p)3"));
        p.Korvane.Ferme1Click();
        TParam_Form& f = p.Param_Form;
        f.montre_parametres();
        f.tableau->setCurrentIndex(f.tableau->model()->index(0, 1));
        QSlider* curseur = f.reglage;
        curseur->setFocus();
        QApplication::processEvents();

        Compte_evenements peintures(p.Form2.graphe->trace(), QEvent::Paint);
        const auto appuie = [&](Qt::Key touche) {
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
            QApplication::sendEvent(curseur, &appui);
            QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
            QApplication::sendEvent(curseur, &relache);
        };
        appuie(Qt::Key_Home);
        for (int k = 0; k < 10; ++k) QApplication::processEvents();

        std::vector<double> durees;
        durees.reserve(static_cast<std::size_t>(state.max_iterations));
        bool monte = true;
        bool perdu = false;
        for (auto _ : state) {
            if (curseur->value() == curseur->maximum()) monte = false;
            if (curseur->value() == curseur->minimum()) monte = true;
            const int deja = peintures.fois;
            const auto debut = std::chrono::steady_clock::now();
            appuie(monte ? Qt::Key_Right : Qt::Key_Left);
            // A guard, so that a paint that never comes cannot hang the run.
            for (int tour = 0; peintures.fois == deja && tour < 1000; ++tour) QApplication::processEvents();
            const auto fin = std::chrono::steady_clock::now();
            if (peintures.fois == deja) perdu = true;
            durees.push_back(std::chrono::duration<double, std::milli>(fin - debut).count());
        }
        if (perdu) state.SkipWithError("a move was never painted");
        if (p.etude.nb_pts != 1000) state.SkipWithError("the computation did not take 1000 points");
        if (!durees.empty()) {
            std::sort(durees.begin(), durees.end());
            state.counters["mediane_ms"] = durees[durees.size() / 2];
            state.counters["pire_ms"] = durees.back();
        }
    }
}

}  // namespace

// 1 the step view, 7 the Bode gain and phase view; K the gain or T the time
// constant; two sweeps there and back.
BENCHMARK(BM_reglage)
    ->ArgNames({"vue", "constante"})
    ->ArgsProduct({{1, 7}, {0, 1}})
    ->Iterations(800)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// 8 the pole view, its locus over the slider's own parameter: kept while the
// slider moves, only the current poles computed and moved on the chart.
BENCHMARK(BM_reglage)
    ->ArgNames({"vue", "constante"})
    ->ArgsProduct({{8}, {0, 1}})
    ->Iterations(800)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
