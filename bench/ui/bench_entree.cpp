// SPDX-License-Identifier: GPL-3.0-or-later
// From Enter in densys to a repainted chart, through the whole program: the
// key event, the main window's fields, the report, the range window and the
// chart, then the chart painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <qcustomplot.h>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>

#include "support_ui.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/programme.h"

namespace {

// Degree 9 in all with a delay, closed loop, N = 1000; densys alternates
// between two systems so that every Enter brings new bounds, data and labels.
// With the windows shown, the event loop repaints the graph window and the
// main window's edits and the grab paints the chart a second time: an upper
// bound. With them hidden, the grab is the chart's only paint.
void BM_entree_densys(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    const bool montrees = state.range(1) != 0;
    const Dossier_essai dossier;  // the program reads and writes its preferences here
    {
        auto programme = std::make_unique<Programme>();
        Programme& p = *programme;
        p.demarre();
        p.etude.nb_pts = p.etude.nb_affiches = 1000;
        p.etude.vue = vue;
        p.Korvane.retard_txt->setText(QStringLiteral("0,1"));
        p.Korvane.numsys->setText(QStringLiteral("2"));
        p.Korvane.numcor->setText(QStringLiteral("1+0,5p"));
        p.Korvane.dencor->setText(QStringLiteral("(1+0,5p)3"));
        p.Korvane.denret->setText(QStringLiteral("(1+0,2p)3"));
        p.Korvane.Ferme1Click();
        if (!montrees) {
            p.Form2.hide();
            p.Korvane.hide();
        }
        QApplication::processEvents();

        QCustomPlot& trace = p.Form2.graphe->trace();
        int tour = 0;
        for (auto _ : state) {
            p.Korvane.densys->setText((tour++ % 2) == 0 ? QStringLiteral("(1+p)3") : QStringLiteral("(1+2p)3"));
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(p.Korvane.densys, &appui);
            // What the computation posted (the report's layout, the chart's
            // queued update), then the picture.
            QApplication::processEvents();
            const QPixmap image = trace.grab();
            benchmark::DoNotOptimize(image.cacheKey());
        }
        if (p.etude.nb_pts != 1000) state.SkipWithError("the computation did not take 1000 points");
    }
}

}  // namespace

// 1 the step view, 7 the Bode gain and phase view; windows hidden or shown.
BENCHMARK(BM_entree_densys)
    ->ArgNames({"vue", "montrees"})
    ->ArgsProduct({{1, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
