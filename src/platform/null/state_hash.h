// A 64-bit FNV-1a digest of a run's state, so two runs are compared by one
// value. Floats are quantised before hashing, so values that differ only by
// rounding noise below the quantum hash the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace lapswap {

class World;

class StateHash {
 public:
  /// Quantum of positions and rotation components: 1e-4 world units.
  static constexpr double kQuantum = 1e-4;

  void AddBytes(const void* data, size_t size);
  void Add(int64_t value);
  /// The text and a terminator, so "ab"+"c" and "a"+"bc" differ.
  void Add(std::string_view text);
  /// The value rounded to kQuantum; NaN and the infinities hash as markers of their own.
  void AddQuantised(double value);
  void AddQuantised(Vec3 v);
  /// The rotation with its sign fixed (q and -q are the same rotation).
  void AddQuantised(Quat q);

  uint64_t value() const { return hash_; }
  /// The value as 16 lower-case hex digits.
  std::string Hex() const;

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

/// Mixes in every object active in the hierarchy, in creation order: its name,
/// world position and world rotation.
void HashActiveObjects(const World& world, StateHash& hash);

}  // namespace lapswap
