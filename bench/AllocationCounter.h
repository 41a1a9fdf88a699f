#pragma once
#include <cstdint>

// Heap allocations counted by the benchmark program's replaced global operator new.
namespace bench {
std::uint64_t allocationCount();
}
