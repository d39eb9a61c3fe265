// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the text conversion: any bytes as UTF-8 to Windows-1252 and
// back, any bytes as Windows-1252 to UTF-8 and back, and the typed-text form
// with its stand-in byte. The C library's iconv judges what is UTF-8.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue_fuzz.h"
#include "formula/code_page.h"
#include "utf8_valide.h"

namespace {

// The characters the code page holds: the images of its 256 bytes.
const std::set<char32_t>& caracteres_cp1252()
{
    static const std::set<char32_t> ensemble = [] {
        std::set<char32_t> e;
        std::vector<char32_t> points;
        for (int b = 0; b < 256; ++b) {
            exige(decode_utf8(cp1252_vers_utf8(std::string(1, static_cast<char>(b))), points) && points.size() == 1);
            e.insert(points[0]);
        }
        exige(e.size() == 256);
        return e;
    }();
    return ensemble;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    // The view on libFuzzer's own buffer, which ends exactly at the input's
    // end: a read past it is a sanitizer's report.
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
    std::vector<char32_t> points;
    const bool utf8 = decode_utf8(entree, points);

    // UTF-8 to the code page: what it accepts comes back as it was; it
    // refuses exactly the texts that are not UTF-8 or hold a character
    // outside the code page.
    const auto octets = utf8_vers_cp1252(entree);
    bool representable = utf8;
    if (utf8)
        for (char32_t u : points) representable = representable && caracteres_cp1252().count(u) == 1;
    exige(octets.has_value() == representable);
    if (octets) {
        exige(octets->size() == points.size());
        exige(cp1252_vers_utf8(*octets) == entree);
    }

    // The code page to UTF-8: every byte string goes there and back.
    const std::string u = cp1252_vers_utf8(entree);
    exige(decode_utf8(u, points) && points.size() == entree.size());
    exige(utf8_vers_cp1252(u) == std::string(entree));

    // A typed text: one byte for each character, or for each byte that
    // starts no well-formed character; 0x81 stands for what the code page
    // cannot hold, and the way back is UTF-8 again, the very text when it was.
    const Texte_saisi saisi = depuis_utf8(entree);
    std::size_t substituts = 0;
    for (char c : saisi.octets) substituts += c == '\x81';
    exige(saisi.originaux.size() == substituts);
    const std::string retour = vers_utf8(saisi.octets, saisi.originaux);
    exige(decode_utf8(retour, points));
    if (utf8) exige(retour == entree);
    if (representable) exige(saisi.octets == *octets);
    return 0;
}
