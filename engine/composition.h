// SPDX-License-Identifier: GPL-3.0-or-later
// The loop's transfer function from the six polynomials of the fields, in
// open or closed loop, and the open loop C G R whose poles and zeros the pole
// view marks.
#pragma once

#include "formula/polynome.h"

struct Polynomes_champs {
    TPolynome numsys;
    TPolynome densys;
    TPolynome numcor;
    TPolynome dencor;
    TPolynome numret;
    TPolynome denret;
};

// H(p) = num e^(-tau p) / (den + den_retard e^(-tau p)); den_retard is zero
// but in closed loop with a delay.
struct Boucle_composee {
    TPolynome num;
    TPolynome den;
    TPolynome den_retard;
    // In closed loop, the open loop numret numG and denG denret in the order
    // of the products above; zero in open loop.
    TPolynome num_bo;
    TPolynome den_bo;
};

Boucle_composee compose_boucle(const Polynomes_champs& p, bool fermee, double retard);

// num = numsys numcor numret, den = densys dencor denret.
Boucle_composee boucle_ouverte(const Polynomes_champs& p);

// a := a b with every coefficient finite (see composition.cpp).
void compose(TPolynome& a, const TPolynome& b);
