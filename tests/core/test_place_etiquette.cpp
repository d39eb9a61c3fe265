// SPDX-License-Identifier: GPL-3.0-or-later
// A label's place: the first candidate clear of the curves, the other labels and the frame's edge.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "chart/place_etiquette.h"

TEST(PlaceEtiquette, PremierCandidatLibre)
{
    const Cadre cadre{0.0, 10.0, 0.0, 10.0};
    const std::vector<double> cx{0.0, 10.0};
    const std::vector<double> cy{5.0, 5.0};
    const std::vector<Courbe_vue> courbe{{cx, cy, 1.0}};
    const std::vector<Boite> prise{{6.0, 6.0, 9.0, 9.0}};
    struct Cas {
        const char* nom;
        std::vector<Point_guide> candidats;
        std::optional<Point_guide> attendu;
    };
    const Cas cas[] = {
        {"sur la courbe puis libre", {{2.0, 5.2}, {2.0, 8.0}}, Point_guide{2.0, 8.0}},
        {"sur une etiquette prise", {{7.0, 7.0}, {2.0, 2.0}}, Point_guide{2.0, 2.0}},
        {"hors du cadre", {{0.2, 2.0}, {9.9, 2.0}, {4.0, 2.0}}, Point_guide{4.0, 2.0}},
        {"aucun", {{5.0, 5.0}, {7.5, 7.5}, {-3.0, 1.0}}, std::nullopt},
        // Scaled: the curve in seconds on a millisecond axis.
        {"courbe a l'echelle", {{3.0, 5.0}}, std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(place_etiquette(c.candidats, 2.0, 1.0, cadre, prise, courbe), c.attendu);
    }
    // A curve of 0.004 to 0.006 s scaled by 1000 crosses the box at 5 ms.
    const std::vector<double> secondes{0.004, 0.006};
    const std::vector<Courbe_vue> ms{{secondes, cy, 1000.0}};
    EXPECT_EQ(place_etiquette(std::vector<Point_guide>{{5.0, 5.0}}, 2.0, 1.0, cadre, {}, ms), std::nullopt);
    EXPECT_EQ(place_etiquette(std::vector<Point_guide>{{5.0, 5.0}}, 2.0, 1.0, cadre, {}, std::vector<Courbe_vue>{{secondes, cy, 1.0}}),
              (Point_guide{5.0, 5.0}));
}
