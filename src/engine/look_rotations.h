// Facings along tangents, four at a time: what
//   Quat::LookRotation(flip ? -t.Normalized() : t.Normalized(), up)
// gives, computed in four lanes of single precision at once.
//
// Each step of that chain (a square root, then a division by it) waits for
// the one before, so one facing after another leaves the processor waiting;
// four lanes take about the time of one. The lanes do the same correctly
// rounded operations in the same order as the scalar code, so every facing
// is the same to the bit. Only the common case is done in lanes (a finite
// tangent and up, neither nearly parallel nor vanishing): a lane outside it
// is left to the caller, which computes it the scalar way.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace lapswap {

struct LookLanes {
  static constexpr int kLanes = 4;
  Vec3 tangent[kLanes];
  Vec3 up[kLanes];
  bool flip[kLanes] = {};
};

/// Fills `facing` for every lane it could compute and returns them as a mask
/// (bit i: lane i). A lane left out keeps its `facing`.
uint32_t LookAlongTangents(const LookLanes& in, Quat facing[LookLanes::kLanes]);

}  // namespace lapswap
