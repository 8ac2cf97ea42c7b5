#pragma once
// Counts the program's heap allocations: linked into a benchmark, it replaces operator new, so
// that the benchmark can show how many allocations a piece of work makes.
#include <cstdint>

// The allocations made since the program started.
std::uint64_t HeapAllocations();
