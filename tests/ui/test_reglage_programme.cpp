// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning slider in the whole program: a move stores the value, and the
// report and the chart follow it at once, one computation for moves made
// together, with no dialog and the focus left on the slider.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <qcustomplot.h>

#include <cmath>
#include <memory>

#include "support_programme.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/programme.h"

class TestReglageProgramme : public QObject, private Essai_programme {
    Q_OBJECT


    // The line after "-- numérateur système : K": K's polynomial.
    QString numerateur_systeme() const
    {
        const QStringList r = rapport();
        const qsizetype i = r.indexOf(QStringLiteral("-- numérateur système : K"));
        return i >= 0 && i + 1 < r.size() ? r[i + 1] : QString();
    }

    // The step response's last point: K / (1 + p) has settled at K by 10 T.
    // The first series is the step itself.
    double fin_de_courbe() const
    {
        const QCPCurve* s = prog->Form2.graphe->courbes().at(1);
        return s->data()->at(s->dataCount() - 1)->value;
    }

    QSlider& curseur() { return *prog->Param_Form.reglage; }

private slots:
    // K / (1 + p) in open loop, step view, K = 2 in row 1; the parameter
    // window shown with K's value cell clicked, the slider focused.
    void init()
    {
        QVERIFY(ouvre());
        demarre();
        prog->etude.vue = vue_indicielle;
        prog->parametres.ajoute_parametre("K", "2");
        prog->Korvane.numsys->setText(QStringLiteral("K"));
        prog->Korvane.densys->setText(QStringLiteral("1+p"));
        prog->Korvane.Misejour1Click();
        QVERIFY(std::abs(fin_de_courbe() - 2.0) < 1e-3);

        TParam_Form& f = prog->Param_Form;
        f.montre_parametres();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QModelIndex k = f.tableau->model()->index(0, 1);
        QTest::mouseClick(f.tableau->viewport(), Qt::LeftButton, {}, f.tableau->visualRect(k).center());
        QVERIFY(curseur().isEnabled());
        curseur().setFocus();
        QTRY_VERIFY(curseur().hasFocus());
    }

    void cleanup()
    {
        ferme();
    }

    void un_cran_recalcule_et_repeint()
    {
        Compte_evenements peintures(prog->Form2.graphe->trace(), QEvent::Paint);
        QApplication::processEvents();
        const int avant = peintures.fois;
        QSignalSpy calculs(&prog->Param_Form, &TParam_Form::recalcul_demande);

        QTest::keyClick(&curseur(), Qt::Key_PageUp);  // 2 x 10^0.1
        QCOMPARE(prog->parametres.valeur_parametre("K"), std::string("2.52"));
        QTRY_COMPARE(calculs.count(), 1);
        QCOMPARE(numerateur_systeme(), QStringLiteral(" = 2.52 "));
        QVERIFY(rapport().contains(QStringLiteral("y compris entre 0 et 2.52")));
        QVERIFY(std::abs(fin_de_courbe() - 2.52) < 1e-3);
        // The axes wait for the steps to stop, then fit the curve.
        QCOMPARE(prog->Form2.graphe->repere().ymax, 2.0);
        QTRY_VERIFY(prog->Form2.graphe->repere().ymax >= 2.52);
        QTRY_VERIFY(peintures.fois > avant);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(curseur().hasFocus());

        // The wheel, over the slider, goes back down by one step.
        const QPoint ici = curseur().rect().center();
        QWheelEvent molette(ici, curseur().mapToGlobal(ici), QPoint(), QPoint(0, -QWheelEvent::DefaultDeltasPerStep),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&curseur(), &molette);
        QCOMPARE(prog->parametres.valeur_parametre("K"), std::string("2.46"));
        QTRY_COMPARE(calculs.count(), 2);
        QCOMPARE(numerateur_systeme(), QStringLiteral(" = 2.46 "));
        QVERIFY(std::abs(fin_de_courbe() - 2.46) < 1e-3);
    }

    // On the pole view the locus follows the slider's parameter over its
    // span, a decade either side of the value the row had when clicked; a
    // move keeps that span and moves the current pole.
    void le_lieu_suit_le_parametre_du_curseur()
    {
        prog->etude.boucle_fermee = 1;
        prog->Korvane.densys->setText(QStringLiteral("p(1+p)(1+0,2p)"));
        prog->Form2.Lieudespoles1->trigger();
        QCOMPARE(prog->etude.vue, vue_poles);
        const Poles_graphe& g = prog->etude.poles;
        QCOMPARE(g.parametre, std::string("K"));
        QCOMPARE(g.branches.size(), 3u);
        const auto etendue = [&g] {
            double bas = INFINITY;
            double haut = -INFINITY;
            for (const Branche_lieu& b : g.branches)
                for (const Point_lieu& p : b.points) {
                    bas = std::min(bas, p.parametre);
                    haut = std::max(haut, p.parametre);
                }
            return std::pair(bas, haut);
        };
        QVERIFY(std::abs(etendue().first - 0.2) < 1e-12 && std::abs(etendue().second - 20.0) < 1e-9);
        const std::complex<double> avant = g.poles_fermes.front();
        QSignalSpy calculs(&prog->Param_Form, &TParam_Form::recalcul_demande);
        QTest::keyClick(&curseur(), Qt::Key_PageUp);
        QTRY_COMPARE(calculs.count(), 1);
        QCOMPARE(g.valeur, 2.52);
        QVERIFY(std::abs(etendue().first - 0.2) < 1e-12 && std::abs(etendue().second - 20.0) < 1e-9);
        QVERIFY(g.poles_fermes.front() != avant);
        QVERIFY(rapport().contains(QStringLiteral("Lieu des pôles - Boucle Fermée")));
    }

    // Dragged, the slider moves the curve in the axes it started with; let
    // go, the axes fit the last curve. The curve's end beyond the axes is
    // held at their band, not cut.
    void les_axes_tiennent_pendant_le_glisse()
    {
        TGraphe& g = *prog->Form2.graphe;
        const Repere_graphe avant = g.repere();
        QCOMPARE(avant.ymax, 2.0);
        QSignalSpy calculs(&prog->Param_Form, &TParam_Form::recalcul_demande);
        const QRect poignee = curseur().rect();
        QPoint ici(poignee.left() + poignee.width() / 2, poignee.center().y());
        QTest::mousePress(&curseur(), Qt::LeftButton, {}, ici);
        QVERIFY(curseur().isSliderDown());
        for (int k = 0; k < 3; ++k) {
            ici += QPoint(12, 0);
            QTest::mouseMove(&curseur(), ici);
            QTRY_COMPARE(calculs.count(), k + 1);
            QVERIFY(fin_de_courbe() > 2.0);
            QCOMPARE(g.repere().ymax, avant.ymax);
            QCOMPARE(g.repere().xmax, avant.xmax);
        }
        // Held longer than the keys' pause, still the same axes.
        QTest::qWait(400);
        QCOMPARE(g.repere().ymax, avant.ymax);
        QTest::mouseRelease(&curseur(), Qt::LeftButton, {}, ici);
        QVERIFY(g.repere().ymax >= fin_de_courbe());
        QVERIFY(g.vue_calculee());
    }

    // A quick sweep: the moves of one turn of the event loop make one
    // computation, of the last value.
    void un_balayage_fait_un_calcul()
    {
        QSignalSpy calculs(&prog->Param_Form, &TParam_Form::recalcul_demande);
        for (int k = 0; k < 30; ++k) QTest::keyClick(&curseur(), Qt::Key_Right);
        QCOMPARE(prog->parametres.valeur_parametre("K"), std::string("3.99"));  // 2 x 10^0.3
        QCOMPARE(calculs.count(), 0);
        QVERIFY(std::abs(fin_de_courbe() - 2.0) < 1e-3);  // not yet drawn
        QTRY_COMPARE(calculs.count(), 1);
        QCOMPARE(numerateur_systeme(), QStringLiteral(" = 3.99 "));
        QVERIFY(std::abs(fin_de_courbe() - 3.99) < 1e-3);
        QApplication::processEvents();
        QCOMPARE(calculs.count(), 1);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepare_application(app);
    TestReglageProgramme t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_reglage_programme.moc"
