/*
 * Checks the `portable` float and double text conversions against the standard library's
 * `to_chars` and `from_chars`, and compiles only where the library has them. `FloatTable` builds
 * one fixed set of finite floats that all three tests draw on: shortest form, scientific form, and
 * reading back. Each test counts every mismatch but reports only the first 20, so a broken
 * conversion does not flood the log. It then expects the count to be zero. Reading compares the
 * error code, the end pointer and the exact bits of the result.
 */
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/float_chars.h"

// The exact conversions the WebAssembly build uses in place of the standard library's, held
// against the standard library's on this machine. They are pure integer arithmetic, so bytes
// equal here are bytes equal there.
#if defined(__cpp_lib_to_chars)

using namespace kaz;

namespace {

// Where the library has them (as here), the plain functions are the standard library's own.
std::string StdShortest(float value) { return FloatShortestChars(value); }
std::string StdScientific(double value, int precision)
{
    return DoubleScientificChars(value, precision);
}

// Floats of every kind: the edges of the format, every power of two, the neighbours of the
// powers of ten, whole numbers, hundredths as typed into the fields, and random bit patterns.
std::vector<float> FloatTable()
{
    // 16777217.f cannot be held exactly and rounds to 16777216, while 16777215 is exact; rounding
    // in the literal itself is part of what is covered.
    std::vector<float> v = {0.f,
                            -0.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::nextafter(std::numeric_limits<float>::min(), 0.f),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::epsilon(),
                            0.1f,
                            0.65f,
                            1e-5f,
                            4194304.5f,
                            4194305.5f,
                            16777215.f,
                            16777217.f,
                            8589934592.f,
                            123456792.f,
                            9999999488.f};
    // The exponents -149 through 127 reach from `denorm_min` to the largest power of two. Each
    // power is added with its negation and its neighbours toward zero and toward 1e30f; at -149
    // the neighbour toward zero is 0.
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.f, e);
        v.insert(v.end(), {p, -p, std::nextafter(p, 0.f), std::nextafter(p, 1e30f)});
    }
    // Each run starts at the power itself, so the power appears twice; repeats cost only time. The
    // counter `i` is a float because it shares the declaration with `q`.
    for (int e = -45; e <= 38; ++e) {
        const float p = std::pow(10.f, static_cast<float>(e));
        for (float q = p, i = 0; i < 3; ++i, q = std::nextafter(q, 0.f))
            v.push_back(q);
        for (float q = p, i = 0; i < 3; ++i, q = std::nextafter(q, 1e38f))
            v.push_back(q);
    }
    for (int i = 0; i <= 100000; ++i) {
        v.push_back(static_cast<float>(i));
        v.push_back(static_cast<float>(i) / 100.f);
        v.push_back(-static_cast<float>(i) / 1000.f);
    }
    // These run from 2^24 - 10000 to 2^24 + 9999; above 2^24 odd integers round to a neighbouring
    // even float, so the table also holds values reached by rounding.
    for (std::uint32_t i = 0; i < 20000; ++i)
        v.push_back(static_cast<float>((1u << 24) - 10000u + i));
    // The fixed seed gives the same table on every run, so a failure can be reproduced.
    std::mt19937 random(20261214);
    // Random bit patterns fill the table up to 400000 entries. Infinities and NaNs are skipped
    // here because they are checked separately after the loop.
    while (v.size() < 400000) {
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f))
            v.push_back(f);
    }
    return v;
}

}  // namespace

TEST(FloatChars, ShortestFloatAsTheStandardLibrary)
{
    int differ = 0;
    for (const float f : FloatTable()) {
        const std::string expected = StdShortest(f);
        // `differ` is incremented only when the texts differ, because `&&` short-circuits; the
        // portable text is computed again just for the message.
        if (portable::FloatShortestChars(f) != expected && ++differ <= 20)
            ADD_FAILURE() << expected << " written as " << portable::FloatShortestChars(f);
    }
    EXPECT_EQ(differ, 0);
    for (const float f :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(portable::FloatShortestChars(f), StdShortest(f));
}

TEST(FloatChars, ScientificAsTheStandardLibrary)
{
    // Seven significant digits of every float is what the number texts use; other precisions
    // and random doubles as well, since the function takes any.
    int differ = 0;
    const auto check = [&](double d, int precision) {
        const std::string expected = StdScientific(d, precision);
        if (portable::DoubleScientificChars(d, precision) != expected && ++differ <= 20)
            ADD_FAILURE() << expected << " written as "
                          << portable::DoubleScientificChars(d, precision);
    };
    // Each float widens to double exactly. Precision 6 gives one digit before the point and six
    // after, the seven significant digits the number texts use.
    for (const float f : FloatTable())
        check(f, 6);
    std::mt19937_64 random(7);
    for (int i = 0; i < 30000; ++i) {
        const auto d = std::bit_cast<double>(random());
        if (std::isfinite(d))
            check(d, static_cast<int>(random() % 18));
    }
    // Zeros, ties such as 2.5 and 0.125, the smallest subnormal and values near rounding
    // boundaries are tried at every precision from 0 to 17.
    for (const double d :
         {0.0, -0.0, 0.5, 9.9999995, 9.9999994999999, 1e300, 5e-324, 2.5, 0.125, 1e22, 1e23})
        for (int precision = 0; precision <= 17; ++precision)
            check(d, precision);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(portable::DoubleScientificChars(-std::numeric_limits<double>::infinity(), 6), "-inf");
}

TEST(FloatChars, ReadingAsTheStandardLibrary)
{
    std::vector<std::string> texts = {
        "0",
        "-0",
        "0.0",
        "00012",
        ".5",
        "-.5",
        "5.",
        "1.",
        ".",
        "-",
        "",
        "+1",
        " 1",
        "e5",
        "1e",
        "1e+",
        "1e-",
        "1.5e+3x",
        "1.2.3",
        "1E5",
        "0x1A",
        "12abc",
        "inf",
        "-inf",
        "INF",
        "Infinity",
        "infinit",
        "nan",
        "-nan",
        "NaN(abc_1)",
        "nan(",
        "nan(a b)",
        "1e-400",
        "-1e-400",
        "1e400",
        "-1e400",
        "1e-320",
        "4.9e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649"
        "017977587207096330286416692887910946555547851940402630657488671505820681908902000708383"
        "676273854845817711531764475730270069855571366959622842914819860834936475292719074168444"
        "36521608451e-6",
        "0e999999999999999",
        "1e99999999999999999999",
        "1e-99999999999999999999",
        "123456789012345678901234567890",
        "0.0000000000000000000000000001e28",
        "1.5",
        "0.65",
        "25",
        "３",
        "1,5",
        "9007199254740993",
        "9007199254740992.5",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308"};
    // Long inputs: a thousand digits, with the deciding digit far behind.
    texts.push_back("1." + std::string(1000, '0') + "1");
    // 1300 digits, where the 1 after 400 zeros and the 900 sevens that follow all bear on the
    // result.
    texts.push_back("0." + std::string(400, '0') + "1" + std::string(900, '7'));
    texts.push_back(std::string(350, '9') + "e-50");
    std::mt19937_64 random(11);
    char buf[1200];
    for (int i = 0; i < 20000; ++i) {
        const auto d = std::bit_cast<double>(random());
        if (!std::isfinite(d))
            continue;
        // Random doubles are printed with 1 to 20 significant digits; 1200 bytes is ample for
        // `%g`.
        std::snprintf(buf, sizeof buf, "%.*g", static_cast<int>(random() % 20) + 1, d);
        texts.emplace_back(buf);
    }
    // Shortest texts from the float table are added only until the list holds 80000.
    for (const float f : FloatTable())
        if (texts.size() < 80000)
            texts.push_back(StdShortest(f));
    for (int i = 0; i < 3000; ++i) {  // random digits, point and exponent
        std::string s = random() % 4 == 0 ? "-" : "";
        for (int n = static_cast<int>(random() % 40) + 1; n > 0; --n)
            s += static_cast<char>('0' + random() % 10);
        if (random() % 2 != 0)
            s.insert(s.size() - random() % s.size(), ".");
        s += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        texts.push_back(s);
    }
    // The block runs only when `long double` has at least 64 significand bits, wide enough to hold
    // the midpoint of two neighbouring doubles exactly.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        // Exactly halfway between two neighbouring doubles, and a hair either side: ties to even.
        for (int i = 0; i < 3000; ++i) {
            // Shifting by 1 clears the sign bit. Shifting by 9 also clears the top exponent bits,
            // leaving an exponent field of at most 7, so those draws are subnormal or among the
            // smallest normals.
            const auto d = std::abs(std::bit_cast<double>(random() >> (i % 2 == 0 ? 1 : 9)));
            if (!std::isfinite(d) || d == 0)
                continue;
            const long double mid = (static_cast<long double>(d) +
                                     std::nextafter(d, std::numeric_limits<double>::infinity())) /
                                    2;
            std::snprintf(buf, sizeof buf, "%.800Le", mid);
            std::string s = buf;
            const std::size_t e = s.find('e');
            // Finds the last nonzero digit before the `e`, so trailing zeros of the 800-digit form
            // are dropped.
            const std::size_t last = s.find_last_not_of('0', e - 1);
            texts.push_back(s.substr(0, last + 1) + s.substr(e));
            // Digits appended after the exact midpoint put the text a hair above it.
            texts.push_back(s.substr(0, last + 1) + "0000001" + s.substr(e));
            std::string below = s.substr(0, last + 1);
            // Lowering the last kept digit and appending 9999 puts the text a hair below the
            // midpoint.
            below.back() = static_cast<char>(below.back() - 1);
            texts.push_back(below + "9999" + s.substr(e));
        }
    }
    int differ = 0;
    for (const std::string& t : texts) {
        // Both results start at the same sentinel, so a call that leaves its output untouched on
        // failure still compares equal.
        double expected = -7.25;
        double got = -7.25;
        const auto want = std::from_chars(t.data(), t.data() + t.size(), expected);
        const auto res = portable::DoubleFromChars(t.data(), t.data() + t.size(), got);
        // Comparing bits tells -0 from 0. NaNs are matched only by sign, because their payloads
        // may differ.
        const bool same =
            want.ec == res.ec && want.ptr == res.ptr &&
            (std::isnan(expected)
                 ? std::isnan(got) && std::signbit(got) == std::signbit(expected)
                 : std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(got));
        if (!same && ++differ <= 20)
            ADD_FAILURE() << '"' << t.substr(0, 80) << "\": " << expected << " ("
                          << static_cast<int>(want.ec) << ", " << want.ptr - t.data()
                          << ") read as " << got << " (" << static_cast<int>(res.ec) << ", "
                          << res.ptr - t.data() << ")";
    }
    // The total number of texts is shown with the count so the share of mismatches is visible.
    EXPECT_EQ(differ, 0) << "of " << texts.size();
}

#endif
