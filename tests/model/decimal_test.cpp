// decimal_to_double gives exactly what strtod gives: the same bits and
// the same end, on the numbers the files hold and on everything else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "model/decimal.h"

// Comparing bits instead of values tells -0 from 0 and lets a NaN match itself. The ends are
// compared as offsets into the text: for "1e+" strtod stops after the "1", so both offsets must be
// 1.
static void expect_as_strtod(const std::string &text)
{
    char *want_end = nullptr, *got_end = nullptr;
    double want = std::strtod(text.c_str(), &want_end);
    double got = decimal_to_double(text.c_str(), &got_end);
    uint64_t want_bits, got_bits;
    std::memcpy(&want_bits, &want, sizeof want);
    std::memcpy(&got_bits, &got, sizeof got);
    EXPECT_EQ(got_bits, want_bits) << "'" << text << "': " << got << " against " << want;
    EXPECT_EQ(got_end - text.c_str(), want_end - text.c_str()) << "'" << text << "'";
}

TEST(Decimal, AsStrtodOnEveryShape)
{
    // The table mixes signs, blanks, unfinished exponents and trailing text with values that are
    // hard to round. 9007199254740993 is 2^53 + 1, which no double holds, and 1e22 is the largest
    // power of ten a double holds exactly. 1e400 overflows to infinity and 1e-400 underflows to
    // zero.
    const char *cases[] = {
        "0",
        "-0",
        "+0",
        "0.0",
        "-0.000000",
        "1",
        "-1",
        "12.500000",
        " \t 3.25",
        "\n-7.5",
        "1.",
        ".5",
        "-.5",
        ".",
        "-",
        "+",
        "",
        " ",
        "e5",
        "1e5",
        "1E-5",
        "1e+22",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "1e",
        "1e+",
        "1e-x",
        "2.5e3x",
        "1.5.3",
        "1,2",
        "1)",
        "1>",
        "12 34",
        "123456789012345678",
        "1234567890123456789",
        "12345678901234567890",
        "9007199254740993",
        "9007199254740992",
        "0.1",
        "0.2",
        "0.3",
        "3.4028234663852886e38",
        "1e39",
        "1e400",
        "-1e400",
        "1e-400",
        "inf",
        "-inf",
        "infinity",
        "nan",
        "-nan(1)",
        "0x10",
        "0X1p3",
        "00x1",
        "0x",
        "1x",
        "000000000000000000000000001.5",
        "0.00000000000000000000000015",
        "1.0000000000000000000000",
        "4.9e-324",
        "2.2250738585072014e-308",
        "1e0000000000000000001",
        "99999999999999999999999e-3",
    };
    for (const char *c : cases) expect_as_strtod(c);
}

TEST(Decimal, AsStrtodOnManyNumbers)
{
    // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
    std::mt19937_64 rng(17);
    char text[96];
    for (int i = 0; i < 200000; i++) {
        // What the writer writes ("%f"), and random digit strings with
        // points and exponents around the edges of the quick path.
        double v =
            std::ldexp((double)(rng() >> 11), (int)(rng() % 120) - 80) * ((rng() & 1) ? -1 : 1);
        // v is a 53-bit integer scaled by 2^-80 to 2^39, so it stays below 2^92. Its "%f" form has
        // at most 28 digits before the point and fits in text.
        switch (i % 4) {
        case 0:
            std::snprintf(text, sizeof text, "%f", v);
            break;
        case 1:
            std::snprintf(text, sizeof text, "%.17g", v);
            break;
        case 2: {
            // point may equal len, and then no point is written because the loop ends first; 0
            // gives a leading point, as in ".42".
            int len = 1 + (int)(rng() % 24), point = (int)(rng() % (len + 1));
            std::string s;
            for (int k = 0; k < len; k++) {
                if (k == point) s += '.';
                s += (char)('0' + rng() % 10);
            }
            std::snprintf(text, sizeof text, "%s", s.c_str());
            break;
        }
        default:
            std::snprintf(text, sizeof text, "%llue%d",
                          (unsigned long long)(rng() % 100000000000ull), (int)(rng() % 60) - 30);
            break;
        }
        expect_as_strtod(text);
        // Stops at the first bad number instead of reporting up to 200000 of them.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(Decimal, FixedAsSnprintf)
{
    std::mt19937 rng(17);
    // Comparing text lets NaN and infinity go through the same check as numbers. Exact ties go to
    // the even digit: 0.0078125 prints as 0.007812, but 0.0234375 as 0.023438.
    auto expect_as_snprintf = [](float v) {
        char want[64], got[64];
        int want_len = std::snprintf(want, sizeof want, "%f", (double)v);
        int got_len = float_to_fixed(v, got, sizeof got);
        EXPECT_STREQ(got, want) << v;
        EXPECT_EQ(got_len, want_len) << v;
    };
    // Ties at the sixth decimal (0.0078125 is 2^-7), signs, zeros, the
    // edges of the integer path, and what snprintf is left with.
    const float cases[] = {0.0f,        -0.0f,         1.0f,           -1.0f,         0.5f,
                           0.0078125f,  -0.0078125f,   0.0234375f,     1.5e-7f,       -1.5e-7f,
                           4.9e-7f,     5e-7f,         1e-45f,         -1e-45f,       0.1f,
                           57.29578f,   2147483520.0f, -2147483520.0f, 2147483648.0f, 3.4e38f,
                           -3.4e38f,    INFINITY,      -INFINITY,      NAN,           123456.789f,
                           999999.9999f};
    for (float v : cases) expect_as_snprintf(v);
    for (int i = 0; i < 300000 && !::testing::Test::HasFailure(); i++) {
        // Raw bit patterns reach subnormals, infinities and NaNs as well as ordinary floats.
        uint32_t bits = rng();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // Odd rounds replace the raw pattern with a value from 0 to about 10000, scaled by 2^-30
        // to 2^9. The result stays within about 5.12 million, where the six decimals matter more
        // often.
        if (i % 2) v = std::ldexp((float)(rng() % 100000000) / 1e4f, (int)(rng() % 40) - 30);
        expect_as_snprintf(v);
    }
}
