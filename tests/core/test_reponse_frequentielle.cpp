// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency response: the grid, the worked point of 1/(1+p), the phase
// unwrapping, checks against H(jw) evaluated directly, and degenerate loops.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/reponse_frequentielle.h"
#include "engine/valeurs_finies.h"
#include "support/polynomes.h"

namespace {

using complexe = std::complex<long double>;

const double deux_pi_du_programme = 6.28319;

struct Loop {
    TPolynome num, den, den_retard;
    double retard = 0;
};

TEtude calcule(const Loop& b, TVue vue, double log_fmin, double log_fmax, int nb)
{
    TEtude etude;
    etude.nb_pts = static_cast<int16_t>(nb);
    etude.log_fmin = log_fmin;
    etude.log_fmax = log_fmax;
    reponse_frequentielle(etude, b.num, b.den, b.den_retard, b.retard, vue);
    return etude;
}

// The grid as the program defines it: 10^log_fmin, then a running product.
std::vector<double> grille(double log_fmin, double log_fmax, int nb)
{
    const long double ln10 = std::log(10.0L);
    const double r = static_cast<double>(std::exp(ln10 * (log_fmax - log_fmin) / nb));
    std::vector<double> f{static_cast<double>(std::exp(ln10 * log_fmin))};
    for (int i = 1; i < nb; ++i) f.push_back(f.back() * r);
    return f;
}

// c p^9 + c0.
TPolynome p_puissance_9(double c, double c0 = 0)
{
    TPolynome p{c0};
    p[9] = c;
    return p;
}

complexe valeur(const TPolynome& p, complexe s)
{
    complexe v = 0;
    for (int k = 9; k >= 0; --k) v = v * s + static_cast<long double>(p[k]);
    return v;
}

// H at p = j 6.28319 f, computed directly in extended precision.
complexe transfert(const Loop& b, double f)
{
    const complexe s(0, deux_pi_du_programme * static_cast<long double>(f));
    const complexe retard = std::exp(-s * static_cast<long double>(b.retard));
    return valeur(b.num, s) * retard / (valeur(b.den, s) + valeur(b.den_retard, s) * retard);
}

// The phase the program gives a complex value, before unwrapping: the arc
// tangent scaled by 180/3.14159, and a half turn of exactly 180 below when
// the real part is negative.
double phase_programme(complexe h)
{
    const long double x = h.real(), y = h.imag();
    long double phi = x != 0 ? std::atan(y / x) * 180 / 3.14159L : (y > 0 ? 90 : -90);
    if (x < 0) phi -= 180;
    return static_cast<double>(phi);
}

// a - b brought into (-180, 180].
double ecart_modulo_tour(double a, double b)
{
    double e = std::fmod(a - b, 360.0);
    if (e > 180) e -= 360;
    if (e <= -180) e += 360;
    return e;
}

}  // namespace

TEST(ReponseFrequentielle, PointDe1Sur1PlusPEnOmegaUn)
{
    // Every point at f = 1/6.28319 Hz, where w = 1.
    const double l = std::log10(1 / deux_pi_du_programme);
    const Loop b{{1}, {1, 1}, {}};
    const TEtude gain = calcule(b, vue_bode_gain, l, l, 100);
    const TEtude phase = calcule(b, vue_bode_phase, l, l, 100);
    const TEtude nyquist = calcule(b, vue_nyquist, l, l, 100);
    const TEtude black = calcule(b, vue_black, l, l, 100);
    const TEtude les_deux = calcule(b, vue_bode_gain_phase, l, l, 100);
    for (int i : {0, 99}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(gain.courbe_y[i], -3.0103, 1e-4);
        EXPECT_NEAR(gain.courbe_y[i], 10 * std::log10(0.5), 1e-12);
        EXPECT_NEAR(phase.courbe_y[i], -45.000038, 1e-6);
        EXPECT_NEAR(phase.courbe_y[i], -45 * 3.14159265358979 / 3.14159, 1e-9);
        EXPECT_NEAR(nyquist.courbe_x[i], 0.5, 1e-12);
        EXPECT_NEAR(nyquist.courbe_y[i], -0.5, 1e-12);
        EXPECT_EQ(black.courbe_x[i], phase.courbe_y[i]);
        EXPECT_EQ(black.courbe_y[i], gain.courbe_y[i]);
        EXPECT_EQ(les_deux.courbe_y[i], phase.courbe_y[i]);
        EXPECT_EQ(les_deux.courbe_y2[i], gain.courbe_y[i]);
        EXPECT_NEAR(gain.courbe_x[i], l, 1e-15);
    }
}

TEST(ReponseFrequentielle, GrilleLogarithmique)
{
    const Loop b{{1}, {1, 1}, {}};
    const TEtude bode = calcule(b, vue_bode_gain, -3, 2, 500);
    Courbe frequences{};
    const double r = grille_frequences(bode, frequences);
    EXPECT_EQ(frequences[0], 0.001);
    EXPECT_NEAR(r, 1.0232929922807541, 1e-15);
    EXPECT_NEAR(frequences[499], std::pow(10.0, 1.99), 1e-12 * 97.7);
    EXPECT_EQ(frequences[500], 0.0);  // nb_pts frequencies, no more
    EXPECT_EQ(bode.courbe_x[0], -3.0);
    EXPECT_NEAR(bode.courbe_x[499], 1.99, 1e-13);

    const std::vector<double> f = grille(-3, 2, 500);
    for (int i = 0; i < 500; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frequences[i], f[i]);
        // The Bode abscissa is log10 of that very frequency, to within an
        // extended-precision logarithm's error.
        EXPECT_NEAR(bode.courbe_x[i], static_cast<double>(std::log10(static_cast<long double>(f[i]))),
                    2e-18 + 2e-16 * std::fabs(bode.courbe_x[i]));
    }
}

TEST(ReponseFrequentielle, Phases)
{
    const std::vector<double> f = grille(-3, 2, 500);
    const double vers_degres = 180 / 3.14159;

    {
        SCOPED_TRACE("1/p: -90 at every frequency, 0 dB at w = 1, -20 dB a decade");
        const TEtude phase = calcule({{1}, {0, 1}, {}}, vue_bode_gain_phase, -3, 2, 500);
        for (int i = 0; i < 500; ++i) {
            EXPECT_EQ(phase.courbe_y[i], -90.0) << i;
            EXPECT_NEAR(phase.courbe_y2[i], -20 * std::log10(deux_pi_du_programme * f[i]), 1e-10) << i;
        }
    }
    {
        SCOPED_TRACE("1/p3: +90 at every frequency, not -270");
        const TEtude phase = calcule({{1}, {0, 0, 0, 1}, {}}, vue_bode_phase, -3, 2, 500);
        for (int i = 0; i < 500; ++i) EXPECT_EQ(phase.courbe_y[i], 90.0) << i;
    }
    {
        SCOPED_TRACE("1/(1+p)^4: continuous down towards -360");
        const TEtude phase = calcule({{1}, puissance({1, 1}, 4), {}}, vue_bode_phase, -3, 2, 500);
        for (int i = 0; i < 500; ++i) {
            const complexe h = 1.0L / std::pow(complexe(1, deux_pi_du_programme * static_cast<long double>(f[i])), 4);
            EXPECT_NEAR(ecart_modulo_tour(phase.courbe_y[i], phase_programme(h)), 0, 1e-9) << i;
            // The right turn: 3.14159 for pi leaves only some 1e-4 degrees.
            EXPECT_NEAR(phase.courbe_y[i], -4 * std::atan(deux_pi_du_programme * f[i]) * vers_degres, 1e-3) << i;
            if (i > 0) {
                EXPECT_LT(std::fabs(phase.courbe_y[i] - phase.courbe_y[i - 1]), 180) << i;
            }
        }
        EXPECT_LT(phase.courbe_y[499], -359);
    }
    {
        SCOPED_TRACE("(1+p)2: up to +90, then one jump down to about -270, never brought up");
        const TEtude phase = calcule({{1, 2, 1}, {1}, {}}, vue_bode_phase, -3, 2, 500);
        int sauts = 0;
        for (int i = 0; i < 500; ++i) {
            if (i > 0 && phase.courbe_y[i] - phase.courbe_y[i - 1] < -180) ++sauts;
            const long double w = deux_pi_du_programme * static_cast<long double>(f[i]);
            EXPECT_NEAR(phase.courbe_y[i], phase_programme(complexe(1 - w * w, 2 * w)), 1e-9) << i;
        }
        EXPECT_EQ(sauts, 1);
        EXPECT_NEAR(phase.courbe_y[499], -180, 1);
    }
    {
        SCOPED_TRACE("pure delay of 1 s: 0 dB, -360 degrees a hertz");
        const TEtude phase = calcule({{1}, {1}, {}, 1.0}, vue_bode_gain_phase, -3, 0, 500);
        const std::vector<double> f_retard = grille(-3, 0, 500);
        for (int i = 0; i < 500; ++i) {
            EXPECT_NEAR(phase.courbe_y2[i], 0, 1e-12) << i;
            // The angle the delay turns by, in the program's degrees, as it stands.
            EXPECT_NEAR(phase.courbe_y[i], -deux_pi_du_programme * f_retard[i] * vers_degres, 1e-12) << i;
            if (i > 0) {
                EXPECT_LT(phase.courbe_y[i], phase.courbe_y[i - 1]) << i;
            }
        }
    }
}

TEST(ReponseFrequentielle, FacteurPCommunAnnule)
{
    for (TVue vue : {vue_black, vue_nyquist, vue_bode_gain, vue_bode_phase, vue_bode_gain_phase}) {
        SCOPED_TRACE(vue);
        const TEtude avec = calcule({{0, 1}, {0, 1, 1}, {}}, vue, -3, 2, 500);
        const TEtude sans = calcule({{1}, {1, 1}, {}}, vue, -3, 2, 500);
        EXPECT_EQ(avec.courbe_x, sans.courbe_x);
        EXPECT_EQ(avec.courbe_y, sans.courbe_y);
        EXPECT_EQ(avec.courbe_y2, sans.courbe_y2);
    }
}

TEST(ReponseFrequentielle, CommeHDeJOmega)
{
    struct Cas {
        const char* nom;
        Loop boucle;
        double log_fmin, log_fmax;
    };
    const Cas cas[] = {
        {"second order", {{1, 2}, {1, 0.4, 1}, {}}, -3, 2},
        {"open loop with delay", {{2, 1}, {1, 3, 2}, {}, 0.3}, -2, 1},
        {"closed loop with delay", {{1}, {1, 1, 0.5}, {0.8, 0.2}, 0.5}, -2, 1},
        {"degree 9", {{1, 0.5}, puissance({1, 1}, 9), {}}, -3, 2},
        {"degree 9 numerator over degree 2", {puissance({1, 0.3}, 9), {1, 1, 1}, {}}, -2, 3},
        {"integrator with delay, closed", {{1}, {0, 1}, {1}, 0.1}, -3, 1},
        {"high frequencies", {{1}, {1, 1e-3, 1e-7}, {}}, 1, 6},
        {"low frequencies", {{1e-4, 1}, {1, 1e4}, {}}, -8, -3},
        // Values near 10^2660, whose squares leave even extended precision:
        // each brought down by its own power of two, a ratio near 1024.
        {"beyond the squares of extended precision", {p_puissance_9(1), p_puissance_9(1.0 / 1024, 1), {}}, 295, 300},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::vector<double> f = grille(c.log_fmin, c.log_fmax, 500);
        const TEtude nyquist = calcule(c.boucle, vue_nyquist, c.log_fmin, c.log_fmax, 500);
        const TEtude bode = calcule(c.boucle, vue_bode_gain_phase, c.log_fmin, c.log_fmax, 500);
        const TEtude black = calcule(c.boucle, vue_black, c.log_fmin, c.log_fmax, 500);
        for (int i = 0; i < 500; ++i) {
            SCOPED_TRACE(i);
            const complexe h = transfert(c.boucle, f[i]);
            const double module = static_cast<double>(std::abs(h));
            ASSERT_NEAR(nyquist.courbe_x[i], static_cast<double>(h.real()), 1e-12 * module);
            ASSERT_NEAR(nyquist.courbe_y[i], static_cast<double>(h.imag()), 1e-12 * module);
            ASSERT_NEAR(bode.courbe_y2[i], 20 * std::log10(module), 1e-10);
            // The phase without the delay's factor as the program gives any
            // phase, and the delay's angle taken off as it stands.
            const long double theta = deux_pi_du_programme * static_cast<long double>(f[i]) * c.boucle.retard;
            const double sans_facteur = phase_programme(h * std::exp(complexe(0, theta)));
            ASSERT_NEAR(ecart_modulo_tour(bode.courbe_y[i], sans_facteur - static_cast<double>(theta * 180 / 3.14159L)),
                        0, 1e-9);
            ASSERT_EQ(black.courbe_x[i], bode.courbe_y[i]);
            ASSERT_EQ(black.courbe_y[i], bode.courbe_y2[i]);
            if (i > 0) {
                ASSERT_LE(bode.courbe_y[i], bode.courbe_y[i - 1] + 180);
            }
        }
    }
}

TEST(ReponseFrequentielle, GainEtPhaseDeQuatreReels)
{
    // Zero values give the program's floor and ceiling of 1000 dB; a zero
    // numerator value has the phase -90.
    EXPECT_NEAR(gain_db(1, 0, 1, 1), -3.0102999566398, 1e-12);
    EXPECT_NEAR(gain_db(3e100, 4e100, 1e80, 0), 20 * (std::log10(5.0) + 20), 1e-9);
    EXPECT_EQ(gain_db(0, 0, 1, 2), -1000.0);
    EXPECT_EQ(gain_db(1, 2, 0, 0), 1000.0);
    EXPECT_EQ(gain_db(0, 0, 0, 0), -1000.0);
    EXPECT_EQ(gain_db(1e300, 0, 1e-300, 0), 1000.0);
    EXPECT_EQ(phase_deg(0, 0, 1, 1, 0), -90.0);
    EXPECT_EQ(phase_deg(1, 0, 0, 1, 0), -90.0);
    const double brut = 45 * 3.14159265358979 / 3.14159;  // the phase of 1 + j

    // Values whose squares or products leave the doubles.
    EXPECT_NEAR(gain_db(3e200, 4e200, 1e190, 0), 20 * (std::log10(5.0) + 10), 1e-9);
    EXPECT_NEAR(gain_db(1e-200, 0, 2e-200, 0), -20 * std::log10(2.0), 1e-12);
    EXPECT_NEAR(phase_deg(1e300, 1e300, 1e300, 0, 0), brut, 1e-9);

    struct Cas {
        double a, b, p0, attendue;
    };
    const Cas cas[] = {
        {1, 1, 0, brut},             // no more than 180 above 0
        {1, 1, -134, brut},          // just within
        {1, 1, -400, brut - 360},    // one turn down
        {1, 1, -500, brut - 720},    // two turns down
        {1, 1, 500, brut},           // never raised
        {-1, 1, 0, -180 - brut},     // second quadrant: about -225
        {1, 1, -1e6, std::nan("")},  // thousands of turns
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.p0);
        const double phi = phase_deg(c.a, c.b, 1, 0, c.p0);
        EXPECT_LE(phi, c.p0 + 180);
        if (std::isnan(c.attendue)) {
            EXPECT_GT(phi, c.p0 - 180);
            EXPECT_NEAR(ecart_modulo_tour(phi, brut), 0, 1e-6);
        } else {
            EXPECT_NEAR(phi, c.attendue, 1e-9);
        }
    }
}

TEST(ReponseFrequentielle, CasDegeneresRestentFinis)
{
    struct Cas {
        const char* nom;
        Loop boucle;
        double log_fmin, log_fmax;
    };
    TPolynome grand;
    grand[9] = 1e300;
    const Cas cas[] = {
        {"zero numerator", {{}, {1, 1}, {}}, -3, 2},
        {"zero denominator", {{1}, {}, {}}, -3, 2},
        {"both zero", {{}, {}, {}}, -3, 2},
        {"both zero but a p", {{0, 1}, {0, 0, 1}, {}}, -3, 2},
        {"degree 9 over the widest range", {{1}, puissance({1, 1}, 9), {}}, -300, 300},
        {"p^9 over the widest range", {grand, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1e-300}, {}}, -300, 300},
        {"ranges beyond the bounds", {{1}, {0, 1}, {}}, -1e300, 1e300},
        {"huge delay", {{1}, {1, 1}, {1}, 1e300}, -3, 300},
        {"huge coefficients", {grand, {1, 1e-300}, {grand}, 2}, -3, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (TVue vue : {vue_black, vue_nyquist, vue_bode_gain, vue_bode_phase, vue_bode_gain_phase}) {
            SCOPED_TRACE(vue);
            const TEtude e = calcule(c.boucle, vue, c.log_fmin, c.log_fmax, 1000);
            for (int i = 0; i < 1000; ++i) {
                ASSERT_LE(std::fabs(e.courbe_x[i]), valeur_max) << i;
                ASSERT_LE(std::fabs(e.courbe_y[i]), valeur_max) << i;
                ASSERT_LE(std::fabs(e.courbe_y2[i]), valeur_max) << i;
            }
        }
    }

    // What the zero values give: the floor or the ceiling, the phase -90,
    // and a Nyquist curve of 0 where no point has a value, whatever the
    // buffers held before.
    const TEtude zero_num = calcule({{}, {1, 1}, {}}, vue_bode_gain_phase, -3, 2, 500);
    const TEtude zero_den = calcule({{1}, {}, {}}, vue_bode_gain, -3, 2, 500);
    TEtude nyquist;
    nyquist.nb_pts = 500;
    nyquist.log_fmin = -3;
    nyquist.log_fmax = 2;
    nyquist.courbe_x.fill(0.5);
    nyquist.courbe_y.fill(0.25);
    reponse_frequentielle(nyquist, TPolynome{1}, TPolynome{}, TPolynome{}, 0, vue_nyquist);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(zero_num.courbe_y2[i], -1000.0);
        EXPECT_EQ(zero_num.courbe_y[i], -90.0);
        EXPECT_EQ(zero_den.courbe_y[i], 1000.0);
        EXPECT_EQ(nyquist.courbe_x[i], 0.0);
        EXPECT_EQ(nyquist.courbe_y[i], 0.0);
    }

    // A view none of the five computes leaves its frequencies and a zero
    // curve, nothing from before.
    TEtude inconnue = nyquist;
    inconnue.courbe_y.fill(0.25);
    reponse_frequentielle(inconnue, TPolynome{1}, TPolynome{1, 1}, TPolynome{}, 0, 8);
    const std::vector<double> f = grille(-3, 2, 500);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(inconnue.courbe_x[i], f[i]);
        EXPECT_EQ(inconnue.courbe_y[i], 0.0);
    }
}

TEST(ReponseFrequentielle, PointNyquistSansValeurPrendCeluiDuPlusProche)
{
    // den = w^2 - p^2 vanishes exactly at the grid point k, whose w^2 the
    // program rounds to w2; the Bode gain's ceiling there shows it did.
    struct Cas {
        int k, source;  // the point without a value, the point it copies
    };
    const Cas cas[] = {{0, 1}, {2, 1}, {4, 3}};  // a tie goes to the lower frequency
    TEtude modele;
    modele.nb_pts = 5;
    modele.log_fmin = -1;
    modele.log_fmax = 0;
    Courbe f{};
    grille_frequences(modele, f);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.k);
        const long double w = 6.28319L * f[c.k];
        const Loop b{{1, 1}, {static_cast<double>(w * w), 0, 1}, {}};
        const TEtude gain = calcule(b, vue_bode_gain, -1, 0, 5);
        ASSERT_EQ(gain.courbe_y[c.k], 1000.0);

        TEtude nyquist = modele;
        nyquist.courbe_x.fill(-7);
        nyquist.courbe_y.fill(-7);
        reponse_frequentielle(nyquist, b.num, b.den, b.den_retard, 0, vue_nyquist);
        for (int i = 0; i < 5; ++i) {
            const int j = i == c.k ? c.source : i;
            const complexe h = transfert(b, f[j]);
            const double tolerance = 1e-12 * static_cast<double>(std::abs(h));
            EXPECT_NEAR(nyquist.courbe_x[i], static_cast<double>(h.real()), tolerance) << i;
            EXPECT_NEAR(nyquist.courbe_y[i], static_cast<double>(h.imag()), tolerance) << i;
        }
        EXPECT_EQ(nyquist.courbe_x[c.k], nyquist.courbe_x[c.source]);
        EXPECT_EQ(nyquist.courbe_y[c.k], nyquist.courbe_y[c.source]);
    }
}

namespace {

// The phase of H at the grid's frequencies from H(jw) evaluated directly on a
// grid 64 times finer, unwrapped from 0 Hz upwards: radians turned into the
// program's degrees.
std::vector<double> phase_de_reference(const Loop& b, const std::vector<double>& f)
{
    constexpr int finesse = 64;
    std::vector<double> r;
    long double continue_ = 0, precedente = 0;
    long double f0 = 0;
    for (double fi : f) {
        for (int k = 1; k <= finesse; ++k) {
            const long double fk = f0 + (static_cast<long double>(fi) - f0) * k / finesse;
            const long double a = std::arg(transfert(b, static_cast<double>(fk)));
            long double d = a - precedente;
            while (d > 3.14159265358979323846L) d -= 2 * 3.14159265358979323846L;
            while (d < -3.14159265358979323846L) d += 2 * 3.14159265358979323846L;
            continue_ += d;
            precedente = a;
        }
        f0 = fi;
        r.push_back(static_cast<double>(continue_ * 180 / 3.14159L));
    }
    return r;
}

}  // namespace

// The delay's phase, which one grid step turns by more than half a turn above
// a few hertz, is taken as it stands; the loop's other part is unwrapped on a
// grid fine enough for it, in closed loop the denominator turned by the delay
// too. Against the phase of H(jw) followed continuously on a finer grid.
TEST(ReponseFrequentielle, PhaseDUnRetardJusquACentHertz)
{
    struct Cas {
        const char* nom;
        Loop boucle;
    };
    const Cas cas[] = {
        {"1/(1+p), 0.5 s", {{1}, {1, 1}, {}, 0.5}},
        {"closed loop of 2 e^(-0.5p)/(1+p)", {{2}, {1, 1}, {2}, 0.5}},
        // The delayed term the larger at every frequency: the denominator
        // turns a whole turn a hertz, and the phase of H stays near 0.
        {"closed loop of 2 e^(-p)", {{2}, {1}, {2}, 1}},
        {"closed loop of 4 e^(-0.2p)/(p(1+0.5p)), to 1 kHz", {{4}, {0, 1, 0.5}, {4}, 0.2}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const double log_fmax = c.boucle.den[2] != 0 ? 3 : 2;
        const std::vector<double> f = grille(-3, log_fmax, 500);
        const std::vector<double> reference = phase_de_reference(c.boucle, f);
        const TEtude bode = calcule(c.boucle, vue_bode_gain_phase, -3, log_fmax, 500);
        const TEtude black = calcule(c.boucle, vue_black, -3, log_fmax, 500);
        int decroissantes = 0;
        for (int i = 0; i < 500; ++i) {
            SCOPED_TRACE(i);
            // The program's 360 degrees a turn against the 360.0001 of its
            // own degree: some 1e-6 of the turns counted, the delay's and the
            // denominator's.
            const double tours = std::fabs(reference[i]) + 360 * (1 + 2 * f[i] * c.boucle.retard);
            ASSERT_NEAR(bode.courbe_y[i], reference[i], 2e-6 * tours);
            ASSERT_EQ(black.courbe_x[i], bode.courbe_y[i]);
            if (i > 0 && reference[i] < reference[i - 1]) {
                ++decroissantes;
                ASSERT_LT(bode.courbe_y[i], bode.courbe_y[i - 1]);
            }
        }
        EXPECT_GT(decroissantes, 0);
    }
    // 1/(1+p) with its delay: -36000 degrees a decade below 100 Hz, falling
    // all the way.
    const TEtude e = calcule(cas[0].boucle, vue_bode_phase, -3, 2, 500);
    const double f_fin = grille(-3, 2, 500)[499];
    EXPECT_NEAR(e.courbe_y[499], -(std::atan(6.28319 * f_fin) + 6.28319 * f_fin * 0.5) * 180 / 3.14159, 1e-9 * 18000);
}

// A grid a few times coarser than 1/100 of a decade: near the resonance of
// 1 + 0.1p + p^2 the delayed term of 0.2 e^(-p) becomes the larger and then
// the smaller again within some 0.08 of a decade, one grid step or less. The
// steps between the grid's points find both changes and count the delay's
// turns between them.
TEST(ReponseFrequentielle, PhaseDUnRetardSurUneGrilleGrossiere)
{
    const Loop b{{0.2}, {1, 0.1, 1}, {0.2}, 1};
    for (int nb : {20, 24, 30, 40}) {
        SCOPED_TRACE(nb);
        const std::vector<double> f = grille(-2, 1, nb);
        const std::vector<double> reference = phase_de_reference(b, f);
        const TEtude bode = calcule(b, vue_bode_phase, -2, 1, nb);
        for (int i = 0; i < nb; ++i) {
            const double tours = std::fabs(reference[i]) + 360 * (1 + 2 * f[i] * b.retard);
            EXPECT_NEAR(bode.courbe_y[i], reference[i], 2e-6 * tours) << i;
        }
    }
}
