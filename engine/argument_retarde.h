// The change of the argument of den(jw) + den_retard(jw) e^(-jw retard) along
// the imaginary axis, in a number of operations that does not grow with the
// delay.
#pragma once

#include "formula/polynome.h"

// The change of the argument of p(jw) from w0 to w1 (radians), halved until
// each piece turns by less than an eighth of a turn. doute: p vanishes at a
// point reached, or a piece cannot be halved further.
long double variation_polynome(const TPolynome& p, long double w0, long double w1, bool& doute);

struct Variation_argument {
    long double radians = 0.0L;
    // What the rounding of the delay's angle, w retard to 2^-63 of itself,
    // may have cost: at most a quarter of a turn at each point where the two
    // terms change places, and the rounding of w retard where the delayed
    // term is the larger.
    long double incertitude = 0.0L;
    // The function all but vanishes on the way (a root on the axis, or too
    // near it to tell), or a polynomial's turn could not be followed.
    bool doute = false;
};

// From w0 to w1, 0 <= w0 < w1 (rad/s), where the two terms change places at
// most once: the caller's steps are fine enough for |den(jw)|^2 -
// |den_retard(jw)|^2, a polynomial in w, to change sign at most once in each.
Variation_argument variation_argument(const TPolynome& den, const TPolynome& den_retard, double retard, long double w0,
                                      long double w1);
