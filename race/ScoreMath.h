#pragma once
#include <algorithm>
#include <climits>

// Score sums stop at the int limits instead of wrapping: a long career or a crafted save never
// turns a large score into a negative one.
inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

// A sum worked out wide, brought back into int.
inline int clampToInt(long long wide) {
    return static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX));
}
