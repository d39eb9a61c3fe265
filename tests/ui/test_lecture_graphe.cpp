// SPDX-License-Identifier: GPL-3.0-or-later
// The curve readout: the mouse moved over the chart view, the texts and the
// line it shows checked against the computed curve.
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QGraphicsLineItem>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include "support_graphe.h"
#include "windows/graphe/lecture_graphe.h"
#include "windows/graphe/barre_graphe.h"
#include "windows/programme.h"

namespace {

// The numbers of a readout line, whatever the separator: "f = 3,2 Hz" gives 3.2.
double nombre(const QString& ligne)
{
    static const QRegularExpression motif(QStringLiteral("= (-?[0-9]+(?:[.,][0-9]+)?(?:E-?[0-9]+)?)"));
    const QRegularExpressionMatch m = motif.match(ligne);
    if (!m.hasMatch()) return std::nan("");
    QString t = m.captured(1);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

bool proche(double lu, double attendu) { return std::abs(lu - attendu) <= std::max(0.051, 0.006 * std::abs(attendu)); }

}  // namespace

class TestLectureGraphe : public QObject, private Essai_graphe {
    Q_OBJECT

    TLecture_graphe& lecture() const { return c->graphe->lecture(); }
    QWidget* surface() const { return &c->graphe->trace(); }

    // The mouse moved to a point of the plot, given as fractions of it.
    void survole(double fx, double fy)
    {
        const QRectF z = c->graphe->repere().zone;
        c->survole(c->dans_la_vue(QPointF(z.left() + fx * z.width(), z.top() + fy * z.height())));
    }

private slots:
    void init() { QVERIFY(ouvre()); }
    void cleanup() { ferme(); }

    // Each view's texts, read at the point nearest the pointer, against the
    // buffers of the computation.
    void textes_du_point_le_plus_proche_data()
    {
        QTest::addColumn<int>("vue");
        QTest::addColumn<bool>("virgule");
        QTest::addColumn<QStringList>("debuts");  // each line's start, then its end
        QTest::newRow("step") << int(vue_indicielle) << true
                              << QStringList{"t = ", " s", "entrée = ", "", "réponse = ", ""};
        QTest::newRow("Black") << int(vue_black) << false
                               << QStringList{"phase = ", "°", "gain = ", " dB", "f = ", " Hz"};
        QTest::newRow("Nyquist") << int(vue_nyquist) << true
                                 << QStringList{"partie réelle = ", "", "partie imaginaire = ", "", "f = ", " Hz"};
        QTest::newRow("Bode gain") << int(vue_bode_gain) << true << QStringList{"f = ", " Hz", "gain = ", " dB"};
        QTest::newRow("Bode phase") << int(vue_bode_phase) << false << QStringList{"f = ", " Hz", "phase = ", "°"};
        QTest::newRow("Bode gain and phase")
            << int(vue_bode_gain_phase) << true << QStringList{"f = ", " Hz", "phase = ", "°", "gain = ", " dB"};
    }
    void textes_du_point_le_plus_proche()
    {
        QFETCH(int, vue);
        QFETCH(bool, virgule);
        QFETCH(QStringList, debuts);
        c->etude_().virgule = virgule;
        c->calcule(static_cast<TVue>(vue), "4", "(1+p)3");
        survole(0.4, 0.5);
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        const QStringList l = lecture().lignes();
        QCOMPARE(l.size(), debuts.size() / 2);
        for (qsizetype i = 0; i < l.size(); ++i) {
            QVERIFY2(l[i].startsWith(debuts[2 * i]) && l[i].endsWith(debuts[2 * i + 1]), qPrintable(l[i]));
            // The preference's separator, never the other one.
            QVERIFY2(!l[i].contains(virgule ? QLatin1Char('.') : QLatin1Char(',')), qPrintable(l[i]));
        }

        // The point read is where the line is drawn, and its values are the
        // computation's: the nearest point to the pointer in x off the
        // planes, on the screen in the Black and Nyquist planes.
        const TEtude& e = c->etude_();
        const QRectF z = c->graphe->repere().zone;
        const QPointF pointeur(z.left() + 0.4 * z.width(), z.top() + 0.5 * z.height());
        int meilleur = -1;
        double d = 1e300;
        for (int i = 0; i < e.nb_pts; ++i) {
            const QPointF p = c->pixel(e.courbe_x[i], e.courbe_y[i]);
            const double di =
                vue == vue_black || vue == vue_nyquist ? QLineF(p, pointeur).length() : std::abs(p.x() - pointeur.x());
            if (di < d) {
                d = di;
                meilleur = i;
            }
        }
        QVERIFY(std::abs(lecture().ligne().x1() - c->pixel(e.courbe_x[meilleur], 0).x()) < 0.5);
        const bool bode = vue >= vue_bode_gain;
        QVERIFY2(proche(nombre(l[0]), bode ? std::pow(10.0, e.courbe_x[meilleur]) : e.courbe_x[meilleur]),
                 qPrintable(l[0]));
        const int serie_courbe = vue == vue_indicielle ? 2 : 1;
        QVERIFY2(proche(nombre(l[serie_courbe]), e.courbe_y[meilleur]), qPrintable(l[serie_courbe]));
        if (vue == vue_indicielle) QCOMPARE(l[1], QStringLiteral("entrée = 1"));
        if (vue == vue_bode_gain_phase) QVERIFY2(proche(nombre(l[2]), e.courbe_y2[meilleur]), qPrintable(l[2]));
        // In the planes, the frequency of that point.
        if (vue == vue_black || vue == vue_nyquist)
            QVERIFY2(proche(nombre(l[2]), e.frequences[meilleur]), qPrintable(l[2]));
    }

    // Beside the pointer, inside the plot wherever the pointer is on it;
    // nothing once it leaves the plot.
    void rien_hors_du_trace()
    {
        c->calcule(vue_bode_gain_phase);
        const QRectF z = c->graphe->repere().zone;
        for (const QPointF f :
             {QPointF(0.02, 0.02), QPointF(0.98, 0.02), QPointF(0.02, 0.98), QPointF(0.98, 0.98), QPointF(0.5, 0.5)}) {
            survole(f.x(), f.y());
            QTRY_VERIFY(!lecture().lignes().isEmpty());
            QVERIFY2(z.contains(lecture().boite()), qPrintable(QStringLiteral("%1 %2").arg(f.x()).arg(f.y())));
            QVERIFY(z.left() <= lecture().ligne().x1() && lecture().ligne().x1() <= z.right());
        }
        // Over the y labels, over the x labels, then off the view onto the tool bar.
        QTest::mouseMove(surface(), c->dans_la_vue(QPointF(z.left() - 20, z.center().y())));
        QTRY_VERIFY(lecture().lignes().isEmpty());
        survole(0.5, 0.5);
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        QTest::mouseMove(surface(), c->dans_la_vue(QPointF(z.center().x(), z.bottom() + 15)));
        QTRY_VERIFY(lecture().lignes().isEmpty());
        survole(0.5, 0.5);
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        QTest::mouseMove(&c->graphe->barre(), c->graphe->barre().rect().center());
        QTRY_VERIFY(lecture().lignes().isEmpty());
        QVERIFY(lecture().boite().isNull());
    }

    // What the screen shows: the box's pale yellow where the readout says it
    // is, while the pointer is over the plot, and nothing of it once it left.
    void boite_peinte()
    {
        c->calcule(vue_indicielle);
        const auto jaunes = [&](const QRectF& b) {
            QCoreApplication::processEvents();
            const QImage i = surface()->grab().toImage();
            int n = 0;
            for (int y = static_cast<int>(b.top()) + 2; y < b.bottom() - 2; ++y)
                for (int x = static_cast<int>(b.left()) + 2; x < b.right() - 2; ++x) {
                    const QColor p = i.pixelColor(x, y);
                    n += p.red() > 245 && p.green() > 245 && p.blue() > 215 && p.blue() < 240 ? 1 : 0;
                }
            return n;
        };
        survole(0.3, 0.3);
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        const QRectF b = lecture().boite();
        QVERIFY2(jaunes(b) > b.width() * b.height() / 4, qPrintable(QString::number(jaunes(b))));
        QTest::mouseMove(&c->graphe->barre(), c->graphe->barre().rect().center());
        QTRY_VERIFY(lecture().lignes().isEmpty());
        QCOMPARE(jaunes(b), 0);
    }

    // Below and right of the pointer; above it near the plot's bottom edge,
    // left of it near the right edge, so that the box never covers the
    // point read.
    void boite_cote_du_pointeur_data()
    {
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::addColumn<bool>("dessus");
        QTest::addColumn<bool>("gauche");
        QTest::newRow("middle") << 0.3 << 0.3 << false << false;
        QTest::newRow("near the bottom") << 0.3 << 0.95 << true << false;
        QTest::newRow("near the right") << 0.95 << 0.3 << false << true;
        QTest::newRow("bottom right corner") << 0.95 << 0.95 << true << true;
    }
    void boite_cote_du_pointeur()
    {
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(bool, dessus);
        QFETCH(bool, gauche);
        c->calcule(vue_bode_gain_phase);
        survole(fx, fy);
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        const QRectF z = c->graphe->repere().zone;
        const QPointF p(z.left() + fx * z.width(), z.top() + fy * z.height());
        const QRectF b = lecture().boite();
        QVERIFY(z.contains(b));
        QVERIFY2(dessus ? b.bottom() <= p.y() - 10.0 : b.top() >= p.y() + 10.0, qPrintable(QString::number(b.top())));
        QVERIFY2(gauche ? b.right() <= p.x() - 10.0 : b.left() >= p.x() + 10.0, qPrintable(QString::number(b.left())));
    }

    // A plot too narrow for the box on either side of the pointer: it is
    // kept inside all the same.
    void boite_dans_un_trace_etroit()
    {
        c->graphe->resize(230, 273);
        c->calcule(vue_bode_gain_phase);
        QTRY_VERIFY(c->graphe->repere().zone.width() < 160);
        const QRectF z = c->graphe->repere().zone;
        for (double fx : {0.3, 0.5, 0.7}) {
            survole(fx, 0.5);
            QTRY_VERIFY(!lecture().lignes().isEmpty());
            QVERIFY(lecture().boite().width() + 28.0 > z.width() / 2.0);
            QVERIFY2(z.contains(lecture().boite()), qPrintable(QString::number(fx)));
        }
    }

    // A computation under a still pointer: the texts are the new curve's.
    void suit_le_calcul()
    {
        c->calcule(vue_bode_gain);
        survole(0.3, 0.5);
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        const double avant = nombre(lecture().lignes().at(1));
        c->calcule(vue_bode_gain, "10");
        QTRY_VERIFY(!lecture().lignes().isEmpty());
        // Ten times the gain: 20 db more at the same frequency.
        QVERIFY2(proche(nombre(lecture().lignes().at(1)), avant + 20.0), qPrintable(lecture().lignes().at(1)));
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    prepare_application(application);
    TestLectureGraphe t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_lecture_graphe.moc"
