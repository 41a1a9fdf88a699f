#pragma once
#include <cstdint>

// Heap allocations of the whole program, counted by its replaced global operator new (every
// form of new and delete is replaced, so allocation and release always match).
namespace app {
std::uint64_t allocationCount();
}
