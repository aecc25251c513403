#include "lanes/cr_spline.h"

#include <cmath>

#include "lanes/spline.h"

namespace lapswap {

Vec3 CRSpline::HalvoryInterp(const Spline& lanes, int index, float t) {
  const std::vector<Vec3>* lane = index == 1 ? lanes.path1() : lanes.path2();
  if (!lane || lane->empty()) return {};
  const int n = static_cast<int>(lane->size());
  const float x = static_cast<float>(n) * t;
  // The last point's segment takes t = 1 (and beyond); a negative or NaN t takes
  // the first segment, so the index never leaves the lane.
  float segment = std::floor(x);
  if (!(segment > 0)) segment = 0;
  if (segment > static_cast<float>(n - 1)) segment = static_cast<float>(n - 1);
  const int i = static_cast<int>(segment);
  const float u = x - segment;

  auto next = [n](int k) { return k + 1 < n ? k + 1 : 0; };
  const Vec3& a = (*lane)[i];
  const Vec3& b = (*lane)[next(i)];
  const Vec3& c = (*lane)[next(next(i))];
  const Vec3& d = (*lane)[next(next(next(i)))];
  return 0.5f * ((-a + 3 * b - 3 * c + d) * (u * u * u) + (2 * a - 5 * b + 4 * c - d) * (u * u) + (c - a) * u + 2 * b);
}

}  // namespace lapswap
