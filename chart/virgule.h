// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal comma of the chart's labels: one rule for every label the chart shows.
#pragma once

#include <cstddef>
#include <string>

// Every point becomes a comma.
void point_en_virgule(std::string& s);
void point_en_virgule(char* texte, std::size_t longueur);
