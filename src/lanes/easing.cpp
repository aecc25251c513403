/*
 * Turns a linear step into eased progress. The single-type EaseIn, EaseOut and EaseInOut go
 * through Apply, which picks the curve family from the type and the variant from the form; Step
 * and Linear ignore the form. The two-type EaseInOut and Ease build on those three calls. No state
 * is kept and the step is not clamped, so the caller must bound it: 1.5 eased in with power 2
 * gives 2.25.
 */
#include "lanes/easing.h"

#include <cmath>
#include <string>

#include "engine/programming_error.h"
#include "lanes/math_helper.h"

namespace lapswap {
namespace {

enum class Form { In, Out, InOut };

// +1 for odd powers, -1 for even ones: mirrors (s - 1)^power into the rising half.
int PowerSign(int power) { return power % 2 == 0 ? -1 : 1; }

float Apply(double s, EasingType type, Form form) {
  switch (type) {
    case EasingType::Step:
      return s < 0.5 ? 0.0f : 1.0f;
    case EasingType::Linear:
      return static_cast<float>(s);
    case EasingType::Sine:
      return form == Form::In    ? Easing::Sine::EaseIn(s)
             : form == Form::Out ? Easing::Sine::EaseOut(s)
                                 : Easing::Sine::EaseInOut(s);
    case EasingType::Quadratic:
    case EasingType::Cubic:
    case EasingType::Quartic:
    case EasingType::Quintic: {
      // Quadratic is 3 and takes power 2, up to Quintic = 6 with power 5.
      const int power = static_cast<int>(type) - 1;
      return form == Form::In    ? Easing::Power::EaseIn(s, power)
             : form == Form::Out ? Easing::Power::EaseOut(s, power)
                                 : Easing::Power::EaseInOut(s, power);
    }
  }
  // A value cast from outside the enumerators matches no case and falls through to here.
  ProgrammingError("easing type " + std::to_string(static_cast<int>(type)) + ": not implemented");
}

}  // namespace

float Easing::EaseIn(double linearStep, EasingType type) { return Apply(linearStep, type, Form::In); }
float Easing::EaseOut(double linearStep, EasingType type) { return Apply(linearStep, type, Form::Out); }
float Easing::EaseInOut(double linearStep, EasingType type) { return Apply(linearStep, type, Form::InOut); }

float Easing::EaseInOut(double linearStep, EasingType easeInType, EasingType easeOutType) {
  // Sine, linear and power curves all reach 0.5 at the halfway step, so two of them join without a
  // jump.
  return EaseInOut(linearStep, linearStep < 0.5 ? easeInType : easeOutType);
}

float Easing::Ease(double linearStep, float acceleration, EasingType type) {
  const double eased = acceleration > 0   ? EaseIn(linearStep, type)
                       : acceleration < 0 ? EaseOut(linearStep, type)
                                          : linearStep;
  // Quadratic at step 0.5 with acceleration 0.5 gives 0.5 + (0.25 - 0.5) * 0.5 = 0.375. A
  // magnitude above 1 overshoots the eased value.
  return static_cast<float>(linearStep + (eased - linearStep) * std::fabs(acceleration));
}

float Easing::Sine::EaseIn(double s) {
  return static_cast<float>(std::sin(s * MathHelper::HalfPi - MathHelper::HalfPi) + 1);
}
float Easing::Sine::EaseOut(double s) { return static_cast<float>(std::sin(s * MathHelper::HalfPi)); }
float Easing::Sine::EaseInOut(double s) {
  return static_cast<float>((std::sin(s * MathHelper::Pi - MathHelper::HalfPi) + 1) * 0.5);
}

float Easing::Power::EaseIn(double s, int power) { return static_cast<float>(std::pow(s, power)); }
float Easing::Power::EaseOut(double s, int power) {
  const int sign = PowerSign(power);
  // At s = 0.5, power 2 gives -(0.25 - 1) = 0.75 and power 3 gives -0.125 + 1 = 0.875.
  return static_cast<float>(sign * (std::pow(s - 1, power) + sign));
}
float Easing::Power::EaseInOut(double s, int power) {
  const double s2 = s * 2;
  if (s2 < 1) return static_cast<float>(std::pow(s2, power) * 0.5);
  const int sign = PowerSign(power);
  // Power 2 at s = 0.75 has s2 = 1.5, giving -0.5 * (0.25 - 2) = 0.875.
  return static_cast<float>(sign * 0.5 * (std::pow(s2 - 2, power) + 2 * sign));
}

}  // namespace lapswap
