// SPDX-License-Identifier: GPL-3.0-or-later
// The delay field: accepted texts, delays, messages and the parameter button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "formula/retard.h"
#include "parameters/parametres.h"
#include "support/dialogue_scripte.h"

namespace {

// Feeds texts to lit_retard with a parameter table and a scripted dialogue, then checks the
// accepted text, the delay and each display the dialogue recorded. A refused text is shown once
// and answered by the next script entry, either a corrected text or a value for the missing
// parameter; the result is then read again until it passes. Table and dialogue share state: the
// dialogue gets a pointer to the same table that lit_retard reads, so a parameter defined during a
// display counts at the next reading.
struct Vu {
    const char* message;  // UTF-8
    const char* texte;
    // True in the cases where the text is a single letter the table lacks; false for 2T, for a
    // letter after a blank, and for a letter whose stored value is negative.
    bool parametre_visible;
};

struct Cas_retard {
    const char* nom;
    std::string texte;
    std::vector<std::pair<const char*, const char*>> parametres;
    std::vector<Etape_dialogue> script;
    std::vector<Vu> vus;
    // The text as handed back, which may differ from the one typed: 0,5 becomes 0.5, and t2 is cut
    // to T, while leading blanks stay.
    std::string accepte;
    double retard;
};

}  // namespace

TEST(Retard, TextesValeursEtMessages)
{
    const Cas_retard cas[] = {
        {"defaut", "0", {}, {}, {}, "0", 0.0},
        {"virgule", "0,5", {}, {}, {}, "0.5", 0.5},
        {"exposant", "2E-3", {}, {}, {}, "2e-3", 0.002},
        {"blancs devant", "  2", {}, {}, {}, "  2", 2.0},
        {"zero negatif", "-0", {}, {}, {}, "-0", 0.0},
        {"parametre", "T", {{"T", "0.25"}}, {}, {}, "T", 0.25},
        {"parametre suivi d'autre chose", "t2", {{"T", "0.25"}}, {}, {}, "T", 0.25},
        {"blanc derriere", "2 ", {}, {corrige("2")}, {{"Formulation incorrecte : 2 ", "2 ", false}}, "2", 2.0},
        {"negatif", "-1", {}, {corrige("1,5")}, {{"Le retard doit être positif ou nul", "-1", false}}, "1.5", 1.5},
        // The text corrected after "Champ vide" is read in the same pass.
        {"vide",
         "",
         {},
         {corrige("-3"), corrige("3")},
         {{"Champ vide", "", false}, {"Le retard doit être positif ou nul", "-3", false}},
         "3",
         3.0},
        {"lettre absente", "T", {}, {corrige("1")}, {{"Formulation incorrecte : T", "T", true}}, "1", 1.0},
        {"chiffre puis lettre",
         "2T",
         {{"T", "0.25"}},
         {corrige("1")},
         {{"Formulation incorrecte : 2T", "2T", false}},
         "1",
         1.0},
        {"blanc puis lettre", " X", {}, {corrige("1")}, {{"Pas d'espace, s'il vous plaît", " X", false}}, "1", 1.0},
        // The button shown for a letter is hidden again at the next pass.
        {"bouton cache ensuite",
         "x",
         {},
         {corrige("2 "), corrige("2")},
         {{"Formulation incorrecte : X", "X", true}, {"Formulation incorrecte : 2 ", "2 ", false}},
         "2",
         2.0},
        // A table filled with a negative value by other means than the windows.
        {"valeur negative", "T", {{"T", "-3"}}, {corrige("1")}, {{"Le retard doit être positif ou nul", "T", false}}, "1", 1.0},
    };
    // Table and dialogue are rebuilt for each case, so neither parameters nor recorded displays
    // carry over.
    for (const Cas_retard& c : cas) {
        SCOPED_TRACE(c.nom);
        Table_parametres table;
        for (const auto& [nom, valeur] : c.parametres) table.ajoute_parametre(nom, valeur);
        Dialogue_scripte dialogue(c.script, &table);
        const Retard_lu lu = lit_retard(c.texte, table, dialogue);
        EXPECT_EQ(lu.texte, c.accepte);
        EXPECT_EQ(lu.retard, c.retard);
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so only the sign bit shows that the text -0 gives
        // a plain zero.
        EXPECT_FALSE(std::signbit(lu.retard));
        // Must stop the test on a mismatch, since the loop below indexes affichages by the size of
        // vus.
        ASSERT_EQ(dialogue.affichages.size(), c.vus.size());
        for (std::size_t k = 0; k < c.vus.size(); ++k) {
            SCOPED_TRACE(k);
            // The expected message is written in UTF-8 and the recorded one is in code page 1252,
            // so accented messages match only after conversion.
            EXPECT_EQ(dialogue.affichages[k].message, cp1252(c.vus[k].message));
            EXPECT_EQ(dialogue.affichages[k].texte, c.vus[k].texte);
            EXPECT_EQ(dialogue.affichages[k].parametre_visible, c.vus[k].parametre_visible);
        }
        EXPECT_TRUE(dialogue.script_fini());
    }
}

// An undefined letter is given its value from within the dialogue: t is read as T, 0,25 is stored
// as 0.25, and the second reading finds it without another display.
TEST(Retard, ParametreDefiniDepuisLeDialogue)
{
    Table_parametres table;
    Dialogue_scripte dialogue({definit("0,25")}, &table);
    const Retard_lu lu = lit_retard("t", table, dialogue);
    EXPECT_EQ(lu.texte, "T");
    EXPECT_EQ(lu.retard, 0.25);
    ASSERT_EQ(dialogue.affichages.size(), 1u);
    EXPECT_EQ(dialogue.affichages[0].param_manquant, "T");
    EXPECT_EQ(table.valeur_parametre("T"), "0.25");
    EXPECT_EQ(dialogue.demandes_fenetre_parametres, 1);
}

TEST(Retard, TablePleineSansBouton)
{
    Table_parametres table;
    // A to Y makes 25 entries and leaves Z as the one undefined capital. An undefined letter
    // brings up the button when the table is empty, so its absence here comes from the table being
    // full.
    for (char c = 'A'; c <= 'Y'; ++c) table.ajoute_parametre(std::string(1, c), "1");
    ASSERT_EQ(table.nb_parametres(), 25);
    Dialogue_scripte dialogue({corrige("Y")}, &table);
    const Retard_lu lu = lit_retard("Z", table, dialogue);
    ASSERT_EQ(dialogue.affichages.size(), 1u);
    EXPECT_EQ(dialogue.affichages[0].message, "Formulation incorrecte : Z");
    EXPECT_FALSE(dialogue.affichages[0].parametre_visible);
    EXPECT_EQ(lu.texte, "Y");
    EXPECT_EQ(lu.retard, 1.0);
}

TEST(Retard, TexteLongCoupe)
{
    Table_parametres table;
    Dialogue_scripte dialogue({corrige("1")}, &table);
    // 401 characters go in and 255 are kept: the 2 and 254 capitals.
    const Retard_lu lu = lit_retard("2" + std::string(400, 'x'), table, dialogue);
    ASSERT_EQ(dialogue.affichages.size(), 1u);
    const std::string debut = "Formulation incorrecte : 2" + std::string(254, 'X');
    // The message is cut to 255 characters as a whole. Its prefix takes 25, so 230 of the text's
    // 255 characters remain in it.
    EXPECT_EQ(dialogue.affichages[0].message, debut.substr(0, 255));
    EXPECT_EQ(dialogue.affichages[0].texte, "2" + std::string(254, 'X'));
    EXPECT_EQ(lu.retard, 1.0);
}
