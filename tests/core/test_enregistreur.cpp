// SPDX-License-Identifier: GPL-3.0-or-later
// The recording chart that the plot output and the driver are checked through.
#include <gtest/gtest.h>

#include <string>

#include "chart/enregistreur.h"

using Op = Graphe_enregistreur::Operation;

// Call k of the sequence is read back at appels[k]: the block opening, the series, the point and
// the title take 0 to 3, the 300 labels 4 to 303, and the last three calls 304 to 306, hence 307
// in all. A call added to the sequence shifts the indices after it.
TEST(Enregistreur, GardeChaqueAppelDansLOrdreAvecSesTextes)
{
    Graphe_enregistreur g;
    g.DataBlockOpen(bloc_y, (3 << 16) | 2);
    g.ThisSerie(1);
    g.PointValue(2, 0.25f);
    g.TitleText(titre_principal, "Plan de Black - Boucle Ouverte");
    // Enough labels to make the text pool move: earlier slices must still read right.
    for (int i = 0; i < 300; ++i) g.PointLabel(i, std::string(23, static_cast<char>('A' + i % 26)));
    g.AxisScale(echelle_x_max, 50.0f);
    g.SeriesColor(0, 0xFF0000);
    g.Visible(true);

    ASSERT_EQ(g.appels.size(), 307u);
    EXPECT_EQ(g.appels[0].operation, Op::DataBlockOpen);
    EXPECT_EQ(g.appels[0].indice, 1);
    EXPECT_EQ(g.appels[0].valeur, (3 << 16) | 2);
    EXPECT_EQ(g.appels[1].operation, Op::ThisSerie);
    EXPECT_EQ(g.appels[1].valeur, 1.0);
    EXPECT_EQ(g.appels[2].operation, Op::PointValue);
    EXPECT_EQ(g.appels[2].indice, 2);
    // 0.25f is exact in binary, so it still equals the double 0.25; a value such as 0.1f would not
    // equal 0.1.
    EXPECT_EQ(g.appels[2].valeur, 0.25);
    EXPECT_EQ(g.texte(g.appels[3]), "Plan de Black - Boucle Ouverte");
    EXPECT_EQ(g.texte(g.appels[4]), std::string(23, 'A'));
    EXPECT_EQ(g.appels[303].indice, 299);
    // 299 % 26 is 13, so the last label is 23 times 'N'.
    EXPECT_EQ(g.texte(g.appels[303]), std::string(23, static_cast<char>('A' + 299 % 26)));
    EXPECT_EQ(g.appels[304].operation, Op::AxisScale);
    EXPECT_EQ(g.appels[305].valeur, static_cast<double>(0xFF0000));
    EXPECT_EQ(g.appels[306].operation, Op::Visible);
    EXPECT_EQ(g.appels[306].valeur, 1.0);
    EXPECT_EQ(g.TitleText(titre_principal), "Plan de Black - Boucle Ouverte");
    EXPECT_EQ(g.TitleText(titre_date), "");
}

TEST(Enregistreur, EffaceOublieLesAppelsMaisPasLesTitresNiLaMemoire)
{
    Graphe_enregistreur g;
    for (int i = 0; i < 1000; ++i) g.PointLabel(i, " 1.00000000000000E+0000");
    g.TitleText(titre_principal, "titre");
    const auto capacite = g.appels.capacity();
    g.efface();
    EXPECT_TRUE(g.appels.empty());
    // 1001 calls were held, so an equal capacity means the list was emptied without giving back
    // its storage.
    EXPECT_EQ(g.appels.capacity(), capacite);
    // The titles are what the chart shows, not calls: they stay until replaced.
    EXPECT_EQ(g.TitleText(titre_principal), "titre");
    g.TitleText(titre_axe_y, "y");
    // One call, not two: reading a title with the one-argument TitleText is not recorded.
    ASSERT_EQ(g.appels.size(), 1u);
    EXPECT_EQ(g.texte(g.appels[0]), "y");
}

TEST(Enregistreur, GardeLesPolesEnvoyes)
{
    Graphe_enregistreur g;
    Poles_graphe p;
    p.poles_fermes = {{-1, 2}, {-1, -2}};
    p.branches.resize(3);
    p.parametre = "K";
    g.fixe_poles(p);
    ASSERT_EQ(g.appels.size(), 1u);
    EXPECT_EQ(g.appels[0].operation, Op::fixe_poles);
    // For poles, indice holds the number of branches, 3 here, not the 2 entries of poles_fermes.
    EXPECT_EQ(g.appels[0].indice, 3);
    EXPECT_EQ(g.poles, p);
}

TEST(Enregistreur, GardeLesDerniersGuides)
{
    Graphe_enregistreur g;
    Guides guides;
    guides.traces.push_back({Style_guide::point_critique, {{-1.0, 0.0}}, "point critique"});
    guides.traces.push_back({Style_guide::cercle, {{1.0, 0.0}, {0.0, 1.0}}, "cercle"});
    guides.legende = "l";
    g.fixe_guides(guides);
    ASSERT_EQ(g.appels.size(), 1u);
    EXPECT_EQ(g.appels[0].operation, Graphe_enregistreur::Operation::fixe_guides);
    // For guides, indice counts the traces; their points and the legend are read from g.guides.
    EXPECT_EQ(g.appels[0].indice, 2);
    ASSERT_EQ(g.guides.traces.size(), 2u);
    EXPECT_EQ(g.guides.traces[1].points, guides.traces[1].points);
    EXPECT_EQ(g.guides.legende, "l");
    // An empty set replaces the guides sent before; nothing is merged.
    g.fixe_guides({});
    EXPECT_TRUE(g.guides.traces.empty());
}
