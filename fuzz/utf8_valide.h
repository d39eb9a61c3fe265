// SPDX-License-Identifier: GPL-3.0-or-later
// The C library's judgement of UTF-8, independent of the code under test.
#pragma once

#include <iconv.h>

#include <string_view>
#include <vector>

#include "dialogue_fuzz.h"

// The code points of the text when it is well-formed UTF-8 (no overlong form,
// no surrogate, nothing beyond U+10FFFF), else false.
inline bool decode_utf8(std::string_view texte, std::vector<char32_t>& points)
{
    static const iconv_t convertisseur = iconv_open("UTF-32LE", "UTF-8");
    exige(convertisseur != reinterpret_cast<iconv_t>(-1));
    iconv(convertisseur, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> sortie(4 * texte.size() + 4);
    char* entree = const_cast<char*>(texte.data());
    std::size_t reste_entree = texte.size();
    char* s = sortie.data();
    std::size_t reste_sortie = sortie.size();
    if (iconv(convertisseur, &entree, &reste_entree, &s, &reste_sortie) == static_cast<std::size_t>(-1)) return false;
    if (reste_entree != 0) return false;
    points.clear();
    for (const char* p = sortie.data(); p < s; p += 4) {
        const auto o = [&](int k) { return static_cast<char32_t>(static_cast<unsigned char>(p[k])); };
        points.push_back(o(0) | o(1) << 8 | o(2) << 16 | o(3) << 24);
    }
    return true;
}

inline bool utf8_valide(std::string_view texte)
{
    std::vector<char32_t> points;
    return decode_utf8(texte, points);
}
