// SPDX-License-Identifier: GPL-3.0-or-later
// Small polynomial helpers shared by the response tests.
#pragma once

#include "formula/polynome.h"

// p to the power n, with the usual cut-off above degree 9.
inline TPolynome puissance(TPolynome p, int n)
{
    TPolynome r{1};
    for (int i = 0; i < n; ++i) produit_polynome(r, p);
    return r;
}
