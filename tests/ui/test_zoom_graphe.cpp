// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's tool bar buttons, and zoom and pan with real events on every
// view: the wheel about the pointer, Ctrl+wheel one axis, a drag, the
// overview, equal scales; the ticks, the copies and the readout follow.
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QClipboard>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

#include "support_graphe.h"
#include "windows/graphe/lecture_graphe.h"
#include "windows/programme.h"

namespace {

double nombre(QString t)
{
    bool ok = false;
    const double v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : std::nan("");
}

// Units a pixel spans on each axis.
double par_pixel_x(const Repere_graphe& r) { return (r.xmax - r.xmin) / r.zone.width(); }
double par_pixel_y(const Repere_graphe& r) { return (r.ymax - r.ymin) / r.zone.height(); }

}  // namespace

class TestZoomGraphe : public QObject, private Essai_graphe {
    Q_OBJECT

    TGraphe& g() const { return *c->graphe; }
    QWidget* surface() const { return &g().trace(); }

    // One notch of the wheel at a point of the plot, given as fractions of it.
    void molette(double fx, double fy, int crans, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        const QRectF z = g().repere().zone;
        const QPointF ici(z.left() + fx * z.width(), z.top() + fy * z.height());
        QWheelEvent e(ici, surface()->mapToGlobal(ici), QPoint(), QPoint(0, crans * QWheelEvent::DefaultDeltasPerStep),
                      Qt::NoButton, touches, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &e);
    }
    QPoint place(double fx, double fy) const
    {
        const QRectF z = g().repere().zone;
        return QPointF(z.left() + fx * z.width(), z.top() + fy * z.height()).toPoint();
    }

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    // Each button announced by its caption (its tooltip starts with it too),
    // a picture alone on it, in the tool bar's order; the toggles checkable.
    void boutons_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<bool>("bascule");
        QTest::addColumn<int>("rang");
        QTest::newRow("ciseaux") << "ciseaux" << "copier les valeurs" << false << 0;
        QTest::newRow("camera") << "camera" << "copier l'image" << false << 1;
        QTest::newRow("disquette") << "disquette" << "Enregistrer l'image" << false << 2;
        QTest::newRow("superposer") << "superposer" << "Superposer" << true << 3;
        QTest::newRow("marges") << "marges" << "Marges" << true << 4;
        QTest::newRow("vue d'ensemble") << "vue_ensemble" << "Vue d'ensemble" << false << 5;
        QTest::newRow("repère orthonormé") << "orthonorme" << "Repère orthonormé" << true << 6;
        QTest::newRow("guides") << "guides" << "Guides" << true << 7;
    }
    void boutons()
    {
        QFETCH(QString, nom);
        QFETCH(QString, legende);
        QFETCH(bool, bascule);
        QFETCH(int, rang);
        QAction* a = action(g(), nom.toLatin1().constData());
        QVERIFY(a != nullptr);
        auto* b = qobject_cast<QToolButton*>(bouton(g(), nom.toLatin1().constData()));
        QVERIFY(b != nullptr);
        QVERIFY2(b->accessibleName().startsWith(legende), qPrintable(b->accessibleName()));
        QVERIFY(a->text().startsWith(legende, Qt::CaseInsensitive));
        QVERIFY2(a->toolTip().startsWith(legende, Qt::CaseInsensitive), qPrintable(a->toolTip()));
        QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(a->isCheckable(), bascule);
        QCOMPARE(g().barre().actions().indexOf(a), rang);
    }

    // The wheel zooms about the pointer on every view: the value under it
    // stays under it; Ctrl zooms x alone, Ctrl+Shift y alone.
    void molette_autour_du_pointeur_data()
    {
        QTest::addColumn<int>("vue");
        for (int v = vue_impulsion; v <= vue_bode_gain_phase; ++v)
            QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void molette_autour_du_pointeur()
    {
        QFETCH(int, vue);
        c->calcule(static_cast<TVue>(vue), "4", "(1+p)3");
        QVERIFY(g().vue_calculee());
        const Repere_graphe avant = g().repere();
        const QPointF ici = QPointF(place(0.3, 0.6));
        molette(0.3, 0.6, 2);
        const Repere_graphe apres = g().repere();
        QVERIFY(!g().vue_calculee());
        QVERIFY(apres.xmax - apres.xmin < 0.9 * (avant.xmax - avant.xmin));
        QVERIFY(apres.ymax - apres.ymin < 0.9 * (avant.ymax - avant.ymin));
        QVERIFY(std::abs(apres.valeur_x(ici.x()) - avant.valeur_x(ici.x())) < 2.0 * par_pixel_x(avant));
        QVERIFY(std::abs(apres.valeur_y(ici.y()) - avant.valeur_y(ici.y())) < 2.0 * par_pixel_y(avant));
        // The ticks follow: round labels, within the axes shown, at least two a side.
        const auto ey = textes(g(), Role_texte::etiquette_y);
        const auto ex = textes(g(), Role_texte::etiquette_x);
        QVERIFY(ey.size() >= 2 && ex.size() >= 2);
        for (const auto& t : ey) {
            const double v = nombre(t.texte);
            QVERIFY2(v >= apres.ymin - 1e-9 && v <= apres.ymax + 1e-9, qPrintable(t.texte));
            QVERIFY(std::abs(g().trace().yAxis->coordToPixel(v) - t.boite.center().y()) < 1.0);
        }
        const double pas = nombre(ey[0].texte) - nombre(ey[1].texte);
        const double m = pas / std::pow(10.0, std::floor(std::log10(pas) + 1e-9));
        QVERIFY2(std::abs(m - 1) < 1e-6 || std::abs(m - 2) < 1e-6 || std::abs(m - 5) < 1e-6, qPrintable(ey[0].texte));

        // One axis alone.
        molette(0.5, 0.5, 1, Qt::ControlModifier);
        const Repere_graphe x_seul = g().repere();
        if (vue != vue_nyquist) {
            QCOMPARE(x_seul.ymin, apres.ymin);
            QCOMPARE(x_seul.ymax, apres.ymax);
        }
        QVERIFY(x_seul.xmax - x_seul.xmin < 0.9 * (apres.xmax - apres.xmin));
        if (vue != vue_nyquist) {
            molette(0.5, 0.5, -1, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(g().repere().xmin, x_seul.xmin);
            QVERIFY(g().repere().ymax - g().repere().ymin > 1.1 * (x_seul.ymax - x_seul.ymin));
        }

        // A double click shows the computed ranges again, and so does the button.
        QTest::mouseDClick(surface(), Qt::LeftButton, {}, place(0.5, 0.5));
        QTRY_VERIFY(g().vue_calculee());
        QCOMPARE(g().repere().xmin, avant.xmin);
        QCOMPARE(g().repere().ymax, avant.ymax);
        molette(0.5, 0.5, 1);
        QVERIFY(!g().vue_calculee());
        QTest::mouseClick(bouton(g(), "vue_ensemble"), Qt::LeftButton);
        QVERIFY(g().vue_calculee());
        QCOMPARE(g().repere().xmax, avant.xmax);
    }

    // A drag pans: what was under the pointer follows it. A new computation
    // shows its computed ranges; the copies follow what is shown.
    void glisse_et_nouveau_calcul()
    {
        c->calcule(vue_indicielle, "4", "(1+p)3");
        const Repere_graphe avant = g().repere();
        const QPoint depart = place(0.5, 0.5);
        const QPoint arrivee = depart + QPoint(60, -30);
        QTest::mousePress(surface(), Qt::LeftButton, {}, depart);
        QTest::mouseMove(surface(), depart + QPoint(30, -15));
        QTest::mouseMove(surface(), arrivee);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, arrivee);
        const Repere_graphe apres = g().repere();
        QVERIFY(std::abs(apres.valeur_x(arrivee.x()) - avant.valeur_x(depart.x())) < 1.5 * par_pixel_x(avant));
        QVERIFY(std::abs(apres.valeur_y(arrivee.y()) - avant.valeur_y(depart.y())) < 1.5 * par_pixel_y(avant));
        QCOMPARE(apres.xmax - apres.xmin, avant.xmax - avant.xmin);

        // The readout reads the point under the pointer in the axes shown.
        QTest::mouseMove(surface(), place(0.4, 0.5) + QPoint(1, 1));
        QTest::mouseMove(surface(), place(0.4, 0.5));
        QTRY_VERIFY(!g().lecture().lignes().isEmpty());
        const double t = nombre(g().lecture().lignes().at(0).mid(4).chopped(2));
        QVERIFY2(std::abs(t - apres.valeur_x(place(0.4, 0.5).x())) < 3.0 * par_pixel_x(apres) + 0.05,
                 qPrintable(g().lecture().lignes().at(0)));
        // The picture copied is the one shown.
        action(g(), "camera")->trigger();
        QCOMPARE(QApplication::clipboard()->image(), g().trace().grab().toImage());

        c->calcule(vue_indicielle, "3", "(1+p)3");
        QVERIFY(g().vue_calculee());
        QCOMPARE(g().repere().xmin, avant.xmin);
    }

    // Equal scales: on by default in the Nyquist plane alone, kept through
    // a zoom and a new size; off, the computed ranges exactly.
    void repere_orthonorme()
    {
        QAction* o = action(g(), "orthonorme");
        c->calcule(vue_indicielle, "4", "(1+p)3");
        QVERIFY(!o->isChecked());
        c->calcule(vue_nyquist, "4", "(1+p)3");
        QVERIFY(o->isChecked());
        auto egales = [this] {
            const Repere_graphe r = g().repere();
            return std::abs(par_pixel_x(r) / par_pixel_y(r) - 1.0) < 1e-6;
        };
        QVERIFY(egales());
        QVERIFY(g().vue_calculee());
        molette(0.7, 0.3, 1, Qt::ControlModifier);
        QVERIFY(egales());
        g().resize(600, 300);
        QTRY_COMPARE(g().trace().width(), 600);
        QVERIFY(egales());
        QTest::mouseClick(bouton(g(), "orthonorme"), Qt::LeftButton);
        QVERIFY(!o->isChecked());
        QVERIFY(!egales());
        QVERIFY(g().vue_calculee());
        QTest::mouseClick(bouton(g(), "orthonorme"), Qt::LeftButton);
        QVERIFY(egales());
        c->calcule(vue_black, "4", "(1+p)3");
        QVERIFY(!o->isChecked());
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestZoomGraphe t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_zoom_graphe.moc"
