// The pole view's computation: the poles and zeros, the locus over the
// slider's parameter or the loop's gain, the stability verdict and the report
// lines that list them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/poles.h"
#include "engine/composition.h"
#include "engine/ports.h"
#include "parameters/parametres.h"

struct Entree_poles {
    Polynomes_champs polynomes;  // as the fields gave them
    bool fermee = false;
    double retard = 0.0;
    // To form the loop at other values of the slider's parameter: the table,
    // and the fields' accepted texts, indexed by Champ.
    const Table_parametres& parametres;
    std::array<std::string, nb_champs> textes;
    std::optional<Parametre_regle> regle;
};

struct Resultat_poles {
    Poles_graphe graphe;
    // The report's lines after the transfer function, up to the ranges
    // included: the poles, the zeros, the stability line, y then x.
    std::vector<std::string> lignes;
    std::string plages;  // the two range lines, for the chart's description
    bool stable = false;
};

// boucle: the transfer function composed from the fields, as printed.
Resultat_poles calcule_poles(const Entree_poles& e, const Boucle_composee& boucle);

// One pole's or one pair's report line: " -2.00", or
// " -0.500 ± 0.866j  zeta = 0.500  wn = 1.00 rad/s" (the Greek letters are
// outside the code page).
std::string ligne_racine(std::complex<double> r);

// The closed loop is stable when every pole lies left of the imaginary axis.
// A verdict from the roots alone.
bool stable(const std::vector<std::complex<double>>& poles);

// The value text a locus point's value is computed with: every digit a double
// holds, in the form the value rule and lit_nombre read.
std::string texte_exact(double valeur);
