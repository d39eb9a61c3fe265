// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter window's routines on the table, and the notices the table sends its views.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formula/developpement.h"
#include "parameters/edition_parametres.h"
#include "parameters/parametres.h"
#include "support/dialogue_scripte.h"

namespace {

// A, B, C, D with values 1 to 4 and comments a to d.
Table_parametres abcd()
{
    Table_parametres t;
    for (int k = 0; k < 4; ++k) {
        const std::string nom(1, static_cast<char>('A' + k));
        t.ajoute_parametre(nom, std::to_string(k + 1));
        t.fixe_cellule(k + 1, 2, std::string(1, static_cast<char>('a' + k)));
    }
    return t;
}

std::vector<std::string> noms(const Table_parametres& t)
{
    std::vector<std::string> n;
    for (int r = 1; r < t.nb_rangees(); ++r)
        n.push_back(t.cellule(r, 0) + "=" + t.cellule(r, 1) + "/" + t.cellule(r, 2));
    return n;
}

// Every notice, with the row count the observer sees when it comes.
struct Journal : Observateur_table {
    const Table_parametres* table = nullptr;
    std::vector<std::string> lignes;

    void note(const std::string& quoi) { lignes.push_back(quoi + " n=" + std::to_string(table->nb_rangees())); }
    void rangees_a_inserer(int a, int b) override { note("a_inserer " + std::to_string(a) + "-" + std::to_string(b)); }
    void rangees_inserees(int a, int b) override { note("inserees " + std::to_string(a) + "-" + std::to_string(b)); }
    void rangees_a_supprimer(int a, int b) override
    {
        note("a_supprimer " + std::to_string(a) + "-" + std::to_string(b));
    }
    void rangees_supprimees(int a, int b) override
    {
        note("supprimees " + std::to_string(a) + "-" + std::to_string(b));
    }
    void cellule_changee(int r, int c) override
    {
        note("cellule " + std::to_string(r) + "," + std::to_string(c) + " " + table->cellule(r, c));
    }
    void table_a_reinitialiser() override { note("a_reinitialiser"); }
    void table_reinitialisee() override { note("reinitialisee"); }
    void selection_changee(int r, int c) override { note("selection " + std::to_string(r) + "," + std::to_string(c)); }
};

}  // namespace

TEST(EditionParametres, SaisieParametre)
{
    struct {
        const char* texte;
        int rangee;
        std::vector<std::string> attendu;
    } const cas[] = {
        {"0,5", 2, {"A=1/a", "B=0.5/b", "C=3/c", "D=4/d"}},
        {"-3", 2, {"A=1/a", "B=3/b", "C=3/c", "D=4/d"}},
        {"  -3", 2, {"A=1/a", "B=3/b", "C=3/c", "D=4/d"}},
        {"1E3", 2, {"A=1/a", "B=1e3/b", "C=3/c", "D=4/d"}},
        {"1E3", 4, {"A=1/a", "B=2/b", "C=3/c", "D=1e3/d"}},
        // Not a number: the comment, as typed, whatever it looks like.
        {"gain du correcteur", 2, {"A=1/a", "B=2/gain du correcteur", "C=3/c", "D=4/d"}},
        {"1e", 1, {"A=1/1e", "B=2/b", "C=3/c", "D=4/d"}},
        {"3 ", 1, {"A=1/3 ", "B=2/b", "C=3/c", "D=4/d"}},
        {"r\xE9glage, p", 3, {"A=1/a", "B=2/b", "C=3/r\xE9glage, p", "D=4/d"}},
        {"", 2, {"A=1/a", "B=2/", "C=3/c", "D=4/d"}},
        // No parameter row selected: nothing is written, the titles least of all.
        {"5", 0, {"A=1/a", "B=2/b", "C=3/c", "D=4/d"}},
        {"mot", 0, {"A=1/a", "B=2/b", "C=3/c", "D=4/d"}},
        {"5", 5, {"A=1/a", "B=2/b", "C=3/c", "D=4/d"}},
        {"5", -1, {"A=1/a", "B=2/b", "C=3/c", "D=4/d"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.texte) + " at row " + std::to_string(c.rangee));
        Table_parametres t = abcd();
        saisie_parametre(t, c.texte, c.rangee);
        EXPECT_EQ(noms(t), c.attendu);
        EXPECT_EQ(t.cellule(0, 0), "Nom");
        EXPECT_EQ(t.cellule(0, 1), "Valeurs");
        EXPECT_EQ(t.cellule(0, 2), "Commentaires");
    }

    // With the title row alone, nothing is written.
    Table_parametres vide;
    saisie_parametre(vide, "5", 0);
    saisie_parametre(vide, "mot", 1);
    EXPECT_EQ(vide.nb_rangees(), 1);
    EXPECT_EQ(vide.cellule(0, 1), "Valeurs");
    EXPECT_EQ(vide.cellule(0, 2), "Commentaires");
}

TEST(EditionParametres, SupprimeSelection)
{
    struct {
        int haut;
        int bas;
        std::vector<std::string> restent;
    } const cas[] = {
        {2, 3, {"A=1/a", "D=4/d"}},
        {1, 1, {"B=2/b", "C=3/c", "D=4/d"}},
        {4, 4, {"A=1/a", "B=2/b", "C=3/c"}},
        {1, 4, {}},
        // The titles are never deleted; a selection of them alone deletes nothing.
        {0, 0, {"A=1/a", "B=2/b", "C=3/c", "D=4/d"}},
        {0, 2, {"C=3/c", "D=4/d"}},
        // Beyond the last row, or upside down: only what exists goes.
        {3, 9, {"A=1/a", "B=2/b"}},
        {3, 2, {"A=1/a", "B=2/b", "C=3/c", "D=4/d"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.haut) + " to " + std::to_string(c.bas));
        Table_parametres t = abcd();
        supprime_selection(t, c.haut, c.bas);
        EXPECT_EQ(noms(t), c.restent);
        EXPECT_EQ(t.cellule(0, 0), "Nom");
        for (const char* n : {"A", "B", "C", "D"}) {
            const bool reste =
                std::any_of(c.restent.begin(), c.restent.end(), [&](const std::string& l) { return l[0] == n[0]; });
            EXPECT_EQ(t.cherche_parametre(n) != 0, reste) << n;
        }
    }

    // The last parameter deleted, the next one goes to row 1.
    Table_parametres t = abcd();
    supprime_selection(t, 1, 4);
    t.ajoute_parametre("K", "2");
    EXPECT_EQ(t.cherche_parametre("K"), 1);
}

TEST(EditionParametres, CopieCellule)
{
    Table_parametres t = abcd();
    saisie_parametre(t, "0,25", 2);
    EXPECT_EQ(copie_cellule(t, 1, 2), "0.25");
    EXPECT_EQ(copie_cellule(t, 0, 2), "B");
    EXPECT_EQ(copie_cellule(t, 2, 3), "c");
    EXPECT_EQ(copie_cellule(t, 2, 0), "Commentaires");
    EXPECT_EQ(copie_cellule(t, 1, 5), "");
    EXPECT_EQ(copie_cellule(t, 3, 1), "");
}

// What a view of the table is told, in order, with the table as it stands
// at each notice.
TEST(EditionParametres, NoticesDeLaTable)
{
    Table_parametres t;
    Journal j;
    j.table = &t;
    t.observe(&j);
    t.observe(&j);  // once only

    t.ajoute_parametre("A", "1");
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"a_inserer 1-1 n=1", "inserees 1-1 n=2", "selection 1,1 n=2",
                                                  "cellule 1,1 1 n=2", "cellule 1,0 A n=2"}));
    t.ajoute_parametre("B", "2");
    t.ajoute_parametre("C", "3");
    j.lignes.clear();

    saisie_parametre(t, "-4", 2);
    saisie_parametre(t, "4", 2);  // the same text: no notice
    saisie_parametre(t, "note", 3);
    supprime_selection(t, 1, 2);
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"cellule 2,1 4 n=4", "cellule 3,2 note n=4", "a_supprimer 1-1 n=4",
                                                  "supprimees 1-1 n=3", "a_supprimer 1-1 n=3", "supprimees 1-1 n=2"}));
    j.lignes.clear();

    t.init_parametres();
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"a_reinitialiser n=2", "reinitialisee n=1"}));
    j.lignes.clear();

    // A copy has no observer; assigning into the observed table is a reset.
    Table_parametres copie = abcd();
    copie.fixe_cellule(1, 2, "x");
    EXPECT_TRUE(j.lignes.empty());
    t = copie;
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"a_reinitialiser n=1", "reinitialisee n=5"}));
    j.lignes.clear();

    t.cesse_d_observer(&j);
    t.ajoute_parametre("K", "1");
    EXPECT_TRUE(j.lignes.empty());
}

// The row the syntax error dialog adds while a formula is being checked
// reaches the view at once, before the check goes on.
TEST(EditionParametres, RangeeAjouteeParLeDialogue)
{
    Table_parametres t;
    Journal j;
    j.table = &t;
    t.observe(&j);
    Dialogue_scripte dialogue({definit("-2")}, &t);
    TPolynome p;
    EXPECT_EQ(developpe_formule("k(1+p)", p, t, dialogue), "K(1+p)");
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"a_inserer 1-1 n=1", "inserees 1-1 n=2", "selection 1,1 n=2",
                                                  "cellule 1,1 2 n=2", "cellule 1,0 K n=2"}));
    EXPECT_EQ(p, (TPolynome{2, 2}));
    t.cesse_d_observer(&j);
}
