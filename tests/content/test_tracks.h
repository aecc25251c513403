// Four track shapes for the content tests: an oval, a rounded square, a bean
// and a figure of eight, a few world units across like the game's tracks.
#pragma once

#include <cmath>
#include <vector>

#include "engine/tween/track_path.h"

namespace lapswap::testing {

inline TrackPath Loop(std::vector<Vec3> points) { return *TrackPath::Build(std::move(points)); }

inline std::vector<TrackPath> SampleTracks() {
  std::vector<Vec3> oval, bean, eight;
  for (int i = 0; i < 12; ++i) {
    float a = i * 6.2831853f / 12;
    oval.push_back({2.0f * std::cos(a), 3.2f * std::sin(a)});
    float dent = 1 - 0.35f * std::pow(std::max(0.0f, std::cos(a)), 4.0f);
    bean.push_back({2.2f * std::cos(a) * dent, 3.0f * std::sin(a)});
    eight.push_back({1.8f * std::sin(2 * a), 3.2f * std::sin(a)});
  }
  std::vector<Vec3> square = {{-2, -3}, {2, -3}, {2.4f, 0}, {2, 3}, {-2, 3}, {-2.4f, 0}};
  return {Loop(oval), Loop(square), Loop(bean), Loop(eight)};
}

}  // namespace lapswap::testing
