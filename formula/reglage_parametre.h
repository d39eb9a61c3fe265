// SPDX-License-Identifier: GPL-3.0-or-later
// The "Réglage" slider's rule: the positions that span a decade either side of
// a parameter's value, and the short text a position stores in the table.
#pragma once

#include <optional>
#include <string>

// A value tuned by the slider: the one the row held when it was selected, and
// the scale built around it. Values are never negative, so a value of 0 has no
// decade around it and spans 0 to 1 linearly instead.
class Reglage_parametre {
public:
    static constexpr int crans = 200;  // positions 0 .. crans

    explicit Reglage_parametre(double origine);

    // The position the value had when the row was selected: the middle of the
    // logarithmic scale, the left end of the linear one.
    int cran_initial() const { return lin ? 0 : crans / 2; }
    // The value at a position, clamped to 0 .. crans.
    double valeur(int cran) const;
    // The nearest position of a value (for a value typed while the row stays
    // selected), clamped to the scale.
    int cran(double v) const;
    // The position of a value text written while the row stays selected
    // (typed with "<-"); none when it is not a number or lies off the scale,
    // and a new scale should start around it.
    std::optional<int> cran_de(const std::string& valeur) const;

private:
    double origine;
    bool lin;
};

// The scale around a row's value text, or none when the text is not a number
// as lit_nombre reads it: that row cannot be tuned.
std::optional<Reglage_parametre> reglage_de(const std::string& valeur);

// The text the slider stores: three significant digits, no sign, no "+" in the
// exponent, a form the value-entry rule takes as it is and lit_nombre reads.
std::string texte_reglage(double valeur);
