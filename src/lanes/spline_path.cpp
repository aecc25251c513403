#include "lanes/spline_path.h"

#include <stdexcept>
#include <string>

namespace lapswap {

Vec3 SplinePath::operator[](int index) const {
  if (index < 0 || index >= Length()) {
    throw std::out_of_range("lane point " + std::to_string(index) + " outside 0.." + std::to_string(Length() - 1));
  }
  return (*_path)[static_cast<size_t>(index)];
}

}  // namespace lapswap
