// SPDX-License-Identifier: GPL-3.0-or-later
// The pole view's readout near a pole or the locus, and the value a click on
// the locus stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/lecture_poles.h"
#include "formula/code_page.h"

namespace {

Poles_graphe lieu()
{
    Poles_graphe g;
    g.fermee = true;
    g.poles_ouverts = {{0, 0}, {-1, 0}};
    g.zeros_ouverts = {{-4, 0}};
    g.poles_fermes = {{-0.5, 0.8660254037844386}, {-0.5, -0.8660254037844386}, {-2, 0}};
    g.parametre = "K";
    g.valeur = 1.0;
    g.branches = {{{{{-0.5, 1.5}, 2.5}, {{-0.5, 2.0}, 4.21875}, {{-0.5, 2.5}, 6.5}}}};
    return g;
}

std::vector<std::string> en_utf8(const Lecture_poles& l)
{
    std::vector<std::string> r;
    for (const Texte_saisi& t : l.lignes) r.push_back(vers_utf8(t.octets, t.originaux));
    return r;
}

}  // namespace

TEST(LecturePoles, PresDUnPoleOuDuLieu)
{
    struct Cas {
        const char* nom;
        double x, y;
        bool virgule;
        std::vector<std::string> attendues;  // UTF-8; none: nothing read
    };
    const Cas cas[] = {
        {"une paire", -0.52, 0.85, true, {"p = -0,5 ± 0,866j", "ζ = 0,5", "ωn = 1 rad/s"}},
        {"au point", -0.5, -0.86, false, {"p = -0.5 ± 0.866j", "ζ = 0.5", "ωn = 1 rad/s"}},
        {"un pole reel", -2.03, 0.0, true, {"p = -2", "τ = 0,5 s"}},
        {"un pole en 0: pas de constante de temps", 0.01, 0.02, true, {"p = 0"}},
        {"un zero", -4.0, 0.05, true, {"z = -4"}},
        {"le lieu", -0.49, 1.99, true, {"K = 4,22", "p = -0,5 ± 2j", "ζ = 0,243", "ωn = 2,06 rad/s"}},
        {"trop loin de tout", -3.0, 2.0, true, {}},
    };
    const Poles_graphe g = lieu();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // 0.01 unit a pixel: the reach is 0.1 unit.
        const std::optional<Lecture_poles> l = lecture_poles(g, c.x, c.y, 0.01, 0.01, c.virgule);
        if (c.attendues.empty()) {
            EXPECT_FALSE(l.has_value());
            continue;
        }
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(en_utf8(*l), c.attendues);
        // Every Greek letter is a stand-in byte: the texts stay Windows-1252.
        for (const Texte_saisi& t : l->lignes) EXPECT_TRUE(utf8_vers_cp1252(cp1252_vers_utf8(t.octets)).has_value());
    }
}

// A click stores the nearest locus point's value as the slider would: three
// significant digits, no sign, no "+" in the exponent.
TEST(LecturePoles, ClicSurLeLieu)
{
    Poles_graphe g = lieu();
    const std::optional<Clic_lieu> c = clic_lieu(g, -0.48, 2.03, 0.01, 0.01);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->point.parametre, 4.21875);
    EXPECT_EQ(c->texte, "4.22");
    g.branches[0].points[1].parametre = 123456.0;
    EXPECT_EQ(clic_lieu(g, -0.5, 2.0, 0.01, 0.01)->texte, "1.23e5");
    g.branches[0].points[1].parametre = 0.0001234;
    EXPECT_EQ(clic_lieu(g, -0.5, 2.0, 0.01, 0.01)->texte, "0.000123");
    // Off the locus, or on the loop gain's locus, nothing is stored.
    EXPECT_FALSE(clic_lieu(g, -0.5, 3.0, 0.01, 0.01).has_value());
    g.gain_de_boucle = true;
    EXPECT_FALSE(clic_lieu(g, -0.5, 2.0, 0.01, 0.01).has_value());
}
