// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt chart driven by real computations: scales, grid step, colours,
// titles and date, the x labels and their ends, what a screen reader hears,
// the two clipboard copies, bad values.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/enregistreur.h"
#include "support/calcul_essai.h"
#include "support_graphe.h"
#include "windows/graphe/graphe_qt.h"
#include "windows/polices.h"
#include "windows/texte_qt.h"

namespace {

using Op = Graphe_enregistreur::Operation;

// What the computation sent, read back from the recorder.
struct Envoi {
    std::map<int, float> echelles;
    std::map<int, std::string> titres;
    std::vector<std::string> etiquettes;
    std::map<int, std::vector<float>> y;  // series -> values
    std::map<int, std::vector<float>> x;
};

Envoi lit(const Graphe_enregistreur& r)
{
    Envoi e;
    int serie = 0;
    for (const auto& a : r.appels) {
        switch (a.operation) {
        case Op::AxisScale: e.echelles[a.indice] = static_cast<float>(a.valeur); break;
        case Op::TitleText: e.titres[a.indice] = std::string(r.texte(a)); break;
        case Op::PointLabel: e.etiquettes.emplace_back(r.texte(a)); break;
        case Op::ThisSerie: serie = static_cast<int>(a.valeur); break;
        case Op::PointValue: e.y[serie].push_back(static_cast<float>(a.valeur)); break;
        case Op::PointXValue: e.x[serie].push_back(static_cast<float>(a.valeur)); break;
        default: break;
        }
    }
    return e;
}

double nombre(QString t)
{
    bool ok = false;
    const double v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw std::runtime_error("not a number: " + t.toStdString());
    return v;
}

// Whether an x label stands over the tick of the axis value v: centred on
// it, or at an end moved inside the plot, still over it.
bool sur_son_tick(const TGraphe& g, const Texte_place& e, double v)
{
    const double xp = g.trace().xAxis->coordToPixel(v);
    const QRectF r = e.boite;
    return xp >= r.left() - 0.5 && xp <= r.right() + 0.5;
}

QString utf8(const char* t) { return QString::fromUtf8(t); }

}  // namespace

class TestGraphe : public QObject, private Graphe_calcule {
    Q_OBJECT

    TGraphe*& g = graphe;

    // One computation into the chart, and the same into a recorder for what was sent.
    Envoi calcule(TVue vue)
    {
        Graphe_enregistreur r;
        TEtude copie = etude;
        calcul(copie, env, r, vue);
        calcul(etude, env, *g, vue);
        return lit(r);
    }

private slots:
    void init()
    {
        recommence();
        QVERIFY(QTest::qWaitForWindowExposed(g));
    }

    void cleanup() { libere(); }

    void echelles_couleurs_titres()
    {
        date.dateok = "Oui";
        const Envoi e = calcule(vue_indicielle);

        // The axes span exactly the bounds sent; the y grid follows the step.
        QCOMPARE(g->repere().ymin, double(e.echelles.at(echelle_y_min)));
        QCOMPARE(g->repere().ymax, double(e.echelles.at(echelle_y_max)));
        QCOMPARE(g->repere().xmin, double(e.echelles.at(echelle_x_min)));
        QCOMPARE(g->repere().xmax, double(e.echelles.at(echelle_x_max)));
        QCOMPARE(g->pas_y(), double(e.echelles.at(echelle_y_pas)));
        QVERIFY(g->vue_calculee());
        const double pas = e.echelles.at(echelle_y_pas);
        const auto ey = textes(*g, Role_texte::etiquette_y);
        QVERIFY(ey.size() >= 3);
        for (const auto& t : ey) {
            const double k = (nombre(t.texte) - e.echelles.at(echelle_y_min)) / pas;
            QVERIFY2(std::abs(k - std::round(k)) < 1e-6, qPrintable(t.texte));
        }
        QCOMPARE(nombre(ey.back().texte), double(e.echelles.at(echelle_y_min)));  // the lowest label is the minimum

        // Series 0 blue, series 1 red, width 2, the values as sent.
        const auto s = g->courbes();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0]->pen().color(), QColor(0, 0, 255));
        QCOMPARE(s[1]->pen().color(), QColor(255, 0, 0));
        QCOMPARE(s[0]->pen().widthF(), 2.0);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(s[i]->dataCount(), 250);
            for (int p : {0, 17, 249}) {
                QCOMPARE(point(s[i], p).y(), double(e.y.at(i)[static_cast<std::size_t>(p)]));
                QCOMPARE(point(s[i], p).x(), double(e.x.at(i)[static_cast<std::size_t>(p)]));
            }
        }

        // Titles around the plot; the main one read back unchanged; the date above the plot.
        QCOMPARE(g->TitleText(titre_principal), e.titres.at(titre_principal));
        QCOMPARE(texte(*g, Role_texte::titre), utf8("Réponse indicielle - Boucle Ouverte"));
        QCOMPARE(texte(*g, Role_texte::titre_x), utf8("Temps en s"));
        QCOMPARE(texte(*g, Role_texte::titre_y), utf8("réponse relative"));
        QCOMPARE(texte(*g, Role_texte::date), QStringLiteral("01/01/2000 00:00:00"));
        const QRectF zone = g->repere().zone;
        const auto d = textes(*g, Role_texte::date);
        QVERIFY(d.front().boite.bottom() <= zone.top() + 0.5);
        QVERIFY(textes(*g, Role_texte::titre).front().boite.bottom() <= d.front().boite.top() + 1.0);
        date.dateok = "Non";
        calcule(vue_indicielle);
        QCOMPARE(texte(*g, Role_texte::date), QString());

        // Gaps: two read back, all four around the plot, at any size.
        QCOMPARE(g->RightGap(), int16_t(10));
        QCOMPARE(g->TopGap(), int16_t(30));
        for (QSize taille : {QSize(481, 273), QSize(700, 420)}) {
            g->resize(taille);
            QTRY_COMPARE(g->trace().width(), taille.width());
            const QRectF c = g->trace().rect();
            QCOMPARE(g->repere().zone, QRectF(c.left() + 70, c.top() + 30, c.width() - 80, c.height() - 70));
            // The axes draw their bounds on the plot's edges.
            QCOMPARE(g->trace().yAxis->coordToPixel(g->repere().ymax), g->repere().zone.top());
            QCOMPARE(g->trace().yAxis->coordToPixel(g->repere().ymin), g->repere().zone.bottom());
            QCOMPARE(g->trace().xAxis->coordToPixel(g->repere().xmax), g->repere().zone.right());
        }
        QVERIFY(!g->trace().legend->visible());
        QCOMPARE(g->trace().axisRect()->backgroundBrush().color(), QColor(Qt::white));
        QVERIFY(g->courbes().at(0)->antialiased());
    }

    // A span under a tenth of a second: the axis and its labels in ms.
    void axe_en_millisecondes()
    {
        champs.textes[2] = "1+0,001p";
        const Envoi e = calcule(vue_indicielle);
        QCOMPARE(texte(*g, Role_texte::titre_x), utf8("Temps en ms"));
        QCOMPARE(g->repere().xmax, double(e.echelles.at(echelle_x_max)));
        QVERIFY(g->repere().xmax < 100.0);
        QCOMPARE(point(g->courbes()[1], 100).x(), double(e.x.at(1)[100]));

        const auto ex = textes(*g, Role_texte::etiquette_x);
        QVERIFY2(ex.size() >= 4 && ex.size() <= 11, qPrintable(QString::number(ex.size())));
        for (const auto& t : ex) QVERIFY2(sur_son_tick(*g, t, nombre(t.texte)), qPrintable(t.texte));
        // The last tick is the end of the span, in ms.
        QCOMPARE(nombre(ex.back().texte), g->repere().xmax);
    }

    // The Bode gain and phase view opens its x block before closing its y
    // block: both taken, and the log axis labelled in Hz.
    void bode_axe_log_en_hertz()
    {
        boucle_lourde();
        calcule(vue_bode_gain_phase);
        QCOMPARE(g->courbes().size(), 2);
        etude.nb_pts = etude.nb_affiches = 1000;
        const Envoi e = calcule(vue_bode_gain_phase);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(g->courbes()[i]->dataCount(), 1000);
            QCOMPARE(point(g->courbes()[i], 999).x(), double(e.x.at(i)[999]));
            QCOMPARE(point(g->courbes()[i], 999).y(), double(e.y.at(i)[999]));
        }

        const auto ex = textes(*g, Role_texte::etiquette_x);
        QVERIFY2(ex.size() >= 4 && ex.size() <= 11, qPrintable(QString::number(ex.size())));
        for (const auto& t : ex) {
            const double hz = nombre(t.texte);
            QVERIFY2(hz > 0.0 && sur_son_tick(*g, t, std::log10(hz)), qPrintable(t.texte));
            // Round frequencies: 1, 2 or 5 times a power of ten.
            const double m = hz / std::pow(10.0, std::floor(std::log10(hz) + 1e-9));
            QVERIFY2(std::abs(m - 1) < 1e-6 || std::abs(m - 2) < 1e-6 || std::abs(m - 5) < 1e-6, qPrintable(t.texte));
        }
        QCOMPARE(texte(*g, Role_texte::titre), utf8("Plan de Bode : phase (bleu) et gain (rouge) - Boucle Fermée"));
    }

    // In the Black and Nyquist planes a label shows the abscissa itself: each
    // must read the value under it, even where a sparse curve has no point near.
    void etiquettes_des_plans_data()
    {
        QTest::addColumn<int>("vue");
        QTest::addColumn<int>("points");
        QTest::newRow("Black, 100 points") << int(vue_black) << 100;
        QTest::newRow("Nyquist, 100 points") << int(vue_nyquist) << 100;
        QTest::newRow("Nyquist, 1000 points") << int(vue_nyquist) << 1000;
    }

    void etiquettes_des_plans()
    {
        QFETCH(int, vue);
        QFETCH(int, points);
        boucle_lourde();
        etude.nb_pts = etude.nb_affiches = static_cast<int16_t>(points);
        calcule(static_cast<TVue>(vue));
        const auto ex = textes(*g, Role_texte::etiquette_x);
        QVERIFY2(ex.size() >= 4, qPrintable(QString::number(ex.size())));
        const double etendue = g->repere().xmax - g->repere().xmin;
        for (const auto& t : ex) QVERIFY2(sur_son_tick(*g, t, nombre(t.texte)), qPrintable(t.texte));
        // No tick the curve crosses is left without its label: the labels step evenly.
        const double pas = nombre(ex[1].texte) - nombre(ex[0].texte);
        for (std::size_t i = 2; i < ex.size(); ++i)
            QVERIFY2(std::abs(nombre(ex[i].texte) - nombre(ex[i - 1].texte) - pas) < 1e-6 * etendue,
                     qPrintable(ex[i].texte));
    }

    // The end labels stay whole: moved inside the plot, never cut at its edge
    // nor run into their neighbour.
    void etiquettes_x_entieres_data()
    {
        QTest::addColumn<int>("vue");
        QTest::addColumn<QString>("systeme");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<QString>("derniere");
        QTest::newRow("Bode of 1/(1+0,001p)") << int(vue_bode_gain) << "1+0,001p" << 481 << "100 000";
        QTest::newRow("Bode of 1/(1+0,001p), wide") << int(vue_bode_gain) << "1+0,001p" << 700 << "100 000";
        QTest::newRow("step of 1/(1+1000p)") << int(vue_indicielle) << "1+1000p" << 481 << "10000";
        QTest::newRow("step of 1/(1+0,001p), ms") << int(vue_indicielle) << "1+0,001p" << 481 << "10";
        QTest::newRow("step of 1/(1+0,0001p), ms") << int(vue_indicielle) << "1+0,0001p" << 481 << "1";
        QTest::newRow("Black of 1/(1+p), narrow") << int(vue_black) << "1+p" << 300 << "0";
    }

    void etiquettes_x_entieres()
    {
        QFETCH(int, vue);
        QFETCH(QString, systeme);
        QFETCH(int, largeur);
        QFETCH(QString, derniere);
        etude.virgule = true;
        champs.textes[2] = systeme.toStdString();
        g->resize(largeur, 273);
        QTRY_COMPARE(g->trace().width(), largeur);
        calcule(static_cast<TVue>(vue));
        const QRectF zone = g->repere().zone;
        const auto ex = textes(*g, Role_texte::etiquette_x);
        QVERIFY(ex.size() >= 3);
        QCOMPARE(ex.back().texte, derniere);
        for (std::size_t i = 0; i < ex.size(); ++i) {
            const QRectF r = ex[i].boite;
            QVERIFY2(r.left() >= zone.left() - 0.5 && r.right() <= zone.right() + 0.5, qPrintable(ex[i].texte));
            if (i > 0) QVERIFY2(r.left() > ex[i - 1].boite.right(), qPrintable(ex[i].texte));
        }
    }

    // At any width: a label moved in from the end is left out where it would
    // run into its neighbour.
    void etiquettes_x_a_toute_largeur()
    {
        champs.textes[2] = "1+0,001p";
        calcule(vue_bode_gain);
        for (int largeur = 160; largeur <= 760; largeur += 6) {
            g->resize(largeur, 273);
            QTRY_COMPARE(g->trace().width(), largeur);
            QTRY_VERIFY(!textes(*g, Role_texte::etiquette_x).empty());
            const QRectF zone = g->repere().zone;
            const auto ex = textes(*g, Role_texte::etiquette_x);
            for (std::size_t i = 0; i < ex.size(); ++i) {
                const QRectF r = ex[i].boite;
                QVERIFY2(r.left() >= zone.left() - 0.5 && r.right() <= zone.right() + 0.5,
                         qPrintable(QString::number(largeur) + QLatin1Char(' ') + ex[i].texte));
                if (i > 0)
                    QVERIFY2(r.left() > ex[i - 1].boite.right(),
                             qPrintable(QString::number(largeur) + QLatin1Char(' ') + ex[i].texte));
            }
        }
    }

    // A 300 x 200 graph window, every view: the titles cut to their room,
    // the main one never over the y title; every x tick keeps its label,
    // its neighbours giving way, each still over its own tick.
    void petite_fenetre_data()
    {
        QTest::addColumn<int>("vue");
        for (int v = vue_impulsion; v <= vue_bode_gain_phase; ++v) QTest::newRow(qPrintable(QString::number(v))) << v;
    }
    void petite_fenetre()
    {
        QFETCH(int, vue);
        g->resize(300, 200 - 22);
        QTRY_COMPARE(g->width(), 300);
        boucle_lourde();
        calcule(static_cast<TVue>(vue));
        const QRectF tout = g->trace().rect();
        const auto titre = textes(*g, Role_texte::titre);
        const auto titre_y = textes(*g, Role_texte::titre_y);
        QCOMPARE(titre.size(), std::size_t(1));
        QCOMPARE(titre_y.size(), std::size_t(1));
        QVERIFY2(tout.contains(titre[0].boite), qPrintable(titre[0].texte));
        QVERIFY2(!titre[0].boite.intersects(titre_y[0].boite), qPrintable(titre[0].texte + " / " + titre_y[0].texte));
        QVERIFY(titre_y[0].boite.top() >= g->repere().zone.top() - 0.5);
        const QString entier = en_qstring(g->TitleText(titre_principal));
        QVERIFY(titre[0].texte == entier || (titre[0].texte.endsWith(QChar(0x2026)) &&
                                             entier.startsWith(titre[0].texte.chopped(1))));
        // The ticks the axis shows, each with its label, there and at the
        // widths around it.
        for (int largeur = 300; largeur <= 420; largeur += 2) {
            g->resize(largeur, 200 - 22);
            QTRY_COMPARE(g->trace().width(), largeur);
            const auto ticks = g->trace().xAxis->ticker().dynamicCast<QCPAxisTickerText>()->ticks().keys();
            const auto ex = textes(*g, Role_texte::etiquette_x);
            QVERIFY2(ex.size() == std::size_t(ticks.size()), qPrintable(QString::number(largeur)));
            for (std::size_t i = 0; i < ex.size(); ++i) {
                const double xp = g->trace().xAxis->coordToPixel(ticks[static_cast<qsizetype>(i)]);
                QVERIFY2(ex[i].boite.left() <= xp + 0.5 && xp <= ex[i].boite.right() + 0.5, qPrintable(ex[i].texte));
                if (i > 0) QVERIFY2(ex[i].boite.left() > ex[i - 1].boite.right(), qPrintable(ex[i].texte));
            }
        }
    }

    // A screen reader hears the main title, and the ranges as the report has
    // them, after each computation.
    void accessibilite()
    {
        auto plages_du_rapport = [this] {
            QStringList l;
            for (const std::string& ligne : rapport.lignes)
                if (ligne.rfind("y compris entre ", 0) == 0 || ligne.rfind("x compris entre ", 0) == 0)
                    l.append(en_qstring(ligne));
            return l.join(QLatin1Char('\n'));
        };
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&g->trace());
        QVERIFY(a);
        calcule(vue_indicielle);
        QCOMPARE(a->text(QAccessible::Name), utf8("Réponse indicielle - Boucle Ouverte"));
        // The ranges, then which guides are drawn.
        QCOMPARE(a->text(QAccessible::Description),
                 QStringLiteral("y compris entre 0 et 1.000\nx compris entre 0 et 9.96"));
        champs.textes[1] = "4";
        champs.textes[2] = "(1+p)3";
        etude.boucle_fermee = 1;
        calcule(vue_nyquist);
        QCOMPARE(a->text(QAccessible::Name), utf8("Plan de Nyquist - Boucle Fermée"));
        const QString plages = plages_du_rapport();
        QVERIFY2(plages.count(QLatin1Char('\n')) == 1 && plages.startsWith(QLatin1String("y compris entre -")),
                 qPrintable(plages));
        QCOMPARE(a->text(QAccessible::Description), plages + utf8("\nGuides du cours masqués ; reste : point critique."));
    }

    // Scissors: the title line, then label and values of each point; camera: the picture.
    void copies_presse_papiers()
    {
        etude.virgule = true;
        const Envoi e = calcule(vue_indicielle);
        QApplication::clipboard()->clear();
        action(*g, "ciseaux")->trigger();
        const QStringList lignes = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), 251);
        QCOMPARE(lignes[0], en_qstring(e.titres.at(titre_principal)));
        for (int p : {0, 1, 125, 249}) {
            const QStringList champs_ligne = lignes[p + 1].split(QLatin1Char('\t'));
            QCOMPARE(champs_ligne.size(), 3);
            QCOMPARE(champs_ligne[0], en_qstring(e.etiquettes[static_cast<std::size_t>(p)]));
            QVERIFY(champs_ligne[0].contains(QLatin1Char(',')));
            for (int s = 0; s < 2; ++s) {
                QCOMPARE(float(nombre(champs_ligne[s + 1])), e.y.at(s)[static_cast<std::size_t>(p)]);
                QVERIFY2(!champs_ligne[s + 1].contains(QLatin1Char('.')), qPrintable(champs_ligne[s + 1]));
            }
            if (p > 0) QVERIFY2(champs_ligne[2].contains(QLatin1Char(',')), qPrintable(champs_ligne[2]));
        }
        // The axis labels follow the comma too, on both axes, though the
        // first point's label ("0") shows no separator of its own.
        for (const auto& t : textes(*g, Role_texte::etiquette_x)) QVERIFY(!t.texte.contains(QLatin1Char('.')));
        for (const auto& t : textes(*g, Role_texte::etiquette_y))
            QVERIFY2(!t.texte.contains(QLatin1Char('.')), qPrintable(t.texte));

        action(*g, "camera")->trigger();
        const QImage image = QApplication::clipboard()->image();
        QCOMPARE(image.size(), g->trace().size() * g->trace().devicePixelRatio());
        int bleus = 0;
        int rouges = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++bleus;
                if (c.red() > 200 && c.blue() < 60 && c.green() < 60) ++rouges;
            }
        QVERIFY(bleus > 100);
        QVERIFY(rouges > 100);
    }

    void ordre_libre();

    // Values the core never sends, fed directly: never drawn wrong.
    void valeurs_non_finies()
    {
        const float inf = std::numeric_limits<float>::infinity();
        g->AxisScale(echelle_y_pas, 1.0f);
        g->AxisScale(echelle_y_min, 0.0f);
        g->AxisScale(echelle_y_max, 10.0f);
        g->AxisScale(echelle_x_min, 0.0f);
        g->AxisScale(echelle_x_max, 5.0f);
        g->AxisScale(echelle_y_max, std::numeric_limits<float>::quiet_NaN());  // refused
        g->PointValue(0, 3.0f);                                    // no block open: refused
        g->DataBlockOpen(bloc_y, (6 << 16) | 1);
        g->ThisSerie(0);
        const float y[6] = {1.0f, std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3e38f, 4.0f};
        for (int p = 0; p < 6; ++p) g->PointValue(p, y[p]);
        g->PointValue(6, 5.0f);  // beyond the block
        g->PointValue(-1, 5.0f);
        g->ThisSerie(3);  // beyond the series count
        g->PointValue(0, 7.0f);
        g->DataBlockClose(bloc_y);
        g->Visible(true);

        QCOMPARE(g->repere().ymax, 10.0);
        QCOMPARE(g->courbes().size(), 1);
        const QCPCurve* s = g->courbes()[0];
        QCOMPARE(s->dataCount(), 5);  // the NaN left out
        for (int i = 0; i < s->dataCount(); ++i) {
            const QPointF p = point(s, i);
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
            QVERIFY(p.y() >= -1000.0 && p.y() <= 1000.0);
        }
        // No x written: each point at its index.
        QCOMPARE(point(s, 0), QPointF(0.0, 1.0));
        QCOMPARE(point(s, 1).x(), 2.0);
        QVERIFY(point(s, 1).y() > 10.0);
        QVERIFY(point(s, 2).y() < 0.0);
        QCOMPARE(point(s, 4), QPointF(5.0, 4.0));
        // And the picture still paints.
        QVERIFY(!g->trace().grab().isNull());
    }
};

// Calls in another order than the computation's, and no closing Visible:
// the chart still follows once the event loop runs, values brought to the new bounds.
void TestGraphe::ordre_libre()
{
    g->DataBlockOpen(bloc_y, (3 << 16) | 1);
    g->ThisSerie(0);
    g->PointValue(0, 0.0f);
    g->PointValue(1, 1e30f);
    g->PointValue(2, 2.0f);
    g->DataBlockClose(bloc_y);
    g->AxisScale(echelle_y_pas, 0.5f);
    g->AxisScale(echelle_y_min, -1.0f);
    g->AxisScale(echelle_y_max, 3.0f);
    g->AxisScale(echelle_x_min, 0.0f);
    g->AxisScale(echelle_x_max, 2.0f);
    for (int p = 0; p < 3; ++p)
        g->PointLabel(p, p == 0   ? " 0.00000000000000E+0000"
                         : p == 1 ? " 1.00000000000000E+0000"
                                  : " 2.00000000000000E+0000");
    QTRY_COMPARE(g->repere().ymax, 3.0);
    QCOMPARE(g->pas_y(), 0.5);
    QCOMPARE(g->repere().xmax, 2.0);
    QTRY_VERIFY(textes(*g, Role_texte::etiquette_x).size() >= 3);
    QCOMPARE(nombre(textes(*g, Role_texte::etiquette_x).back().texte), 2.0);
    // The huge value is held to the band around the bounds now in force
    // (fifty spans beyond them), not to the one of the bounds before.
    QCOMPARE(point(g->courbes()[0], 1).y(), 3.0 + 50.0 * 4.0);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installe_polices();
    TestGraphe t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_graphe_qt.moc"
