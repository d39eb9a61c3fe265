// SPDX-License-Identifier: GPL-3.0-or-later
// The change of the argument of den(jw) + den_retard(jw) e^(-jw retard) along
// the imaginary axis, in a number of operations that does not grow with the
// delay.
#pragma once

#include "formula/polynome.h"

struct Variation_argument {
    long double radians = 0.0L;
    // What the rounding of the delay's angle, w retard to 2^-63 of itself
    // and its rotation to 2^-50 of a radian, may have cost: at most a quarter
    // of a turn at each point where the two terms change places, and the
    // rounding of w retard where the delayed term is the larger.
    long double incertitude = 0.0L;
    // The function all but vanishes on the way (a root on the axis, or too
    // near it to tell), or a polynomial's turn could not be followed.
    bool doute = false;
};

// A value in the complex plane, in extended precision.
struct Complexe_axe {
    long double re = 0.0L;
    long double im = 0.0L;
};

// P(jw).
Complexe_axe valeur_axe(const TPolynome& p, long double w);

// e^(-jw retard), within 2^-50 of a radian.
Complexe_axe rotation_retard(long double w, double retard);

// The change of the argument of p(jw) from w0 to w1 (radians), its values
// there given, halved until each piece turns by less than an eighth of a
// turn. doute: p vanishes at a point reached, or a piece cannot be halved.
long double variation_polynome(const TPolynome& p, long double w0, long double w1, const Complexe_axe& p0,
                               const Complexe_axe& p1, bool& doute);

// Follows the argument up the axis from w0, one step at a time: each step
// from the point reached to a higher w1, where the two terms change places at
// most once (the caller's steps are fine enough for |den(jw)|^2 -
// |den_retard(jw)|^2, a polynomial in w, to change sign at most once in each).
// What a step computes at its end serves the next one's start.
class Suivi_argument {
public:
    Suivi_argument(const TPolynome& den, const TPolynome& den_retard, double retard, long double w0);
    Variation_argument avance(long double w1);

private:
    struct Point {
        long double w = 0.0L;
        Complexe_axe a, b;  // den(jw), den_retard(jw)
        bool den_plus_grand = true;
        long double borne = 0.0L;  // the bounded term's argument, on this point's side
    };
    Point point(long double w, bool& doute) const;
    long double terme_borne(const Point& p, bool den_plus_grand, bool& doute) const;

    const TPolynome& den;
    const TPolynome& den_retard;
    int degre_den, degre_retard;
    double retard;
    Point dernier;
    bool doute_depart = false;
};
