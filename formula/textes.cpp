// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a real from a text, the fixed and scientific forms of a real, the
// report's number and polynomial texts, and the normal form of typed texts.
#include "formula/textes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

#include "formula/caracteres.h"
#include "formula/code_page.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint64_t dix_17 = 100000000000000000ULL;
constexpr std::uint64_t dix_18 = 1000000000000000000ULL;

constexpr auto puissances_10 = [] {
    std::array<std::uint64_t, 19> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();

// |x| as an 18-significant-digit decimal: chiffres * 10^(exposant - 17), with
// chiffres in [10^17, 10^18), or 0 for zero. exposant is the power of ten of
// the first digit.
struct Decimal_18 {
    std::uint64_t chiffres;
    int exposant;
};

// The 18 digits by the library: always right, but several times slower than
// the integer path below, which leaves it only magnitudes below about 1e-38
// and from about 1e36 up.
Decimal_18 decimal_18_bibliotheque(double a)
{
    // Precision 17 after the first digit gives the 18 digits, correctly
    // rounded; the text is "d.ddddddddddddddddde+XX" (or e-XXX).
    char texte[32];
    const auto fin = std::to_chars(texte, texte + sizeof texte, a, std::chars_format::scientific, 17).ptr;
    std::uint64_t n = static_cast<std::uint64_t>(texte[0] - '0');
    for (int i = 2; i < 19; ++i) n = n * 10 + static_cast<std::uint64_t>(texte[i] - '0');
    const char* q = texte + 20;  // the exponent's sign, after "e"
    const bool negatif = *q == '-';
    int e = 0;
    for (++q; q < fin; ++q) e = e * 10 + (*q - '0');
    return Decimal_18{n, negatif ? -e : e};
}

using u128 = unsigned __int128;

constexpr int puissance_5_max = 55;  // 5^55 still fits in 128 bits
constexpr auto puissances_5 = [] {
    std::array<u128, puissance_5_max + 1> p{};
    p[0] = 1;
    for (int k = 1; k <= puissance_5_max; ++k) p[k] = p[k - 1] * 5;
    return p;
}();

// What lies below the integer part of an exact product, as far as rounding
// to the nearest integer needs to know.
enum class Fraction { nulle, sous_demi, demi, sur_demi };

// a * 10^k for a = m * 2^q, exactly: its integer part and its fraction's
// class. False when the magnitude lies outside what the integer arithmetic
// here covers.
[[gnu::always_inline]] inline bool produit_exact(std::uint64_t m, int q, int k, std::uint64_t& entier,
                                                 Fraction& fraction)
{
    if (k >= 0) {
        if (k > puissance_5_max) return false;
        // a * 10^k = m * 5^k * 2^(q + k).
        const u128 p = puissances_5[static_cast<std::size_t>(k)];
        const int s = q + k;
        if (k <= 27 && s < 0) {
            // 5^k < 2^64: the product fits in 128 bits, the common case.
            const u128 v = static_cast<u128>(m) * static_cast<std::uint64_t>(p);
            const int r = -s;  // bits below the point, fewer than 128 here
            if (r >= 128) return false;
            entier = static_cast<std::uint64_t>(v >> r);
            const u128 bas = v & ((static_cast<u128>(1) << r) - 1);
            const u128 demi = static_cast<u128>(1) << (r - 1);
            fraction = bas == 0      ? Fraction::nulle
                       : bas < demi  ? Fraction::sous_demi
                       : bas == demi ? Fraction::demi
                                     : Fraction::sur_demi;
            return true;
        }
        // Otherwise m * 5^k is held in three 64-bit words.
        const u128 bas = static_cast<u128>(m) * static_cast<std::uint64_t>(p);
        const u128 haut = static_cast<u128>(m) * static_cast<std::uint64_t>(p >> 64);
        const u128 milieu = (bas >> 64) + static_cast<std::uint64_t>(haut);
        const std::uint64_t w[4] = {static_cast<std::uint64_t>(bas), static_cast<std::uint64_t>(milieu),
                                    static_cast<std::uint64_t>(haut >> 64) + static_cast<std::uint64_t>(milieu >> 64),
                                    0};
        if (s >= 0) {
            // An integer; the callers' range keeps it below 2^64.
            if (w[1] != 0 || w[2] != 0 || s >= 64 || (s > 0 && (w[0] >> (64 - s)) != 0)) return false;
            entier = w[0] << s;
            fraction = Fraction::nulle;
            return true;
        }
        const int r = -s;  // bits below the point
        if (r > 190) return false;
        const int mot = r / 64, decalage = r % 64;
        entier = w[mot] >> decalage;
        if (decalage != 0) entier |= w[mot + 1] << (64 - decalage);
        const int rd = r - 1;  // the bit worth one half
        const int mot_d = rd / 64, decalage_d = rd % 64;
        const bool demi = ((w[mot_d] >> decalage_d) & 1) != 0;
        bool reste = (w[mot_d] & ((std::uint64_t{1} << decalage_d) - 1)) != 0;
        for (int i = 0; i < mot_d; ++i) reste = reste || w[i] != 0;
        fraction =
            demi ? (reste ? Fraction::sur_demi : Fraction::demi) : (reste ? Fraction::sous_demi : Fraction::nulle);
        return true;
    }
    // Large values: a * 10^k = m * 2^q / 10^-k, with q >= 0 here.
    if (k < -18 || q < 0 || q > 74) return false;
    const u128 numerateur = static_cast<u128>(m) << q;
    const std::uint64_t diviseur = puissances_10[static_cast<std::size_t>(-k)];
    const u128 quotient = numerateur / diviseur;
    if ((quotient >> 64) != 0) return false;
    entier = static_cast<std::uint64_t>(quotient);
    const std::uint64_t reste = static_cast<std::uint64_t>(numerateur % diviseur);
    const u128 double_reste = 2 * static_cast<u128>(reste);
    fraction = reste == 0                 ? Fraction::nulle
               : double_reste < diviseur  ? Fraction::sous_demi
               : double_reste == diviseur ? Fraction::demi
                                          : Fraction::sur_demi;
    return true;
}

// |x| as its 18-digit decimal, ties to even like the library's conversion.
Decimal_18 decimal_18(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int exposant_binaire = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    if (exposant_binaire == 0 && m == 0) return Decimal_18{0, 0};
    int q = -1074;  // subnormal
    if (exposant_binaire != 0) {
        m |= std::uint64_t{1} << 52;
        q = exposant_binaire - 1075;
    }
    // |x| = m * 2^q lies in [2^e2, 2^(e2+1)), so its decimal exponent is
    // floor(e2 log10 2) (the formula is exact over the whole double range)
    // or one more; the product below then lies in [10^17, 10^19).
    const int e2 = q + 63 - std::countl_zero(m);
    int e = (e2 * 78913) >> 18;
    std::uint64_t n;
    Fraction fraction;
    if (!produit_exact(m, q, 17 - e, n, fraction)) return decimal_18_bibliotheque(std::fabs(x));
    bool monte;
    if (n < dix_18) {
        monte = fraction == Fraction::sur_demi || (fraction == Fraction::demi && (n & 1) != 0);
    } else {
        // Nineteen digits: the last one joins the fraction.
        const std::uint64_t dernier = n % 10;
        n /= 10;
        ++e;
        monte = dernier > 5 || (dernier == 5 && (fraction != Fraction::nulle || (n & 1) != 0));
    }
    if (monte && ++n == dix_18) {
        n = dix_17;
        ++e;
    }
    return Decimal_18{n, e};
}

// n rounded half away from zero to a multiple of 10^places. The divisor is a
// constant in each instance, so no division instruction is needed.
template <std::size_t places>
std::uint64_t arrondi_a(std::uint64_t n)
{
    constexpr std::uint64_t unite = puissances_10[places];
    const std::uint64_t reste = n % unite;
    return n - reste + (reste >= unite / 2 ? unite : 0);
}

template <std::size_t... k>
std::uint64_t arrondi_aux_unites(std::uint64_t n, std::size_t places, std::index_sequence<k...>)
{
    static_cast<void>(((k == places && (n = arrondi_a<k>(n), true)) || ...));
    return n;
}

// Rounds the decimal half away from zero to its first `garde` digits; the
// digits after them become zeros. With garde = 0 the value becomes either
// zero or one unit of the next power of ten; below 0 it becomes zero.
void arrondit(Decimal_18& d, int garde)
{
    if (garde >= 18 || d.chiffres == 0) return;
    if (garde <= 0) {
        const bool monte = garde == 0 && d.chiffres >= 5 * dix_17;
        d.chiffres = monte ? dix_17 : 0;
        if (monte) ++d.exposant;
        return;
    }
    d.chiffres = arrondi_aux_unites(d.chiffres, static_cast<std::size_t>(18 - garde), std::make_index_sequence<18>{});
    if (d.chiffres == dix_18) {  // 99.96 -> 100.0: one digit more in front
        d.chiffres = dix_17;
        ++d.exposant;
    }
}

// Eight decimal digits of v < 10^8 as ASCII, first digit in the lowest byte:
// the halves are split in parallel in the lanes of one 64-bit word.
[[gnu::always_inline]] inline std::uint64_t huit_chiffres(std::uint32_t v)
{
    std::uint64_t x = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t centaines = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // lanes / 100
    x = centaines | ((x - centaines * 100) << 16);
    const std::uint64_t dizaines = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // lanes / 10
    x = dizaines | ((x - dizaines * 10) << 8);
    return x + 0x3030303030303030ULL;
}

#if defined(__SSE2__)
// The same for eight numbers at once: the eight digits of v < 10^8 in the
// eight 16-bit lanes, first digit in lane 0. The quotients by 1000, 100, 10
// and 1 of each half come from two high multiplications of 4 * half.
inline __m128i huit_chiffres_sse2(std::uint32_t v)
{
    const __m128i abcdefgh = _mm_cvtsi32_si128(static_cast<int>(v));
    const __m128i abcd = _mm_srli_epi64(_mm_mul_epu32(abcdefgh, _mm_set1_epi32(static_cast<int>(0xD1B71759U))), 45);
    const __m128i efgh = _mm_sub_epi32(abcdefgh, _mm_mul_epu32(abcd, _mm_set1_epi32(10000)));
    const __m128i fois_4 = _mm_slli_epi64(_mm_unpacklo_epi16(abcd, efgh), 2);
    const __m128i doubles = _mm_unpacklo_epi16(fois_4, fois_4);
    const __m128i repetes = _mm_unpacklo_epi32(doubles, doubles);  // 4abcd x4, 4efgh x4
    const __m128i tetes = _mm_mulhi_epu16(
        _mm_mulhi_epu16(repetes, _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768)),
        _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768, 1 << 7, 1 << 11, 1 << 13, -32768));  // a ab abc abcd ...
    return _mm_sub_epi16(tetes, _mm_slli_epi64(_mm_mullo_epi16(tetes, _mm_set1_epi16(10)), 16));
}

// Sixteen digits of v < 10^16 as ASCII, leading zeros kept, in memory order.
inline __m128i seize_chiffres_sse2(std::uint64_t v)
{
    const __m128i chiffres = _mm_packus_epi16(huit_chiffres_sse2(static_cast<std::uint32_t>(v / 100000000)),
                                              huit_chiffres_sse2(static_cast<std::uint32_t>(v % 100000000)));
    return _mm_add_epi8(chiffres, _mm_set1_epi8('0'));
}
#endif

// The eight bytes of a word to memory, byte 0 of the word first.
void stocke_mot(char* q, std::uint64_t mot)
{
    if constexpr (std::endian::native == std::endian::big) mot = __builtin_bswap64(mot);
    std::memcpy(q, &mot, 8);
}

// The 18 digits of n < 10^18, leading zeros kept.
void ecrit_18_chiffres(char* q, std::uint64_t n)
{
    const std::uint64_t tete = n / 10000000000000000ULL;  // the first two digits
    const std::uint64_t suite = n % 10000000000000000ULL;
    q[0] = static_cast<char>('0' + tete / 10);
    q[1] = static_cast<char>('0' + tete % 10);
    stocke_mot(q + 2, huit_chiffres(static_cast<std::uint32_t>(suite / 100000000)));
    stocke_mot(q + 10, huit_chiffres(static_cast<std::uint32_t>(suite % 100000000)));
}

// Bytes of the exponent part "E+0003": 'E', sign, four digits, in the
// low six bytes of a word, first byte lowest. Magnitudes run up to 324.
constexpr auto exposants = [] {
    std::array<std::uint64_t, 2 * 329 + 1> t{};
    for (int e = -329; e <= 329; ++e) {
        const int a = e < 0 ? -e : e;
        const char c[6] = {'E',
                           e < 0 ? '-' : '+',
                           static_cast<char>('0' + a / 1000),
                           static_cast<char>('0' + a / 100 % 10),
                           static_cast<char>('0' + a / 10 % 10),
                           static_cast<char>('0' + a % 10)};
        std::uint64_t mot = 0;
        for (int i = 5; i >= 0; --i) mot = (mot << 8) | static_cast<unsigned char>(c[i]);
        t[static_cast<std::size_t>(e + 329)] = mot;
    }
    return t;
}();

std::uint64_t mot_exposant(int e) { return exposants[static_cast<std::size_t>(e + 329)]; }

// The line of sign, d0, point, d1 to d17 of the decimal: byte k of the line
// in byte k % 8 of word k / 8.
struct Ligne_scientifique {
    std::uint64_t mot[4];
};

Ligne_scientifique ligne_scientifique(const Decimal_18& d, bool negatif)
{
    // d0 and d1 alone, then two words of eight digits.
    const std::uint64_t deux = d.chiffres / 10000000000000000ULL;
    const std::uint64_t seize = d.chiffres % 10000000000000000ULL;
    const std::uint64_t mot_a = huit_chiffres(static_cast<std::uint32_t>(seize / 100000000));
    const std::uint64_t mot_b = huit_chiffres(static_cast<std::uint32_t>(seize % 100000000));
    return Ligne_scientifique{{
        static_cast<std::uint64_t>(negatif ? '-' : ' ') | (('0' + deux / 10) << 8) | (std::uint64_t{'.'} << 16) |
            (('0' + deux % 10) << 24) | (mot_a << 32),
        (mot_a >> 32) | (mot_b << 32),
        mot_b >> 32,
        0,
    }};
}

// The scientific form with n digits, 1 <= n <= 17, as a compile-time
// constant: the chart's labels come here 1000 times a computation, and with
// n fixed every shift and mask below is a constant.
template <int n>
std::size_t ecrit_scientifique_n(char* tampon, double x)
{
    static_assert(n >= 1 && n <= 17);
    Decimal_18 d = decimal_18(x);
    d.chiffres = arrondi_a<18 - n>(d.chiffres);
    if (d.chiffres == dix_18) {
        d.chiffres = dix_17;
        ++d.exposant;
    }
#if defined(__SSE2__)
    if constexpr (n >= 11) {
        // Sign, d0, point and d1 in one store, the other 16 digits in a
        // second, then the exponent over the digits past the n kept ones;
        // the 16 bytes from byte 4 end within the line from n = 11 on.
        const std::uint64_t deux = d.chiffres / 10000000000000000ULL;
        const std::uint64_t seize = d.chiffres % 10000000000000000ULL;
        const std::uint32_t tete = static_cast<std::uint32_t>(std::signbit(x) ? '-' : ' ') |
                                   static_cast<std::uint32_t>('0' + deux / 10) << 8 | std::uint32_t{'.'} << 16 |
                                   static_cast<std::uint32_t>('0' + deux % 10) << 24;
        std::memcpy(tampon, &tete, 4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(tampon + 4), seize_chiffres_sse2(seize));
        const std::uint64_t exposant = mot_exposant(d.exposant);
        std::memcpy(tampon + n + 2, &exposant, 6);
        return n + 8;
    }
#endif
    Ligne_scientifique l = ligne_scientifique(d, std::signbit(x));
    // From byte n + 2 on, the exponent covers the digits past the n kept ones.
    constexpr int p = n + 2, mot_p = p / 8, octet_p = p % 8;
    const std::uint64_t exposant = mot_exposant(d.exposant);
    l.mot[mot_p] = (l.mot[mot_p] & ((std::uint64_t{1} << (8 * octet_p)) - 1)) | (exposant << (8 * octet_p));
    if constexpr (octet_p > 2)
        l.mot[mot_p + 1] = exposant >> (64 - 8 * octet_p);
    else
        l.mot[mot_p + 1] = 0;

    // Whole words, then the last bytes as one word ending exactly at the end
    // of the line (which is at least 9 bytes long).
    constexpr int longueur = n + 8;
    constexpr int entiers = longueur / 8;
    for (int i = 0; i < entiers; ++i) stocke_mot(tampon + 8 * i, l.mot[i]);
    if constexpr (longueur % 8 != 0) {
        constexpr int debut = longueur - 8, j = debut / 8, o = debut % 8;
        stocke_mot(tampon + debut, (l.mot[j] >> (8 * o)) | (l.mot[j + 1] << (64 - 8 * o)));
    }
    return longueur;
}

template <int... k>
std::size_t ecrit_scientifique_court(char* tampon, double x, int chiffres, std::integer_sequence<int, k...>)
{
    // One instance for each count of digits from 1 to 17.
    std::size_t l = 0;
    static_cast<void>(((chiffres == k + 1 && (l = ecrit_scientifique_n<k + 1>(tampon, x), true)) || ...));
    return l;
}

// More than 17 digits: the digits past the 18th are zeros. Never on a hot path.
std::size_t ecrit_scientifique_long(char* tampon, double x, int n)
{
    const Decimal_18 d = decimal_18(x);
    const Ligne_scientifique l = ligne_scientifique(d, std::signbit(x));
    char octets[24];
    for (int i = 0; i < 3; ++i) stocke_mot(octets + 8 * i, l.mot[i]);
    char* q = tampon;
    std::memcpy(q, octets, 20);
    q += 20;
    std::memset(q, '0', static_cast<std::size_t>(n - 18));
    q += n - 18;
    char e[8];
    stocke_mot(e, mot_exposant(d.exposant));
    std::memcpy(q, e, 6);
    return static_cast<std::size_t>(n) + 8;
}

// Nothing that is not finite should reach the writers; if it does, it is
// written as zero rather than as a text nobody can read back.
double fini(double x) { return std::isfinite(x) ? x : 0.0; }

constexpr int decimales_max = 240;  // the text is cut at 255 in any case

// Fixed form into a buffer of at least 1 + 309 + 1 + decimales_max bytes.
std::size_t ecrit_fixe(char* tampon, double x, int decimales)
{
    x = fini(x);
    decimales = std::clamp(decimales, 0, decimales_max);
    Decimal_18 d = decimal_18(x);
    arrondit(d, d.exposant + 1 + decimales);
    char c[18];
    ecrit_18_chiffres(c, d.chiffres);
    // Digit j is that of 10^(exposant - j); past the 18 there are only zeros.
    const auto chiffre = [&](int j) { return j >= 0 && j < 18 ? c[j] : '0'; };
    char* q = tampon;
    if (x < 0) *q++ = '-';
    if (d.exposant < 0) {
        *q++ = '0';
    } else {
        for (int j = 0; j <= d.exposant; ++j) *q++ = chiffre(j);
    }
    if (decimales > 0) {
        *q++ = '.';
        for (int i = 1; i <= decimales; ++i) *q++ = chiffre(d.exposant + i);
    }
    return static_cast<std::size_t>(q - tampon);
}

// Power of ten of the first significant digit of digits with an optional
// point ("0012.5" gives 1, ".004" gives -3); 0 when every digit is zero.
int puissance_de_tete(std::string_view m)
{
    const std::size_t point = std::min(m.find('.'), m.size());
    const std::size_t tete = m.find_first_not_of("0.");
    if (tete == std::string_view::npos) return 0;
    if (tete < point) return static_cast<int>(point - tete) - 1;
    return -static_cast<int>(tete - point);
}

}  // namespace

void coupe_texte(std::string& s)
{
    if (s.size() > longueur_max_texte) s.resize(longueur_max_texte);
}

Lecture_nombre lit_nombre(std::string_view s)
{
    const std::size_t n = s.size();
    // The fault is the first character that does not fit: its position from 1,
    // which is n + 1 when the text ends where something more was needed.
    const auto echec = [](std::size_t i) { return Lecture_nombre{0.0, static_cast<int>(i + 1)}; };

    std::size_t i = 0;
    while (i < n && s[i] == ' ') ++i;
    const std::size_t debut = i;
    bool negatif = false;
    if (i < n && est_signe(s[i])) negatif = s[i++] == '-';
    const std::size_t debut_mantisse = i;

    int chiffres = 0;
    while (i < n && est_chiffre(s[i])) ++i, ++chiffres;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && est_chiffre(s[i])) ++i, ++chiffres;
    }
    if (chiffres == 0) return echec(i);

    const std::size_t fin_mantisse = i;

    int exposant = 0;
    if (i < n && est_exposant(s[i])) {
        ++i;
        bool exposant_negatif = false;
        if (i < n && est_signe(s[i])) exposant_negatif = s[i++] == '-';
        if (i >= n || !est_chiffre(s[i])) return echec(i);
        while (i < n && est_chiffre(s[i])) {
            exposant = exposant * 10 + (s[i] - '0');
            // The digit that brings the magnitude to 4999 is the one that does not fit.
            if (exposant >= 4999) return echec(i);
            ++i;
        }
        if (exposant_negatif) exposant = -exposant;
    }
    if (i < n) return echec(i);

    double v = 0.0;
    const char* const premier = s.data() + debut_mantisse;
    const auto r = std::from_chars(premier, s.data() + n, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range either way. Which way follows from the power of ten of
        // the first significant digit: a value too small is zero, a value too
        // large (it would be infinite) fails as a whole number, at its start.
        if (puissance_de_tete(s.substr(debut_mantisse, fin_mantisse - debut_mantisse)) + exposant > 0)
            return echec(debut);
        v = 0.0;
    } else if (r.ec != std::errc{} || r.ptr != s.data() + n) {
        return echec(debut);  // cannot happen after the check above
    }
    return Lecture_nombre{negatif ? -v : v, 0};
}

std::string forme_fixe(double x, int decimales)
{
    char tampon[1 + 309 + 1 + decimales_max];
    const std::size_t l = ecrit_fixe(tampon, x, decimales);
    return std::string(tampon, std::min(l, longueur_max_texte));
}

std::size_t ecrit_scientifique(char* tampon, double x, int chiffres)
{
    x = fini(x);
    const int n = std::max(chiffres, 1);
    if (n <= 17) return ecrit_scientifique_court(tampon, x, n, std::make_integer_sequence<int, 17>{});
    return ecrit_scientifique_long(tampon, x, n);
}

std::string forme_scientifique(double x, int chiffres)
{
    const int n = std::clamp(chiffres, 1, static_cast<int>(longueur_max_texte));
    char tampon[longueur_max_texte + 9];
    const std::size_t l = ecrit_scientifique(tampon, x, n);
    return std::string(tampon, std::min(l, longueur_max_texte));
}

std::string texte_nombre(double x)
{
    x = fini(x);
    if (x == 0.0) return "0";
    const double a = std::fabs(x);
    char tampon[32];
    std::size_t l;
    if (a >= 0.1 && a < 1000.0) {
        // The number of decimals follows the value itself, before rounding:
        // 9.996 keeps two decimals and becomes 10.00.
        const int decimales = a < 1.0 ? 3 : a < 10.0 ? 2 : a < 100.0 ? 1 : 0;
        l = ecrit_fixe(tampon, x, decimales);
    } else {
        l = ecrit_scientifique(tampon, x, 2);
    }
    return std::string(tampon, l);
}

std::string texte_polynome(const TPolynome& p)
{
    std::string s;
    const int n = degre(p);
    for (int i = 0; i <= n; ++i) {
        s += texte_nombre(p[i]);
        if (i >= 1) s += 'p';
        if (i >= 2) s += static_cast<char>('0' + i);
        s += ' ';
    }
    coupe_texte(s);
    return s;
}

void normalise_texte(std::string& s)
{
    for (char& c : s) {
        c = static_cast<char>(majuscule_cp1252(static_cast<unsigned char>(c)));
        if (c == 'P')
            c = 'p';
        else if (c == ',')
            c = '.';
        else if (c == 'E')
            c = 'e';
    }
}
