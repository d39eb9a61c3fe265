// SPDX-License-Identifier: GPL-3.0-or-later
// The legend of curves drawn together: what tells them apart, when that is
// one parameter of the table.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

// The table's parameters when a curve was computed: name and value as written
// (Windows-1252), in the table's order.
using Parametres_courbe = std::vector<std::pair<std::string, std::string>>;

// One text per curve, "K = 3,99", when the curves have the same parameter
// names and exactly one of them takes more than one value among them; none
// otherwise (nothing told apart, or more than one thing). The value as the
// table holds it, with the preference's decimal separator.
std::vector<std::string> legende_courbes(std::span<const Parametres_courbe> courbes, bool virgule);
