// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading, the fixed and scientific forms, the report's number and
// polynomial texts, and the normal form of typed texts.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chart/virgule.h"
#include "formula/code_page.h"
#include "formula/textes.h"

namespace {

std::string cp(const char* utf8) { return utf8_vers_cp1252(utf8).value(); }

TEST(TexteNombre, FormeSelonLaGrandeur)
{
    struct Cas {
        double x;
        const char* attendu;
    };
    const Cas cas[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1.00"},
        {-1.0, "-1.00"},
        {0.5, "0.500"},
        {0.1, "0.100"},
        {0.09, " 9.0E-0002"},
        {12.34, "12.3"},
        {123.4, "123"},
        {500.0, "500"},
        {1000.0, " 1.0E+0003"},
        {-2500.0, "-2.5E+0003"},
        // The number of decimals follows the value before rounding.
        {9.996, "10.00"},
        {99.96, "100.0"},
        {999.7, "1000"},
        {-999.7, "-1000"},
        {0.09996, " 1.0E-0001"},
        {0.0999, " 1.0E-0001"},
        {1e-300, " 1.0E-0300"},
        {-1.2345e15, "-1.2E+0015"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(texte_nombre(c.x), c.attendu);
    }
}

TEST(FormeFixe, ArrondiDuDecimalADixHuitChiffres)
{
    struct Cas {
        double x;
        int decimales;
        const char* attendu;
    };
    const Cas cas[] = {
        {2.675, 2, "2.67"},  // the double lies just below 2.675
        {0.125, 2, "0.13"},  // exact half: away from zero
        {-0.125, 2, "-0.13"},
        {100.5, 0, "101"},
        {0.5, 0, "1"},
        {-2.5, 0, "-3"},
        {0.4, 0, "0"},
        {0.0005, 3, "0.001"},
        {0.00049, 3, "0.000"},
        {-0.001, 2, "-0.00"},  // the sign stays when the value rounds to zero
        {-1e-20, 0, "-0"},
        {0.0, 3, "0.000"},
        {9.9995, 3, "9.999"},  // its double is 9.99949999...
        {999.96, 1, "1000.0"},
        {4611686018427387904.0, 0, "4611686018427387900"},  // 2^62 has 19 digits
        {1e20, 1, "100000000000000000000.0"},
        {0.1, 20, "0.10000000000000000600"},
        // Rounded at the 18-digit decimal 9.48127120544641500, not at the
        // exact value 9.4812712054464149957...
        {9.481271205446415, 14, "9.48127120544642"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << " / " << c.decimales);
        EXPECT_EQ(forme_fixe(c.x, c.decimales), c.attendu);
    }
}

TEST(FormeFixe, TexteTropLongCoupe)
{
    const std::string s = forme_fixe(-DBL_MAX, 2);
    ASSERT_EQ(s.size(), longueur_max_texte);
    EXPECT_EQ(s.substr(0, 6), "-17976");
}

TEST(FormeScientifique, DeuxEtQuinzeChiffres)
{
    struct Cas {
        double x;
        int chiffres;
        const char* attendu;
    };
    const Cas cas[] = {
        {1234.5, 2, " 1.2E+0003"},
        {-0.05, 2, "-5.0E-0002"},
        {0.0, 2, " 0.0E+0000"},
        {-0.0, 2, "-0.0E+0000"},
        {9.96, 2, " 1.0E+0001"},
        {-9.95, 2, "-9.9E+0000"},  // its double is 9.94999...
        {-9.950000000000001, 2, "-1.0E+0001"},
        {9.94, 2, " 9.9E+0000"},
        {0.1, 2, " 1.0E-0001"},
        {1.5, 15, " 1.50000000000000E+0000"},
        {-0.002, 15, "-2.00000000000000E-0003"},
        {0.0, 15, " 0.00000000000000E+0000"},
        {0.1, 15, " 1.00000000000000E-0001"},
        {1.0 / 3.0, 15, " 3.33333333333333E-0001"},
        {2.0 / 3.0, 15, " 6.66666666666667E-0001"},
        {9.481271205446415, 15, " 9.48127120544642E+0000"},
        {DBL_MAX, 15, " 1.79769313486232E+0308"},
        {-DBL_MIN, 15, "-2.22507385850720E-0308"},
        {std::numeric_limits<double>::denorm_min(), 15, " 4.94065645841247E-0324"},
        {99999.99999999999, 15, " 1.00000000000000E+0005"},
        {0.000123456789, 5, " 1.2346E-0004"},
        {1234.5, 1, " 1.E+0003"},
        // Past the 18 digits of the decimal there are only zeros.
        {0.1, 20, " 1.0000000000000000600E-0001"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << " / " << c.chiffres);
        const std::string s = forme_scientifique(c.x, c.chiffres);
        EXPECT_EQ(s, c.attendu);
        EXPECT_EQ(s.size(), static_cast<std::size_t>(c.chiffres) + 8);
    }
}

// The buffer form writes exactly chiffres + 8 bytes and nothing beyond them.
TEST(FormeScientifique, TamponSansDebordement)
{
    for (double x : {0.0, -1.0, 12345.678, -9.999999999999999e-300}) {
        for (int n : {2, 15}) {
            SCOPED_TRACE(testing::Message() << x << " / " << n);
            char tampon[40];
            std::memset(tampon, '#', sizeof tampon);
            const std::size_t l = ecrit_scientifique(tampon, x, n);
            ASSERT_EQ(l, static_cast<std::size_t>(n) + 8);
            EXPECT_EQ(std::string(tampon, l), forme_scientifique(x, n));
            for (std::size_t k = l; k < sizeof tampon; ++k) EXPECT_EQ(tampon[k], '#');
        }
    }
}

// Eighteen significant digits are enough to give every double back; this
// checks digits, exponent and sign of the writer against the reader.
TEST(FormeScientifique, DixHuitChiffresRelusALIdentique)
{
    std::mt19937_64 alea(20240611);
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t bits = alea();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        const std::string s = forme_scientifique(x, 18);
        const Lecture_nombre l = lit_nombre(s);
        ASSERT_EQ(l.code, 0) << s;
        ASSERT_EQ(l.valeur, x) << s;
        ASSERT_EQ(std::signbit(l.valeur), std::signbit(x)) << s;
    }
}

// The same 18-digit line as the library's correctly rounded conversion,
// reshaped; the writers' own digit path must agree with it everywhere.
std::string reference_18_chiffres(double x)
{
    char texte[40];
    const auto fin = std::to_chars(texte, texte + sizeof texte, std::fabs(x), std::chars_format::scientific, 17).ptr;
    const std::string t(texte, fin);  // d.ddddddddddddddddde+XX
    const std::size_t e = t.find('e');
    std::string exposant = t.substr(e + 2);
    exposant.insert(0, 4 - exposant.size(), '0');
    return std::string(std::signbit(x) ? "-" : " ") + t.substr(0, e) + "E" + t[e + 1] + exposant;
}

TEST(FormeScientifique, DixHuitChiffresCommeLaBibliotheque)
{
    std::vector<double> valeurs = {
        1000000000000000.125,
        1000000000000000.375,
        1000000000000000.625,  // ties at the 18th digit
        1e17,
        1e18,
        1e19,
        1e-38,
        1e-39,
        1e35,
        1e36,
        1e38,
        1e39,
        2.0 / 3.0,
        DBL_MAX,
        DBL_MIN,
        std::numeric_limits<double>::denorm_min(),
        123456789012345678.0,
    };
    for (int k = -330; k <= 310; ++k) {
        const double p = std::pow(10.0, k);
        valeurs.insert(valeurs.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY)});
    }
    std::mt19937_64 alea(77);
    std::uniform_real_distribution<double> decade(-45.0, 45.0);
    for (int k = 0; k < 100000; ++k) {
        const std::uint64_t bits = alea();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        valeurs.push_back(x);
        valeurs.push_back(std::pow(10.0, decade(alea)) * (k % 2 ? -1.0 : 1.0));
    }
    int ecarts = 0;
    for (double x : valeurs) {
        if (!std::isfinite(x)) continue;
        const std::string attendu = reference_18_chiffres(x);
        const std::string obtenu = forme_scientifique(x, 18);
        if (obtenu != attendu && ++ecarts <= 10) ADD_FAILURE() << obtenu << " != " << attendu;
    }
    EXPECT_EQ(ecarts, 0);
}

TEST(FormesNombre, ValeurNonFinieEcriteCommeZero)
{
    for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(texte_nombre(x), "0");
        EXPECT_EQ(forme_fixe(x, 2), "0.00");
        EXPECT_EQ(forme_scientifique(x, 2), " 0.0E+0000");
    }
}

TEST(TextePolynome, TermesParPuissancesCroissantes)
{
    struct Cas {
        TPolynome p;
        const char* attendu;
    };
    TPolynome p9;
    p9[9] = -1.0;
    const Cas cas[] = {
        {{1, 1}, "1.00 1.00p "},
        {{1}, "1.00 "},
        {{0, 0, 1}, "0 0p 1.00p2 "},
        {{0.0195, 0.039, 0.0195}, " 2.0E-0002  3.9E-0002p  2.0E-0002p2 "},
        {{2, -3, 1}, "2.00 -3.00p 1.00p2 "},
        {TPolynome{}, ""},
        {p9, "0 0p 0p2 0p3 0p4 0p5 0p6 0p7 0p8 -1.00p9 "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        EXPECT_EQ(texte_polynome(c.p), c.attendu);
    }
}

TEST(LitNombre, ValeursEtPositionsDeFaute)
{
    struct Cas {
        const char* texte;
        double valeur;
        int code;
    };
    const Cas cas[] = {
        {"  2.5", 2.5, 0},
        {"2.5 ", 0, 4},
        {"2,5", 0, 2},
        {"1e3", 1000, 0},
        {"1E-3", 0.001, 0},
        {"+3", 3, 0},
        {"-3", -3, 0},
        {"", 0, 1},
        {"   ", 0, 4},
        {"5.", 5, 0},
        {".5", 0.5, 0},
        {"-.5", -0.5, 0},
        {".", 0, 2},
        {"-", 0, 2},
        {"-.", 0, 3},
        {"x", 0, 1},
        {"1x", 0, 2},
        {"1.2.3", 0, 4},
        {"1e", 0, 3},
        {"1e+", 0, 4},
        {"1ex", 0, 3},
        {"1e3.5", 0, 4},
        {"+-1", 0, 2},
        {"2.675", 2.675, 0},
        {"0.1", 0.1, 0},
        {"1e+0000000000000000000003", 1000, 0},
        // Exponent magnitude: 4998 is allowed, the digit reaching 4999 is the fault.
        {"0e4998", 0, 0},
        {"1e-4998", 0, 0},
        {"1e4999", 0, 6},
        {"1e-5000", 0, 7},
        {"1e4999x", 0, 6},
        // Too large for a double: the fault is the start of the number.
        {"1e309", 0, 1},
        {"  -1e400", 0, 3},
        {"0.0000001e316", 0, 1},
        {"1.7976931348623157e308", DBL_MAX, 0},
        {"0.001e311", 1e308, 0},
        // Too small: zero or a subnormal.
        {"1e-400", 0, 0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const Lecture_nombre l = lit_nombre(c.texte);
        EXPECT_EQ(l.code, c.code);
        EXPECT_EQ(l.valeur, c.valeur);
    }
}

TEST(LitNombre, ChiffresSansExposantHorsDomaine)
{
    // 400 digits: too large, with no exponent to blame.
    EXPECT_EQ(lit_nombre(std::string(400, '9')).code, 1);
    // A point followed by 400 zeros and a 1: far below the smallest subnormal.
    const Lecture_nombre l = lit_nombre("-." + std::string(400, '0') + "1");
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.valeur, 0.0);
}

// Random texts over the characters of numbers, checked against the C
// library's reader: what is accepted is a whole number for it too, with the
// same value; what fails gives 0, a position inside the text or just after
// it, and, when no exponent is involved, is not a whole finite number for it.
TEST(LitNombre, AccordAvecStrtod)
{
    const char alphabet[] = "0123456789012345.+-eE ,";
    std::mt19937 alea(4242);
    std::uniform_int_distribution<int> longueur(0, 10);
    std::uniform_int_distribution<std::size_t> caractere(0, sizeof alphabet - 2);
    int acceptes = 0;
    for (int k = 0; k < 50000; ++k) {
        std::string t;
        for (int n = longueur(alea); n > 0; --n) t += alphabet[caractere(alea)];
        SCOPED_TRACE("\"" + t + "\"");
        const Lecture_nombre l = lit_nombre(t);
        char* fin = nullptr;
        const double reference = std::strtod(t.c_str(), &fin);
        const bool entier_pour_strtod = !t.empty() && fin == t.c_str() + t.size() && std::isfinite(reference);
        if (l.code == 0) {
            ++acceptes;
            ASSERT_TRUE(entier_pour_strtod);
            ASSERT_EQ(l.valeur, reference);
        } else {
            ASSERT_EQ(l.valeur, 0.0);
            ASSERT_GE(l.code, 1);
            ASSERT_LE(l.code, static_cast<int>(t.size()) + 1);
            if (t.find_first_of("eE") == std::string::npos) {
                ASSERT_FALSE(entier_pour_strtod);
            }
        }
    }
    EXPECT_GT(acceptes, 1000);  // the texts do reach the accepting paths
}

TEST(TextesSaisis, NormeEtVirgule)
{
    struct Cas {
        std::string texte;
        std::string normal;
    };
    const Cas cas[] = {
        {"0,0195(p+1)2", "0.0195(p+1)2"},     {"2E-3P", "2e-3p"},       {"k", "K"}, {cp("é"), cp("É")},
        {cp("ÿœšž àß µ÷"), cp("ŸŒŠŽ Àß µ÷")}, {"1e5+Pp,x", "1e5+pp.X"}, {"", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        std::string s = c.texte;
        normalise_texte(s);
        EXPECT_EQ(s, c.normal);
    }

    std::string s = " 1.00000000000000E+0000";
    point_en_virgule(s);
    EXPECT_EQ(s, " 1,00000000000000E+0000");
    s = "1.2.3,e";
    point_en_virgule(s);
    EXPECT_EQ(s, "1,2,3,e");
}

TEST(TextesSaisis, CoupeA255)
{
    std::string s(300, 'a');
    coupe_texte(s);
    EXPECT_EQ(s, std::string(255, 'a'));
    s = "court";
    coupe_texte(s);
    EXPECT_EQ(s, "court");
}

}  // namespace
