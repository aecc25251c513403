// A handle on an array of lane points. Built from an existing array it shares
// that array (no copy); built from positions it copies them, taken at that
// moment. Spline::Path names this type.
#pragma once

#include <concepts>
#include <memory>
#include <ranges>
#include <vector>

#include "engine/math.h"

namespace lapswap {

class SplinePath {
 public:
  using Points = std::shared_ptr<std::vector<Vec3>>;

  /// No array wrapped: Length() is 0.
  SplinePath() = default;
  /// Wraps `points` itself; later changes to that array show through.
  explicit SplinePath(Points points) : _path(std::move(points)) {}

  /// Copies each position of `positions`, in order, into a new array.
  template <std::ranges::input_range Range>
    requires std::convertible_to<std::ranges::range_reference_t<Range>, Vec3>
  static SplinePath FromPositions(Range&& positions) {
    auto points = std::make_shared<std::vector<Vec3>>();
    for (auto&& position : positions) points->push_back(position);
    return SplinePath(std::move(points));
  }

  /// The wrapped array, possibly absent.
  const Points& path() const { return _path; }
  void set_path(Points points) { _path = std::move(points); }

  int Length() const { return _path ? static_cast<int>(_path->size()) : 0; }
  /// The point at `index`, from 0 to Length() - 1; any other index is a
  /// programming error that stops the program.
  Vec3 operator[](int index) const;

  /// The wrapped array, or a new empty one when none is wrapped.
  Points ToArray() const { return _path ? _path : std::make_shared<std::vector<Vec3>>(); }

 private:
  Points _path;
};

}  // namespace lapswap
