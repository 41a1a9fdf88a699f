// The browser build's stand-in for floating-point to_chars and from_chars, held to the standard
// library's own on the native build: a record file must be the same bytes in both.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/FloatChars.h"

// Held to the standard library's own where it has them (libc++ 13 has not; it takes the fallback).
#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000

namespace {

// std::bit_cast, which libc++ 13 lacks.
template <class To, class From>
To bitsOf(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

template <class Number>
std::string standard(Number value, bool fixed) {
    char buf[512];
    const auto r = fixed ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, value);
    return {buf, r.ptr};
}

template <class Number>
std::string fallback(Number value, bool fixed) {
    char buf[512];
    const auto r = engine::fallbackToChars(buf, buf + sizeof buf, value, fixed);
    EXPECT_EQ(r.ec, std::errc());
    return {buf, r.ptr};
}

template <class Number>
void expectSameText(Number value) {
    for (const bool fixed : {false, true})
        ASSERT_EQ(fallback(value, fixed), standard(value, fixed))
            << "bits "
            << bitsOf<std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint64_t>>(value)
            << (fixed ? " fixed" : "");
}

// Values a game writes, the edges of the notations and of the number types, and exact powers of
// two (whose neighbours below lie closer than those above).
template <class Number>
std::vector<Number> chosenValues() {
    using L = std::numeric_limits<Number>;
    std::vector<Number> v = {0,
                             -0.0f,
                             1,
                             -1,
                             0.1f,
                             0.8f,
                             10,
                             100,
                             1e5f,
                             123456,
                             1e-5f,
                             0.0001f,
                             0.001f,
                             1.5e-7f,
                             0.005308767f,
                             1.0f / 3,
                             2.5f,
                             60,
                             16.666666f,
                             1e21f,
                             1e22f,
                             1e23f,
                             L::max(),
                             L::min(),
                             L::denorm_min(),
                             L::lowest(),
                             L::epsilon(),
                             L::infinity(),
                             -L::infinity(),
                             L::quiet_NaN()};
    for (int e = L::min_exponent - L::digits; e < L::max_exponent; ++e)
        v.push_back(std::ldexp(Number(1), e));
    for (Number p = 1; p < Number(1e30); p *= 10) {
        v.push_back(p);
        v.push_back(std::nextafter(p, Number(0)));
        v.push_back(std::nextafter(p, L::infinity()));
    }
    return v;
}

template <class Bits, class Number>
void expectSameTextForRandomBits(int count) {
    std::mt19937_64 random(20270104);  // fixed: the same numbers on every run
    for (int i = 0; i < count; ++i) {
        const Number value = bitsOf<Number>(static_cast<Bits>(random()));
        if (!std::isfinite(value)) continue;
        expectSameText(value);
        // Numbers of the size the game deals in: frame times, positions, speeds.
        expectSameText(static_cast<Number>(std::ldexp(value, -std::ilogb(value) + i % 24 - 8)));
    }
}

template <class Number>
void expectSameReading(const std::string& text) {
    Number standardValue = 7, fallbackValue = 7;  // kept where nothing is read
    const char* first = text.data();
    const char* last = first + text.size();
    const auto s = std::from_chars(first, last, standardValue);
    const auto f = engine::fallbackFromChars(first, last, fallbackValue);
    const std::string what = '"' + text + "\" as a " + (sizeof(Number) == 4 ? "float" : "double");
    EXPECT_EQ(f.ec, s.ec) << what;
    EXPECT_EQ(f.ptr - first, s.ptr - first) << what;
    if (std::isnan(standardValue)) {
        EXPECT_TRUE(std::isnan(fallbackValue)) << what;
    } else {
        EXPECT_EQ(fallbackValue, standardValue) << what;
    }
}

}  // namespace

TEST(FloatChars, FallbackWritesWhatToCharsWrites) {
    for (const float value : chosenValues<float>()) expectSameText(value);
    for (const double value : chosenValues<double>()) expectSameText(value);
    expectSameTextForRandomBits<std::uint32_t, float>(20000);
    expectSameTextForRandomBits<std::uint64_t, double>(20000);
}

TEST(FloatChars, FallbackReadsWhatFromCharsReads) {
    const char* texts[] = {"0",        "-0",
                           "1.5",      "-2.25e3",
                           ".5",       "5.",
                           "1e400",    "1e-400",
                           "inf",      "-inf",
                           "nan",      "0x10",
                           " 1",       "+1",
                           "",         "-",
                           "e5",       "1e",
                           "1.2.3",    "3.4028236e38",
                           "0.1x",     "123456789012345678901234567890",
                           "-infinity"};
    for (const std::string text : texts) {
        expectSameReading<double>(text);
        expectSameReading<float>(text);
    }
}

#endif
