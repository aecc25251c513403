// The families of easing curves a lane runner can use on its loop parameter.
#pragma once

#include <cstdint>

namespace lapswap {

enum class EasingType : std::int32_t {
  Step = 0,
  Linear = 1,
  Sine = 2,
  Quadratic = 3,
  Cubic = 4,
  Quartic = 5,
  Quintic = 6,
};

}  // namespace lapswap
