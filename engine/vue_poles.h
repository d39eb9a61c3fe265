// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "engine/stabilite.h"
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
    // The last computation's locus and what it was computed from: while
    // only the value of the locus's own parameter changes (the slider
    // moving it), the locus is kept and only the poles are computed.
    const Poles_graphe* precedent = nullptr;
    std::string cle_precedente;
};

struct Resultat_poles {
    Poles_graphe graphe;
    // The report's lines after the transfer function, up to the ranges
    // included: the poles, the zeros, the stability line, y then x.
    std::vector<std::string> lignes;
    std::string plages;  // the two range lines, for the chart's description
    // The loop's verdict, the step view's own: of the closed loop in closed
    // loop, of the open loop in open loop.
    Stabilite stabilite = Stabilite::non_etablie;
    // What the locus over a table's parameter was computed from (empty for
    // the loop gain's locus, which is always computed).
    std::string cle_lieu;
};

// boucle: the transfer function composed from the fields, as printed.
Resultat_poles calcule_poles(const Entree_poles& e, const Boucle_composee& boucle);

// One pole's or one pair's report line: " -2.00", or
// " -0.500 ± 0.866j  zeta = 0.500  wn = 1.00 rad/s" (the Greek letters are
// outside the code page).
std::string ligne_racine(std::complex<double> r);

// The value text a locus point's value is computed with: every digit a double
// holds, in the form the value rule and lit_nombre read.
std::string texte_exact(double valeur);
