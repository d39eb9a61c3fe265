// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the chart's look: the curves of a "Réglage" slider step drawn
// straight with QPainter, at the chart's size, with its pens and
// antialiasing, into a shown window's backing store as the chart is.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QSlider>
#include <QTableView>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "support_ui.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/programme.h"

namespace {

// Curves as polygons in the plot's pixels, painted and nothing else.
class Plancher : public QWidget {
public:
    QRectF zone;
    std::array<std::vector<QPolygonF>, 2> courbes;  // two slider positions in turn
    int choix = 0;

protected:
    QList<QLineF> segments;

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(zone);
        const QColor couleurs[2] = {QColor(0, 0, 255), QColor(255, 0, 0)};
        // Segment by segment, which the raster painter strokes faster than
        // one long wide polyline that crosses itself.
        const auto& c = courbes[static_cast<std::size_t>(choix)];
        for (std::size_t s = 0; s < c.size(); ++s) {
            p.setPen(QPen(couleurs[s % 2], 2));
            segments.clear();
            for (qsizetype i = 1; i < c[s].size(); ++i) segments.append(QLineF(c[s][i - 1], c[s][i]));
            p.drawLines(segments);
        }
    }
};

// The curves the chart holds now, in its plot's pixels.
std::vector<QPolygonF> courbes_de(const TGraphe& g)
{
    const Repere_graphe r = g.repere();
    std::vector<QPolygonF> c;
    for (const Serie_lue& s : g.series_lues()) {
        QPolygonF poly;
        for (std::size_t i = 0; i < s.y.size(); ++i) {
            const double x = i < s.x.size() ? double(s.x[i]) : double(i);
            if (std::isfinite(s.y[i])) poly.append(r.point(x, s.y[i]));
        }
        c.push_back(poly);
    }
    return c;
}

// The same program and loop as BM_reglage, K the gain: two of its slider
// steps' curves are taken from the chart, then drawn in turn, one paint an
// iteration, timed until the event loop has painted.
void BM_plancher(benchmark::State& state)
{
    const auto vue = static_cast<TVue>(state.range(0));
    const Dossier_essai dossier;
    auto programme = std::make_unique<Programme>();
    Programme& p = *programme;
    p.demarre();
    p.etude.nb_pts = p.etude.nb_affiches = 1000;
    p.etude.vue = vue;
    p.parametres.ajoute_parametre("K", "2");
    p.Korvane.retard_txt->setText(QStringLiteral("0,1"));
    p.Korvane.numsys->setText(QStringLiteral("K"));
    p.Korvane.densys->setText(QStringLiteral("(1+p)3"));
    p.Korvane.numcor->setText(QStringLiteral("1+0,5p"));
    p.Korvane.dencor->setText(QStringLiteral("(1+0,5p)3"));
    p.Korvane.denret->setText(QStringLiteral("(1+0,2p)3"));
    p.Korvane.Ferme1Click();
    TParam_Form& f = p.Param_Form;
    f.montre_parametres();
    f.tableau->setCurrentIndex(f.tableau->model()->index(0, 1));
    QSlider* curseur = f.reglage;
    curseur->setFocus();
    for (int k = 0; k < 10; ++k) QApplication::processEvents();

    TGraphe& g = *p.Form2.graphe;
    const QToolBar* barre = g.findChild<QToolBar*>(QStringLiteral("barre_outils"));
    const int haut_barre = barre != nullptr ? barre->height() : 0;
    Plancher plancher;
    plancher.resize(g.width(), g.height() - haut_barre);
    plancher.zone = g.repere().zone;
    for (int i = 0; i < 2; ++i) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(curseur, &appui);
        for (int k = 0; k < 10; ++k) QApplication::processEvents();
        plancher.courbes[static_cast<std::size_t>(i)] = courbes_de(g);
    }
    p.Form2.hide();
    p.Param_Form.hide();
    p.Korvane.hide();
    plancher.show();
    for (int k = 0; k < 10; ++k) QApplication::processEvents();

    Compte_evenements peintures(plancher, QEvent::Paint);
    std::vector<double> durees;
    durees.reserve(static_cast<std::size_t>(state.max_iterations));
    bool perdu = false;
    for (auto _ : state) {
        const int deja = peintures.fois;
        const auto debut = std::chrono::steady_clock::now();
        plancher.choix = 1 - plancher.choix;
        plancher.update();
        for (int tour = 0; peintures.fois == deja && tour < 1000; ++tour) QApplication::processEvents();
        const auto fin = std::chrono::steady_clock::now();
        if (peintures.fois == deja) perdu = true;
        durees.push_back(std::chrono::duration<double, std::milli>(fin - debut).count());
    }
    if (perdu) state.SkipWithError("a paint never came");
    if (plancher.courbes[0].empty() || plancher.courbes[0][0].size() < 500) state.SkipWithError("no curve taken");
    if (!durees.empty()) {
        std::sort(durees.begin(), durees.end());
        state.counters["mediane_ms"] = durees[durees.size() / 2];
        state.counters["pire_ms"] = durees.back();
    }
}

}  // namespace

// 1 the step view, 7 the Bode gain and phase view, as BM_reglage.
BENCHMARK(BM_plancher)->ArgName("vue")->Arg(1)->Arg(7)->Iterations(800)->UseRealTime()->Unit(benchmark::kMillisecond);
