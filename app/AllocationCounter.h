#pragma once
#include <cstdint>

// Heap allocations counted by the program's replaced global operator new (every form of new and
// delete is replaced, so allocation and release always match), each thread on its own count: the
// GL driver's threads, the sound device's and the sound makers' never add to the game thread's.
namespace app {
// The calling thread's allocations so far.
std::uint64_t allocationCount();
}  // namespace app
