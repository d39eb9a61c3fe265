// The syntax error dialog's two buttons: correction mode, and the entry of a missing parameter's value.
#include <gtest/gtest.h>

#include <string>

#include "formula/developpement.h"
#include "formula/saisie_parametre.h"
#include "parameters/parametres.h"
#include "support/dialogue_scripte.h"

namespace {

// The dialog as the check leaves it for an undefined K in «K(1+p)».
struct SaisieValeur : ::testing::Test {
    Table_parametres table;
    // Declared after the table because members are built in declaration order and this one is
    // built from it.
    Saisie_parametre saisie{table};

    // Ends with the click, so each test on this fixture starts in value mode, with K(1+p) set
    // aside and the edit field holding the proposed value.
    void SetUp() override
    {
        saisie.edition = "K(1+p)";
        saisie.parametre_visible = true;
        saisie.param_manquant = "K";
        saisie.ParametreClick();
    }
};

}  // namespace

// The normalised text comes back even when the code is not 0. A minus sign passes here; it is
// dropped only when the value is stored, as ValeursEntrees shows.
TEST(SaisieParametre, VerifieValeur)
{
    struct {
        const char* texte;
        const char* normal;
        int code;
    } const cas[] = {
        {"2,5", "2.5", 0},
        {"1E3", "1e3", 0},
        {"-3", "-3", 0},
        {"abc", "ABC", 1},
        {"1e", "1e", 3},
        {"", "", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        // No case expects -1, so a call that left the code unwritten would fail.
        int code = -1;
        EXPECT_EQ(verifie_valeur(c.texte, code), c.normal);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(SaisieValeur, DemandeDeValeur)
{
    EXPECT_TRUE(saisie.mode_valeur());
    EXPECT_EQ(saisie.legende, cp1252("Donner la valeur de votre paramètre"));
    EXPECT_EQ(saisie.edition, "1");
    EXPECT_FALSE(saisie.parametre_visible);

    // A second click changes nothing; the formula stays saved.
    saisie.ParametreClick();
    saisie.edition = "4";
    // Had the second click saved the field again, the formula restored here would be 1 instead of
    // K(1+p).
    EXPECT_TRUE(saisie.OKBtnClick());
    EXPECT_EQ(saisie.legende, "Corrigez votre formulation");
    EXPECT_EQ(saisie.edition, "K(1+p)");
    EXPECT_EQ(table.valeur_parametre("K"), "4");
    EXPECT_TRUE(saisie.montrer_parametres);
}

// Checks the path from typed text to stored value: comma to point, E to e, and the sign dropped
// even behind leading blanks.
TEST_F(SaisieValeur, ValeursEntrees)
{
    struct {
        const char* tape;
        const char* stocke;
    } const cas[] = {
        {"2,5", "2.5"},
        {"-3", "3"},
        {"  -3", "3"},
        {"1E3", "1e3"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        // Two cases in a row expect 3, so a value left over from the first could hide a failure of
        // the second.
        table.init_parametres();
        // On the first pass the fixture is already in value mode and this click changes nothing.
        // On later passes it goes back into value mode, which the previous OK had left.
        saisie.ParametreClick();
        saisie.edition = c.tape;
        EXPECT_TRUE(saisie.OKBtnClick());
        EXPECT_EQ(table.valeur_parametre("K"), c.stocke);
        EXPECT_EQ(saisie.edition, "K(1+p)");
        EXPECT_FALSE(saisie.mode_valeur());
    }
}

TEST_F(SaisieValeur, ValeurRefuseeRestePourCorrection)
{
    saisie.edition = "abc";
    // A refusal returns false and keeps value mode, with the normalised text left in the field.
    // Nothing is stored and the parameter window is not requested, so the next OK can still
    // succeed.
    EXPECT_FALSE(saisie.OKBtnClick());
    EXPECT_EQ(saisie.edition, "ABC");
    EXPECT_TRUE(saisie.mode_valeur());
    EXPECT_EQ(table.nb_parametres(), 0);
    EXPECT_FALSE(saisie.montrer_parametres);

    saisie.edition = "0,5";
    EXPECT_TRUE(saisie.OKBtnClick());
    EXPECT_EQ(table.valeur_parametre("K"), "0.5");
}

TEST_F(SaisieValeur, FermetureSansOk)
{
    saisie.edition = "7";
    // Closing without OK drops the 7, brings the saved formula back and leaves the table empty.
    saisie.ferme_autrement();
    EXPECT_FALSE(saisie.mode_valeur());
    EXPECT_EQ(saisie.edition, "K(1+p)");
    EXPECT_EQ(table.nb_parametres(), 0);
}

TEST(SaisieParametre, ModeCorrection)
{
    Table_parametres table;
    Saisie_parametre saisie(table);
    saisie.edition = "1+pp";
    // Outside value mode OK accepts the text as it stands, with no check of the formula: 1+pp
    // passes unchanged.
    EXPECT_TRUE(saisie.OKBtnClick());
    EXPECT_EQ(saisie.edition, "1+pp");
    EXPECT_EQ(table.nb_parametres(), 0);
    EXPECT_FALSE(saisie.montrer_parametres);
    // No formula was set aside in this mode, so closing must leave the field alone.
    saisie.ferme_autrement();
    EXPECT_EQ(saisie.edition, "1+pp");
}

// The whole road: the check offers K, the user defines it (after one value
// refused), and the formula then passes and expands with it.
TEST(SaisieParametre, ParametreDefiniPuisFormuleAcceptee)
{
    Table_parametres table;
    // Both values are typed within one display: abc is refused, 2,5 is accepted. Hence a single
    // entry in affichages below.
    Dialogue_scripte dialogue({definit("abc", "2,5")}, &table);
    TPolynome p;
    EXPECT_EQ(developpe_formule("k(1+p)", p, table, dialogue), "K(1+p)");
    // Coefficients run from degree 0 up: 2.5(1+p) gives 2.5 and 2.5.
    EXPECT_EQ(p, (TPolynome{2.5, 2.5}));
    ASSERT_EQ(dialogue.affichages.size(), 1u);
    EXPECT_EQ(dialogue.affichages[0].message, cp1252("Caractère incorrect : K"));
    EXPECT_EQ(dialogue.affichages[0].texte, "K(1+p)");
    EXPECT_TRUE(dialogue.affichages[0].parametre_visible);
    EXPECT_EQ(table.cherche_parametre("K"), 1);
    EXPECT_EQ(table.valeur_parametre("K"), "2.5");
    EXPECT_EQ(dialogue.demandes_fenetre_parametres, 1);
    EXPECT_EQ(dialogue.etat().legende, "Corrigez votre formulation");
}

// Closing the value entry by its close box hands back the formula, which is
// then shown again since K is still undefined.
TEST(SaisieParametre, FermetureRendLaFormule)
{
    Table_parametres table;
    // The only value offered is refused, so the entry is closed with K undefined; the second
    // script entry then replaces the whole formula by 1.
    Dialogue_scripte dialogue({definit("abc"), corrige("1")}, &table);
    TPolynome p;
    EXPECT_EQ(developpe_formule("k(1+p)", p, table, dialogue), "1");
    ASSERT_EQ(dialogue.affichages.size(), 2u);
    EXPECT_EQ(dialogue.affichages[1].texte, "K(1+p)");
    EXPECT_TRUE(dialogue.affichages[1].parametre_visible);
    EXPECT_EQ(table.nb_parametres(), 0);
    // The request for the parameter window follows a stored value, and none was stored here.
    EXPECT_EQ(dialogue.demandes_fenetre_parametres, 0);
}
