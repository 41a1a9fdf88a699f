#pragma once
#include <chrono>

namespace backend {

// Seconds of a steady clock, for measuring how long the backend's work takes.
inline double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace backend
