// SPDX-License-Identifier: GPL-3.0-or-later
// The slider's scale and its text: a decade either side in 200 steps, three digits.
#include "formula/reglage_parametre.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "formula/textes.h"

namespace {

// A decade above the largest values would leave the doubles: the scale stops
// where its top is still finite.
constexpr double origine_max = DBL_MAX / 10.0;

double positive(double v)
{
    if (!(v > 0.0)) return 0.0;  // NaN too
    return std::min(v, origine_max);
}

}  // namespace

Reglage_parametre::Reglage_parametre(double origine_) : origine(positive(origine_)), lin(origine == 0.0) {}

double Reglage_parametre::valeur(int c) const
{
    c = std::clamp(c, 0, crans);
    if (lin) return static_cast<double>(c) / crans;
    // Position 100 is the origin exactly, whatever pow does with 10^0.
    if (c == crans / 2) return origine;
    return origine * std::pow(10.0, static_cast<double>(c - crans / 2) / (crans / 2));
}

int Reglage_parametre::cran(double v) const
{
    v = positive(v);
    double c;
    if (lin) {
        c = v * crans;
    } else {
        if (v == 0.0) return 0;
        c = crans / 2 + std::log10(v / origine) * (crans / 2);
    }
    if (!(c > 0.0)) return 0;
    if (c >= crans) return crans;
    return static_cast<int>(std::lround(c));
}

std::optional<int> Reglage_parametre::cran_de(const std::string& texte) const
{
    const Lecture_nombre l = lit_nombre(texte);
    if (l.code != 0 || !(l.valeur >= valeur(0) && l.valeur <= valeur(crans))) return std::nullopt;
    return cran(l.valeur);
}

std::optional<Reglage_parametre> reglage_de(const std::string& valeur)
{
    const Lecture_nombre l = lit_nombre(valeur);
    if (l.code != 0 || !std::isfinite(l.valeur)) return std::nullopt;
    return Reglage_parametre(l.valeur);
}

std::string texte_reglage(double v)
{
    v = positive(v);
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%.3g", v);
    // printf writes the exponent as "e+05" or "e-05"; the number rule takes
    // no "+" there, and the leading zeros only make the text longer.
    std::string s = tampon;
    const auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mantisse = s.substr(0, e);
        std::string exposant = s.substr(e + 1);
        std::string signe;
        if (!exposant.empty() && (exposant[0] == '+' || exposant[0] == '-')) {
            if (exposant[0] == '-') signe = "-";
            exposant.erase(0, 1);
        }
        exposant.erase(0, std::min(exposant.find_first_not_of('0'), exposant.size() - 1));
        s = mantisse + "e" + signe + exposant;
    }
    return s;
}
