// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter table: lookups, additions and their limits, row deletion and the grid cells.
#include <gtest/gtest.h>

#include <string>

#include "parameters/parametres.h"

namespace {

// Fills the table with the first n letters of the alphabet, values "1" to "n".
void remplit(Table_parametres& t, int n)
{
    for (int k = 0; k < n; ++k) t.ajoute_parametre(std::string(1, static_cast<char>('A' + k)), std::to_string(k + 1));
}

}  // namespace

TEST(Parametres, TableViergeEtRecherche)
{
    Table_parametres t;
    t.ajoute_parametre("K", "2.5");
    t.init_parametres();
    EXPECT_EQ(t.nb_parametres(), 0);
    EXPECT_EQ(t.nb_rangees(), 1);
    EXPECT_EQ(t.cellule(0, 0), "Nom");
    EXPECT_EQ(t.cellule(0, 1), "Valeurs");
    EXPECT_EQ(t.cellule(0, 2), "Commentaires");
    // Row 0 holds the titles, not a parameter named "Nom".
    EXPECT_EQ(t.cherche_parametre("Nom"), 0);
    EXPECT_EQ(t.cherche_parametre("K"), 0);
    EXPECT_EQ(t.valeur_parametre("K"), "1");

    t.ajoute_parametre("K", "2.5");
    EXPECT_EQ(t.cherche_parametre("K"), 1);
    EXPECT_EQ(t.cherche_parametre("k"), 0);
    EXPECT_EQ(t.valeur_parametre("K"), "2.5");

    // Two rows of one name (written through the grid): the last one answers.
    t.ajoute_parametre("T", "4");
    t.fixe_cellule(2, 0, "K");
    EXPECT_EQ(t.cherche_parametre("K"), 2);
    EXPECT_EQ(t.valeur_parametre("K"), "4");
}

TEST(Parametres, AjoutDeRangees)
{
    Table_parametres t;
    t.ajoute_parametre("B", "3");
    t.ajoute_parametre("A", "1e-3");
    ASSERT_EQ(t.nb_parametres(), 2);
    EXPECT_EQ(t.cellule(2, 0), "A");
    EXPECT_EQ(t.cellule(2, 1), "1e-3");
    EXPECT_EQ(t.cellule(2, 2), "");

    // A name already present changes nothing, not even its value.
    t.ajoute_parametre("B", "9");
    EXPECT_EQ(t.nb_parametres(), 2);
    EXPECT_EQ(t.valeur_parametre("B"), "3");

    // Only one upper-case letter can be named by a formula.
    for (const char* nom : {"", "b", "AB", "1", "\xC9"}) {
        SCOPED_TRACE(nom);
        t.ajoute_parametre(nom, "5");
        EXPECT_EQ(t.nb_parametres(), 2);
    }

    t.ajoute_rangee();
    EXPECT_EQ(t.nb_rangees(), 4);
    EXPECT_EQ(t.cellule(3, 0), "");
}

TEST(Parametres, VingtCinqAuPlus)
{
    Table_parametres t;
    remplit(t, 25);
    ASSERT_EQ(t.nb_parametres(), 25);
    EXPECT_EQ(t.cherche_parametre("Y"), 25);
    t.ajoute_parametre("Z", "1");
    EXPECT_EQ(t.nb_parametres(), 25);
    EXPECT_EQ(t.cherche_parametre("Z"), 0);
    t.ajoute_rangee();
    EXPECT_EQ(t.nb_rangees(), 26);
}

TEST(Parametres, SuppressionDeRangees)
{
    Table_parametres t;
    remplit(t, 4);
    t.fixe_cellule(3, 2, "gain");

    // Out of range: nothing moves.
    for (int16_t r : {int16_t{0}, int16_t{5}, int16_t{-1}, int16_t{32767}}) {
        SCOPED_TRACE(r);
        t.supprime_rangee(r);
        EXPECT_EQ(t.nb_parametres(), 4);
        EXPECT_EQ(t.cellule(0, 0), "Nom");
    }

    t.supprime_rangee(2);
    ASSERT_EQ(t.nb_parametres(), 3);
    EXPECT_EQ(t.cellule(1, 0), "A");
    EXPECT_EQ(t.cellule(2, 0), "C");
    EXPECT_EQ(t.cellule(2, 1), "3");
    EXPECT_EQ(t.cellule(2, 2), "gain");
    EXPECT_EQ(t.cellule(3, 0), "D");
    EXPECT_EQ(t.cherche_parametre("B"), 0);
    EXPECT_EQ(t.cherche_parametre("D"), 3);

    for (int k = 0; k < 3; ++k) t.supprime_rangee(1);
    EXPECT_EQ(t.nb_parametres(), 0);
    EXPECT_EQ(t.nb_rangees(), 1);
    t.ajoute_parametre("T", "0.25");
    EXPECT_EQ(t.cherche_parametre("T"), 1);
    EXPECT_EQ(t.cellule(0, 1), "Valeurs");
}

TEST(Parametres, CellulesBorneesEtCoupees)
{
    Table_parametres t;
    remplit(t, 1);
    t.fixe_cellule(1, 2, std::string(300, 'x'));
    EXPECT_EQ(t.cellule(1, 2), std::string(255, 'x'));

    t.fixe_cellule(2, 0, "Z");
    t.fixe_cellule(1, 3, "Z");
    t.fixe_cellule(-1, 0, "Z");
    EXPECT_EQ(t.nb_rangees(), 2);
    EXPECT_EQ(t.cellule(1, 0), "A");
    EXPECT_EQ(t.cellule(2, 0), "");
    EXPECT_EQ(t.cellule(1, -1), "");
    EXPECT_EQ(t.cellule(0, 3), "");
}
