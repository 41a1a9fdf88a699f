#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

// Two runs of samples alike, sample for sample (std::ranges::equal is not in every standard
// library the game builds with).
inline bool sameSamples(std::span<const std::int16_t> a, std::span<const std::int16_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
