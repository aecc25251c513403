/*
 * Checks the easing curves at single points and at both ends, then the spline's step that clamps
 * its parameter before easing it. The in, out and in-out calls are wrapped into one function type,
 * so a table row can name its form and a single test body serves them all. Further tests cover
 * mixing two types, blending by acceleration, and stopping on a type outside the enumeration. The
 * last one pins the two constants and shows that Lerp does not clamp.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lanes/easing.h"
#include "lanes/math_helper.h"
#include "lanes/spline.h"

namespace lapswap {
namespace {

using Form = std::function<float(double, EasingType)>;
// Lambdas are used instead of function pointers so that all three share the signature of Form,
// although EaseInOut can also be called with two types.
const Form kIn = [](double s, EasingType type) { return Easing::EaseIn(s, type); };
const Form kOut = [](double s, EasingType type) { return Easing::EaseOut(s, type); };
const Form kInOut = [](double s, EasingType type) { return Easing::EaseInOut(s, type); };

// A row holds the form to call, its type, the input s and the expected value. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct CurveCase {
  const char* name;
  Form form;
  EasingType type;
  double s;
  float expected;
};

class EasingCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurveTest, Value) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.form(c.s, c.type), c.expected, 1e-6f);
}

// Out is in mirrored: for Quadratic at 0.5 it is 1 - 0.25 = 0.75. In-out runs the in curve at
// double speed in the first half and the out curve in the second, both halved: Cubic at 0.25 gives
// 0.5^3 / 2 = 0.0625, and at 0.75 it gives 0.5 + 0.875 / 2 = 0.9375. Step jumps at 0.5 itself.
INSTANTIATE_TEST_SUITE_P(Curves, EasingCurveTest,
                         ::testing::Values(CurveCase{"StepInAtHalf", kIn, EasingType::Step, 0.5, 1},
                                           CurveCase{"StepInBelowHalf", kIn, EasingType::Step, 0.49, 0},
                                           CurveCase{"StepInOutAtHalf", kInOut, EasingType::Step, 0.5, 1},
                                           CurveCase{"LinearIn", kIn, EasingType::Linear, 0.3, 0.3f},
                                           CurveCase{"LinearOut", kOut, EasingType::Linear, 0.3, 0.3f},
                                           CurveCase{"LinearInOut", kInOut, EasingType::Linear, 0.3, 0.3f},
                                           CurveCase{"SineIn", kIn, EasingType::Sine, 0.5, 0.29289322f},
                                           CurveCase{"SineOut", kOut, EasingType::Sine, 0.5, 0.70710678f},
                                           CurveCase{"SineInOut", kInOut, EasingType::Sine, 0.25, 0.14644661f},
                                           CurveCase{"QuadraticIn", kIn, EasingType::Quadratic, 0.5, 0.25f},
                                           CurveCase{"QuadraticOut", kOut, EasingType::Quadratic, 0.5, 0.75f},
                                           CurveCase{"QuadraticInOutSecondHalf", kInOut, EasingType::Quadratic, 0.75,
                                                     0.875f},
                                           CurveCase{"CubicInOut", kInOut, EasingType::Cubic, 0.25, 0.0625f},
                                           CurveCase{"CubicInOutSecondHalf", kInOut, EasingType::Cubic, 0.75, 0.9375f},
                                           CurveCase{"QuarticOut", kOut, EasingType::Quartic, 0.5, 0.9375f},
                                           CurveCase{"QuinticIn", kIn, EasingType::Quintic, 0.5, 0.03125f},
                                           CurveCase{"QuinticOut", kOut, EasingType::Quintic, 0.5, 0.96875f}),
                         [](const auto& info) { return std::string(info.param.name); });

class EasingEndsTest : public ::testing::TestWithParam<EasingType> {};

// Whatever the shape between, a curve must start at 0 and finish at 1, or a movement eased by it
// would jump at its ends.
TEST_P(EasingEndsTest, EveryFormRunsFromZeroToOne) {
  for (const Form& form : {kIn, kOut, kInOut}) {
    EXPECT_NEAR(form(0, GetParam()), 0, 1e-6f);
    EXPECT_NEAR(form(1, GetParam()), 1, 1e-6f);
  }
}

// Lists the types by hand, so a new type has to be added here to be covered.
INSTANTIATE_TEST_SUITE_P(AllTypes, EasingEndsTest,
                         ::testing::Values(EasingType::Step, EasingType::Linear, EasingType::Sine,
                                           EasingType::Quadratic, EasingType::Cubic, EasingType::Quartic,
                                           EasingType::Quintic));

// The first type shapes the half below 0.5 and the second the half above. At 0.75 a linear second
// type gives 0.75 whatever the first is, and a cubic one 0.9375.
TEST(EasingTest, InOutPicksTheTypeByHalf) {
  EXPECT_NEAR(Easing::EaseInOut(0.25, EasingType::Cubic, EasingType::Linear), 0.0625f, 1e-6f);
  EXPECT_NEAR(Easing::EaseInOut(0.75, EasingType::Cubic, EasingType::Linear), 0.75f, 1e-6f);
  EXPECT_NEAR(Easing::EaseInOut(0.75, EasingType::Linear, EasingType::Cubic), 0.9375f, 1e-6f);
}

TEST(EasingTest, AccelerationChoosesAndBlendsTheCurve) {
  struct Case {
    float acceleration;
    float expected;
  };
  for (const Case& c : {Case{1, 0.25f}, Case{-1, 0.75f}, Case{0, 0.5f}, Case{0.5f, 0.375f}, Case{-0.5f, 0.625f}}) {
    SCOPED_TRACE(c.acceleration);
    EXPECT_NEAR(Easing::Ease(0.5, c.acceleration, EasingType::Quadratic), c.expected, 1e-6f);
  }
}

TEST(EasingTest, TypeOutsideTheEnumerationStopsTheProgram) {
  // The cast makes a value that matches no enumerator, which the switch over types has to catch at
  // run time.
  const auto bad = static_cast<EasingType>(7);
  // A death test runs the call in a child process and matches its error output, so the test
  // program itself goes on. Where the platform has no death tests, the macro checks nothing.
  EXPECT_DEATH_IF_SUPPORTED(Easing::EaseIn(0.5, bad), "easing type 7: not implemented");
  EXPECT_DEATH_IF_SUPPORTED(Easing::EaseOut(0.5, bad), "not implemented");
  EXPECT_DEATH_IF_SUPPORTED(Easing::EaseInOut(0.5, bad), "not implemented");
  EXPECT_DEATH_IF_SUPPORTED(Easing::Ease(0.5, 1, bad), "not implemented");
  EXPECT_DEATH_IF_SUPPORTED(Spline::Ease(0.5f, bad, true, true), "not implemented");
  EXPECT_DEATH_IF_SUPPORTED(Spline::Ease(0.5f, static_cast<EasingType>(-1), false, true),
                            "easing type -1: not implemented");
  // Without any easing the type is never looked at.
  EXPECT_EQ(Spline::Ease(0.5f, bad, false, false), 0.5f);
}

// Here t may lie outside 0 to 1. The two flags choose the form: in, out, both for in-out, or
// neither for the clamped value itself.
struct SplineEaseCase {
  float t;
  EasingType ease;
  bool easeIn, easeOut;
  float expected;
};

class SplineEaseTest : public ::testing::TestWithParam<SplineEaseCase> {};

TEST_P(SplineEaseTest, ClampsThenEases) {
  const SplineEaseCase& c = GetParam();
  EXPECT_NEAR(Spline::Ease(c.t, c.ease, c.easeIn, c.easeOut), c.expected, 1e-6f);
}

// The first four rows show the clamp with and without easing. At 0.25 with Quadratic, in gives
// 0.0625, out gives 1 - 0.75^2 = 0.4375, and both give 0.5^2 / 2 = 0.125.
INSTANTIATE_TEST_SUITE_P(Flags, SplineEaseTest,
                         ::testing::Values(SplineEaseCase{1.7f, EasingType::Quadratic, false, false, 1},
                                           SplineEaseCase{-0.2f, EasingType::Quadratic, false, false, 0},
                                           SplineEaseCase{1.7f, EasingType::Quadratic, true, false, 1},
                                           SplineEaseCase{-0.2f, EasingType::Quadratic, true, true, 0},
                                           SplineEaseCase{0.25f, EasingType::Quadratic, false, false, 0.25f},
                                           SplineEaseCase{0.25f, EasingType::Quadratic, true, false, 0.0625f},
                                           SplineEaseCase{0.25f, EasingType::Quadratic, false, true, 0.4375f},
                                           SplineEaseCase{0.25f, EasingType::Quadratic, true, true, 0.125f},
                                           SplineEaseCase{0.4f, EasingType::Linear, true, true, 0.4f}));

TEST(MathHelperTest, ConstantsAndLerp) {
  // Compared exactly, since both are constants stored as floats and no arithmetic is involved.
  EXPECT_EQ(MathHelper::Pi, 3.1415927f);
  EXPECT_EQ(MathHelper::HalfPi, 1.5707964f);
  EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 6, 0.25), 3);
  // Past 1 the line simply goes on: 2 + 4 * 1.5 = 8.
  EXPECT_FLOAT_EQ(MathHelper::Lerp(2, 6, 1.5), 8);
}

}  // namespace
}  // namespace lapswap
