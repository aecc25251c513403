// Numbers from text: the whole text in plain decimal, the same on every
// standard library (the browser build's has no floating-point from_chars).
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace lapswap {
namespace {

// Feeds texts to ParseNumberText for double, float, uint64_t and int64_t targets, checking the
// returned verdict and the value written through the reference. Each row here drives the double
// and the float parse together, and value matters only when ok is true.
struct FloatCase {
  const char* text;
  bool ok;
  double value;
};

TEST(NumberText, FloatingPointTakesPlainDecimalOnly) {
  const FloatCase cases[] = {
      {"0.5", true, 0.5}, {"-3.25", true, -3.25}, {"12", true, 12},     {"1e-3", true, 1e-3}, {".5", true, 0.5},
      {"2.", true, 2},    {"1E2", true, 100},     {"", false, 0},       {" 1", false, 0},     {"1 ", false, 0},
      {"+1", false, 0},   {"0x10", false, 0},     {"-0x1p3", false, 0}, {"1.5x", false, 0},   {"-", false, 0},
      {"e5", false, 0},   {"1e999", false, 0},    {"1,5", false, 0},
  };
  for (const FloatCase& c : cases) {
    // No row expects -7, so an accepted text must really write its value and a refused one shows
    // that d was left alone.
    double d = -7;
    float f = -7;
    EXPECT_EQ(ParseNumberText(c.text, d), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(ParseNumberText(c.text, f), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(d, c.value) << c.text;
      // A value such as 1e-3 differs as float and double, so the expected number is rounded to
      // float first.
      EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
    } else {
      EXPECT_EQ(d, -7) << "a refused text leaves the value: " << c.text;
    }
  }
}

TEST(NumberText, FloatsRoundToNearestAndKnowInfinity) {
  float f = 0;
  // Neighbouring floats lie about 1.9e-9 apart here and this text is within 0.5e-9 of 1.0f / 60,
  // so nearest rounding must land on it.
  ASSERT_TRUE(ParseNumberText("0.016666668", f));
  EXPECT_EQ(f, 1.0f / 60);
  ASSERT_TRUE(ParseNumberText("inf", f));
  EXPECT_TRUE(std::isinf(f));
  EXPECT_FALSE(ParseNumberText("3.4e39", f)) << "beyond the largest float";
}

TEST(NumberText, WholeNumbersKeepTheirRange) {
  uint64_t u = 0;
  EXPECT_TRUE(ParseNumberText("18446744073709551615", u));
  EXPECT_EQ(u, std::numeric_limits<uint64_t>::max());
  // One more than the largest uint64_t must be refused, not wrapped to 0.
  EXPECT_FALSE(ParseNumberText("18446744073709551616", u));
  EXPECT_FALSE(ParseNumberText("-1", u));
  int64_t i = 0;
  EXPECT_TRUE(ParseNumberText("-42", i));
  EXPECT_EQ(i, -42);
  EXPECT_FALSE(ParseNumberText("4.0", i));
  EXPECT_FALSE(ParseNumberText("", i));
}

}  // namespace
}  // namespace lapswap
