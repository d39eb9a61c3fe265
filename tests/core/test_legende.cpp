// SPDX-License-Identifier: GPL-3.0-or-later
// The legend of overlaid curves: what tells them apart when that is one
// parameter; nothing otherwise. And the data blocks a chart keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/blocs_graphe.h"
#include "chart/graphe.h"
#include "chart/legende.h"

namespace {

using P = Parametres_courbe;
using T = std::vector<std::string>;

}  // namespace

TEST(LegendeCourbes, UnParametreQuiChange)
{
    struct Cas {
        const char* nom;
        std::vector<P> courbes;
        bool virgule;
        T attendu;
    };
    const Cas cas[] = {
        {"K alone changes", {{{"K", "3.99"}, {"T", "1"}}, {{"K", "2"}, {"T", "1"}}}, true, {"K = 3,99", "K = 2"}},
        {"the point kept", {{{"K", "3.99"}}, {{"K", "2"}}, {{"K", "2"}}}, false, {"K = 3.99", "K = 2", "K = 2"}},
        {"T changes in the second row", {{{"K", "2"}, {"T", "1"}}, {{"K", "2"}, {"T", "0.5"}}}, false, {"T = 1", "T = 0.5"}},
        {"two parameters change", {{{"K", "3"}, {"T", "1"}}, {{"K", "2"}, {"T", "0.5"}}}, false, {}},
        {"nothing changes (another formula)", {{{"K", "2"}}, {{"K", "2"}}}, false, {}},
        {"a parameter added", {{{"K", "2"}, {"T", "1"}}, {{"K", "3"}}}, false, {}},
        {"a parameter renamed", {{{"K", "2"}}, {{"G", "3"}}}, false, {}},
        {"no table", {{}, {}}, false, {}},
        {"one curve", {{{"K", "2"}}}, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(legende_courbes(c.courbes, c.virgule), c.attendu);
    }
}

// What a chart keeps of its blocks: NaN for a y never written, the index for
// an x never written, nothing outside the open block and series.
TEST(BlocsGraphe, ValeursEcritesEtRefusees)
{
    Blocs_graphe b;
    EXPECT_FALSE(b.ouvre(bloc_couleurs, (2 << 16) | 1));
    EXPECT_TRUE(b.ouvre(bloc_y, (3 << 16) | 2));
    EXPECT_TRUE(b.ouvre(bloc_x, (3 << 16) | 1));
    b.choisit_serie(1);
    b.ecrit_y(0, 5.0f);
    b.ecrit_y(3, 7.0f);   // beyond the block
    b.ecrit_x(2, 9.0f);   // series 1 is not in the x block
    b.choisit_serie(0);
    b.ecrit_x(1, 4.0f);
    EXPECT_FALSE(b.ferme(bloc_y));  // the x block still open
    EXPECT_TRUE(b.ferme(bloc_x));
    b.ecrit_y(1, 1.0f);  // closed: refused
    EXPECT_TRUE(std::isnan(b.y().at(0, 1)));
    EXPECT_EQ(b.y().at(1, 0), 5.0f);
    EXPECT_EQ(b.x_de(0, 1), 4.0);
    EXPECT_EQ(b.x_de(0, 2), 2.0);
    EXPECT_EQ(b.x_de(1, 2), 2.0);  // no x written for series 1: its index
    const auto s = b.series();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].x.size(), 3u);
    EXPECT_TRUE(s[1].x.empty());
    EXPECT_EQ(s[1].y.size(), 3u);
    // More series than a chart holds are cut to its maximum.
    b.ouvre(bloc_y, (1 << 16) | 40);
    EXPECT_EQ(b.y().nb_series, Blocs_graphe::max_series);
}
