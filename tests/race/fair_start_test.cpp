// The first seconds of a run are fair on every track, on seeds 1 to 200: the
// runner left alone meets no opponent in the first 2 s, and a single tap in
// those 2 s never leads to a touch in the second after it.
#include <gtest/gtest.h>

#include <cstdio>

#include "start_check.h"

namespace lapswap::race_test {
namespace {

constexpr int kSeeds = 200;

class FairStart : public RaceWorldTest, public ::testing::WithParamInterface<int> {};

TEST_P(FairStart, NoTouchLeftAloneOrAfterOneTap) {
  const int track = GetParam();
  const TrackData data = LoadTrack(track);
  StartCheck check;
  for (int seed = 1; seed <= kSeeds; ++seed) check.Run(data, track, static_cast<uint64_t>(seed), dir_.string());
  std::printf("track %d: closest approach beyond a touch: %.3f left alone, %.3f after one tap\n", track,
              check.untappedRoom, check.tappedRoom);
  EXPECT_GE(check.untappedRoom, 0) << check.firstTouch;
  EXPECT_GE(check.tappedRoom, 0) << check.firstTouch;
}

INSTANTIATE_TEST_SUITE_P(Tracks, FairStart, ::testing::Values(1, 2, 3, 4));

TEST_F(RaceWorldTest, AnOpponentJustAheadAtTheStartIsCaught) {
  // One 8% of a lap ahead in lane 1, where every opponent starts its first
  // run: left alone the runner in lane 2 passes it, a tap sends it into it.
  TrackData data = LoadTrack(1);
  data.opponentStartingPos[0] = data.path->TotalLength() * 0.08f;
  StartCheck check;
  check.Run(data, 1, 1, dir_.string());
  EXPECT_GE(check.untappedRoom, 0);
  EXPECT_LT(check.tappedRoom, 0);
  EXPECT_NE(check.firstTouch.find("tap on frame"), std::string::npos) << check.firstTouch;
}

}  // namespace
}  // namespace lapswap::race_test
