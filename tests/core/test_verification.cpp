// SPDX-License-Identifier: GPL-3.0-or-later
// The syntax check of a formula: its messages, their order, the button and the accepted text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/verification.h"
#include "parameters/parametres.h"
#include "support/dialogue_scripte.h"

namespace {

// n parameters named by the letters of `lettres`, in order.
Table_parametres table_de(const std::string& lettres)
{
    Table_parametres t;
    // The value is the same for all letters, since the expected texts below hold parameter names
    // and never their values.
    for (char c : lettres) t.ajoute_parametre(std::string(1, c), "2");
    return t;
}

// Serves both sides of the table's limit: with its first 24 letters an unknown K still shows the
// parameter button, with all 25 the button stays hidden.
const std::string sans_k = "ABCDEFGHIJLMNOPQRSTUVWXYZ";  // 25 letters, K left out

// One dialog expected on screen, compared field by field with the entry of the same rank in the
// scripted dialogue's record.
struct Vu {
    // A null pointer stands for deux_lettres, the one message that is not written out in the
    // table.
    const char* message;  // UTF-8
    const char* texte;    // the edit text shown
    // True in the table only where an unknown letter A to Z meets a table with room left; a wrong
    // character such as * or É expects false.
    bool parametre_visible;
};

// One run of verifie_formule: the script holds the user's answers and vus the dialogs they answer,
// so both lists have the same length in each case.
struct Cas_verification {
    const char* nom;
    // Passed to the check as it stands, so an accented letter is written as its byte, \xE9,
    // whereas the expected texts are UTF-8 and go through cp1252 first.
    std::string formule;  // Windows-1252
    std::string parametres;
    std::vector<Etape_dialogue> script;
    std::vector<Vu> vus;
    std::string accepte;
};

// Already converted here, so the loop compares it directly instead of converting it a second time.
const std::string deux_lettres = cp1252("Formulation incorrecte : AB\r\rParamètre = une seule lettre");

}  // namespace

TEST(Verification, MessagesEtOrdre)
{
    // An answer decides what the scan meets next. In "1 + p", garde() leaves the blanks and the
    // same message comes back, while corrige("1+p") removes both at once and one dialog is enough.
    // For "((1+p)", keeping the text lets the check go on to the missing closing parenthesis.
    const Cas_verification cas[] = {
        {"virgule", "0,0195(p+1)2", "", {}, {}, "0.0195(p+1)2"},
        {"exposant", "2e-3p", "", {}, {}, "2e-3p"},
        {"majuscules", "1,5E2P", "", {}, {}, "1.5e2p"},
        {"parametre connu", "K(1+p)", "K", {}, {}, "K(1+p)"},
        {"parametre en minuscule", "k(1+p)", "K", {}, {}, "K(1+p)"},
        {"blancs",
         "1 + p",
         "",
         {garde(), corrige("1+p")},
         {{"Pas d'espace, s'il vous plaît", "1 + p", false}, {"Pas d'espace, s'il vous plaît", "1 + p", false}},
         "1+p"},
        {"blanc retire par la correction",
         "1 + p",
         "",
         {corrige("1+p")},
         {{"Pas d'espace, s'il vous plaît", "1 + p", false}},
         "1+p"},
        {"parametre absent",
         "k(1+p)",
         "",
         {corrige("2(1+p)")},
         {{"Caractère incorrect : K", "K(1+p)", true}},
         "2(1+p)"},
        {"parametre absent, 24 parametres",
         "k(1+p)",
         sans_k.substr(0, 24),
         {corrige("2(1+p)")},
         {{"Caractère incorrect : K", "K(1+p)", true}},
         "2(1+p)"},
        {"parametre absent, table pleine",
         "k(1+p)",
         sans_k,
         {corrige("2(1+p)")},
         {{"Caractère incorrect : K", "K(1+p)", false}},
         "2(1+p)"},
        {"deux lettres", "AB", "AB", {corrige("A")}, {{nullptr, "AB", false}}, "A"},
        {"p double", "1+pp", "", {corrige("1+p")}, {{" Formulation incorrecte : pp", "1+pp", false}}, "1+p"},
        {"e puis p", "1ep", "", {corrige("1")}, {{" Formulation incorrecte : ep", "1ep", false}}, "1"},
        {"signes doubles", "1+-p", "", {corrige("1-p")}, {{" Formulation incorrecte : +-", "1+-p", false}}, "1-p"},
        {"trop de parentheses",
         "((1+p))",
         "",
         {corrige("(1+p)")},
         {{"Trop de parenthèses : (( est interdit", "((1+p))", false}},
         "(1+p)"},
        {"trop de parentheses et pas de fermante",
         "((1+p)",
         "",
         {garde(), corrige("(1+p)")},
         {{"Trop de parenthèses : (( est interdit", "((1+p)", false}, {"Erreur de parenthèse : ( sans )", "((1+p)", false}},
         "(1+p)"},
        {"fermante avant ouvrante",
         "(1+p))",
         "",
         {corrige("(1+p)")},
         {{"Problème de parenthèse : ) avant (", "(1+p))", false}},
         "(1+p)"},
        {"ouvrante sans fermante",
         "(1+p",
         "",
         {corrige("(1+p)")},
         {{"Erreur de parenthèse : ( sans )", "(1+p", false}},
         "(1+p)"},
        {"puissance apres un groupe",
         "(1+p)p",
         "",
         {corrige("(1+p)")},
         {{"Pas de p après une parenthèse : (1+p)p est interdit", "(1+p)p", false}},
         "(1+p)"},
        {"lettre accentuee", "\xE9", "", {corrige("1")}, {{"Caractère incorrect : É", "É", false}}, "1"},
        {"etoile", "2*(p+1)", "", {corrige("2(p+1)")}, {{"Caractère incorrect : *", "2*(p+1)", false}}, "2(p+1)"},
        // The corrected text is checked on in the same pass.
        {"champ vide puis p double",
         "",
         "",
         {corrige("1+pp"), corrige("1+p")},
         {{"Champ vide", "", false}, {" Formulation incorrecte : pp", "1+pp", false}},
         "1+p"},
        // Two faults of one kind: two dialogs in the same pass.
        {"deux fautes d'un genre",
         "1+pp+ee",
         "",
         {corrige("1+p+ee"), corrige("1+p+e")},
         {{" Formulation incorrecte : pp", "1+pp+ee", false}, {" Formulation incorrecte : ee", "1+p+ee", false}},
         "1+p+e"},
        // The scan's end is fixed when it starts: a fault the correction moved
        // beyond it is found by the next pass.
        {"fin de scan fixee",
         "1+pp",
         "",
         {corrige("1+p+1+pp"), corrige("1+p")},
         {{" Formulation incorrecte : pp", "1+pp", false}, {" Formulation incorrecte : pp", "1+p+1+pp", false}},
         "1+p"},
        // The button shown for a letter is hidden again at the next pass.
        {"bouton cache a la passe suivante",
         "k",
         "",
         {corrige(""), corrige("1")},
         {{"Caractère incorrect : K", "K", true}, {"Champ vide", "", false}},
         "1"},
        // A correction is normalised by the next pass only.
        {"correction normalisee",
         "1+pp",
         "",
         {corrige("1+P,5")},
         {{" Formulation incorrecte : pp", "1+pp", false}},
         "1+p.5"},
    };
    for (const Cas_verification& c : cas) {
        SCOPED_TRACE(c.nom);
        // Table and dialogue are built anew for each case, so no parameter or recorded dialog
        // carries over to the next.
        Table_parametres table = table_de(c.parametres);
        Dialogue_scripte dialogue(c.script, &table);
        // The check rewrites its argument in place, hence a copy of the constant case.
        std::string s = c.formule;
        verifie_formule(s, table, dialogue);
        EXPECT_EQ(s, cp1252(c.accepte));
        // Must be an assertion that stops: the loop below indexes affichages by the size of vus. A
        // failure here also ends the test, leaving the later cases unrun.
        ASSERT_EQ(dialogue.affichages.size(), c.vus.size());
        for (std::size_t k = 0; k < c.vus.size(); ++k) {
            SCOPED_TRACE(k);
            const Affichage& a = dialogue.affichages[k];
            EXPECT_EQ(a.message, c.vus[k].message ? cp1252(c.vus[k].message) : deux_lettres);
            EXPECT_EQ(a.texte, cp1252(c.vus[k].texte));
            EXPECT_EQ(a.parametre_visible, c.vus[k].parametre_visible);
        }
        // Also requires the answers to be used up, so a step added to a script without its dialog
        // is noticed.
        EXPECT_TRUE(dialogue.script_fini());
    }
}

TEST(Verification, LettreManquanteEtSignalement)
{
    // The empty table makes both letters unknown: k is raised to K and reported, then the T
    // brought in by the first correction is reported in its turn.
    Table_parametres table;
    Dialogue_scripte dialogue({corrige("T(1+p)"), corrige("1")}, &table);
    std::string s = "k(1+p)";
    verifie_formule(s, table, dialogue);
    ASSERT_EQ(dialogue.affichages.size(), 2u);
    EXPECT_EQ(dialogue.affichages[0].param_manquant, "K");
    // The missing letter follows the corrected text; a value kept from the first dialog would
    // still read K.
    EXPECT_EQ(dialogue.affichages[1].param_manquant, "T");
    EXPECT_EQ(s, "1");

    // signale_erreur: message and text shown, the edit's text taken back, cut to 255.
    Dialogue_scripte long_texte({corrige(std::string(400, '1'))});
    std::string t = "x";
    signale_erreur("Champ vide", t, long_texte);
    ASSERT_EQ(long_texte.affichages.size(), 1u);
    EXPECT_EQ(long_texte.affichages[0].message, "Champ vide");
    EXPECT_EQ(long_texte.affichages[0].texte, "x");
    EXPECT_EQ(t, std::string(255, '1'));
}

TEST(Verification, TexteTropLongCoupe)
{
    Table_parametres table;
    Dialogue_scripte dialogue;
    // Builds 1 + 200 × 2 = 401 characters, well over the 255 kept.
    std::string s = "1";
    for (int k = 0; k < 200; ++k) s += "+p";
    verifie_formule(s, table, dialogue);
    // The cut falls on a whole term, 1 + 127 × 2 = 255, so what remains is still a correct formula
    // and gives the check nothing to report.
    EXPECT_EQ(s.size(), 255u);
    // Shortening happens without a dialog; none has been scripted here.
    EXPECT_TRUE(dialogue.affichages.empty());
}
