// SPDX-License-Identifier: GPL-3.0-or-later
// The point labels of the chart's x axis: one rule for their text, whoever writes it.
#pragma once

#include <cstddef>
#include <string>

// The abscissa of a point as its label reads: 15 significant digits in the
// scientific form, with the decimal comma when asked.
std::string texte_etiquette(double valeur, bool virgule);
// The same into a buffer, without an allocation; its length.
std::size_t ecrit_etiquette(char (&tampon)[32], double valeur, bool virgule);
