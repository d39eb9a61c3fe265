// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 <-> UTF-8 conversion with the code page's own table, and its upper-case rule.
#include "formula/code_page.h"

#include <cstdint>

namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes the code page leaves
// undefined stand for the C1 control of the same number, so that every byte
// string goes to UTF-8 and back unchanged.
constexpr char32_t table_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t caractere_de(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F) return table_80_9f[c - 0x80];
    return c;  // ASCII and 0xA0-0xFF are Latin-1, the first 256 code points
}

// Byte of a code point, or -1 when the code page has none for it.
int octet_de(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    for (int k = 0; k < 32; ++k)
        if (table_80_9f[k] == u) return 0x80 + k;
    return -1;
}

void ajoute_utf8(std::string& s, char32_t u)
{
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // Nothing in the table lies above the basic plane.
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
}

constexpr char substitut = '\x81';                         // undefined in Windows-1252
constexpr const char* remplacement_utf8 = "\xEF\xBF\xBD";  // U+FFFD, for bytes that are not UTF-8

bool suite_utf8(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

}  // namespace

// Length of the well-formed UTF-8 sequence that starts at s[i]: 1 for a byte
// that starts none (it is then refused alone). The second byte's range rules
// out the overlong forms, the surrogates and what lies past U+10FFFF, whose
// bytes would otherwise be kept as a character and given back as they came.
std::size_t longueur_sequence_utf8(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t l = 1;
    unsigned char bas = 0x80;
    unsigned char haut = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        l = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        l = 3;
        if (c == 0xE0) bas = 0xA0;
        if (c == 0xED) haut = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        l = 4;
        if (c == 0xF0) bas = 0x90;
        if (c == 0xF4) haut = 0x8F;
    }
    if (l == 1 || i + l > s.size()) return 1;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < bas || c1 > haut) return 1;
    for (std::size_t k = 2; k < l; ++k)
        if (!suite_utf8(static_cast<unsigned char>(s[i + k]))) return 1;
    return l;
}

unsigned char majuscule_cp1252(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // 0xF7 is the division sign, which sits where a letter would; 0xDF (sharp
    // s) and 0xB5 (micro) have no single upper-case byte and stay.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
    }
}

std::string cp1252_vers_utf8(std::string_view octets)
{
    std::string s;
    s.reserve(octets.size() * 2);
    for (char c : octets) ajoute_utf8(s, caractere_de(static_cast<unsigned char>(c)));
    return s;
}

std::optional<std::string> utf8_vers_cp1252(std::string_view utf8)
{
    std::string s;
    s.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto c0 = static_cast<unsigned char>(utf8[i]);
        int suite = 0;
        char32_t u = 0;
        char32_t minimum = 0;  // below it the form is overlong
        if (c0 < 0x80) {
            u = c0;
        } else if (c0 >= 0xC2 && c0 <= 0xDF) {  // 0xC0 and 0xC1 can only start overlong forms
            suite = 1;
            u = c0 & 0x1F;
            minimum = 0x80;
        } else if (c0 >= 0xE0 && c0 <= 0xEF) {
            suite = 2;
            u = c0 & 0x0F;
            minimum = 0x800;
        } else if (c0 >= 0xF0 && c0 <= 0xF4) {
            suite = 3;
            u = c0 & 0x07;
            minimum = 0x10000;
        } else {
            return std::nullopt;  // a continuation byte alone, or a byte UTF-8 never uses
        }
        if (n - i - 1 < static_cast<std::size_t>(suite)) return std::nullopt;  // truncated
        for (int k = 1; k <= suite; ++k) {
            const auto ck = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((ck & 0xC0) != 0x80) return std::nullopt;
            u = (u << 6) | (ck & 0x3F);
        }
        if (u < minimum || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
        const int b = octet_de(u);
        if (b < 0) return std::nullopt;
        s += static_cast<char>(b);
        i += 1 + static_cast<std::size_t>(suite);
    }
    return s;
}

Texte_saisi depuis_utf8(std::string_view utf8)
{
    Texte_saisi t;
    t.octets.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t l = longueur_sequence_utf8(utf8, i);
        const std::string_view sequence = utf8.substr(i, l);
        const auto converti = utf8_vers_cp1252(sequence);
        if (converti && converti->size() == 1) {
            t.octets += *converti;
            if ((*converti)[0] == substitut) t.originaux.emplace_back(sequence);
        } else {
            t.octets += substitut;
            const bool sequence_valide = l > 1 || static_cast<unsigned char>(sequence[0]) < 0x80;
            t.originaux.emplace_back(sequence_valide ? std::string(sequence) : std::string(remplacement_utf8));
        }
        i += l;
    }
    return t;
}

std::string vers_utf8(std::string_view octets, const std::vector<std::string>& originaux)
{
    std::string resultat;
    std::size_t suivant = 0;
    std::size_t debut = 0;
    for (;;) {
        const auto p = octets.find(substitut, debut);
        resultat +=
            cp1252_vers_utf8(octets.substr(debut, p == std::string_view::npos ? std::string_view::npos : p - debut));
        if (p == std::string_view::npos) return resultat;
        if (suivant < originaux.size())
            resultat += originaux[suivant++];
        else
            resultat += cp1252_vers_utf8(octets.substr(p, 1));
        debut = p + 1;
    }
}
