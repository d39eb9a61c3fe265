// SPDX-License-Identifier: GPL-3.0-or-later
// The pole view in the whole program: the marks and the locus on the chart,
// the readout near a pole, and a click on the locus that sets its parameter
// in the table, the slider and every view following; a drag only pans.
#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QtTest>
#include <qcustomplot.h>

#include <cmath>
#include <memory>

#include "support_programme.h"
#include "windows/fenetre_graphe.h"
#include "windows/graphe/barre_graphe.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/graphe/lecture_graphe.h"
#include "windows/graphe/vue_poles.h"
#include "windows/programme.h"

class TestPolesProgramme : public QObject, private Essai_programme {
    Q_OBJECT

    TGraphe& graphe() const { return *prog->Form2.graphe; }
    QCustomPlot& trace() const { return graphe().trace(); }
    const Poles_graphe& poles() const { return prog->etude.poles; }

    QCPGraph* marques(const QString& nom) const
    {
        for (int i = 0; i < trace().graphCount(); ++i)
            if (trace().graph(i)->objectName() == nom) return trace().graph(i);
        return nullptr;
    }

    // The locus point nearest the value v, and its place on the plot.
    Point_lieu point_du_lieu(double v) const
    {
        Point_lieu meilleur;
        double ecart = INFINITY;
        for (const Branche_lieu& b : poles().branches)
            for (const Point_lieu& p : b.points)
                // Off the real axis, where branches do not meet.
                if (std::abs(p.p.imag()) > 0.3 && std::abs(std::log(p.parametre / v)) < ecart) {
                    ecart = std::abs(std::log(p.parametre / v));
                    meilleur = p;
                }
        return meilleur;
    }
    QPoint pixel(std::complex<double> z) const { return graphe().repere().point(z.real(), z.imag()).toPoint(); }

private slots:
    // K / (p(1+p)(1+0,2p)) in closed loop, K = 2 in row 1 and its value cell
    // clicked, so that the locus follows K; the pole view shown.
    void init()
    {
        QVERIFY(ouvre());
        demarre();
        prog->etude.boucle_fermee = 1;
        prog->parametres.ajoute_parametre("K", "2");
        prog->Korvane.numsys->setText(QStringLiteral("K"));
        prog->Korvane.densys->setText(QStringLiteral("p(1+p)(1+0,2p)"));
        TParam_Form& f = prog->Param_Form;
        f.montre_parametres();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QModelIndex k = f.tableau->model()->index(0, 1);
        QTest::mouseClick(f.tableau->viewport(), Qt::LeftButton, {}, f.tableau->visualRect(k).center());
        QVERIFY(f.reglage->isEnabled());
        prog->Form2.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prog->Form2));
        prog->Form2.Lieudespoles1->trigger();
        QCOMPARE(prog->etude.vue, vue_poles);
        QCOMPARE(poles().parametre, std::string("K"));
        QCOMPARE(poles().branches.size(), 3u);
        QApplication::processEvents();
    }

    void cleanup()
    {
        ferme();
    }

    // The marks, the locus and the stability boundary on equal scales over
    // the region; the series of the current poles drawn as marks, not joined.
    void la_vue_est_tracee()
    {
        const QCPGraph* fermes = marques(TVue_poles::nom_poles_fermes);
        QVERIFY(fermes != nullptr);
        QCOMPARE(fermes->dataCount(), 3);
        QVERIFY(marques(TVue_poles::nom_poles_ouverts) != nullptr);
        QCOMPARE(marques(TVue_poles::nom_poles_ouverts)->dataCount(), 3);
        for (const QCPCurve* c : graphe().courbes()) QVERIFY(!c->visible());
        int branches = 0;
        for (int i = 0; i < trace().plottableCount(); ++i)
            if (trace().plottable(i)->objectName() == TVue_poles::nom_branche) ++branches;
        QCOMPARE(branches, 3);
        bool axe = false;
        for (int i = 0; i < trace().itemCount(); ++i)
            axe = axe || trace().item(i)->objectName() == TVue_poles::nom_axe_imaginaire;
        QVERIFY(axe);

        QVERIFY(graphe().barre().orthonorme()->isChecked());
        const Repere_graphe r = graphe().repere();
        QVERIFY(std::abs(r.par_pixel_x() / r.par_pixel_y() - 1.0) < 1e-6);
        QVERIFY(r.xmin <= poles().xmin + 1e-9 && r.xmax >= poles().xmax - 1e-9);
        QVERIFY(r.ymin <= poles().ymin + 1e-9 && r.ymax >= poles().ymax - 1e-9);

        // A screen reader hears the poles as the report lists them, then the ranges.
        const QStringList d = trace().accessibleDescription().split(QLatin1Char('\n'));
        QCOMPARE(d.first(), QStringLiteral("Pôles de la boucle fermée :"));
        QVERIFY(d.contains(QStringLiteral("Boucle fermée stable")));
        QVERIFY(d.at(d.size() - 2).startsWith(QStringLiteral("y compris entre ")));
        QVERIFY(d.last().startsWith(QStringLiteral("x compris entre ")));
        QVERIFY(rapport().contains(QStringLiteral("Boucle fermée stable")));
    }

    // The slider moves K, the locus stays: what the screen shows after each
    // step is what a whole new drawing of the chart shows, the closed-loop
    // poles' squares where they now are.
    void le_curseur_deplace_les_poles_a_l_ecran()
    {
        QSlider* curseur = prog->Param_Form.reglage;
        curseur->setFocus();
        const std::vector<std::complex<double>> depart = poles().poles_fermes;
        for (int pas = 0; pas < 4; ++pas) {
            const std::vector<std::complex<double>> avant = poles().poles_fermes;
            QTest::keyClick(curseur, Qt::Key_PageUp);
            QTRY_VERIFY(poles().poles_fermes != avant);
            QApplication::processEvents();
            const QImage ecran = trace().grab().toImage();
            trace().replot(QCustomPlot::rpImmediateRefresh);
            const QImage refait = trace().grab().toImage();
            QVERIFY2(ecran == refait, qPrintable(QStringLiteral("pas %1").arg(pas)));
        }
        double plus_loin = 0.0;
        for (std::size_t i = 0; i < depart.size() && i < poles().poles_fermes.size(); ++i)
            plus_loin = std::max(plus_loin, QLineF(pixel(depart[i]), pixel(poles().poles_fermes[i])).length());
        QVERIFY2(plus_loin > 10.0, qPrintable(QString::number(plus_loin)));
    }

    // Near the real closed-loop pole: its value and time constant; near a
    // complex one, its damping and natural frequency; nothing far from all.
    void la_lecture_pres_d_un_pole()
    {
        std::complex<double> reel;
        std::complex<double> complexe;
        for (std::complex<double> p : poles().poles_fermes) (p.imag() == 0.0 ? reel : complexe) = p;
        QVERIFY(reel.real() < -1.0);
        QVERIFY(complexe.imag() != 0.0);

        QTest::mouseMove(&trace(), pixel(reel));
        QStringList l = graphe().lecture().lignes();
        QVERIFY2(!l.isEmpty() && l.first().startsWith(QStringLiteral("p = -")), qPrintable(l.join(" | ")));
        QVERIFY2(l.join(QLatin1Char('\n')).contains(QStringLiteral("τ = ")), qPrintable(l.join(" | ")));

        QTest::mouseMove(&trace(), pixel(complexe));
        l = graphe().lecture().lignes();
        QVERIFY2(l.join(QLatin1Char('\n')).contains(QStringLiteral("ζ = ")), qPrintable(l.join(" | ")));
        QVERIFY2(l.join(QLatin1Char('\n')).contains(QStringLiteral("ωn = ")), qPrintable(l.join(" | ")));

        // On the locus, away from the poles: K's value there first.
        QTest::mouseMove(&trace(), pixel(point_du_lieu(10.0).p));
        l = graphe().lecture().lignes();
        QVERIFY2(!l.isEmpty() && l.first().startsWith(QStringLiteral("K = ")), qPrintable(l.join(" | ")));

        const QRect zone = graphe().repere().zone.toRect();
        QTest::mouseMove(&trace(), zone.topLeft() + QPoint(3, 3));
        QVERIFY(graphe().lecture().lignes().isEmpty());
    }

    // A click on the locus where K is about 10: the table holds that value
    // in three digits, the slider shows it, the loop is now unstable in the
    // report, and the step view computes with it.
    void un_clic_sur_le_lieu_regle_le_parametre()
    {
        const int cran = prog->Param_Form.reglage->value();
        const Point_lieu p = point_du_lieu(10.0);
        QVERIFY(std::abs(p.parametre / 10.0 - 1.0) < 0.05);
        QTest::mouseClick(&trace(), Qt::LeftButton, {}, pixel(p.p));
        const double k = std::stod(prog->parametres.valeur_parametre("K"));
        QVERIFY2(std::abs(k / p.parametre - 1.0) < 0.03, prog->parametres.valeur_parametre("K").c_str());
        QCOMPARE(poles().valeur, k);
        QVERIFY(prog->Param_Form.reglage->value() > cran);
        QVERIFY(rapport().contains(QStringLiteral("Boucle fermée instable")));
        QVERIFY(trace().accessibleDescription().contains(QStringLiteral("Boucle fermée instable")));
        // The current poles moved along the locus; the locus stayed.
        const QCPGraph* fermes = marques(TVue_poles::nom_poles_fermes);
        bool sur_le_clic = false;
        for (auto it = fermes->data()->constBegin(); it != fermes->data()->constEnd(); ++it)
            sur_le_clic = sur_le_clic || std::abs(std::complex<double>(it->key, it->value) - p.p) < 0.1;
        QVERIFY(sur_le_clic);

        prog->Form2.Rponseindicielle1Click();
        QCOMPARE(prog->etude.vue, vue_indicielle);
        QVERIFY(rapport().contains(QStringLiteral("Boucle fermée instable")));
        for (const QCPCurve* c : graphe().courbes()) QVERIFY(c->visible());
        QCOMPARE(marques(TVue_poles::nom_poles_fermes), nullptr);
    }

    // A press on the locus then a drag pans the plot and sets nothing.
    void un_glisse_ne_regle_rien()
    {
        const QPoint ici = pixel(point_du_lieu(10.0).p);
        const Repere_graphe avant = graphe().repere();
        QTest::mousePress(&trace(), Qt::LeftButton, {}, ici);
        QTest::mouseMove(&trace(), ici + QPoint(20, 10));
        QTest::mouseMove(&trace(), ici + QPoint(40, 20));
        QTest::mouseRelease(&trace(), Qt::LeftButton, {}, ici + QPoint(40, 20));
        QCOMPARE(prog->parametres.valeur_parametre("K"), std::string("2"));
        QVERIFY(graphe().repere().xmin != avant.xmin);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepare_application(app);
    TestPolesProgramme t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_poles_programme.moc"
