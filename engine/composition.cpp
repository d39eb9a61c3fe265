// SPDX-License-Identifier: GPL-3.0-or-later
// Loop composition: the direct chain, the feedback folded in without a delay, bounded products.
#include "engine/composition.h"

#include <algorithm>
#include <cmath>

#include "engine/valeurs_finies.h"

namespace {

// Every coefficient within valeur_max, as every value the stages compute:
// the stages add the loop's polynomials (the delayed denominator to the
// other), and two coefficients near the top of the doubles would make an
// infinity there.
void borne(TPolynome& p)
{
    for (double& c : p.coef) c = valeur_finie(c);
}

}  // namespace

// A product of the loop's polynomials, each finite, may leave the doubles (a
// gain of 1e300 fed back through another): such a product is done again in
// long double, where it is finite and has no infinity to cancel into a NaN.
// A product within range is the plain one, to the last bit.
void compose(TPolynome& a, const TPolynome& b)
{
    const TPolynome facteur = a;
    const TPolynome autre = b;
    produit_polynome(a, autre);
    if (!std::all_of(a.coef.begin(), a.coef.end(), [](double x) { return std::isfinite(x); })) {
        for (int k = 0; k < 10; ++k) {
            long double somme = 0.0L;
            for (int j = 0; j <= k; ++j) somme += static_cast<long double>(facteur[k - j]) * autre[j];
            a[k] = valeur_finie(somme);
        }
    }
    borne(a);
}

Boucle_composee compose_boucle(const Polynomes_champs& p, bool fermee, double retard)
{
    Boucle_composee b;
    b.num = p.numsys;
    compose(b.num, p.numcor);
    b.den = p.densys;
    compose(b.den, p.dencor);
    if (fermee) {
        TPolynome w = p.numret;
        compose(w, b.num);
        compose(b.num, p.denret);
        compose(b.den, p.denret);
        b.num_bo = w;
        b.den_bo = b.den;
        // Without a delay the feedback term folds into the denominator.
        if (retard == 0.0) {
            somme_polynome(b.den, w);
            borne(b.den);
        } else {
            b.den_retard = w;
        }
    } else {
        compose(b.num, p.numret);
        compose(b.den, p.denret);
    }
    return b;
}

Boucle_composee boucle_ouverte(const Polynomes_champs& p)
{
    return compose_boucle(p, false, 0.0);
}
