// The two curves of a lane change: the body eases across and leans most at
// the half-way point, so a change starts and ends without a jolt.
#pragma once

namespace lapswap {

/// 16 t^2 (1 - t)^2: 0 at both ends, 1 at t = 0.5.
inline float LaneBell(float t) { return 16 * t * t * (1 - t) * (1 - t); }
/// t^2 (3 - 2t): 0 at 0, 1 at 1, flat at both ends.
inline float LaneEase(float t) { return t * t * (3 - 2 * t); }

}  // namespace lapswap
