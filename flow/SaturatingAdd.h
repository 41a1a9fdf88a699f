#pragma once
// Score sums stop at the ends of int instead of wrapping: a huge bonus on a huge total must
// never turn the player's score negative.
#include <algorithm>
#include <climits>

inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

// A sum worked out wide, brought back into int.
inline int clampToInt(long long wide) {
    return static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX));
}
