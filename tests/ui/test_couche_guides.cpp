// SPDX-License-Identifier: GPL-3.0-or-later
// The course's guides on a bare QCustomPlot: each guide drawn in the layer
// "guides" with the toggle on, none but the critical point with it off, the
// toggle's texts and state, the y axis widened for the set point, the labels
// following a zoom.
#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QtTest>

#include <qcustomplot.h>

#include <cmath>

#include "windows/graphe/couche_guides.h"
#include "windows/programme.h"
#include "windows/texte_qt.h"

namespace {

// The loop 10/(p (1+p)(1+0,1p)) over each view, as the computation hands it.
Entree_guides entree(TVue vue)
{
    Entree_guides e;
    e.vue = vue;
    e.virgule = true;
    e.num = {10.0};
    e.den = {0.0, 1.0, 1.1, 0.1};
    switch (vue) {
    case vue_black: e.cadre = {-270.0, -90.0, -60.0, 40.0}; break;
    case vue_nyquist: e.cadre = {-3.0, 1.0, -2.0, 2.0}; break;
    case vue_indicielle:
        e.fermee = true;
        e.cadre = {0.0, 10.0, 0.0, 0.9};
        e.caracteristiques.finale = 0.8;
        e.caracteristiques.premier_maximum = Caracteristiques_guides::Maximum{2.0, 0.88, 10.0};
        e.caracteristiques.t5 = 5.29;
        break;
    default: e.cadre = {-3.0, 1.0, -300.0, 60.0}; break;
    }
    return e;
}

}  // namespace

class TestCoucheGuides : public QObject {
    Q_OBJECT

    QCustomPlot* plot = nullptr;
    Couche_guides* couche = nullptr;

    void montre(const Cadre& c)
    {
        plot->xAxis->setRange(c.xmin, c.xmax);
        plot->yAxis->setRange(c.ymin, c.ymax);
        plot->replot();
    }

    // The plottable drawn for a guide: in the layer, with the guide's points.
    QCPCurve* dessin(const Trace_guide& t)
    {
        for (QCPAbstractPlottable* p : couche->traces()) {
            auto* c = qobject_cast<QCPCurve*>(p);
            if (c == nullptr || c->name() != en_qstring(t.nom) || c->data()->size() != static_cast<int>(t.points.size()))
                continue;
            const auto premier = c->data()->constBegin();
            if (premier->key == t.points.front().x && premier->value == t.points.front().y) return c;
        }
        return nullptr;
    }

    QCPItemText* texte(const QString& t)
    {
        for (QCPAbstractItem* i : couche->etiquettes())
            if (auto* x = qobject_cast<QCPItemText*>(i); x != nullptr && x->text() == t) return x;
        return nullptr;
    }

private slots:
    void init()
    {
        plot = new QCustomPlot;
        plot->resize(640, 420);
        couche = new Couche_guides(plot, plot->xAxis, plot->yAxis, plot);
    }

    void cleanup()
    {
        delete plot;
        plot = nullptr;
        couche = nullptr;
    }

    void bascule_data()
    {
        QTest::addColumn<int>("vue");
        QTest::newRow("Black") << int{vue_black};
        QTest::newRow("Nyquist") << int{vue_nyquist};
        QTest::newRow("Bode gain") << int{vue_bode_gain};
        QTest::newRow("Bode phase") << int{vue_bode_phase};
        QTest::newRow("Bode gain et phase") << int{vue_bode_gain_phase};
        QTest::newRow("indicielle") << int{vue_indicielle};
    }

    void bascule()
    {
        QFETCH(int, vue);
        const Entree_guides e = entree(static_cast<TVue>(vue));
        const Guides g = guides_vue(e);
        QVERIFY(!g.traces.empty());
        montre(e.cadre);
        couche->fixe_guides(g);

        QCPLayer* l = plot->layer(QStringLiteral("guides"));
        QVERIFY(l != nullptr);
        QVERIFY(l->index() < plot->layer(QStringLiteral("main"))->index());
        QCOMPARE(couche->traces().size(), static_cast<qsizetype>(g.traces.size()));

        // Off at start-up: the critical point alone.
        QVERIFY(!couche->action()->isChecked());
        for (const Trace_guide& t : g.traces) {
            QCPCurve* c = dessin(t);
            QVERIFY2(c != nullptr, qPrintable(en_qstring(t.nom)));
            QCOMPARE(c->layer(), l);
            QCOMPARE(c->visible(), t.style == Style_guide::point_critique);
        }
        for (const Etiquette_guide& t : g.etiquettes) {
            QCPItemText* x = texte(en_qstring(t.texte));
            QVERIFY2(x != nullptr, qPrintable(en_qstring(t.texte)));
            QCOMPARE(x->visible(), t.style == Style_guide::point_critique);
        }

        couche->action()->trigger();
        QVERIFY(couche->montres());
        for (const Trace_guide& t : g.traces) QVERIFY2(dessin(t)->visible(), qPrintable(en_qstring(t.nom)));
        for (const Etiquette_guide& t : g.etiquettes) QVERIFY(texte(en_qstring(t.texte))->visible());
        QVERIFY(couche->description().startsWith(QStringLiteral("Guides du cours : ")));

        couche->action()->trigger();
        for (const Trace_guide& t : g.traces) QCOMPARE(dessin(t)->visible(), t.style == Style_guide::point_critique);
    }

    // What the eye sees: a row of the plot where a guide runs is white with
    // the toggle off and painted with it on; the critical point either way.
    void pixels()
    {
        Entree_guides e = entree(vue_bode_gain);
        e.cadre = {-3.0, 1.0, -60.0, 60.0};
        // The grid's own zero line would paint that row.
        plot->xAxis->grid()->setVisible(false);
        plot->yAxis->grid()->setVisible(false);
        montre(e.cadre);
        couche->fixe_guides(guides_vue(e));
        const auto ligne_peinte = [&](double y) {
            plot->replot();
            const QImage i = plot->toPixmap(640, 420).toImage();
            const int py = static_cast<int>(std::lround(plot->yAxis->coordToPixel(y)));
            int peints = 0;
            for (int px = static_cast<int>(plot->xAxis->coordToPixel(-2.5)); px < plot->xAxis->coordToPixel(0.5); ++px)
                if (QColor(i.pixel(px, py)).lightness() < 245) ++peints;
            return peints;
        };
        // 0 db: the reference line across; off, nothing crosses that row.
        const int eteint = ligne_peinte(0.0);
        couche->action()->trigger();
        const int allume = ligne_peinte(0.0);
        QVERIFY2(allume > eteint + 100, qPrintable(QStringLiteral("%1 %2").arg(eteint).arg(allume)));

        // The Black plane's critical point, drawn with the guides off.
        couche->action()->trigger();
        e = entree(vue_black);
        montre(e.cadre);
        couche->fixe_guides(guides_vue(e));
        plot->replot();
        const QImage i = plot->toPixmap(640, 420).toImage();
        const QPoint c(static_cast<int>(std::lround(plot->xAxis->coordToPixel(-180.0))),
                       static_cast<int>(std::lround(plot->yAxis->coordToPixel(0.0))));
        int rouges = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy) {
                const QColor p(i.pixel(c + QPoint(dx, dy)));
                if (p.red() > 120 && p.green() < 90) ++rouges;
            }
        QVERIFY(rouges > 10);
    }

    // A new computation with as many guides of each kind (a step of the
    // slider) moves them in the items already drawn: each guide, shown or
    // hidden, drawn with its new points and texts.
    void nouvelles_valeurs_dans_les_memes_objets()
    {
        Entree_guides e = entree(vue_indicielle);
        montre(e.cadre);
        couche->fixe_guides(guides_vue(e));
        const QList<QCPAbstractPlottable*> avant = couche->traces();
        e.caracteristiques.finale = 0.7;
        e.caracteristiques.premier_maximum = Caracteristiques_guides::Maximum{1.5, 0.8, 14.3};
        e.caracteristiques.t5 = 4.1;
        const Guides g = guides_vue(e);
        couche->fixe_guides(g);
        QCOMPARE(couche->traces(), avant);
        for (const Trace_guide& t : g.traces) QVERIFY2(dessin(t) != nullptr, qPrintable(en_qstring(t.nom)));
        for (const Etiquette_guide& t : g.etiquettes) QVERIFY2(texte(en_qstring(t.texte)) != nullptr, qPrintable(en_qstring(t.texte)));
        QCOMPARE(couche->guides().etiquettes.size(), g.etiquettes.size());
        // Another view: other guides, other items.
        couche->fixe_guides(guides_vue(entree(vue_black)));
        QVERIFY(couche->traces().size() > avant.size());
        couche->action()->trigger();
        for (QCPAbstractPlottable* p : couche->traces()) QVERIFY(p->visible());
    }

    void action_et_etat()
    {
        QAction* a = couche->action();
        QCOMPARE(a->text(), QStringLiteral("Guides"));
        QCOMPARE(a->toolTip(), QStringLiteral("Guides du cours"));
        QVERIFY(a->isCheckable());
        QToolBar barre;
        barre.addAction(a);
        couche->nomme_bouton(&barre);
        QCOMPARE(barre.widgetForAction(a)->accessibleName(), QStringLiteral("Guides du cours"));

        // The toggle's state outlives a new computation.
        a->trigger();
        couche->fixe_guides(guides_vue(entree(vue_nyquist)));
        QVERIFY(couche->montres());
        for (QCPAbstractPlottable* p : couche->traces()) QVERIFY(p->visible());
    }

    void consigne_dans_l_axe()
    {
        // The response stays below its set point 1: shown, the guides widen
        // the y axis up to it; hidden, they give the range back.
        const Entree_guides e = entree(vue_indicielle);
        montre(e.cadre);
        couche->fixe_guides(guides_vue(e));
        QCOMPARE(plot->yAxis->range().upper, 0.9);
        couche->action()->trigger();
        QVERIFY(plot->yAxis->range().upper > 1.0);
        QCOMPARE(plot->yAxis->range().lower, 0.0);
        couche->action()->trigger();
        QCOMPARE(plot->yAxis->range().upper, 0.9);
        // A range the user chose meanwhile stays.
        couche->action()->trigger();
        plot->yAxis->setRange(0.2, 0.5);
        couche->action()->trigger();
        QCOMPARE(plot->yAxis->range().upper, 0.5);
    }

    void suit_le_zoom()
    {
        const Entree_guides e = entree(vue_black);
        montre(e.cadre);
        couche->fixe_guides(guides_vue(e));
        couche->action()->trigger();
        QCPItemText* t = texte(QStringLiteral("2,3 dB"));
        QVERIFY(t != nullptr);
        // The readout names the contour under its label's point.
        const double px = plot->xAxis->range().size() / plot->axisRect()->width();
        const double py = plot->yAxis->range().size() / plot->axisRect()->height();
        QCOMPARE(couche->nom_sous(t->position->coords().x(), t->position->coords().y(), px, py),
                 QStringLiteral("contour 2,3 dB"));
        const QPointF avant = t->position->pixelPosition();
        plot->xAxis->scaleRange(0.5, plot->xAxis->range().center());
        plot->yAxis->scaleRange(0.5, plot->yAxis->range().center());
        plot->replot();
        const QPointF apres = t->position->pixelPosition();
        QVERIFY(avant != apres);
        QCOMPARE(apres.x(), plot->xAxis->coordToPixel(t->position->coords().x()));
        QCOMPARE(apres.y(), plot->yAxis->coordToPixel(t->position->coords().y()));
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestCoucheGuides t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_couche_guides.moc"
