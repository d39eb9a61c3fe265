// The point labels of the chart's x axis: one rule for their text, whoever writes it.
#pragma once

#include <string>

// The abscissa of a point as its label reads: 15 significant digits in the
// scientific form, with the decimal comma when asked.
std::string texte_etiquette(double valeur, bool virgule);
