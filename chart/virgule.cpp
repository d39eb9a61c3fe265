// SPDX-License-Identifier: GPL-3.0-or-later
// The chart labels' decimal comma.
#include "chart/virgule.h"

#include <algorithm>

void point_en_virgule(char* texte, std::size_t longueur) { std::replace(texte, texte + longueur, '.', ','); }

void point_en_virgule(std::string& s) { point_en_virgule(s.data(), s.size()); }
