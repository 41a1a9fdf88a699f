#pragma once
// FNV-1a over bytes: the same on every machine and every run, and cheap. Passing the last
// result as `h` hashes one piece after another as if they were one string.
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = kFnvOffset) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * kPrime;
    return h;
}

}  // namespace engine
