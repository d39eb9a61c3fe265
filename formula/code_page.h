// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 <-> UTF-8 conversion and the upper-case rule of that code page.
// The windows, the batch program and the tests all convert through here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Upper case of one Windows-1252 byte (accented letters included).
unsigned char majuscule_cp1252(unsigned char c);

// Length of the well-formed UTF-8 sequence that starts at s[i]: 1 for an
// ASCII byte and for a byte that starts no well-formed sequence.
std::size_t longueur_sequence_utf8(std::string_view s, std::size_t i);

std::string cp1252_vers_utf8(std::string_view octets);
// Empty optional when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot represent.
std::optional<std::string> utf8_vers_cp1252(std::string_view utf8);

// A typed text in Windows-1252. A character that code page cannot hold stands
// as the byte 0x81, which no check accepts; originaux keeps, for every 0x81 of
// the text in order, the UTF-8 it came from, so that messages can show it.
// The windows and the batch program convert typed text through this alone.
struct Texte_saisi {
    std::string octets;
    std::vector<std::string> originaux;
};

Texte_saisi depuis_utf8(std::string_view utf8);
// The text back in UTF-8, each 0x81 replaced by the character it stands for.
std::string vers_utf8(std::string_view octets, const std::vector<std::string>& originaux);
