// SPDX-License-Identifier: GPL-3.0-or-later
// The computation driver: report lines, loop composition, input shaping, time axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "chart/enregistreur.h"
#include "engine/calcul.h"
#include "engine/ports_simples.h"
#include "formula/textes.h"
#include "support/dialogue_scripte.h"
#include "support/rapport_par_defaut.h"

namespace {

std::vector<std::string> cp1252_lignes(const std::vector<const char*>& utf8)
{
    std::vector<std::string> lignes;
    for (const char* l : utf8) lignes.push_back(cp1252(l));
    return lignes;
}

struct Champs_boucle {
    const char* retard = "0";
    const char* numsys = "1";
    const char* densys = "1+p";
    const char* numcor = "1";
    const char* dencor = "1";
    const char* numret = "1";
    const char* denret = "1";
};

class Calcul : public ::testing::Test {
protected:
    TEtude etude;
    Champs_texte champs;
    Plages_texte reglages;
    Rapport_lignes rapport;
    Date_fixe date;
    Table_parametres parametres;
    Dialogue_scripte dialogue{{}, &parametres};
    Graphe_enregistreur graphe;

    void remplit(const Champs_boucle& c)
    {
        champs.textes = {c.retard, c.numsys, c.densys, c.numcor, c.dencor, c.numret, c.denret};
    }

    void lance(TVue vue, Dialogue_scripte* autre_dialogue = nullptr)
    {
        etude.vue = vue;
        Environnement_calcul env{champs, reglages,   rapport,
                                 date,   parametres, autre_dialogue != nullptr ? *autre_dialogue : dialogue};
        calcul(etude, env, graphe, vue);
    }

    // The driver's own lines: from the empty first line to the points line.
    std::vector<std::string> lignes_du_pilote() const
    {
        std::vector<std::string> l;
        for (const auto& ligne : rapport.lignes) {
            l.push_back(ligne);
            if (ligne.rfind(cp1252("* Nombre de points calculés : "), 0) == 0) break;
        }
        return l;
    }
};

}  // namespace

TEST_F(Calcul, RapportDeLaBoucleParDefaut)
{
    etude.methode = Methode_temporelle::differences;
    lance(vue_indicielle);
    EXPECT_EQ(rapport.lignes, cp1252_lignes(std::vector<const char*>(std::begin(rapport_indiciel_par_defaut),
                                                                     std::end(rapport_indiciel_par_defaut))));
    EXPECT_TRUE(dialogue.affichages.empty());
    ASSERT_FALSE(graphe.appels.empty());
    EXPECT_EQ(graphe.appels.back().operation, Graphe_enregistreur::Operation::Visible);
}

TEST_F(Calcul, CompositionDeLaBoucle)
{
    struct Cas {
        const char* nom;
        Champs_boucle champs;
        int16_t fermee;
        TVue vue;
        std::vector<const char*> fin_du_pilote;  // from the loop line on
        const char* retard_reecrit;
        double valeur_finale;  // last point of the step response
    };
    const Cas cas[] = {
        {"ouverte",
         {},
         0,
         vue_indicielle,
         {"* Boucle Ouverte ", "-- numérateur retour : 1", " = 1.00 ", "-- dénominateur retour : 1", " = 1.00 ",
          "-- Fonction de transfert : ", "1.00 ", "-----", "1.00 1.00p "},
         "0",
         1.0},
        // Without a delay the feedback folds into the denominator: 1 / (2 + p).
        {"fermee sans retard",
         {},
         1,
         vue_indicielle,
         {"* Boucle Fermée ", "-- numérateur retour : 1", " = 1.00 ", "-- dénominateur retour : 1", " = 1.00 ",
          "-- Fonction de transfert : ", "1.00 ", "-----", "2.00 1.00p "},
         "0",
         0.5},
        // With one it stays apart and is not printed; it still halves the final value.
        {"fermee avec retard",
         {.retard = "0,5"},
         1,
         vue_indicielle,
         {"* Boucle Fermée ", "-- numérateur retour : 1", " = 1.00 ", "-- dénominateur retour : 1", " = 1.00 ",
          "-- Fonction de transfert : ", "1.00 ", "-----", "1.00 1.00p "},
         "0.5",
         0.5},
        {"ouverte avec retard",
         {.retard = "0,5"},
         0,
         vue_indicielle,
         {"* Boucle Ouverte ", "-- numérateur retour : 1", " = 1.00 ", "-- dénominateur retour : 1", " = 1.00 ",
          "-- Fonction de transfert : ", "1.00 ", "-----", "1.00 1.00p "},
         "0.5",
         1.0},
        // Feedback path 2/(1+p) closed: (1+p) / ((1+p)^2 + 2).
        {"retour dynamique",
         {.numret = "2", .denret = "1+P"},
         1,
         vue_indicielle,
         {"* Boucle Fermée ", "-- numérateur retour : 2", " = 2.00 ", "-- dénominateur retour : 1+p", " = 1.00 1.00p ",
          "-- Fonction de transfert : ", "1.00 1.00p ", "-----", "3.00 2.00p 1.00p2 "},
         "0",
         1.0 / 3.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remplit(c.champs);
        etude.boucle_fermee = c.fermee;
        lance(c.vue);
        const auto pilote = lignes_du_pilote();
        ASSERT_EQ(pilote.size(), 20u);
        EXPECT_EQ(pilote[1], "-- analyse du retard : -" + std::string(c.retard_reecrit));
        EXPECT_EQ(std::vector<std::string>(pilote.begin() + 10, pilote.begin() + 19), cp1252_lignes(c.fin_du_pilote));
        EXPECT_EQ(champs.texte(Champ::retard_txt).octets, c.retard_reecrit);
        EXPECT_NEAR(etude.courbe_y[etude.nb_pts - 1], c.valeur_finale, 5e-3);
    }
}

TEST_F(Calcul, MiseEnFormeDeLEntree)
{
    // 1/(1+p) by backward differences, h = 10/500, shown one step late: the
    // step is 1 - r^i with r = 1/(1+h), the impulse r^i, the ramp h times the
    // running sum of the step.
    const double h = 0.02;
    const double r = 1.0 / (1.0 + h);
    const int i = 100;
    double rampe = 0.0;
    for (int m = 1; m <= i; ++m) rampe += h * (1.0 - std::pow(r, m));
    struct Cas {
        TVue vue;
        double attendu;
    };
    const Cas cas[] = {{vue_impulsion, std::pow(r, i)}, {vue_indicielle, 1.0 - std::pow(r, i)}, {vue_rampe, rampe}};
    etude.methode = Methode_temporelle::differences;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vue);
        lance(c.vue);
        ASSERT_DOUBLE_EQ(etude.constante_temps, 1.0);
        ASSERT_NEAR(etude.courbe_x[i], i * h, 1e-12);
        EXPECT_NEAR(etude.courbe_y[i], c.attendu, 1e-9);
    }
}

TEST_F(Calcul, RampeEnBoucleFermeeAvecRetard)
{
    // den and den_retard both gain a factor p; the printed function is the one before.
    remplit({.retard = "0.5"});
    etude.boucle_fermee = 1;
    lance(vue_rampe);
    const auto pilote = lignes_du_pilote();
    ASSERT_EQ(pilote.size(), 20u);
    EXPECT_EQ(pilote[16], "1.00 ");
    EXPECT_EQ(pilote[18], "1.00 1.00p ");
    // H(0) = 1/2 with the delayed feedback, so the ramp ends up climbing at slope 1/2.
    const int n = etude.nb_pts;
    const double pente =
        (etude.courbe_y[n - 1] - etude.courbe_y[n - 101]) / (etude.courbe_x[n - 1] - etude.courbe_x[n - 101]);
    EXPECT_NEAR(pente, 0.5, 0.01);
}

TEST_F(Calcul, DegreAuDelaDeNeufCoupe)
{
    remplit({.densys = "(1+p)4", .dencor = "(1+p)4", .denret = "(1+p)4"});
    lance(vue_bode_gain);
    const auto pilote = lignes_du_pilote();
    ASSERT_EQ(pilote.size(), 20u);
    // (1+p)^12 without its terms above p^9.
    EXPECT_EQ(pilote[18], "1.00 12.0p 66.0p2 220p3 495p4 792p5 924p6 792p7 495p8 220p9 ");
}

TEST_F(Calcul, TextesAcceptesReecritsDansLesChamps)
{
    remplit({.retard = "2E-3", .numsys = "0,0195(P+1)2", .densys = "1 + p"});
    Dialogue_scripte correcteur({corrige("1+2p")}, &parametres);
    lance(vue_indicielle, &correcteur);
    EXPECT_EQ(correcteur.messages(), cp1252_lignes({"Pas d'espace, s'il vous plaît"}));
    EXPECT_TRUE(correcteur.script_fini());
    EXPECT_EQ(champs.texte(Champ::retard_txt).octets, "2e-3");
    EXPECT_EQ(champs.texte(Champ::numsys).octets, "0.0195(p+1)2");
    EXPECT_EQ(champs.texte(Champ::densys).octets, "1+2p");
    const auto pilote = lignes_du_pilote();
    ASSERT_EQ(pilote.size(), 20u);
    EXPECT_EQ(pilote[1], "-- analyse du retard : -2e-3");
    EXPECT_EQ(pilote[2], cp1252("-- numérateur système : 0.0195(p+1)2"));
    EXPECT_EQ(pilote[3], " =  2.0E-0002  3.9E-0002p  2.0E-0002p2 ");
    EXPECT_EQ(pilote[4], cp1252("-- dénominateur système : 1+2p"));
    EXPECT_DOUBLE_EQ(etude.retard, 0.002);
}

TEST_F(Calcul, AxeDesTempsEnSommeCourante)
{
    remplit({.densys = "1+2p"});
    for (const int16_t n : {int16_t{100}, int16_t{250}, int16_t{500}, int16_t{1000}}) {
        SCOPED_TRACE(n);
        etude.nb_pts = etude.nb_affiches = n;
        lance(vue_indicielle);
        const double dt = etude.courbe_x[1];
        EXPECT_NEAR(dt, 10.0 * etude.constante_temps / n, 1e-15);
        double x = 0.0;
        EXPECT_EQ(etude.courbe_x[0], 0.0);
        for (int i = 1; i < n; ++i) {
            x += dt;
            ASSERT_EQ(etude.courbe_x[i], x) << i;
        }
        EXPECT_NEAR(etude.courbe_x[n - 1], (n - 1) * dt, 1e-9);
        EXPECT_LT(etude.courbe_x[n - 1], 10.0 * etude.constante_temps);
        const std::string ligne = lignes_du_pilote().back();
        EXPECT_EQ(ligne, cp1252("* Nombre de points calculés : ") + (n == 1000 ? " 1.0E+0003" : std::to_string(n)));
    }
}

TEST_F(Calcul, NombreDePointsRameneDansLesTampons)
{
    struct Cas {
        int16_t nb_pts, nb_affiches, pts_apres, affiches_apres;
    };
    const Cas cas[] = {{30000, 30000, 1000, 1000}, {1001, 500, 1000, 500}, {0, 0, 1, 1}, {-7, 100, 1, 1},
                       {250, 0, 250, 1},           {250, 900, 250, 250}};
    for (TVue vue : {vue_rampe, vue_bode_gain_phase}) {
        for (const auto& c : cas) {
            SCOPED_TRACE(std::to_string(vue) + ": " + std::to_string(c.nb_pts) + "/" + std::to_string(c.nb_affiches));
            etude.nb_pts = c.nb_pts;
            etude.nb_affiches = c.nb_affiches;
            graphe.efface();
            lance(vue);
            EXPECT_EQ(etude.nb_pts, c.pts_apres);
            EXPECT_EQ(etude.nb_affiches, c.affiches_apres);
            int etiquettes = 0;
            for (const auto& a : graphe.appels) etiquettes += a.operation == Graphe_enregistreur::Operation::PointLabel;
            EXPECT_EQ(etiquettes, c.affiches_apres);
        }
    }
}

// Fields that are each finite can compose into a loop beyond the doubles: a
// gain of 1e300 fed back through another squares it, and the closed loop's
// denominator would hold an infinity (and its products NaNs). Every view
// still hands out finite values only, and the report shows the bound.
TEST_F(Calcul, BoucleAuDelaDesDoublesResteFinie)
{
    parametres.ajoute_parametre("A", "1E300");
    parametres.ajoute_parametre("B", "1E-300");
    parametres.ajoute_parametre("C", "5E299");
    struct Cas {
        const char* nom;
        Champs_boucle champs;
        const char* denominateur;  // of the transfer function, in the report
    };
    const Cas cas[] = {
        {"gain carre", {.numsys = "A", .numret = "A", .denret = "1+p"}, " 1.0E+0300 2.00p 1.00p2 "},
        {"gains opposes", {.numsys = "A(1-p)", .densys = "B+p", .numret = "A(1+p)"}, " 1.0E+0300 1.00p -1.0E+0300p2 "},
        // AC - A^2 in one coefficient: infinities of both signs in double,
        // whose sum would be a NaN, where the true value is -A^2 / 2.
        {"infinis opposes", {.numsys = "C(2+p)", .numret = "A(1-p)"}, " 1.0E+0300 -1.0E+0300p -1.0E+0300p2 "},
        {"avec retard", {.retard = "0,5", .numsys = "A", .numcor = "A", .numret = "A(1+p)"}, "1.00 1.00p "},
    };
    etude.boucle_fermee = 1;
    for (const Cas& c : cas) {
        for (TVue vue = vue_impulsion; vue <= vue_bode_gain_phase; ++vue) {
            SCOPED_TRACE(std::string(c.nom) + ", vue " + std::to_string(vue));
            remplit(c.champs);
            graphe.efface();
            lance(vue);
            const auto trait = std::find(rapport.lignes.begin(), rapport.lignes.end(), "-----");
            ASSERT_NE(trait + 1, rapport.lignes.end());
            if (vue != vue_rampe) {
                EXPECT_EQ(*(trait + 1), c.denominateur);
            }
            for (int i = 0; i < etude.nb_pts; ++i) {
                ASSERT_TRUE(std::isfinite(etude.courbe_x[i])) << i;
                ASSERT_TRUE(std::isfinite(etude.courbe_y[i])) << i;
                ASSERT_TRUE(std::isfinite(etude.courbe_y2[i])) << i;
            }
            for (const auto& a : graphe.appels) ASSERT_TRUE(std::isfinite(a.valeur));
        }
    }
}

TEST_F(Calcul, NyquistSansDenominateurNeMontreRienDuCalculPrecedent)
{
    // A Bode phase view fills the buffers with phases and log frequencies;
    // a Nyquist view whose denominator is 0 at every point must show none of them.
    lance(vue_bode_phase);
    ASSERT_NE(etude.courbe_y[10], 0.0);
    remplit({.densys = "0"});
    graphe.efface();
    lance(vue_nyquist);

    using Op = Graphe_enregistreur::Operation;
    int valeurs = 0;
    for (const auto& a : graphe.appels) {
        if (a.operation == Op::PointValue || a.operation == Op::PointXValue) {
            ++valeurs;
            ASSERT_EQ(a.valeur, 0.0) << a.indice;
        }
    }
    EXPECT_EQ(valeurs, 2 * etude.nb_pts);
    const std::vector<std::string> fin(rapport.lignes.end() - 3, rapport.lignes.end());
    EXPECT_EQ(fin, (std::vector<std::string>{"y compris entre -0.500 et 0.500", "x compris entre 0 et 0",
                                             "Plan de Nyquist - Boucle Ouverte"}));
}

// A field read hands the dialog the characters behind its stand-in bytes,
// the delay's as well as a formula's; the next field's replace them.
TEST_F(Calcul, CaracteresDuChampVersLeDialogue)
{
    remplit({.retard = "\x81", .densys = "1+\x81"});
    champs.originaux[static_cast<std::size_t>(Champ::retard_txt)] = {"\u03c4"};
    champs.originaux[static_cast<std::size_t>(Champ::densys)] = {"\u0436"};
    Dialogue_scripte d({corrige("0"), corrige("1+p")}, &parametres);
    lance(vue_indicielle, &d);
    ASSERT_EQ(d.affichages.size(), 2u);
    EXPECT_EQ(d.affichages[0].texte, "\x81");
    EXPECT_EQ(d.affichages[0].originaux, std::vector<std::string>{"\u03c4"});
    EXPECT_EQ(d.affichages[1].texte, "1+\x81");
    EXPECT_EQ(d.affichages[1].originaux, std::vector<std::string>{"\u0436"});
    EXPECT_EQ(champs.textes[static_cast<std::size_t>(Champ::densys)], "1+p");
}

namespace {

// The report's overshoot line for the curve just computed, measured against y_f.
std::string ligne_depassement(const TEtude& etude, double finale)
{
    double pic = 0;
    for (int i = 0; i < etude.nb_pts; ++i) pic = std::max(pic, etude.courbe_y[static_cast<std::size_t>(i)]);
    const long double d = (static_cast<long double>(pic) - finale) * 100.0L / finale;
    return "D\xE9passement : " + texte_nombre(static_cast<double>(d)) + "%";
}

}  // namespace

// Where a step response has not settled by the end of its span, its overshoot
// is measured against the loop's value at p = 0: the rule itself exactly,
// against the computed curve, and the figure against the closed form, to
// within what the backward difference of 1000 points damps.
TEST_F(Calcul, DepassementContreLaValeurFinale)
{
    struct Cas {
        const char* nom;
        Champs_boucle champs;
        int16_t fermee;
        double finale;
        double exact;  // the true overshoot in percent
    };
    const auto second_ordre = [](double zeta) { return 100 * std::exp(-zeta * M_PI / std::sqrt(1 - zeta * zeta)); };
    const Cas cas[] = {
        // The exact response peaks at 1.2341 over its final value 0.8; the
        // last point of the span, at 5.84 s, is 0.69.
        {"closed loop of 4/(1+p)^3", {.numsys = "4", .densys = "(1+p)3"}, 1, 0.8, 54.27},
        {"zeta 0.1", {.densys = "1+0,2p+p2"}, 0, 1.0, second_ordre(0.1)},
        {"zeta 0.3", {.densys = "1+0,6p+p2"}, 0, 1.0, second_ordre(0.3)},
        {"zeta 0.1, closed loop: 1/(2+0.2p+p2)", {.densys = "1+0,2p+p2"}, 1, 0.5, second_ordre(0.1 / std::sqrt(2.0))},
        {"zeta 0.5, delayed in open loop",
         {.retard = "2", .numsys = "3", .densys = "1+p+p2"},
         0,
         3.0,
         second_ordre(0.5)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        remplit(c.champs);
        etude.boucle_fermee = c.fermee;
        etude.nb_pts = etude.nb_affiches = 1000;
        lance(vue_indicielle);
        const std::string ligne = ligne_depassement(etude, c.finale);
        ASSERT_EQ(std::count(rapport.lignes.begin(), rapport.lignes.end(), ligne), 1);
        EXPECT_NEAR(std::stod(ligne.substr(14)), c.exact, 1.5);
    }
}

// The step view's verdict after the overshoot, and the overshoot measured
// against the final value where the loop is stable, against the last point
// where its stability is not established, and not at all where it is
// unstable.
TEST_F(Calcul, StabiliteEtDepassement)
{
    struct Cas {
        const char* nom;
        Champs_boucle champs;
        int16_t fermee;
        const char* verdict;              // UTF-8
        std::optional<double> reference;  // the overshoot's, or none
    };
    const Cas cas[] = {
        {"settled", {.numsys = "4", .densys = "(1+p)3"}, 1, "Boucle fermée stable", 0.8},
        {"open loop, settled", {}, 0, "Boucle ouverte stable", 1.0},
        {"negative final value", {.numsys = "-0,5"}, 1, "Boucle fermée stable", -1.0},
        // Poles at +0.357 +- 2.35j: a growing oscillation has no overshoot.
        {"K = 20 over (1+p)3, closed", {.numsys = "20", .densys = "(1+p)3"}, 1, "Boucle fermée instable", {}},
        {"pole at p = 0, open loop", {.densys = "p(1+0,1p)"}, 0, "Boucle ouverte instable", {}},
        // 2 e^(-p) / (1 + p): 20.8 degrees of phase margin; with 3 s, -177.
        {"delayed loop, stable", {.retard = "1", .numsys = "2"}, 1, "Boucle fermée stable", 2.0 / 3.0},
        {"delayed loop, unstable", {.retard = "3", .numsys = "2"}, 1, "Boucle fermée instable", {}},
        // 8/(1+p)3 closes with poles on the axis: the last point stands in.
        {"roots on the axis", {.numsys = "8", .densys = "(1+p)3"}, 1, "Stabilité non établie", std::nan("")},
    };
    // The overshoot's own rule; the exact responses' measures are checked
    // with their lines.
    etude.methode = Methode_temporelle::differences;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        remplit(c.champs);
        etude.boucle_fermee = c.fermee;
        lance(vue_indicielle);
        const auto& l = rapport.lignes;
        const auto x =
            std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("x compris", 0) == 0; });
        ASSERT_NE(x, l.end());
        ASSERT_NE(x, l.begin());
        EXPECT_EQ(*(x - 1), cp1252(c.verdict));
        const long depassements =
            std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("D\xE9passement", 0) == 0; });
        if (!c.reference) {
            EXPECT_EQ(depassements, 0);
            continue;
        }
        ASSERT_EQ(depassements, 1);
        const double reference =
            std::isnan(*c.reference) ? etude.courbe_y[static_cast<std::size_t>(etude.nb_pts - 1)] : *c.reference;
        // The line just before the verdict, measured against the reference;
        // a negative final value's is another rule's.
        if (reference > 0) {
            const double pic = *std::max_element(etude.courbe_y.begin(), etude.courbe_y.begin() + etude.nb_pts);
            EXPECT_EQ(*(x - 2), pic > reference ? ligne_depassement(etude, reference) : "D\xE9passement : 0%");
        }
    }
}

TEST_F(Calcul, LeGrapheRecoitLesMargesDuRapport)
{
    // 10/(1+p)^3: a gain margin and a phase margin, both negative.
    remplit({.numsys = "10", .densys = "(1+p)3"});
    using Op = Graphe_enregistreur::Operation;
    for (TVue vue : {vue_bode_gain_phase, vue_black, vue_bode_gain, vue_bode_phase, vue_nyquist, vue_indicielle}) {
        SCOPED_TRACE(vue);
        graphe.efface();
        lance(vue);
        EXPECT_EQ(graphe.marges, etude.marges);
        const bool marquee = vue == vue_bode_gain_phase || vue == vue_black || vue == vue_bode_gain;
        EXPECT_EQ(graphe.marges.size(), marquee ? 2u : (vue == vue_nyquist || vue == vue_indicielle ? 0u : 1u));
        // Sent once, before the chart is shown.
        int envois = 0;
        for (const auto& a : graphe.appels) {
            if (a.operation == Op::fixe_marges) ++envois;
            if (a.operation == Op::Visible) {
                EXPECT_EQ(envois, 1);
            }
        }
        EXPECT_EQ(envois, 1);
    }
}

TEST_F(Calcul, LeGrapheRecoitLesGuidesDeLaBoucle)
{
    // 4/(1+p)^3: the asymptotic phase falls from 0 to -270 degrees at 1 rad/s.
    remplit({.numsys = "4", .densys = "(1+p)3"});
    using Op = Graphe_enregistreur::Operation;
    const auto trace = [&](const char* nom) -> const Trace_guide* {
        for (const Trace_guide& t : graphe.guides.traces)
            if (t.nom == nom) return &t;
        return nullptr;
    };
    for (TVue vue : {vue_bode_phase, vue_bode_gain_phase, vue_bode_gain, vue_black, vue_nyquist, vue_indicielle}) {
        SCOPED_TRACE(vue);
        graphe.efface();
        lance(vue);
        int envois = 0;
        for (const auto& a : graphe.appels) {
            if (a.operation == Op::fixe_guides) ++envois;
            if (a.operation == Op::Visible) {
                EXPECT_EQ(envois, 1);
            }
        }
        EXPECT_EQ(envois, 1);
        EXPECT_FALSE(graphe.guides.traces.empty());
    }

    // The phase asymptote on the curve's own branch: at the first computed
    // point, a decade or more below the corner, it lies within a few degrees
    // of the curve.
    for (TVue vue : {vue_bode_phase, vue_bode_gain_phase}) {
        lance(vue);
        const Trace_guide* a = trace("asymptote de la phase");
        ASSERT_NE(a, nullptr);
        const double x0 = etude.courbe_x[0];
        ASSERT_LT(x0, std::log10(0.1 / 6.28319));
        const auto suivant = std::find_if(a->points.begin(), a->points.end(), [&](auto& p) { return p.x >= x0; });
        ASSERT_NE(suivant, a->points.end());
        EXPECT_NEAR(suivant->y, etude.courbe_y[0], 6.0);
    }

    // The step's final value is the loop's own: 4/5 in closed loop, with the
    // set point above it.
    etude.boucle_fermee = 1;
    lance(vue_indicielle);
    const Trace_guide* f = trace("valeur finale");
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->points.front().y, 0.8, 1e-12);
    EXPECT_NE(trace("consigne 1"), nullptr);
    // The first maximum and the 5 % time as the report measured them, on
    // the course's loop 1/(p(1+p)) closed: 1/(1 + p + p^2).
    remplit({.numsys = "1", .densys = "p(1+p)"});
    lance(vue_indicielle);
    ASSERT_TRUE(etude.caracteristiques.has_value());
    ASSERT_TRUE(etude.caracteristiques->premier_maximum.has_value());
    ASSERT_TRUE(etude.caracteristiques->temps_reponse.has_value());
    const Trace_guide* t5 = trace("temps de r\xE9ponse \xE0 5 %");
    ASSERT_NE(t5, nullptr);
    EXPECT_EQ(t5->points.front().x, *etude.caracteristiques->temps_reponse);
    const Trace_guide* d1 = trace("premier maximum");
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1->points.front().x, etude.caracteristiques->premier_maximum->t);
    EXPECT_EQ(d1->points.front().y, etude.caracteristiques->premier_maximum->y);
    const auto d1_texte = std::find_if(graphe.guides.etiquettes.begin(), graphe.guides.etiquettes.end(),
                                       [](const Etiquette_guide& e) { return e.texte.rfind("D1 = ", 0) == 0; });
    ASSERT_NE(d1_texte, graphe.guides.etiquettes.end());
    EXPECT_EQ(d1_texte->texte, "D1 = 16.3 %");
    EXPECT_TRUE(std::any_of(graphe.guides.etiquettes.begin(), graphe.guides.etiquettes.end(),
                            [](const Etiquette_guide& e) { return e.texte == "t5% = 5.29 s"; }));
    // The impulse view has no final value from the analysis: nothing drawn.
    lance(vue_impulsion);
    EXPECT_TRUE(graphe.guides.traces.empty());
}

// In closed loop the report gives, after the closed-loop function's margin
// lines, the margins of the open loop with its delay, at its frequencies;
// the chart gets them too, marked as the open loop's.
TEST_F(Calcul, MargesDeLaBoucleOuverteEnBoucleFermee)
{
    const auto lignes_bo = [this] {
        std::vector<std::string> l;
        for (const std::string& s : rapport.lignes)
            if (s.find("de la boucle ouverte") != std::string::npos) l.push_back(s);
        return l;
    };
    // 2 e^(-0.5p)/(1+p): 0 db at w = sqrt 3 (0.276 Hz), where the phase is
    // -60 - 49.6 degrees; -180 degrees where atan w + 0.5 w = pi, w = 3.677
    // (0.585 Hz), where the gain is 2/sqrt(1 + w^2).
    remplit({.retard = "0,5", .numsys = "2"});
    etude.boucle_fermee = 1;
    etude.nb_pts = etude.nb_affiches = 1000;
    lance(vue_bode_gain_phase);
    EXPECT_EQ(lignes_bo(),
              (std::vector<std::string>{cp1252("Marge de phase de la boucle ouverte = 70.4° à 0.276 Hz"),
                                        cp1252("Marge de gain de la boucle ouverte = 5.59dB à 0.585 Hz")}));
    // After the closed-loop function's own lines, before the range.
    const auto premiere = std::find(rapport.lignes.begin(), rapport.lignes.end(), lignes_bo()[0]);
    ASSERT_NE(premiere, rapport.lignes.begin());
    EXPECT_EQ((premiere - 1)->rfind("Marge de phase = ", 0), 0u);
    EXPECT_EQ((premiere + 2)->rfind("y compris entre", 0), 0u);
    std::vector<Croisement_marge> bo;
    for (const Croisement_marge& c : etude.marges)
        if (c.boucle_ouverte) bo.push_back(c);
    ASSERT_EQ(bo.size(), 2u);
    EXPECT_NEAR(bo[0].frequence, std::sqrt(3.0) / 6.28319, 1e-4);
    EXPECT_NEAR(bo[0].valeur, 180 - (60 + std::sqrt(3.0) * 0.5 * 180 / M_PI), 0.01);
    EXPECT_NEAR(bo[1].frequence, 3.6774 / 6.28319, 1e-3);
    EXPECT_NEAR(bo[1].valeur, -20 * std::log10(2 / std::sqrt(1 + 3.6774 * 3.6774)), 0.01);
    EXPECT_EQ(bo[0].x, std::log10(bo[0].frequence));
    EXPECT_EQ(graphe.marges, etude.marges);

    // Without a delay: the same figures as the open loop's own view gives.
    remplit({.numsys = "4", .densys = "(1+p)3"});
    etude.boucle_fermee = 0;
    lance(vue_bode_gain_phase);
    std::vector<std::string> ouverte;
    for (const std::string& s : rapport.lignes)
        if (s.rfind("Marge de ", 0) == 0) ouverte.push_back(s);
    EXPECT_EQ(ouverte, (std::vector<std::string>{cp1252("Marge de phase = 27.1°"), "Marge de gain = 6.02dB"}));
    EXPECT_TRUE(lignes_bo().empty());
    etude.boucle_fermee = 1;
    for (TVue vue : {vue_bode_gain_phase, vue_bode_gain, vue_bode_phase, vue_black, vue_nyquist, vue_indicielle}) {
        SCOPED_TRACE(vue);
        lance(vue);
        const long marques = std::count_if(etude.marges.begin(), etude.marges.end(),
                                           [](const Croisement_marge& c) { return c.boucle_ouverte; });
        EXPECT_EQ(marques, vue == vue_nyquist || vue == vue_indicielle ? 0 : 2);
        EXPECT_EQ(lignes_bo().size(), vue == vue_bode_gain_phase ? 2u : 0u);
    }
    lance(vue_bode_gain_phase);
    EXPECT_EQ(lignes_bo(),
              (std::vector<std::string>{cp1252("Marge de phase de la boucle ouverte = 27.1° à 0.196 Hz"),
                                        cp1252("Marge de gain de la boucle ouverte = 6.02dB à 0.276 Hz")}));
}

namespace {

// The step response's closed forms for the measures' checks.
double second_ordre(double t)
{
    return 1.0 - std::exp(-0.5 * t) * (std::cos(std::sqrt(0.75) * t) + std::sin(std::sqrt(0.75) * t) / std::sqrt(3.0));
}
double premier_ordre_ferme(double t) { return 0.5 * (1.0 - std::exp(-2.0 * t)); }

// Where f - niveau changes sign in [a, b].
double racine(double (*f)(double), double niveau, double a, double b)
{
    const bool bas = f(a) < niveau;
    for (int k = 0; k < 100; ++k) {
        const double m = 0.5 * (a + b);
        ((f(m) < niveau) == bas ? a : b) = m;
    }
    return a;
}

// The last time |f - finale| leaves 5 % of finale, read on a fine grid then placed.
double temps_a_5(double (*f)(double), double finale, double fin)
{
    double dernier = 0.0;
    const double pas = fin / 100000;
    for (double t = 0.0; t < fin; t += pas)
        if (std::fabs(f(t) - finale) > 0.05 * std::fabs(finale)) dernier = t;
    const double bord = f(dernier) > finale ? 1.05 * finale : 0.95 * finale;
    return racine(f, bord, dernier, dernier + pas);
}

std::vector<std::string> lignes_apres(const std::vector<std::string>& lignes, const std::string& debut)
{
    std::vector<std::string> l;
    bool vu = false;
    for (const auto& ligne : lignes) {
        if (ligne.rfind("x compris", 0) == 0) break;
        if (vu) l.push_back(ligne);
        if (ligne.rfind(debut, 0) == 0) vu = true;
    }
    return l;
}

}  // namespace

TEST_F(Calcul, CaracteristiquesDeLIndicielle)
{
    // The measures against the closed forms, to far below the report's digits.
    const double pi = 3.14159265358979323846;
    const double wd = std::sqrt(0.75);

    remplit({.densys = "1+p+p2"});
    lance(vue_indicielle);
    ASSERT_TRUE(etude.caracteristiques.has_value());
    const Caracteristiques_indicielle c = *etude.caracteristiques;
    EXPECT_DOUBLE_EQ(c.valeur_finale, 1.0);
    ASSERT_TRUE(c.premier_maximum.has_value());
    EXPECT_NEAR(c.premier_maximum->t, pi / wd, 1e-6);
    EXPECT_NEAR(c.premier_maximum->y, 1.0 + std::exp(-0.5 * pi / wd), 1e-9);
    EXPECT_NEAR(c.depassement, 100.0 * std::exp(-0.5 * pi / wd), 1e-7);
    ASSERT_TRUE(c.t10 && c.t90);
    EXPECT_NEAR(*c.t10, racine(second_ordre, 0.1, 0.0, 2.0), 1e-7);
    EXPECT_NEAR(*c.t90, racine(second_ordre, 0.9, 0.0, 3.0), 1e-7);
    ASSERT_TRUE(c.temps_reponse.has_value());
    EXPECT_NEAR(*c.temps_reponse, temps_a_5(second_ordre, 1.0, 10.0), 1e-6);
    EXPECT_FALSE(c.erreur_statique.has_value());
    EXPECT_FALSE(c.millisecondes);

    // A negative final value: the maximum and the overshoot are below it.
    remplit({.numsys = "-1", .densys = "1+p+p2"});
    lance(vue_indicielle);
    ASSERT_TRUE(etude.caracteristiques && etude.caracteristiques->premier_maximum);
    EXPECT_DOUBLE_EQ(etude.caracteristiques->valeur_finale, -1.0);
    EXPECT_NEAR(etude.caracteristiques->premier_maximum->y, -1.0 - std::exp(-0.5 * pi / wd), 1e-9);
    EXPECT_NEAR(etude.caracteristiques->depassement, c.depassement, 1e-9);
    EXPECT_NEAR(*etude.caracteristiques->temps_reponse, *c.temps_reponse, 1e-9);

    // Closed loop 1/(1+p): settles at 0.5 without overshoot, static error 0.5.
    remplit({});
    etude.boucle_fermee = 1;
    lance(vue_indicielle);
    ASSERT_TRUE(etude.caracteristiques.has_value());
    const Caracteristiques_indicielle f = *etude.caracteristiques;
    EXPECT_DOUBLE_EQ(f.valeur_finale, 0.5);
    EXPECT_FALSE(f.premier_maximum.has_value());
    EXPECT_EQ(f.depassement, 0.0);
    EXPECT_NEAR(*f.t90 - *f.t10, (std::log(10.0) - std::log(1.0 / 0.9)) / 2.0, 1e-7);
    EXPECT_NEAR(*f.temps_reponse, std::log(20.0) / 2.0, 1e-7);
    EXPECT_NEAR(*f.temps_reponse, temps_a_5(premier_ordre_ferme, 0.5, 5.0), 1e-6);
    ASSERT_TRUE(f.erreur_statique.has_value());
    EXPECT_DOUBLE_EQ(*f.erreur_statique, 0.5);
    etude.boucle_fermee = 0;
}

TEST_F(Calcul, LignesDesCaracteristiques)
{
    struct Cas {
        const char* nom;
        Champs_boucle champs;
        int16_t fermee;
        const char* temps;  // a manual simulation time, or none
        Methode_temporelle methode;
        TVue vue;
        std::vector<const char*> lignes;  // after the y range, up to the x range
    };
    const Cas cas[] = {
        {"second ordre",
         {.densys = "1+p+p2"},
         0,
         nullptr,
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 16.3%", "Valeur finale : 1.00", "Premier maximum : 1.16 à 3.63 s",
          "Temps de montée (10 % à 90 %) : 1.64 s", "Temps de réponse à 5 % : 5.29 s", "Boucle ouverte stable"}},
        {"valeur finale negative",
         {.numsys = "-1", .densys = "1+p+p2"},
         0,
         nullptr,
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 16.3%", "Valeur finale : -1.00", "Premier maximum : -1.16 à 3.63 s",
          "Temps de montée (10 % à 90 %) : 1.64 s", "Temps de réponse à 5 % : 5.29 s", "Boucle ouverte stable"}},
        {"boucle fermee",
         {},
         1,
         nullptr,
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 0%", "Valeur finale : 0.500", "Temps de montée (10 % à 90 %) : 1.10 s",
          "Temps de réponse à 5 % : 1.50 s", "Erreur statique : 0.500", "Boucle fermée stable"}},
        // Not settled within 1 s: no rise either, 90 % coming at 2.3 s.
        {"non atteint",
         {},
         0,
         "1",
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 0%", "Valeur finale : 1.00", "Temps de réponse à 5 % : non atteint en 0.998 s",
          "Boucle ouverte stable"}},
        {"millisecondes",
         {.densys = "1+0,001p+0,000001p2"},
         0,
         "0,05",
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 16.3%", "Valeur finale : 1.00", "Premier maximum : 1.16 à 3.63 ms",
          "Temps de montée (10 % à 90 %) : 1.64 ms", "Temps de réponse à 5 % : 5.29 ms", "Boucle ouverte stable"}},
        {"impulsion de Dirac",
         {.numsys = "1+0,5p"},
         0,
         nullptr,
         Methode_temporelle::exacte,
         vue_impulsion,
         {"Impulsion de Dirac en t = 0 : 0.500"}},
        {"impulsion sans Dirac", {}, 0, nullptr, Methode_temporelle::exacte, vue_impulsion, {}},
        // A delay inside the loop: stable, its final value 2/(1+2) known, and
        // so every measure.
        {"boucle retardee",
         {.retard = "0,5", .numsys = "2"},
         1,
         nullptr,
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 43.0%", "Valeur finale : 0.667", "Premier maximum : 0.954 à 1.30 s",
          "Temps de montée (10 % à 90 %) : 0.323 s", "Temps de réponse à 5 % : 3.52 s", "Erreur statique : 0.333",
          "Boucle fermée stable"}},
        // Ending below 0, the overshoot is looked for below, not read as -100%.
        {"boucle retardee negative",
         {.retard = "0,5", .numsys = "-0,5"},
         1,
         nullptr,
         Methode_temporelle::exacte,
         vue_indicielle,
         {"Dépassement : 0%", "Valeur finale : -1.00", "Temps de montée (10 % à 90 %) : 5.60 s",
          "Temps de réponse à 5 % : 8.09 s", "Erreur statique : 2.00", "Boucle fermée stable"}},
        {"boucle retardee negative par differences",
         {.retard = "0,5", .numsys = "-0,5"},
         1,
         nullptr,
         Methode_temporelle::differences,
         vue_indicielle,
         {"Dépassement : -100%", "Boucle fermée stable"}},
        {"differences",
         {.densys = "1+p+p2"},
         0,
         nullptr,
         Methode_temporelle::differences,
         vue_indicielle,
         {"Dépassement : 15.7%", "Boucle ouverte stable"}},
        {"differences sans Dirac",
         {.numsys = "1+0,5p"},
         0,
         nullptr,
         Methode_temporelle::differences,
         vue_impulsion,
         {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        remplit(c.champs);
        etude.boucle_fermee = c.fermee;
        etude.methode = c.methode;
        etude.mode_reglage = c.temps ? reglage_manuel : reglage_auto;
        reglages.textes = {c.temps ? c.temps : "", "10", "0,1"};
        lance(c.vue);
        EXPECT_EQ(lignes_apres(rapport.lignes, "y compris"), cp1252_lignes(c.lignes));
        // Every step here settles: the exact response gives its measures.
        EXPECT_EQ(etude.caracteristiques.has_value(),
                  c.methode == Methode_temporelle::exacte && c.vue == vue_indicielle);
    }
}

// The exact responses read nothing off an unstable loop's step either: the
// verdict alone follows the y range.
TEST_F(Calcul, RienNeSeLitDUneReponseInstable)
{
    const Champs_boucle instables[] = {{.numsys = "20", .densys = "(1+p)3"}, {.retard = "3", .numsys = "2"}};
    for (const Champs_boucle& boucle : instables) {
        SCOPED_TRACE(boucle.numsys);
        remplit(boucle);
        etude.boucle_fermee = 1;
        etude.methode = Methode_temporelle::exacte;
        lance(vue_indicielle);
        EXPECT_FALSE(etude.caracteristiques.has_value());
        EXPECT_EQ(lignes_apres(rapport.lignes, "y compris"), cp1252_lignes({"Boucle fermée instable"}));
    }
}
