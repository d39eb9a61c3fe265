// SPDX-License-Identifier: GPL-3.0-or-later
// Overlaid curves: the "Superposer" toggle triggered as a user would, the
// kept curves, the axes widened for them, and the current curve untouched.
#include <QAction>
#include <QApplication>
#include <QtTest>

#include "support_graphe.h"
#include "windows/programme.h"
#include "windows/graphe/superposition.h"

namespace {

QList<QPointF> points(const TGraphe& g, int serie) { return points(g.courbes().at(serie)); }

}  // namespace

class TestSuperposition : public QObject, private Essai_graphe {
    Q_OBJECT

    TGraphe& g() const { return *c->graphe; }
    int gardees() const { return g().superposition().nb_gardees(); }
    void bascule() { QTest::mouseClick(bouton(g(), "superposer"), Qt::LeftButton); }

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    // A legend when one parameter of the table tells the curves apart: the
    // current curve's value first, then the kept ones', newest first; none
    // when two change, or none does.
    void legende_du_parametre()
    {
        c->etude_().virgule = true;
        g().fixe_parametres({{"K", "2"}, {"T", "1"}});
        c->calcule(vue_indicielle, "2");
        bascule();
        QVERIFY(g().superposition().legende().isEmpty());
        g().fixe_parametres({{"K", "3.99"}, {"T", "1"}});
        c->calcule(vue_indicielle, "3,99");
        QCOMPARE(g().superposition().legende(), (QStringList{"K = 3,99", "K = 2"}));
        g().fixe_parametres({{"K", "5"}, {"T", "1"}});
        c->calcule(vue_indicielle, "5");
        QCOMPARE(g().superposition().legende(), (QStringList{"K = 5", "K = 3,99", "K = 2"}));
        g().fixe_parametres({{"K", "5"}, {"T", "2"}});
        c->calcule(vue_indicielle, "5", "1+2p");
        QVERIFY(g().superposition().legende().isEmpty());
        // Off and on again: the curves kept from then on.
        bascule();
        bascule();
        g().fixe_parametres({{"K", "6"}, {"T", "2"}});
        c->calcule(vue_indicielle, "6", "1+2p");
        QCOMPARE(g().superposition().legende(), (QStringList{"K = 6", "K = 5"}));
    }

    // Off at start-up: nothing kept, whatever is computed.
    void eteint_au_demarrage()
    {
        QVERIFY(!action(g(), "superposer")->isChecked());
        for (const char* k : {"1", "2", "3"}) c->calcule(vue_indicielle, k);
        QCOMPARE(gardees(), 0);
        QVERIFY(g().superposition().traces().empty());
    }

    // The last five earlier curves of the view, the newest first, palest last.
    void cinq_courbes_au_plus()
    {
        c->calcule(vue_bode_gain_phase, "1");
        bascule();
        QVERIFY(action(g(), "superposer")->isChecked());
        QCOMPARE(gardees(), 0);  // from the next computation on
        const char* gains[] = {"2", "3", "4", "5", "6", "7", "8"};
        for (int k = 0; k < 7; ++k) {
            const QList<QPointF> avant = points(g(), 1);
            c->calcule(vue_bode_gain_phase, gains[k]);
            QCOMPARE(gardees(), std::min(k + 1, 5));
            // Two series each in this view; the newest is the curve before,
            // drawn where it was.
            const std::vector<Trace_gardee>& t = g().superposition().traces();
            QCOMPARE(t.size(), 2 * gardees());
            const QPainterPath gain = t.at(1).chemin;
            QCOMPARE(gain.elementCount(), avant.size());
            for (int i : {0, 100, 249}) QCOMPARE(QPointF(gain.elementAt(i)), c->pixel(avant[i].x(), avant[i].y()));
        }
        // Light colours behind: paler than the series, the oldest palest.
        const std::vector<Trace_gardee>& t = g().superposition().traces();
        const auto clarte = [](const Trace_gardee& p) { return p.stylo.color().lightness(); };
        QVERIFY(clarte(t.front()) > g().courbes().at(0)->pen().color().lightness());
        QVERIFY(clarte(t.back()) > clarte(t.at(1)));
    }

    // The current curve, its series, titles and copied values are what they
    // would be without the toggle; only the axes widen for the kept curves.
    void la_courbe_courante_ne_change_pas()
    {
        Graphe_calcule seul;
        seul.calcule(vue_indicielle, "1");
        c->calcule(vue_indicielle, "10");
        bascule();
        c->calcule(vue_indicielle, "1");
        QCOMPARE(gardees(), 1);
        QCOMPARE(g().courbes().size(), seul.graphe->courbes().size());
        for (int s = 0; s < 2; ++s) QCOMPARE(points(g(), s), points(*seul.graphe, s));
        QCOMPARE(g().texte_valeurs(), seul.graphe->texte_valeurs());
        for (int i = 0; i < 4; ++i) QCOMPARE(g().TitleText(i), seul.graphe->TitleText(i));
        // The step of a gain of 10 rises to 10: the y axis holds it.
        QVERIFY(seul.graphe->repere().ymax < 2.0);
        QVERIFY(g().repere().ymax >= 10.0 * 0.999);
        QCOMPARE(g().repere().ymin, seul.graphe->repere().ymin);

        // Toggled off: the kept curve goes and the axes are the curve's own again.
        bascule();
        QCOMPARE(gardees(), 0);
        QVERIFY(g().superposition().traces().empty());
        QCOMPARE(g().repere().ymax, seul.graphe->repere().ymax);
        QCOMPARE(g().repere().xmax, seul.graphe->repere().xmax);
    }

    // Kept curves that fit leave the axes exactly as they were.
    void axes_inchanges_quand_elles_tiennent()
    {
        Graphe_calcule seul;
        seul.calcule(vue_indicielle, "1");
        bascule();
        c->calcule(vue_indicielle, "0,9");
        c->calcule(vue_indicielle, "1");
        QCOMPARE(gardees(), 1);
        QCOMPARE(g().repere().ymin, seul.graphe->repere().ymin);
        QCOMPARE(g().repere().ymax, seul.graphe->repere().ymax);
        QCOMPARE(g().pas_y(), seul.graphe->pas_y());
        QCOMPARE(g().repere().xmax, seul.graphe->repere().xmax);
    }

    // Another view forgets them; back in a view, it keeps from then on.
    void changer_de_vue_les_efface()
    {
        bascule();
        c->calcule(vue_indicielle, "1");
        c->calcule(vue_indicielle, "2");
        QCOMPARE(gardees(), 1);
        c->calcule(vue_bode_gain, "2");
        QCOMPARE(gardees(), 0);
        QVERIFY(g().superposition().traces().empty());
        c->calcule(vue_bode_gain, "3");
        QCOMPARE(gardees(), 1);
    }

    // A curve kept in seconds lies right on a millisecond axis: 1/(1+p)
    // spans 10 s, 1/(1+0,0005p) 5 ms; the axis widens to the kept curve's
    // last point, 9.96 s, as 9960 ms.
    void secondes_et_millisecondes()
    {
        bascule();
        c->calcule(vue_indicielle, "1", "1+p");
        const double fin_s = g().repere().xmax;
        QCOMPARE(g().TitleText(titre_axe_x), std::string("Temps en s"));
        c->calcule(vue_indicielle, "1", "1+0,0005p");
        QCOMPARE(g().TitleText(titre_axe_x), std::string("Temps en ms"));
        QCOMPARE(gardees(), 1);
        QVERIFY2(std::abs(g().repere().xmax - 9960.0) < 0.01, qPrintable(QString::number(g().repere().xmax)));
        // Its last point is drawn at the plot's right end, the current curve
        // squeezed near the left one.
        const QPainterPath t = g().superposition().traces().at(1).chemin;
        const QRectF z = g().repere().zone;
        QVERIFY(std::abs(t.elementAt(t.elementCount() - 1).x - z.right()) < 0.5);
        QVERIFY(points(g().courbes().at(1)).last().x() < 5.0);

        // And back: the 5 ms curve sits within the first 5 ms of a 10 s axis,
        // which it leaves as it is.
        c->calcule(vue_indicielle, "1", "1+p");
        QCOMPARE(g().TitleText(titre_axe_x), std::string("Temps en s"));
        QCOMPARE(gardees(), 2);
        QCOMPARE(g().repere().xmax, fin_s);
        const QPainterPath ms = g().superposition().traces().at(1).chemin;
        QVERIFY(ms.elementAt(ms.elementCount() - 1).x - z.left() < 1.0);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestSuperposition t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_superposition.moc"
