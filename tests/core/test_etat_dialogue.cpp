// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax error dialog's state: correction mode, the entry of a missing parameter's value, the port over it.
#include <gtest/gtest.h>

#include <string>

#include "formula/developpement.h"
#include "formula/etat_dialogue.h"
#include "parameters/parametres.h"
#include "support/dialogue_scripte.h"

namespace {

// The dialog as the check leaves it for an undefined K in «K(1+p)».
struct EtatValeur : ::testing::Test {
    Table_parametres table;
    Etat_dialogue saisie{table};

    void SetUp() override
    {
        saisie.edition = "K(1+p)";
        saisie.parametre_visible = true;
        saisie.param_manquant = "K";
        saisie.ParametreClick();
    }
};

}  // namespace

// The one value rule the dialog, the parameter window and the batch share.
TEST(EtatDialogue, RegleDeValeur)
{
    struct {
        const char* texte;
        const char* normal;
        int code;
        const char* valeur;  // stored, when a number
    } const cas[] = {
        {"2,5", "2.5", 0, "2.5"}, {"1E3", "1e3", 0, "1e3"}, {"-3", "-3", 0, "3"},  {"  -3", "  -3", 0, "3"},
        {"+3", "+3", 0, "3"},     {"-0", "-0", 0, "0"},     {"- 3", "- 3", 2, ""}, {"3 ", "3 ", 2, ""},
        {"--3", "--3", 2, ""},    {"abc", "ABC", 1, ""},    {"1e", "1e", 3, ""},   {"", "", 1, ""},
        {"\xE9", "\xC9", 1, ""},  // é: upper case of the code page
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const Valeur_saisie v = lit_valeur_saisie(c.texte);
        EXPECT_EQ(v.normalise, c.normal);
        EXPECT_EQ(v.code, c.code);
        EXPECT_EQ(v.nombre(), c.code == 0);
        EXPECT_EQ(v.valeur, c.valeur);
        int code = -1;
        EXPECT_EQ(verifie_valeur(c.texte, code), c.normal);
        EXPECT_EQ(code, c.code);
    }
    // A typed text longer than any edit holds is read on its first 255 bytes.
    EXPECT_EQ(lit_valeur_saisie(std::string(300, '7')).valeur, std::string(255, '7'));
}

// The port writes and reads the very state the buttons act on.
TEST(EtatDialogue, PortSurLEtat)
{
    struct Vue_muette : Dialogue_etat {
        using Dialogue_etat::Dialogue_etat;
        void montre_modal() override {}
    };
    Table_parametres table;
    Vue_muette d(table);
    Dialogue_syntaxe& port = d;
    port.fixe_message("Caract\xE8re incorrect : K");
    port.fixe_texte("K(1+p)");
    port.montre_parametre(true);
    port.fixe_param_manquant("K");
    EXPECT_EQ(d.etat.message, "Caract\xE8re incorrect : K");
    EXPECT_TRUE(d.etat.parametre_visible);
    d.etat.ParametreClick();
    EXPECT_EQ(port.texte(), "1");
    d.etat.edition = "-2";
    EXPECT_TRUE(d.etat.OKBtnClick());
    EXPECT_EQ(table.valeur_parametre("K"), "2");
    EXPECT_EQ(port.texte(), "K(1+p)");
}

TEST_F(EtatValeur, DemandeDeValeur)
{
    EXPECT_TRUE(saisie.mode_valeur());
    EXPECT_EQ(saisie.legende, cp1252("Donnez la valeur de votre paramètre"));
    EXPECT_EQ(saisie.edition, "1");
    EXPECT_FALSE(saisie.parametre_visible);

    // A second click changes nothing; the formula stays saved.
    saisie.ParametreClick();
    saisie.edition = "4";
    EXPECT_TRUE(saisie.OKBtnClick());
    EXPECT_EQ(saisie.legende, "Corrigez votre formulation");
    EXPECT_EQ(saisie.edition, "K(1+p)");
    EXPECT_EQ(table.valeur_parametre("K"), "4");
    EXPECT_TRUE(saisie.montrer_parametres);
}

TEST_F(EtatValeur, ValeursEntrees)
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
        table.init_parametres();
        saisie.ParametreClick();
        saisie.edition = c.tape;
        EXPECT_TRUE(saisie.OKBtnClick());
        EXPECT_EQ(table.valeur_parametre("K"), c.stocke);
        EXPECT_EQ(saisie.edition, "K(1+p)");
        EXPECT_FALSE(saisie.mode_valeur());
    }
}

TEST_F(EtatValeur, ValeurRefuseeRestePourCorrection)
{
    saisie.edition = "abc";
    EXPECT_FALSE(saisie.OKBtnClick());
    EXPECT_EQ(saisie.edition, "ABC");
    EXPECT_TRUE(saisie.mode_valeur());
    EXPECT_EQ(table.nb_parametres(), 0);
    EXPECT_FALSE(saisie.montrer_parametres);

    saisie.edition = "0,5";
    EXPECT_TRUE(saisie.OKBtnClick());
    EXPECT_EQ(table.valeur_parametre("K"), "0.5");
}

TEST_F(EtatValeur, FermetureSansOk)
{
    saisie.edition = "7";
    saisie.ferme_autrement();
    EXPECT_FALSE(saisie.mode_valeur());
    EXPECT_EQ(saisie.edition, "K(1+p)");
    EXPECT_EQ(table.nb_parametres(), 0);
}

TEST(EtatDialogue, ModeCorrection)
{
    Table_parametres table;
    Etat_dialogue saisie(table);
    saisie.edition = "1+pp";
    EXPECT_TRUE(saisie.OKBtnClick());
    EXPECT_EQ(saisie.edition, "1+pp");
    EXPECT_EQ(table.nb_parametres(), 0);
    EXPECT_FALSE(saisie.montrer_parametres);
    saisie.ferme_autrement();
    EXPECT_EQ(saisie.edition, "1+pp");
}

// The whole road: the check offers K, the user defines it (after one value
// refused), and the formula then passes and expands with it.
TEST(EtatDialogue, ParametreDefiniPuisFormuleAcceptee)
{
    Table_parametres table;
    Dialogue_scripte dialogue({definit("abc", "2,5")}, &table);
    TPolynome p;
    EXPECT_EQ(developpe_formule("k(1+p)", p, table, dialogue), "K(1+p)");
    EXPECT_EQ(p, (TPolynome{2.5, 2.5}));
    ASSERT_EQ(dialogue.affichages.size(), 1u);
    EXPECT_EQ(dialogue.affichages[0].message, cp1252("Caractère incorrect : K"));
    EXPECT_EQ(dialogue.affichages[0].texte, "K(1+p)");
    EXPECT_TRUE(dialogue.affichages[0].parametre_visible);
    EXPECT_EQ(table.cherche_parametre("K"), 1);
    EXPECT_EQ(table.valeur_parametre("K"), "2.5");
    EXPECT_EQ(dialogue.demandes_fenetre_parametres, 1);
    EXPECT_EQ(dialogue.etat.legende, "Corrigez votre formulation");
}

// Closing the value entry by its close box hands back the formula, which is
// then shown again since K is still undefined.
TEST(EtatDialogue, FermetureRendLaFormule)
{
    Table_parametres table;
    Dialogue_scripte dialogue({definit("abc"), corrige("1")}, &table);
    TPolynome p;
    EXPECT_EQ(developpe_formule("k(1+p)", p, table, dialogue), "1");
    ASSERT_EQ(dialogue.affichages.size(), 2u);
    EXPECT_EQ(dialogue.affichages[1].texte, "K(1+p)");
    EXPECT_TRUE(dialogue.affichages[1].parametre_visible);
    EXPECT_EQ(table.nb_parametres(), 0);
    EXPECT_EQ(dialogue.demandes_fenetre_parametres, 0);
}

// The characters behind the stand-in bytes follow the text they belong to:
// set aside with the formula while a value is asked for, back with it
// whichever way the value entry ends, those of a refused value kept with it.
TEST(EtatDialogue, CaracteresSuiventLeTexte)
{
    using Originaux = std::vector<std::string>;
    const Originaux formule{"\u0436"};
    enum class Fin { ok, valeur_refusee, echap };
    struct {
        const char* nom;
        Fin fin;
        const char* edition;  // after the end
        Originaux originaux;
    } const cas[] = {
        {"OK", Fin::ok, "K+\x81", formule},
        {"Echap", Fin::echap, "K+\x81", formule},
        {"valeur refusee", Fin::valeur_refusee, "\x81", Originaux{"\u03c9"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Table_parametres table;
        Etat_dialogue saisie(table);
        saisie.param_manquant = "K";
        saisie.fixe_edition({"K+\x81", formule});
        saisie.ParametreClick();
        EXPECT_TRUE(saisie.originaux.empty());  // "1" has none
        switch (c.fin) {
        case Fin::ok:
            saisie.fixe_edition({"2", {}});
            EXPECT_TRUE(saisie.OKBtnClick());
            break;
        case Fin::valeur_refusee:
            saisie.fixe_edition({"\x81", {"\u03c9"}});
            EXPECT_FALSE(saisie.OKBtnClick());
            break;
        case Fin::echap:
            saisie.fixe_edition({"7", {}});
            saisie.ferme_autrement();
            break;
        }
        EXPECT_EQ(saisie.edition, c.edition);
        EXPECT_EQ(saisie.originaux, c.originaux);
    }
}

// The user's text, as the dialog reads it from Edit1: cut to what an edit
// holds, and only its own characters behind its stand-in bytes.
TEST(EtatDialogue, EditionLue)
{
    struct Vue_muette : Dialogue_etat {
        using Dialogue_etat::Dialogue_etat;
        void montre_modal() override {}
    };
    Table_parametres table;
    Vue_muette d(table);
    Dialogue_syntaxe& port = d;
    port.fixe_originaux({"\u0436", "\u03c9"});
    EXPECT_EQ(d.etat.originaux, (std::vector<std::string>{"\u0436", "\u03c9"}));
    d.etat.fixe_edition({std::string(300, 'p'), {}});
    EXPECT_EQ(port.texte(), std::string(255, 'p'));
    EXPECT_TRUE(d.etat.originaux.empty());
}
