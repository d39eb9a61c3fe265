// SPDX-License-Identifier: GPL-3.0-or-later
// The walk of a delayed characteristic function's argument up the axis
// against a fine unwrapped reference, for values of everyday size and for
// the same values times 2^8400 and 2^-9000, whose squares leave extended
// precision's range.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "engine/argument_retarde.h"

namespace {

using complexe = std::complex<long double>;

// den = a8 p^8 + a9 p^9, den_retard = b8 p^8: two powers only, so that the
// function's values times 2^e at 2^m times the frequency come from
// coefficients changed by exact powers of two. (jw)^8 does not turn: the
// argument changes as that of a8 + a9 jw + b8 e^(-jw retard).
struct Fonction {
    const char* nom;
    double a8, a9, b8, retard;
};

long double reference(const Fonction& f, long double w0, long double w1)
{
    const auto h = [&f](long double w) {
        return complexe(f.a8, f.a9 * w) + static_cast<long double>(f.b8) * std::polar(1.0L, -w * f.retard);
    };
    constexpr int pas = 20000;
    long double d = 0.0L;
    complexe avant = h(w0);
    for (int i = 1; i <= pas; ++i) {
        const complexe apres = h(w0 + (w1 - w0) * i / pas);
        d += std::arg(apres / avant);
        avant = apres;
    }
    return d;
}

TEST(SuiviArgument, MemeTourAToutesLesEchelles)
{
    const Fonction fonctions[] = {
        {"the delayed term larger below w = 1", 0, 1, 1, 3},
        {"den larger throughout", 1, 1, 0.5, 3},
        {"the delayed term larger throughout: its turns", 0.2, 0.1, 1, 5},
    };
    struct Echelle {
        int e, m;
    };
    const Echelle echelles[] = {{0, 0}, {8400, 1000}, {-9000, -1000}};
    constexpr long double w0 = 0.25L, w1 = 4.0L;
    constexpr int pas = 400;
    for (const Fonction& f : fonctions) {
        SCOPED_TRACE(f.nom);
        const long double attendu = reference(f, w0, w1);
        for (const Echelle& s : echelles) {
            SCOPED_TRACE(s.e);
            TPolynome den, den_retard;
            den[8] = std::ldexp(f.a8, s.e - 8 * s.m);
            den[9] = std::ldexp(f.a9, s.e - 9 * s.m);
            den_retard[8] = std::ldexp(f.b8, s.e - 8 * s.m);
            const double retard = std::ldexp(f.retard, -s.m);
            Suivi_argument suivi(den, den_retard, retard, std::ldexp(w0, s.m));
            long double radians = 0.0L, incertitude = 0.0L;
            bool doute = false;
            for (int i = 1; i <= pas; ++i) {
                const long double w = w0 * std::pow(w1 / w0, static_cast<long double>(i) / pas);
                const Variation_argument v = suivi.avance(std::ldexp(w, s.m));
                radians += v.radians;
                incertitude += v.incertitude;
                doute = doute || v.doute;
            }
            EXPECT_FALSE(doute);
            EXPECT_NEAR(static_cast<double>(radians), static_cast<double>(attendu), 1e-9);
            EXPECT_LT(incertitude, 1e-9L);
        }
    }
}

}  // namespace
