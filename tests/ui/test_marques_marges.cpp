// SPDX-License-Identifier: GPL-3.0-or-later
// Margin marks: the "Marges" toggle triggered as a user would, the dashed
// lines and labels at the report's margins, the guides, and the toggle's state.
#include <QAction>
#include <QApplication>
#include <QtTest>

#include <cmath>

#include "support_graphe.h"
#include "windows/graphe/marques_marges.h"
#include "windows/programme.h"
#include "windows/texte_qt.h"

namespace {

QStringList textes(const std::vector<Etiquette_marge>& e)
{
    QStringList t;
    for (const auto& i : e) t << i.texte;
    return t;
}

// A label beside a point: above it, or moved below a label it would cover,
// within a label's height of it either way.
bool sur_le_gain(const Etiquette_marge& e, QPointF p)
{
    return std::abs(e.boite.center().y() - p.y()) < 1.6 * e.boite.height() && e.boite.left() >= p.x() - 0.5;
}

QStringList lignes_de_marge(const std::vector<std::string>& rapport)
{
    QStringList l;
    for (const std::string& ligne : rapport)
        if (ligne.rfind("Marge de ", 0) == 0) l << en_qstring(ligne);
    return l;
}

// The frequency, in decades, where 4/(1+p)^3 has a phase of -180 degrees
// (w = sqrt 3, gain -6.02 db) and where its gain is 0 db (phase -152.9).
const double log_f_phase = std::log10(std::sqrt(3.0) / 6.28319);
const double log_f_gain = std::log10(std::sqrt(std::pow(4.0, 2.0 / 3.0) - 1.0) / 6.28319);

}  // namespace

class TestMarquesMarges : public QObject, private Essai_graphe {
    Q_OBJECT

    TGraphe& g() const { return *c->graphe; }
    TMarques_marges& marques() const { return g().marques(); }
    QList<const Trait_marge*> de_role(const char* role) const
    {
        QList<const Trait_marge*> l;
        for (const Trait_marge& t : marques().traits())
            if (t.guide == (QLatin1String(role) == QLatin1String("guide_marges"))) l << &t;
        return l;
    }
    void bascule() { QTest::mouseClick(bouton(g(), "marges"), Qt::LeftButton); }

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    // At each margin line of the report a dashed line at its frequency with
    // its label in the preference's separator, and the 0 db and -180 guides.
    void bode_gain_et_phase()
    {
        c->etude_().virgule = true;
        c->calcule(vue_bode_gain_phase, "4", "(1+p)3");
        QVERIFY(!action(g(), "marges")->isChecked());
        QVERIFY(marques().traits().empty());
        QVERIFY(marques().etiquettes().empty());

        bascule();
        QVERIFY(action(g(), "marges")->isChecked());
        // In increasing frequency: 0 db first, where the phase is about
        // -152.9 (27.1 degrees of margin, 27.2 from 250 points), then -180.
        QCOMPARE(lignes_de_marge(c->lignes_rapport()),
                 (QStringList{"Marge de phase = 27.2°", "Marge de gain = 6.02dB"}));
        QCOMPARE(textes(marques().etiquettes()), (QStringList{"MP = 27,2°", "MG = 6,02 dB"}));
        // The gain margin's label on the gain curve, where -6.02 db is read,
        // not on the phase curve's -180.
        QVERIFY(sur_le_gain(marques().etiquettes().at(1), c->pixel(log_f_phase, -6.02)));
        const QList<const Trait_marge*> m = de_role("marque_marge");
        QCOMPARE(m.size(), 2);
        const QRectF z = g().repere().zone;
        for (int i = 0; i < 2; ++i) {
            const QLineF l = m[i]->ligne;
            QCOMPARE(m[i]->stylo.style(), Qt::DashLine);
            QVERIFY(l.x1() == l.x2() && l.y1() == z.top() && l.y2() == z.bottom());
            const double attendu = c->pixel(i == 0 ? log_f_gain : log_f_phase, 0).x();
            QVERIFY2(std::abs(l.x1() - attendu) < 1.0, qPrintable(QStringLiteral("%1 %2").arg(l.x1()).arg(attendu)));
        }
        const QList<const Trait_marge*> guides = de_role("guide_marges");
        QCOMPARE(guides.size(), 2);
        QCOMPARE(guides[0]->ligne.y1(), c->pixel(0, 0.0).y());
        QCOMPARE(guides[1]->ligne.y1(), c->pixel(0, -180.0).y());
        for (const auto& e : marques().etiquettes()) QVERIFY(z.contains(e.boite));

        bascule();
        QVERIFY(marques().traits().empty());
        QVERIFY(marques().etiquettes().empty());
    }

    // The Black plane: the same margins, as segments from the curve's
    // crossings to the critical point; its guides are 0 db and -180 degrees.
    void plan_de_black()
    {
        c->calcule(vue_black, "4", "(1+p)3");
        QVERIFY(lignes_de_marge(c->lignes_rapport()).empty());  // the report is as it was
        bascule();
        QCOMPARE(textes(marques().etiquettes()), (QStringList{"MP = 27.2°", "MG = 6.02 dB"}));
        const QPointF critique = c->pixel(-180.0, 0.0);
        const QList<const Trait_marge*> m = de_role("marque_marge");
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0]->ligne.p2(), critique);
        QCOMPARE(m[1]->ligne.p2(), critique);
        QVERIFY(std::abs(m[0]->ligne.p1().y() - critique.y()) < 0.01);            // phase margin: along 0 db
        QVERIFY(std::abs(m[0]->ligne.p1().x() - c->pixel(-152.9, 0).x()) < 1.0);  // from -152.9 degrees
        QVERIFY(std::abs(m[1]->ligne.p1().x() - critique.x()) < 0.01);            // gain margin: straight up
        QVERIFY(std::abs(m[1]->ligne.p1().y() - c->pixel(0, -6.02).y()) < 1.0);   // from -6.02 db
        const QList<const Trait_marge*> guides = de_role("guide_marges");
        QCOMPARE(guides.size(), 2);
        QCOMPARE(guides[0]->ligne.y1(), critique.y());
        QCOMPARE(guides[1]->ligne.x1(), critique.x());
        QCOMPARE(guides[1]->ligne.x2(), critique.x());
    }

    // The gain view: both margins, the gain margin's dashed line at the
    // phase crossover and its label on the gain curve, and the 0 db guide
    // alone. The phase view: where its margin is to be read.
    void bode_d_une_courbe()
    {
        c->calcule(vue_bode_gain, "4", "(1+p)3");
        bascule();
        QCOMPARE(textes(marques().etiquettes()), (QStringList{"MP = 27.2°", "MG = 6.02 dB"}));
        QCOMPARE(de_role("guide_marges").size(), 1);
        const QList<const Trait_marge*> m = de_role("marque_marge");
        QCOMPARE(m.size(), 2);
        QVERIFY(std::abs(m.at(0)->ligne.x1() - c->pixel(log_f_gain, 0).x()) < 1.0);
        QVERIFY(std::abs(m.at(1)->ligne.x1() - c->pixel(log_f_phase, 0).x()) < 1.0);
        QVERIFY(sur_le_gain(marques().etiquettes().at(1), c->pixel(log_f_phase, -6.02)));
        c->calcule(vue_bode_phase, "4", "(1+p)3");
        QCOMPARE(textes(marques().etiquettes()), QStringList{"MG à 0.276 Hz"});
        QCOMPARE(de_role("guide_marges").at(0)->ligne.y1(), c->pixel(0, -180.0).y());
    }

    // Off at start-up, usable only where there are margins, and kept for the
    // run: a view without marks leaves it on for the next one that has them.
    void etat_garde_pour_la_session()
    {
        c->calcule(vue_indicielle, "4", "(1+p)3");
        QVERIFY(!action(g(), "marges")->isChecked());
        QVERIFY(!action(g(), "marges")->isEnabled());
        c->calcule(vue_bode_gain_phase, "4", "(1+p)3");
        QVERIFY(action(g(), "marges")->isEnabled());
        bascule();
        for (TVue vue : {vue_nyquist, vue_indicielle}) {
            c->calcule(vue, "4", "(1+p)3");
            QVERIFY(!action(g(), "marges")->isEnabled());
            QVERIFY(action(g(), "marges")->isChecked());
            QVERIFY(marques().traits().empty());
        }
        c->calcule(vue_bode_gain_phase, "4", "(1+p)3");
        QCOMPARE(marques().etiquettes().size(), 2);
        // A new loop, new marks: none when the curve never crosses.
        c->calcule(vue_bode_gain_phase, "1", "1+p");
        QVERIFY(marques().etiquettes().empty());
        QCOMPARE(de_role("marque_marge").size(), 0);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestMarquesMarges t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_marques_marges.moc"
