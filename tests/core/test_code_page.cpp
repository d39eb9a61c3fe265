// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 upper case and the conversion to and from UTF-8.
#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>

#include "formula/code_page.h"

namespace {

// Code point of one byte, through the conversion under test.
char32_t code_point(unsigned char b)
{
    const std::string u = cp1252_vers_utf8(std::string(1, static_cast<char>(b)));
    const auto c = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
    if (u.size() == 1) return c(0);
    if (u.size() == 2) return ((c(0) & 0x1F) << 6) | (c(1) & 0x3F);
    return ((c(0) & 0x0F) << 12) | ((c(1) & 0x3F) << 6) | (c(2) & 0x3F);
}

TEST(MajusculeCp1252, OctetsChoisis)
{
    struct Cas {
        unsigned char c, attendu;
    };
    const Cas cas[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'`', '`'},   {'{', '{'},   {'1', '1'},   {0xE0, 0xC0},
        {0xE9, 0xC9}, {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0x9A, 0x8A}, {0x9C, 0x8C},
        {0x9E, 0x8E}, {0xFF, 0x9F}, {0x8A, 0x8A}, {0x83, 0x83}, {0xC9, 0xC9}, {0xD7, 0xD7}, {0x00, 0x00},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.c));
        EXPECT_EQ(majuscule_cp1252(c.c), c.attendu);
    }
}

// Every byte from 0x80 up is checked against the C library's own Unicode
// upper case: a byte changes exactly when its upper-case character has a
// Windows-1252 byte (so micro, whose capital is Greek, stays).
TEST(MajusculeCp1252, AccordAvecLaCasseUnicode)
{
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int b = 0x80; b <= 0xFF; ++b) {
        SCOPED_TRACE(b);
        const char32_t u = code_point(static_cast<unsigned char>(b));
        const auto haut = static_cast<char32_t>(std::towupper(static_cast<wint_t>(u)));
        int attendu = b;
        if (haut != u) {
            for (int c = 0x80; c <= 0xFF; ++c)
                if (code_point(static_cast<unsigned char>(c)) == haut) attendu = c;
        }
        EXPECT_EQ(majuscule_cp1252(static_cast<unsigned char>(b)), attendu);
    }
}

TEST(Cp1252Utf8, FormesUtf8)
{
    struct Cas {
        std::string octets, utf8;
    };
    const Cas cas[] = {
        {"Fr\xE9quence", "Fréquence"},
        {"\x80", "€"},
        {"\x9F\xFF", "Ÿÿ"},
        {"\x8C\x9C", "Œœ"},
        {"\x85\x99", "…™"},
        {"\xB0\xA0", "°\u00A0"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {std::string(1, '\0'), std::string(1, '\0')},
        {"", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp1252_vers_utf8(c.octets), c.utf8);
        EXPECT_EQ(utf8_vers_cp1252(c.utf8), c.octets);
    }
}

TEST(Cp1252Utf8, TousLesOctetsFontLAllerRetour)
{
    std::string tous;
    for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
    const std::string u = cp1252_vers_utf8(tous);
    EXPECT_EQ(utf8_vers_cp1252(u), tous);
    // And one at a time, so that a byte lost to a neighbour shows.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string un(1, static_cast<char>(b));
        EXPECT_EQ(utf8_vers_cp1252(cp1252_vers_utf8(un)), un);
    }
}

TEST(Cp1252Utf8, Refus)
{
    const char* const cas[] = {
        "\xC0\xAF",          // overlong "/"
        "\xC1\xBF",          // overlong
        "\xE0\x80\xAF",      // overlong in three bytes
        "\xF0\x80\x80\xAF",  // overlong in four bytes
        "\xED\xA0\x80",      // a surrogate
        "\xED\xBF\xBF",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xC3",              // truncated
        "ab\xE2\x82",        // truncated at the end
        "\xE2\x82\x61",      // truncated before a letter
        "\x80",              // a continuation byte alone
        "\xFF",
        "\xC3\x28",          // bad continuation
        "\xCE\xA9",          // Greek capital omega: no byte for it
        "\xC2\x80",          // U+0080 is not one of the five kept controls
        "\xE2\x82\xAD",      // U+20AD, next to the euro sign
        "\xF0\x9F\x98\x80",  // valid, outside the code page
    };
    for (const char* c : cas) {
        SCOPED_TRACE(testing::PrintToString(std::string(c)));
        EXPECT_FALSE(utf8_vers_cp1252(c).has_value());
    }
}

// A typed text stands in Windows-1252 with 0x81 for what the code page cannot
// hold, and goes back to UTF-8 through its originals. Bytes that are not
// UTF-8 come back as U+FFFD, one for each byte that starts no well-formed
// character, so that what is given back is always UTF-8.
TEST(TexteSaisi, AllerRetour)
{
    struct Cas {
        std::string utf8, octets, retour;
    };
    const std::string fffd = "\uFFFD";
    const Cas cas[] = {
        {"1+αp", "1+\x81p", "1+αp"},
        {"é\u0081", "\xE9\x81", "é\u0081"},
        {"😀", "\x81", "😀"},
        {"2\xFFp", "2\x81p", "2" + fffd + "p"},
        {"\xE2\x82", "\x81\x81", fffd + fffd},
        {"\xC0\xAF", "\x81\x81", fffd + fffd},                 // overlong "/"
        {"\xE0\x80\xAF", "\x81\x81\x81", fffd + fffd + fffd},  // overlong in three bytes
        {"\xF0\x80\x80\xAF", "\x81\x81\x81\x81", fffd + fffd + fffd + fffd},
        {"\xED\xA0\x80", "\x81\x81\x81", fffd + fffd + fffd},                 // a surrogate
        {"\xF4\x90\x80\x80", "\x81\x81\x81\x81", fffd + fffd + fffd + fffd},  // beyond U+10FFFF
        {"\xE0\xA0\x80", "\x81", "\xE0\xA0\x80"},                             // the lowest of three bytes
        {"\xF4\x8F\xBF\xBF", "\x81", "\xF4\x8F\xBF\xBF"},                     // U+10FFFF
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        const Texte_saisi t = depuis_utf8(c.utf8);
        EXPECT_EQ(t.octets, c.octets);
        EXPECT_EQ(vers_utf8(t.octets, t.originaux), c.retour);
    }
}

}  // namespace
