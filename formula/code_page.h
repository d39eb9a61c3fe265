// Windows-1252 <-> UTF-8 conversion and the upper-case rule of that code page.
// The windows, the batch program and the tests all convert through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Upper case of one Windows-1252 byte (accented letters included).
unsigned char majuscule_cp1252(unsigned char c);

std::string cp1252_vers_utf8(std::string_view octets);
// Empty optional when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot represent.
std::optional<std::string> utf8_vers_cp1252(std::string_view utf8);
