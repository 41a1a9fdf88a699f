#pragma once
// std::to_chars and std::from_chars for every number the game writes and reads back, on both
// standard libraries: libc++ before 14 (the browser build's) has no floating-point ones. There a
// fallback over the C library writes exactly what to_chars writes (the shortest text that reads
// back as the same number, in its shorter notation, fixed on a tie), so the files a run writes
// are the same bytes in both builds.
#include <charconv>
#include <type_traits>

namespace engine {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline constexpr bool kFloatCharsFallback = true;
#else
inline constexpr bool kFloatCharsFallback = false;
#endif

// The fallback itself, built everywhere so that tests hold it to to_chars. `fixed`: the
// shortest fixed notation, as to_chars(..., std::chars_format::fixed) writes it.
std::to_chars_result fallbackToChars(char* first, char* last, double value, bool fixed = false);
std::to_chars_result fallbackToChars(char* first, char* last, float value, bool fixed = false);
std::from_chars_result fallbackFromChars(const char* first, const char* last, double& value);
std::from_chars_result fallbackFromChars(const char* first, const char* last, float& value);

template <class Number>
std::to_chars_result toChars(char* first, char* last, Number value) {
    if constexpr (std::is_floating_point_v<Number> && kFloatCharsFallback)
        return fallbackToChars(first, last, value);
    else
        return std::to_chars(first, last, value);
}

// The shortest fixed notation.
template <class Number>
std::to_chars_result toCharsFixed(char* first, char* last, Number value) {
    static_assert(std::is_floating_point_v<Number>);
    if constexpr (kFloatCharsFallback)
        return fallbackToChars(first, last, value, true);
    else
        return std::to_chars(first, last, value, std::chars_format::fixed);
}

template <class Number>
std::from_chars_result fromChars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_floating_point_v<Number> && kFloatCharsFallback)
        return fallbackFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace engine
