// SPDX-License-Identifier: GPL-3.0-or-later
// Expansion of formulas into polynomials: the language, its limits, and the texts it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "formula/developpement.h"
#include "parameters/parametres.h"
#include "support/dialogue_scripte.h"

namespace {

using Valeurs = std::vector<std::pair<const char*, const char*>>;

Table_parametres table_de(const Valeurs& valeurs)
{
    Table_parametres t;
    for (const auto& [nom, valeur] : valeurs) t.ajoute_parametre(nom, valeur);
    return t;
}

void attend_polynome(const TPolynome& p, const TPolynome& attendu)
{
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(p[k], attendu[k], 1e-12 * (1.0 + std::fabs(attendu[k])));
    }
}

// Binomial coefficients of (p+1)^n, n <= 9.
TPolynome binome(int n)
{
    TPolynome b;
    b[0] = 1;
    for (int k = 1; k <= n; ++k) b[k] = b[k - 1] * (n - k + 1) / k;
    return b;
}

TPolynome fois(TPolynome p, double a)
{
    for (double& x : p.coef) x *= a;
    return p;
}

// A polynomial holding garbage, to see that the expansion writes every coefficient.
TPolynome sale()
{
    TPolynome p;
    p.coef.fill(7.0);
    return p;
}

struct Cas_developpement {
    const char* formule;
    Valeurs parametres;
    TPolynome attendu;
    const char* accepte;
};

}  // namespace

TEST(Developpement, FormulesDuLangage)
{
    const Cas_developpement cas[] = {
        {"1", {}, {1}, "1"},
        {"1+p", {}, {1, 1}, "1+p"},
        {"0,0195(p+1)2", {}, {0.0195, 0.039, 0.0195}, "0.0195(p+1)2"},
        {"p(p+1)", {}, {0, 1, 1}, "p(p+1)"},
        {"-(p+1)", {}, {-1, -1}, "-(p+1)"},
        {"-p(p+1)", {}, {0, -1, -1}, "-p(p+1)"},
        {"2p2-3p+1", {}, {1, -3, 2}, "2p2-3p+1"},
        {"(p+1)(p+2)", {}, {2, 3, 1}, "(p+1)(p+2)"},
        {"(1+p)(1-p)", {}, {1, 0, -1}, "(1+p)(1-p)"},
        {"2(p+1)+3(p-1)", {}, {-1, 5}, "2(p+1)+3(p-1)"},
        {"(p+1)0", {}, {1, 1}, "(p+1)0"},
        {"(p+1)1", {}, {1, 1}, "(p+1)1"},
        {"(p+1)2(p+2)", {}, {2, 5, 4, 1}, "(p+1)2(p+2)"},
        {"(p+1)(p+2)2", {}, {4, 8, 5, 1}, "(p+1)(p+2)2"},
        {"1-(p+1)2+p", {}, {0, -1, -1}, "1-(p+1)2+p"},
        {"(-p+2)(+p)", {}, {0, 2, -1}, "(-p+2)(+p)"},
        {"1e-3p", {}, {0, 0.001}, "1e-3p"},
        {"2e-3(p+1)", {}, {0.002, 0.002}, "2e-3(p+1)"},
        {".5p", {}, {0, 0.5}, ".5p"},
        {"p9", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "p9"},
        {"p-p", {}, {}, "p-p"},
        {"(2)(3)", {}, {6}, "(2)(3)"},
        {"K(1+p)", {{"K", "2.5"}}, {2.5, 2.5}, "K(1+p)"},
        {"pK", {{"K", "3"}}, {0, 0, 0, 1}, "pK"},
        {"2K", {{"K", "3"}}, {23}, "2K"},
        {"(p+T)A", {{"T", "1"}, {"A", "2"}}, {1, 2, 1}, "(p+T)A"},
        // A value typed with leading blanks in the parameter window.
        {"A(p+1)", {{"A", "  2"}}, {2, 2}, "A(p+1)"},
        // Read as plainly meant: the "+" of an exponent, a trailing point.
        {"1e+2", {}, {100}, "1e+2"},
        {"1E+2p", {}, {0, 100}, "1e+2p"},
        {"5.(p+1)", {}, {5, 5}, "5.(p+1)"},
        {"5.p+1", {}, {1, 5}, "5.p+1"},
    };
    for (const Cas_developpement& c : cas) {
        SCOPED_TRACE(c.formule);
        Table_parametres table = table_de(c.parametres);
        Dialogue_scripte dialogue;
        TPolynome p = sale();
        EXPECT_EQ(developpe_formule(c.formule, p, table, dialogue), c.accepte);
        attend_polynome(p, c.attendu);
        EXPECT_TRUE(dialogue.affichages.empty());
    }
}

TEST(Developpement, ChainesDeFacteursEtDegre)
{
    // (p+1)^10 = (p+1)^9 (p+1), without its p^10.
    TPolynome dix = binome(9);
    for (int k = 9; k >= 1; --k) dix[k] += dix[k - 1];
    const Cas_developpement cas[] = {
        {"(p+1)9", {}, binome(9), "(p+1)9"},
        // Ten factors: the coefficient and nine copies.
        {"2(p+1)9", {}, fois(binome(9), 2), "2(p+1)9"},
        // Ten factors again, checked against 16 (1 - p^2)^3.
        {"(1+p)3(1-p)3(2)4", {}, {16, 0, -48, 0, 48, 0, -16}, "(1+p)3(1-p)3(2)4"},
        {"(p+1)9(p+1)", {}, dix, "(p+1)9(p+1)"},
        {"(p)(p)(p)(p)(p)(p)(p)(p)(p)(p)(p)(p)+3", {}, {3}, "(p)(p)(p)(p)(p)(p)(p)(p)(p)(p)(p)(p)+3"},
    };
    for (const Cas_developpement& c : cas) {
        SCOPED_TRACE(c.formule);
        Table_parametres table;
        Dialogue_scripte dialogue;
        TPolynome p = sale();
        EXPECT_EQ(developpe_formule(c.formule, p, table, dialogue), c.accepte);
        attend_polynome(p, c.attendu);
        EXPECT_TRUE(dialogue.affichages.empty());
    }
}

struct Cas_refus {
    const char* formule;
    Valeurs parametres;
    const char* message;
};

// Texts that pass the syntax check but that the evaluator would drop, misread
// or loop on: each is refused with its faulty piece, the user corrects it,
// and the check starts again on the correction.
TEST(Developpement, TextesHorsDuLangage)
{
    const Cas_refus cas[] = {
        {"e+1", {}, "Formulation incorrecte : e+1"},
        {"1.2.3", {}, "Formulation incorrecte : 1.2.3"},
        {"p2p", {}, "Formulation incorrecte : p2p"},
        {"2p3p", {}, "Formulation incorrecte : 2p3p"},
        {"2p.5", {}, "Formulation incorrecte : 2p.5"},
        {"p10", {}, "Formulation incorrecte : p10"},
        {"1+(p+1)2p", {}, "Formulation incorrecte : (p+1)2p"},
        {"(p+1)1p", {}, "Formulation incorrecte : (p+1)1p"},
        {"(p+1).5", {}, "Formulation incorrecte : (p+1).5"},
        {"(p+1)23", {}, "Formulation incorrecte : (p+1)23"},
        {"(p+1)e-3", {}, "Formulation incorrecte : (p+1)e-3"},
        {"2e-p", {}, "Formulation incorrecte : 2e-p"},
        {"1+", {}, "Formulation incorrecte : +"},
        {"-", {}, "Formulation incorrecte : -"},
        {"()", {}, "Formulation incorrecte : ()"},
        {"(p+)", {}, "Formulation incorrecte : +)"},
        {"1e5000", {}, "Formulation incorrecte : 1e5000"},
        // Faults that only the values show are named in the letters typed.
        {"A.5", {{"A", "2.5"}}, "Formulation incorrecte : A.5"},
        {"1+pA", {{"A", "2.5"}}, "Formulation incorrecte : pA"},
        {"1-A", {{"A", "-3"}}, "Formulation incorrecte : -A"},
        {"2A", {{"A", "x"}}, "Formulation incorrecte : 2A"},
        {"(p+1)9(p+2)9(p+3)9(p+4)9(p+5)9(p+6)9", {}, "Formulation trop longue"},
        {"A+A",
         {{"A",
           "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001"}},
         "Formulation trop longue"},
        {"1e300(1e300p+1)", {}, "Nombre trop grand"},
    };
    for (const Cas_refus& c : cas) {
        SCOPED_TRACE(c.formule);
        Table_parametres table = table_de(c.parametres);
        Dialogue_scripte dialogue({corrige("3p")}, &table);
        TPolynome p = sale();
        EXPECT_EQ(developpe_formule(c.formule, p, table, dialogue), "3p");
        attend_polynome(p, {0, 3});
        ASSERT_EQ(dialogue.affichages.size(), 1u);
        EXPECT_EQ(dialogue.affichages[0].message, c.message);
        EXPECT_EQ(dialogue.affichages[0].texte, c.formule);
        EXPECT_FALSE(dialogue.affichages[0].parametre_visible);
    }
}

TEST(Developpement, RefusPuisVerificationDepuisLeDebut)
{
    // The correction of a refused text goes through the whole check again:
    // here an undefined letter, defined through the dialog, then a second
    // refusal of the text that now passes the check.
    Table_parametres table;
    Dialogue_scripte dialogue({corrige("k(p+1)2p"), definit("0,5"), corrige("k(p+1)2")}, &table);
    TPolynome p = sale();
    EXPECT_EQ(developpe_formule("p2p", p, table, dialogue), "K(p+1)2");
    attend_polynome(p, {0.5, 1, 0.5});
    EXPECT_EQ(dialogue.messages(), std::vector<std::string>({
                                       "Formulation incorrecte : p2p",
                                       "Caract\xE8re incorrect : K",
                                       "Formulation incorrecte : (p+1)2p",
                                   }));
    ASSERT_EQ(dialogue.affichages.size(), 3u);
    EXPECT_EQ(dialogue.affichages[2].texte, "K(p+1)2p");
    EXPECT_FALSE(dialogue.affichages[2].parametre_visible);
}

TEST(Developpement, RemplacementDesParametres)
{
    Table_parametres table = table_de({{"A", "3"}, {"B", "1e-2"}});
    std::string s = "2A+pB-C";
    remplace_parametres(s, table);
    EXPECT_EQ(s, "23+p1e-2-C");

    // The result is cut to 255.
    std::string longue(100, 'B');
    remplace_parametres(longue, table);
    std::string entiere;
    for (int k = 0; k < 100; ++k) entiere += "1e-2";
    EXPECT_EQ(longue, entiere.substr(0, 255));

    // A value naming its own letter is scanned too, and the scan still ends.
    Table_parametres boucle;
    boucle.ajoute_parametre("A", "AA");
    std::string a = "A";
    remplace_parametres(a, boucle);
    EXPECT_EQ(a, std::string(255, 'A'));
}
