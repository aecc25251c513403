/*
 * Reads one lane point by index, checked against Length(), so without a wrapped array every index
 * is refused.
 */
#include "lanes/spline_path.h"

#include <string>

#include "engine/programming_error.h"

namespace lapswap {

Vec3 SplinePath::operator[](int index) const {
  if (index < 0 || index >= Length()) {
    ProgrammingError("lane point " + std::to_string(index) + " outside 0.." + std::to_string(Length() - 1));
  }
  return (*_path)[static_cast<size_t>(index)];
}

}  // namespace lapswap
