// Easing curves on a step s in [0, 1]: in (slow start), out (slow end) and in-out.
// Powers are taken in double precision; results are single precision. A type
// outside EasingType's values is a programming error that stops the program
// ("not implemented").
#pragma once

#include "lanes/easing_type.h"

namespace lapswap {

class Easing {
 public:
  Easing() = delete;

  static float EaseIn(double linearStep, EasingType type);
  static float EaseOut(double linearStep, EasingType type);
  static float EaseInOut(double linearStep, EasingType type);
  /// In-out with `easeInType` for the first half of the step and `easeOutType` for the second.
  static float EaseInOut(double linearStep, EasingType easeInType, EasingType easeOutType);
  /// Eases in for a positive `acceleration`, out for a negative one, not at all for
  /// zero, and blends towards the eased value by |acceleration|.
  static float Ease(double linearStep, float acceleration, EasingType type);

  class Sine {
   public:
    Sine() = delete;
    static float EaseIn(double s);
    static float EaseOut(double s);
    static float EaseInOut(double s);
  };

  /// s^power and its mirrored forms; `power` is 2 for quadratic up to 5 for quintic.
  class Power {
   public:
    Power() = delete;
    static float EaseIn(double s, int power);
    static float EaseOut(double s, int power);
    static float EaseInOut(double s, int power);
  };
};

}  // namespace lapswap
