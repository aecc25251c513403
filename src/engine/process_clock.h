// Clocks for start-up figures: how long ago the process started, and the
// system's monotonic clock, which another process can compare with its own.
#pragma once

namespace lapswap {

/// Milliseconds since the kernel started this process (to its clock tick,
/// 10 ms on Linux); where that is unknown, since this function's first call.
double MillisecondsSinceProcessStart();

/// The monotonic clock (CLOCK_MONOTONIC where there is one) in milliseconds.
double MonotonicMilliseconds();

}  // namespace lapswap
