// SPDX-License-Identifier: GPL-3.0-or-later
// The final value of a step response: the loop's stability, and the transfer
// function at p = 0.
#include "engine/valeur_finale.h"

#include "engine/valeurs_finies.h"

bool racines_a_gauche(const TPolynome& p) { return stabilite_polynome(p) == Stabilite::stable; }

Issue_indicielle issue_indicielle(TPolynome num, TPolynome den, TPolynome den_retard, double retard)
{
    Issue_indicielle issue;
    issue.stabilite = stabilite_boucle(num, den, den_retard, retard);
    if (issue.stabilite != Stabilite::stable) return issue;
    simplifie_boucle(num, den, den_retard);
    // A stable loop has no root at p = 0: the sum is not zero.
    issue.finale = valeur_finie(static_cast<long double>(num[0]) / (static_cast<long double>(den[0]) + den_retard[0]));
    return issue;
}

std::optional<double> valeur_finale(TPolynome num, TPolynome den, const TPolynome& den_retard, double retard)
{
    return issue_indicielle(num, den, den_retard, retard).finale;
}
