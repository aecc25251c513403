// The bot with a reaction time plays the perfect bot's game late: on the same
// run its first tap comes exactly that much later, and after a tap it waits
// until it has seen the lane change end before it taps again.
#include <gtest/gtest.h>

#include <vector>

#include "race/autoplay_bot.h"
#include "race_fixture.h"
#include "scenes/race_scene.h"

namespace lapswap::race_test {
namespace {

/// Frames of the bot's lane changes in the first `frames` frames of track 1, seed 1.
std::vector<int64_t> SwapFrames(const std::string& dataDir, float reaction, int frames) {
  World world;
  world.app.dataDir = dataDir;
  world.random.Seed(1);
  BuildRaceScene(world, 1, LoadTrack(1), SilentRaceArt(), true);
  AutoplayBot bot(reaction);
  std::vector<int64_t> swaps;
  for (int i = 0; i < frames; ++i) {
    world.input = Input{};
    bot.BeforeFrame(world);
    world.Frame(kDt);
    for (const auto& e : world.trace.recent())
      if (e["event"] == "swap") swaps.push_back(e["frame"].get<int64_t>());
    world.trace.ClearRecent();
  }
  return swaps;
}

TEST_F(RaceWorldTest, AReactionTimeDelaysTheFirstTapByExactlyThatMuch) {
  std::vector<int64_t> perfect = SwapFrames(dir_.string(), 0, 3000);
  std::vector<int64_t> late = SwapFrames(dir_.string(), 0.25f, 3000);
  ASSERT_FALSE(perfect.empty());
  ASSERT_FALSE(late.empty());
  EXPECT_EQ(late[0], perfect[0] + 15);  // 0.25 s at 60 frames a second
}

TEST_F(RaceWorldTest, AfterATapTheLateBotWaitsToSeeTheChangeEnd) {
  std::vector<int64_t> late = SwapFrames(dir_.string(), 0.25f, 60 * 120);
  ASSERT_GT(late.size(), 3u);
  // The change lasts 0.25 s and is seen 0.25 s late: no second tap before 0.5 s.
  for (size_t i = 1; i < late.size(); ++i) EXPECT_GE(late[i] - late[i - 1], 30) << "taps at " << late[i - 1];
}

}  // namespace
}  // namespace lapswap::race_test
