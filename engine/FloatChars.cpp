#include "engine/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {

// A finite positive number as significant digits d1 d2 ... dn and the power of ten of d1.
struct Decimal {
    char digits[24];
    int count;
    int exponent;
};

template <class Number>
Number readBack(const char* text) {
    if constexpr (std::is_same_v<Number, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// "%.*e" text: d.ddde±XX.
Decimal parsed(const char* text) {
    Decimal d{};
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

template <class Number>
bool readsBackAs(const Decimal& d, Number value) {
    char text[48];
    std::snprintf(text, sizeof text, ".%.*se%d", d.count, d.digits, d.exponent + 1);
    return readBack<Number>(text) == value;
}

// The next string of as many digits up; a carry out of the first digit raises the exponent.
Decimal nextUp(Decimal d) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits[0] = '1';
        ++d.exponent;
    }
    return d;
}

// The fewest digits that read back as `value`, the nearest such when there are two. Just above
// a power of two the numbers that read back as it reach less far down than up, so the nearest
// digits can fall short below while the next ones up still read back.
template <class Number>
Decimal shortest(Number value) {
    constexpr int kMostDigits = std::numeric_limits<Number>::max_digits10;
    char text[48];
    Decimal d{};
    for (int count = 1; count <= kMostDigits; ++count) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        d = parsed(text);
        if (readsBackAs(d, value)) break;
        if (const Decimal up = nextUp(d); readsBackAs(up, value)) {
            d = up;
            break;
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// The fixed notation of `value`, whose shortest digits are `d`. A whole number past its digits is
// written exactly, as to_chars writes it, not with zeros for the digits the shortest leaves out.
template <class Number>
std::string fixedText(Number value, const Decimal& d) {
    std::string s;
    if (d.exponent + 1 > d.count) {
        char exact[320];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
        return exact;
    }
    if (d.exponent < 0) {
        s = "0.";
        s.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        s.append(d.digits, static_cast<std::size_t>(d.count));
    } else if (d.exponent + 1 == d.count) {
        s.assign(d.digits, static_cast<std::size_t>(d.count));
    } else {
        s.assign(d.digits, static_cast<std::size_t>(d.exponent + 1));
        s += '.';
        s.append(d.digits + d.exponent + 1, static_cast<std::size_t>(d.count - d.exponent - 1));
    }
    return s;
}

std::string scientificText(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.count > 1) {
        s += '.';
        s.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return s + exponent;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class Number>
std::to_chars_result writeNumber(char* first, char* last, Number value, bool fixed) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return put(first, last, sign + "nan");
    if (std::isinf(value)) return put(first, last, sign + "inf");
    if (value == 0) return put(first, last, sign + "0");
    const Number size = std::fabs(value);
    const Decimal d = shortest(size);
    const std::string plain = fixedText(size, d);
    if (fixed) return put(first, last, sign + plain);
    const std::string scientific = scientificText(d);
    return put(first, last, sign + (scientific.size() < plain.size() ? scientific : plain));
}

template <class Number>
std::from_chars_result readNumber(const char* first, const char* last, Number& value) {
    // No leading space or plus sign, as from_chars; and hexadecimal only when asked for, so
    // "0x1" is its 0.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || std::isspace(static_cast<unsigned char>(*p)) || *p == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
        text.resize(static_cast<std::size_t>(p + 1 - first));
    char* end = nullptr;
    errno = 0;
    Number read;
    if constexpr (std::is_same_v<Number, float>)
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result fallbackToChars(char* first, char* last, double value, bool fixed) {
    return writeNumber(first, last, value, fixed);
}

std::to_chars_result fallbackToChars(char* first, char* last, float value, bool fixed) {
    return writeNumber(first, last, value, fixed);
}

std::from_chars_result fallbackFromChars(const char* first, const char* last, double& value) {
    return readNumber(first, last, value);
}

std::from_chars_result fallbackFromChars(const char* first, const char* last, float& value) {
    return readNumber(first, last, value);
}

}  // namespace engine
