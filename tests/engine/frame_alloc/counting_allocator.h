// Counts every allocation made through operator new in this test program
// (the containers, strings and std::function targets of the engine's code).
#pragma once

#include <cstdint>

namespace lapswap {

/// Allocations made so far, on any thread.
uint64_t AllocationCount();

}  // namespace lapswap
