// SPDX-License-Identifier: GPL-3.0-or-later
// The pole view through the whole computation: its report, its chart, its
// locus over the slider's parameter, and its export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/enregistreur.h"
#include "engine/vue_poles.h"
#include "files/export_courbe.h"
#include "formula/textes.h"
#include "support/calcul_essai.h"
#include "support/fichiers.h"

namespace {

using Op = Graphe_enregistreur::Operation;

class Reglage_fixe : public Choix_reglage {
public:
    std::optional<Parametre_regle> choix;
    std::optional<Parametre_regle> parametre_regle() const override { return choix; }
};

// The lines after the printed transfer function's denominator.
std::vector<std::string> apres_fonction(const std::vector<std::string>& lignes)
{
    const auto it = std::find(lignes.begin(), lignes.end(), "-----");
    if (it == lignes.end() || it + 2 > lignes.end()) return {};
    return {it + 2, lignes.end()};
}

struct Essai_poles : Calcul_essai {
    Graphe_enregistreur graphe;
    Reglage_fixe reglage;

    Essai_poles() { env.reglage = &reglage; }

    void calcule() { calcul(etude, env, graphe, vue_poles); }
};

}  // namespace

// The report of the view: the poles, one line per real pole or pair, the
// zeros, the verdict, the ranges and the title.
TEST(VuePoles, RapportDeLaVue)
{
    struct Cas {
        const char* nom;
        std::array<std::string, nb_champs> champs;
        bool fermee;
        std::vector<std::string> debut;  // the lines up to the verdict
    };
    const Cas cas[] = {
        {"p2+p+1 en boucle fermee",
         {"0", "1", "p+p2", "1", "1", "1", "1"},
         true,
         {"P\xF4les de la boucle ferm\xE9\x65 :", " -0.500 \xB1 0.866j  zeta = 0.500  wn = 1.00 rad/s", "Z\xE9ros :",
          " aucun", "Boucle ferm\xE9\x65 stable"}},
        {"la boucle ouverte 1/(p(1+p)), son zero",
         {"0", "1+2p", "p+p2", "1", "1", "1", "1"},
         false,
         {"P\xF4les de la boucle ouverte :", " 0", " -1.00", "Z\xE9ros :", " -0.500", "Boucle ouverte instable"}},
        // (1+p)3 = -10: 1 + p = 10^(1/3) e^(+-j pi/3) or -10^(1/3).
        {"instable en boucle fermee",
         {"0", "1", "(1+p)3", "10", "1", "1", "1"},
         true,
         {"P\xF4les de la boucle ferm\xE9\x65 :", "  7.7E-0002 \xB1 1.87j  zeta = -4.1E-0002  wn = 1.87 rad/s", " -3.15",
          "Z\xE9ros :", " aucun", "Boucle ferm\xE9\x65 instable"}},
        {"avec un retard",
         {"0,5", "1", "p+p2", "1", "1", "1", "1"},
         true,
         {"P\xF4les de la boucle ferm\xE9\x65 :", " (racines de l'\xE9quation avec son retard, dans le plan trac\xE9)",
          " -0.229 \xB1 0.911j  zeta = 0.244  wn = 0.940 rad/s", "Z\xE9ros :", " aucun",
          "Boucle ferm\xE9\x65 stable"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Essai_poles e;
        e.champs.textes = c.champs;
        e.etude.boucle_fermee = c.fermee ? 1 : 0;
        e.calcule();
        const std::vector<std::string> l = apres_fonction(e.rapport.lignes);
        ASSERT_EQ(l.size(), c.debut.size() + 3);
        for (std::size_t i = 0; i < c.debut.size(); ++i) EXPECT_EQ(l[i], c.debut[i]) << i;
        EXPECT_EQ(l[c.debut.size()].rfind("y compris entre ", 0), 0u);
        EXPECT_EQ(l[c.debut.size() + 1].rfind("x compris entre ", 0), 0u);
        EXPECT_EQ(l.back(), c.fermee ? "Lieu des p\xF4les - Boucle Ferm\351e" : "Lieu des p\xF4les - Boucle Ouverte");
    }
}

// The closed loop's poles against numpy.roots (confirmed by mpmath.polyroots
// at 50 digits to 7e-14), 1e-9 relative.
TEST(VuePoles, PolesContreNumpy)
{
    struct Cas {
        const char* nom;
        std::array<std::string, nb_champs> champs;
        std::vector<std::complex<double>> attendus;
    };
    const Cas cas[] = {
        {"2,5/(p(1+p)(1+0,2p))",
         {"0", "2,5", "p(1+p)(1+0,2p)", "1", "1", "1", "1"},
         {{-0.2479022671284489, 1.4864519489714041},
          {-0.2479022671284489, -1.4864519489714041},
          {-5.5041954657431047, 0}}},
        {"(1+0,5p)/(p(1+p)(1+0,2p))",
         {"0", "1", "p(1+p)(1+0,2p)", "1+0,5p", "1", "1", "1"},
         {{-0.69608613472379921, 0.77496716329053073},
          {-0.69608613472379921, -0.77496716329053073},
          {-4.6078277305524038, 0}}},
        {"degre 9",
         {"0", "2", "(1+p)3", "1+0,5p", "(1+0,5p)3", "1", "(1+0,2p)3"},
         {{-0.037486653897828869, 0.74291735649359336},
          {-0.037486653897828869, -0.74291735649359336},
          {-1.4788735086766396, 1.6867724433216604},
          {-1.4788735086766396, -1.6867724433216604},
          {-1.9999999999999976, 0},
          {-3.8546229409525647, 1.3879363873897106},
          {-3.8546229409525647, -1.3879363873897106},
          {-5.6290168964729492, 0.63947357413175476},
          {-5.6290168964729492, -0.63947357413175476}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Essai_poles e;
        e.champs.textes = c.champs;
        e.etude.boucle_fermee = 1;
        e.calcule();
        const std::vector<std::complex<double>>& p = e.etude.poles.poles_fermes;
        ASSERT_EQ(p.size(), c.attendus.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_LE(std::abs(p[i] - c.attendus[i]), 1e-9 * std::abs(c.attendus[i])) << i;
    }
}

// The chart gets the region, the current poles as its one series, the titles
// and the marks; the export file holds those poles as its points.
TEST(VuePoles, GrapheEtExport)
{
    Essai_poles e;
    e.champs.textes = {"0", "1", "p+p2", "1", "1", "1", "1"};
    e.etude.boucle_fermee = 1;
    e.calcule();
    const Poles_graphe& g = e.graphe.poles;
    EXPECT_EQ(g, e.etude.poles);
    ASSERT_EQ(g.poles_fermes.size(), 2u);
    ASSERT_EQ(g.poles_ouverts.size(), 2u);
    EXPECT_TRUE(g.zeros_ouverts.empty());
    EXPECT_TRUE(g.gain_de_boucle);
    EXPECT_EQ(g.parametre, "k");
    EXPECT_EQ(g.branches.size(), 2u);
    EXPECT_LT(g.xmin, -1.0);
    EXPECT_GT(g.xmax, 0.0);
    EXPECT_EQ(g.ymin, -g.ymax);
    const std::vector<std::string> decrites = {"P\xF4les de la boucle ferm\351e :",
                                               " -0.500 \xB1 0.866j  zeta = 0.500  wn = 1.00 rad/s", "Z\xE9ros :",
                                               " aucun", "Boucle ferm\351e stable"};
    EXPECT_EQ(g.description, decrites);
    // The course's guides: the damping lines, and the circle of the dominant
    // pair's pulsation, here 1 rad/s.
    std::size_t amortissements = 0;
    std::size_t cercles = 0;
    for (const Trace_guide& t : e.graphe.guides.traces) {
        if (t.style == Style_guide::amortissement) ++amortissements;
        if (t.style != Style_guide::cercle) continue;
        ++cercles;
        for (const Point_guide& q : t.points) EXPECT_NEAR(std::hypot(q.x, q.y), 1.0, 1e-9);
    }
    EXPECT_GE(amortissements, 2u);
    EXPECT_EQ(cercles, 1u);

    std::vector<float> x;
    std::vector<float> y;
    std::string description;
    for (const auto& a : e.graphe.appels) {
        if (a.operation == Op::PointXValue) x.push_back(static_cast<float>(a.valeur));
        if (a.operation == Op::PointValue) y.push_back(static_cast<float>(a.valeur));
        if (a.operation == Op::fixe_description) description = e.graphe.texte(a);
        if (a.operation == Op::fixe_vue_axes) {
            EXPECT_EQ(a.indice, vue_poles);
        }
    }
    ASSERT_EQ(x.size(), 2u);
    EXPECT_FLOAT_EQ(x[0], -0.5f);
    EXPECT_FLOAT_EQ(y[0], static_cast<float>(std::sqrt(3.0) / 2.0));
    EXPECT_FLOAT_EQ(y[1], static_cast<float>(-std::sqrt(3.0) / 2.0));
    EXPECT_EQ(e.graphe.TitleText(3), "Partie r\xE9\x65lle");
    EXPECT_EQ(e.graphe.TitleText(0), "Partie imaginaire");
    EXPECT_EQ(description.rfind("y compris entre ", 0), 0u);
    EXPECT_NE(description.find("\nx compris entre "), std::string::npos);
    EXPECT_EQ(e.graphe.appels.back().operation, Op::Visible);

    char modele[] = "/tmp/korvane-poles-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    const std::string nom = std::string(modele) + "/korvane.kvx";
    ASSERT_TRUE(exporte_courbe(e.etude, nom).reussi);
    const std::string contenu = lit_fichier(nom);
    EXPECT_EQ(std::count(contenu.begin(), contenu.end(), '\n'), 2 * 2 + 9);
    EXPECT_NE(contenu.find("x\r\n-5.00000000000000E-0001\r\n-5.00000000000000E-0001\r\ny\r\n 8.66025403784439E-0001\r\n"
                           "-8.66025403784439E-0001\r\n"),
              std::string::npos);

    // A loop without a pole: a header about 0 and no points. Another view
    // afterwards exports its curve again.
    e.champs.textes = {"0", "1", "1", "1", "1", "1", "1"};
    e.etude.boucle_fermee = 0;
    e.calcule();
    ASSERT_TRUE(exporte_courbe(e.etude, nom).reussi);
    EXPECT_EQ(lit_fichier(nom).substr(lit_fichier(nom).size() - 6), "x\r\ny\r\n");
    calcul(e.etude, e.env, e.graphe, vue_indicielle);
    EXPECT_EQ(e.etude.nb_poles_courbe, -1);
    std::filesystem::remove_all(modele);
}

// Over the slider's parameter: the loop at each value is formed again from
// the fields, each locus point is a closed-loop pole at its own value, and
// the span is the slider's.
TEST(VuePoles, LieuDuParametreRegle)
{
    struct Cas {
        const char* nom;
        std::array<std::string, nb_champs> champs;
        std::string valeur;
        // The characteristic polynomial at a value of the parameter.
        std::function<std::complex<double>(std::complex<double>, double)> equation;
        double bas;
        double haut;
    };
    const Cas cas[] = {
        {"un gain K",
         {"0", "K", "p(1+p)(1+0,2p)", "1", "1", "1", "1"},
         "2.5",
         [](std::complex<double> p, double k) { return p * (1.0 + p) * (1.0 + 0.2 * p) + k; },
         0.25,
         25.0},
        {"une constante de temps T du correcteur",
         {"0", "1", "p(1+p)(1+0,2p)", "1+Tp", "1", "1", "1"},
         "0.5",
         [](std::complex<double> p, double t) { return p * (1.0 + p) * (1.0 + 0.2 * p) + 1.0 + t * p; },
         0.05,
         5.0},
        {"un parametre a 0: 0 a 1",
         {"0", "1", "p(1+p)", "1+Tp", "1", "1", "1"},
         "0",
         [](std::complex<double> p, double t) { return p * (1.0 + p) + 1.0 + t * p; },
         0.0,
         1.0},
        {"le retard lui-meme",
         {"R", "1", "p+p2", "1", "1", "1", "1"},
         "0.5",
         [](std::complex<double> p, double r) { return p + p * p + std::exp(-r * p); },
         0.05,
         5.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Essai_poles e;
        e.champs.textes = c.champs;
        e.etude.boucle_fermee = 1;
        const std::string nom = c.champs[3] == "1+Tp" ? "T" : (c.champs[0] == "R" ? "R" : "K");
        e.parametres.ajoute_parametre(nom, c.valeur);
        e.reglage.choix = Parametre_regle{nom, lit_nombre(c.valeur).valeur};
        e.calcule();
        const Poles_graphe& g = e.etude.poles;
        EXPECT_FALSE(g.gain_de_boucle);
        EXPECT_EQ(g.parametre, nom);
        EXPECT_EQ(g.valeur, lit_nombre(c.valeur).valeur);
        ASSERT_FALSE(g.branches.empty());
        double bas = INFINITY;
        double haut = -INFINITY;
        for (const Branche_lieu& b : g.branches)
            for (const Point_lieu& p : b.points) {
                bas = std::min(bas, p.parametre);
                haut = std::max(haut, p.parametre);
                EXPECT_LE(std::abs(c.equation(p.p, p.parametre)), 1e-8 * (1.0 + std::norm(p.p) * std::abs(p.p)));
            }
        EXPECT_NEAR(bas, c.bas, 1e-12 * c.haut);
        EXPECT_NEAR(haut, c.haut, 1e-12 * c.haut);
        // The table keeps the value it had: the locus works on a copy.
        EXPECT_EQ(e.parametres.valeur_parametre(nom), c.valeur);
    }
}

// The slider moving the locus's own parameter: the locus is kept (a marked
// locus stays), the current poles are those of the new value; anything else
// the locus depends on makes it computed again.
TEST(VuePoles, LeLieuEstGardeQuandSeulSonParametreChange)
{
    Essai_poles e;
    e.champs.textes = {"0", "K", "p(1+p)(1+0,2p)", "1", "1", "1", "1"};
    e.etude.boucle_fermee = 1;
    e.parametres.ajoute_parametre("K", "2");
    e.parametres.ajoute_parametre("B", "1");
    e.reglage.choix = Parametre_regle{"K", 2.0};
    e.calcule();
    const Poles_graphe& g = e.etude.poles;
    ASSERT_EQ(g.branches.size(), 3u);
    const Branche_lieu marquee{{{std::complex<double>(-7.0, 7.0), 1.0}}};
    const auto marque = [&] { e.etude.poles.branches = {marquee}; };

    marque();
    e.parametres.fixe_cellule(e.parametres.cherche_parametre("K"), 1, "10");
    e.calcule();
    ASSERT_EQ(g.branches.size(), 1u);
    EXPECT_EQ(g.branches[0], marquee);
    EXPECT_EQ(g.valeur, 10.0);
    // 0,2p3 + 1,2p2 + p + 10 has a root right of the axis.
    EXPECT_TRUE(std::any_of(g.poles_fermes.begin(), g.poles_fermes.end(),
                            [](std::complex<double> p) { return p.real() > 0.0; }));

    struct Changement {
        const char* nom;
        std::function<void()> fait;
    };
    const Changement changements[] = {
        {"un champ", [&] { e.champs.textes[2] = "p(1+p)(1+0,5p)"; }},
        {"une autre rangee", [&] { e.parametres.fixe_cellule(e.parametres.cherche_parametre("B"), 1, "3"); }},
        {"l'origine du curseur", [&] { e.reglage.choix = Parametre_regle{"K", 10.0}; }},
        {"le retard", [&] { e.champs.textes[0] = "0,1"; }},
    };
    for (const Changement& c : changements) {
        SCOPED_TRACE(c.nom);
        marque();
        c.fait();
        e.calcule();
        EXPECT_EQ(g.branches.size(), 3u);
    }
}

// In open loop only the loop's own poles and zeros are marked, no locus.
TEST(VuePoles, BoucleOuverteSansLieu)
{
    Essai_poles e;
    e.champs.textes = {"0", "1+2p", "p(1+p)(1+0,2p)", "1", "1", "1", "1"};
    e.calcule();
    const Poles_graphe& g = e.etude.poles;
    EXPECT_FALSE(g.fermee);
    EXPECT_TRUE(g.branches.empty());
    EXPECT_TRUE(g.poles_fermes.empty());
    EXPECT_EQ(g.poles_ouverts.size(), 3u);
    ASSERT_EQ(g.zeros_ouverts.size(), 1u);
    EXPECT_EQ(g.zeros_ouverts[0], std::complex<double>(-0.5, 0.0));
    EXPECT_EQ(e.etude.nb_poles_courbe, 3);
}

// Nine poles make a long list: every text the chart gets stays within 255
// bytes, the list going line by line with the marks.
TEST(VuePoles, NeufPolesAucunTexteTropLong)
{
    Essai_poles e;
    e.champs.textes = {"0,2", "1+2p", "(1+p)9", "1", "p", "1", "1"};
    e.calcule();
    for (const auto& a : e.graphe.appels) EXPECT_LE(e.graphe.texte(a).size(), 255u);
    const std::vector<std::string>& d = e.etude.poles.description;
    ASSERT_GE(d.size(), 5u);
    EXPECT_EQ(d.front(), "P\xF4les de la boucle ouverte :");
    EXPECT_EQ(d.back().rfind("Boucle ouverte ", 0), 0u);
    for (const std::string& l : e.etude.poles.description) EXPECT_LE(l.size(), 255u);
}

// The pole view and the step view judge the same loop by one test: for a
// table of loops, open and closed, with a delay outside and inside the loop,
// near the limit and on the axis, their stability lines are the same.
TEST(VuePoles, MemeVerdictQueLaReponseIndicielle)
{
    struct Cas {
        const char* nom;
        std::array<std::string, nb_champs> champs;
        bool fermee;
        const char* ligne;  // nullptr: only the same in both
    };
    const Cas cas[] = {
        {"stable en boucle fermee", {"0", "1", "p(1+p)(1+0,2p)", "1", "1", "1", "1"}, true, "Boucle ferm\351e stable"},
        // K = 6 is the limit of 1/(p(1+p)(1+0,2p)): 5,9 stable, 6,1 not.
        {"juste stable", {"0", "5,9", "p(1+p)(1+0,2p)", "1", "1", "1", "1"}, true, "Boucle ferm\351e stable"},
        {"juste instable", {"0", "6,1", "p(1+p)(1+0,2p)", "1", "1", "1", "1"}, true, "Boucle ferm\351e instable"},
        // On the limit the rounding decides: whatever the line, the same one.
        {"a la limite", {"0", "6", "p(1+p)(1+0,2p)", "1", "1", "1", "1"}, true, nullptr},
        {"boucle ouverte integratrice", {"0", "1", "p(1+p)", "1", "1", "1", "1"}, false, "Boucle ouverte instable"},
        {"boucle ouverte stable", {"0", "1", "(1+p)2", "1", "1", "1", "1"}, false, "Boucle ouverte stable"},
        // With the delay inside the loop, its roots are those of the exact
        // equation: 1/(p(1+p)) with 0,5 s is stable, with 2 s is not.
        {"retard dans la boucle, stable", {"0,5", "1", "p+p2", "1", "1", "1", "1"}, true, "Boucle ferm\351e stable"},
        {"retard dans la boucle, instable", {"2", "1", "p+p2", "1", "1", "1", "1"}, true,
         "Boucle ferm\351e instable"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Essai_poles poles;
        poles.champs.textes = c.champs;
        poles.etude.boucle_fermee = c.fermee ? 1 : 0;
        poles.calcule();
        const std::vector<std::string>& d = poles.etude.poles.description;
        ASSERT_FALSE(d.empty());
        const std::string ligne = c.ligne ? c.ligne : d.back();
        if (c.ligne) {
            EXPECT_EQ(d.back(), ligne);
        }

        Essai_poles indicielle;
        indicielle.champs.textes = c.champs;
        indicielle.etude.boucle_fermee = c.fermee ? 1 : 0;
        calcul(indicielle.etude, indicielle.env, indicielle.graphe, vue_indicielle);
        const std::vector<std::string>& r = indicielle.rapport.lignes;
        EXPECT_NE(std::find(r.begin(), r.end(), ligne), r.end());
        EXPECT_NE(std::find(poles.rapport.lignes.begin(), poles.rapport.lignes.end(), ligne),
                  poles.rapport.lignes.end());
    }
}
