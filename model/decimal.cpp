// A quick exact path for the decimal numbers of the text files.
#include "model/decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The powers of ten that a double holds exactly.
static const double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const int EXACT_POWER = 22;
const int MAX_DIGITS = 19;                  // significant digits that fit in 64 bits
const uint64_t EXACT_MANTISSA = 1ull << 53; // integers a double holds exactly

static inline int digit(char c) { return c >= '0' && c <= '9'; }

// The significant digits of a number read so far: m times 10^exp10.
class digit_run {
public:
    uint64_t m;
    int digits; // significant digits in m
    int exp10;
    int any; // 1 once a digit, even a leading zero, was read
};

// Takes the digits at s into run, each after the point (fraction 1)
// lowering the exponent, and returns the place after them; null when
// they pass MAX_DIGITS.
static inline const char *take_digits(const char *s, digit_run *run, int fraction)
{
    if (digit(*s)) run->any = 1;
    if (run->m == 0) {
        // Zeros in front of the first significant digit only move the point.
        for (; *s == '0'; s++) run->exp10 -= fraction;
    }
    const char *first = s;
    while (digit(*s)) s++;
    int n = (int)(s - first);
    if (run->digits + n > MAX_DIGITS) return nullptr;
    uint64_t m = run->m;
    for (const char *p = first; p < s; p++) m = m * 10 + (uint64_t)(*p - '0');
    run->m = m;
    run->digits += n;
    run->exp10 -= fraction * n;
    return s;
}

double decimal_to_double(const char *text, char **end)
{
    const char *s = text;
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) s++;
    int negative = 0;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    // The digits before the point, then those after it.
    digit_run run = {0, 0, 0, 0};
    s = take_digits(s, &run, 0);
    if (!s) return std::strtod(text, end);
    if (*s == 'x' || *s == 'X') return std::strtod(text, end); // perhaps hexadecimal
    if (*s == '.') {
        s = take_digits(s + 1, &run, 1);
        if (!s) return std::strtod(text, end);
    }
    uint64_t m = run.m;
    int exp10 = run.exp10, any = run.any;
    if (!any) return std::strtod(text, end); // "inf", "nan", or no number
    if (*s == 'e' || *s == 'E') {
        const char *e = s + 1;
        int exp_negative = 0;
        if (*e == '+' || *e == '-') exp_negative = *e++ == '-';
        if (digit(*e)) {
            int x = 0;
            for (; digit(*e); e++) {
                if (x > 1000) return std::strtod(text, end);
                x = x * 10 + (*e - '0');
            }
            exp10 += exp_negative ? -x : x;
            s = e;
        }
    }
    double v;
    if (m == 0)
        v = 0.0;
    else if (m > EXACT_MANTISSA || exp10 < -EXACT_POWER || exp10 > EXACT_POWER)
        return std::strtod(text, end);
    else
        v = exp10 < 0 ? (double)m / POWERS[-exp10] : (double)m * POWERS[exp10];
    if (end) *end = const_cast<char *>(s);
    return negative ? -v : v;
}

int float_to_fixed(float v, char *out, int size)
{
    if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0f || size < 32)
        return std::snprintf(out, (size_t)size, "%f", (double)v);
    // |v| = m * 2^e exactly, m an integer of at most 24 bits.
    int e;
    float frac = std::frexp(std::fabs(v), &e);
    uint64_t m = (uint64_t)std::ldexp(frac, 24);
    e -= 24;
    // n = |v| * 10^6 rounded to nearest, ties to even.
    uint64_t p = m * 1000000u, n;
    if (e >= 0) {
        n = p << e; // e <= 7 here: below 2^52
    } else if (-e >= 63) {
        n = 0; // p < 2^44: less than half of 2^-e
    } else {
        int k = -e;
        n = p >> k;
        uint64_t rest = p & ((1ull << k) - 1), half = 1ull << (k - 1);
        if (rest > half || (rest == half && (n & 1))) n++;
    }
    char digits[24];
    int len = 0;
    uint64_t whole = n / 1000000u, part = n % 1000000u;
    do {
        digits[len++] = (char)('0' + whole % 10);
        whole /= 10;
    } while (whole);
    int w = 0;
    if (std::signbit(v)) out[w++] = '-';
    while (len) out[w++] = digits[--len];
    out[w++] = '.';
    for (int i = 5; i >= 0; i--) {
        out[w + i] = (char)('0' + part % 10);
        part /= 10;
    }
    w += 6;
    out[w] = '\0';
    return w;
}
