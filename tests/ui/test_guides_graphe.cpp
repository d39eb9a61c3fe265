// SPDX-License-Identifier: GPL-3.0-or-later
// The course's guides and the open loop's margins on the program's chart, fed
// by real computations: the "Guides" toggle clicked as a user would, the guides
// drawn (and only the critical point with it off) through zoom, overview and
// new computations, the readout's contour name, the description, the picture
// files; the open-loop margin marks in closed loop and their tooltips.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAction>
#include <QApplication>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

#include "support_graphe.h"
#include "windows/graphe/couche_guides.h"
#include "windows/graphe/image_graphe.h"
#include "windows/graphe/lecture_graphe.h"
#include "windows/graphe/marques_marges.h"
#include "windows/programme.h"

namespace {

// The contours' own light blue, which nothing else on the chart is drawn in.
int pixels_de_contour(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - 165) < 6 && std::abs(c.green() - 185) < 6 && std::abs(c.blue() - 215) < 6) ++n;
        }
    return n;
}

}  // namespace

class TestGuidesGraphe : public QObject, private Essai_graphe {
    Q_OBJECT

    TGraphe& g() const { return *c->graphe; }
    Couche_guides& couche() const { return g().guides(); }
    QWidget* surface() const { return &g().trace(); }
    void bascule(const char* nom) { QTest::mouseClick(bouton(g(), nom), Qt::LeftButton); }

    // How many of the drawn guides are visible, and of those, how many are not the critical point.
    int visibles() const
    {
        int n = 0;
        for (QCPAbstractPlottable* p : couche().traces()) n += p->visible() ? 1 : 0;
        return n;
    }
    QCPItemText* etiquette(const QString& t) const
    {
        for (QCPAbstractItem* i : couche().etiquettes())
            if (auto* x = qobject_cast<QCPItemText*>(i); x != nullptr && x->text() == t) return x;
        return nullptr;
    }
    QImage image() const
    {
        QCoreApplication::processEvents();
        return g().trace().grab().toImage();
    }
    void survole(QPoint p) { c->survole(p); }

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    // Off at start-up: the critical point alone; on, every guide, seen on
    // the screen and in the picture files, through a zoom, the overview and
    // a new computation; the description says so.
    void bascule_sur_le_graphe()
    {
        c->calcule(vue_black, "4", "(1+p)3");
        QAction* a = action(g(), "guides");
        QVERIFY(a != nullptr);
        QVERIFY(!a->isChecked());
        const qsizetype nb = couche().traces().size();
        QVERIFY(nb > 10);
        QCOMPARE(visibles(), 1);
        QCOMPARE(pixels_de_contour(image()), 0);
        QVERIFY2(g().trace().accessibleDescription().contains(QStringLiteral("\nGuides du cours masqués ; reste : ")),
                 qPrintable(g().trace().accessibleDescription()));
        const QByteArray png_sans = image_png(g().trace());
        const QByteArray svg_sans = image_svg(g().trace(), QStringLiteral("Black"));

        bascule("guides");
        QVERIFY(a->isChecked());
        QCOMPARE(visibles(), static_cast<int>(nb));
        QVERIFY(etiquette(QStringLiteral("2.3 dB")) != nullptr || etiquette(QStringLiteral("2,3 dB")) != nullptr);
        QVERIFY(pixels_de_contour(image()) > 200);
        const QString description = g().trace().accessibleDescription();
        QVERIFY2(description.contains(QStringLiteral("\nGuides du cours : ")), qPrintable(description));
        // After the ranges the report gives.
        QVERIFY(description.indexOf(QStringLiteral("Guides du cours")) > 1);
        // The picture file holds them too.
        QImage png;
        QVERIFY(png.loadFromData(image_png(g().trace()), "PNG"));
        QVERIFY2(pixels_de_contour(png) > 200, qPrintable(QString::number(pixels_de_contour(png))));
        QVERIFY(image_png(g().trace()) != png_sans);
        QVERIFY(!svg_sans.contains("#a5b9d7"));
        QVERIFY(image_svg(g().trace(), QStringLiteral("Black")).contains("#a5b9d7"));

        // A zoom, the overview, a new loop: still drawn, nothing else recomputed here.
        const QRectF z = g().repere().zone;
        QWheelEvent roue(z.center(), surface()->mapToGlobal(z.center()), QPoint(), QPoint(0, 240), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &roue);
        QVERIFY(!g().vue_calculee());
        QCOMPARE(visibles(), static_cast<int>(nb));
        QVERIFY(pixels_de_contour(image()) > 200);
        bascule("vue_ensemble");
        QVERIFY(g().vue_calculee());
        QCOMPARE(visibles(), static_cast<int>(nb));
        c->calcule(vue_black, "10", "p(1+p)(1+0,1p)");
        QVERIFY(a->isChecked());
        QCOMPARE(visibles(), static_cast<int>(couche().traces().size()));
        QVERIFY(pixels_de_contour(image()) > 200);

        bascule("guides");
        QCOMPARE(visibles(), 1);
        QCOMPARE(pixels_de_contour(image()), 0);
        QVERIFY(g().trace().accessibleDescription().contains(QStringLiteral("Guides du cours masqués")));
    }

    // The readout over a contour's label names the contour, with the guides shown only.
    void lecture_du_contour()
    {
        c->etude_().virgule = true;
        c->calcule(vue_black, "4", "(1+p)3");
        bascule("guides");
        QCoreApplication::processEvents();
        QCPItemText* t = etiquette(QStringLiteral("2,3 dB"));
        QVERIFY(t != nullptr);
        const QPoint ici = t->position->pixelPosition().toPoint();
        survole(ici);
        QTRY_VERIFY(!g().lecture().lignes().isEmpty());
        QCOMPARE(g().lecture().lignes().last(), QStringLiteral("contour 2,3 dB"));
        bascule("guides");
        survole(ici);
        QTRY_VERIFY(!g().lecture().lignes().contains(QStringLiteral("contour 2,3 dB")));
    }

    // A closed loop whose step stays below its set point 1: shown, the guides
    // widen the y axis to it, the overview keeps it so; hidden, the computed range.
    void consigne_et_vue_d_ensemble()
    {
        c->etude_().boucle_fermee = 1;
        c->calcule(vue_indicielle, "1", "1+p");
        const double haut = g().repere().ymax;
        QVERIFY(haut < 1.0);
        bascule("guides");
        QVERIFY(g().repere().ymax > 1.0);
        bascule("vue_ensemble");
        QVERIFY(g().repere().ymax > 1.0);
        bascule("guides");
        QCOMPARE(g().repere().ymax, haut);
        QVERIFY(g().vue_calculee());
    }

    // In closed loop, the open loop's margins: on the Black plane a dot on
    // the closed-loop curve (no segment to the critical point), on the Bode
    // views an upright line, each in its own dash and colour, labelled "BO",
    // its tooltip naming the loop.
    void marges_de_la_boucle_ouverte_data()
    {
        QTest::addColumn<int>("vue");
        QTest::newRow("Black") << int{vue_black};
        QTest::newRow("Bode gain") << int{vue_bode_gain};
        QTest::newRow("Bode gain et phase") << int{vue_bode_gain_phase};
    }
    void marges_de_la_boucle_ouverte()
    {
        QFETCH(int, vue);
        c->etude_().boucle_fermee = 1;
        c->calcule(static_cast<TVue>(vue), "4", "(1+p)3");
        bascule("marges");
        const TMarques_marges& m = g().marques();
        QStringList bo;
        for (const Etiquette_marge& e : m.etiquettes())
            if (e.boucle_ouverte) bo << e.texte;
        QCOMPARE(bo.size(), 2);
        QVERIFY2(bo[0].startsWith(QStringLiteral("MP BO = 27")), qPrintable(bo[0]));
        QVERIFY2(bo[1].startsWith(QStringLiteral("MG BO = 6")), qPrintable(bo[1]));

        const QPointF critique = c->pixel(-180.0, 0.0);
        const Trait_marge* premier = nullptr;
        int nb = 0;
        for (const Trait_marge& t : m.traits()) {
            if (!t.boucle_ouverte) continue;
            ++nb;
            if (premier == nullptr) premier = &t;
            QCOMPARE(t.stylo.style(), Qt::DashDotLine);
            QVERIFY(!t.bulle.isEmpty());
            QCOMPARE(t.point, vue == vue_black);
            if (vue == vue_black) QVERIFY(t.ligne.p2() != critique);
        }
        QCOMPARE(nb, 2);
        // The closed loop's own marks keep their style.
        for (const Trait_marge& t : m.traits())
            if (!t.boucle_ouverte && !t.guide) QCOMPARE(t.stylo.style(), Qt::DashLine);

        if (vue == vue_black) {
            // On the closed-loop curve: the readout's point of that frequency is there.
            const QList<QPointF> courbe = points(g().courbes().at(0));
            double plus_pres = 1e9;
            for (qsizetype i = 1; i < courbe.size(); ++i) {
                // The distance to the segment between two computed points.
                const QPointF a = c->pixel(courbe[i - 1].x(), courbe[i - 1].y());
                const QPointF b = c->pixel(courbe[i].x(), courbe[i].y());
                const QPointF ab = b - a;
                const double l2 = QPointF::dotProduct(ab, ab);
                const double t =
                    l2 > 0 ? std::clamp(QPointF::dotProduct(premier->ligne.p1() - a, ab) / l2, 0.0, 1.0) : 0.0;
                plus_pres = std::min(plus_pres, QLineF(a + t * ab, premier->ligne.p1()).length());
            }
            QVERIFY2(plus_pres < 3.0, qPrintable(QString::number(plus_pres)));
        }

        // The pointer over the mark: its tooltip says which loop it is of.
        const QPoint ici =
            (vue == vue_black ? premier->ligne.p1() : QPointF(premier->ligne.x1(), g().repere().zone.center().y()))
                .toPoint();
        QCOMPARE(m.bulle_sous(QPointF(ici)), premier->bulle);
        QVERIFY2(premier->bulle.startsWith(QStringLiteral("Marge de phase de la boucle ouverte = 27")),
                 qPrintable(premier->bulle));
        QVERIFY(premier->bulle.endsWith(QStringLiteral(" Hz")));
        survole(ici);
        QTRY_COMPARE(QToolTip::text(), premier->bulle);
        survole(g().repere().zone.topLeft().toPoint() + QPoint(2, 2));
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestGuidesGraphe t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_guides_graphe.moc"
