// The world's seeded generator: its ranges and its repeatability.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace lapswap {
namespace {

// Draws from generators with fixed seeds, so a run repeats exactly, first comparing whole
// sequences and then sampling the float and int overloads of Range against their bounds.
TEST(Random, SameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  Random fresh(7);
  EXPECT_EQ(a.Range(0.0f, 1.0f), fresh.Range(0.0f, 1.0f)) << "re-seeding restarts the sequence";
}

TEST(Random, FloatRangeStaysInTheClosedIntervalInEitherOrder) {
  struct Case {
    float a, b;
  };
  for (Case c : {Case{2, 5}, Case{5, 2}, Case{-1, 1}, Case{3, 3}}) {
    Random r(42);
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    // Each extreme starts at the opposite end so that draws can pull it across. For 2..5 the
    // margin is 0.03; for 3..3 it is 0 and both stay at 3.
    float seenLo = hi, seenHi = lo;
    for (int i = 0; i < 20000; ++i) {
      float v = r.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f) << c.a << ".." << c.b << " reaches near its lower end";
    EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f) << c.a << ".." << c.b << " reaches near its upper end";
  }
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
  Random r(3);
  std::set<int> seen;
  // With five possible values, 2000 draws leave practically no chance of missing one, and the
  // fixed seed keeps the outcome the same.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.Range(4, 5), 4);
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its lower bound";
}

}  // namespace
}  // namespace lapswap
