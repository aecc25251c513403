// The "pos" trace event: one per frame of Play, only when asked for, with the
// runner's and every active opponent's progress and lane.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/progress_tween.h"
#include "ghost_race.h"
#include "race/opponent_ctrl.h"

namespace lapswap::race_test {
namespace {

std::vector<nlohmann::json> Positions(World& world) {
  std::vector<nlohmann::json> out;
  for (const auto& e : world.trace.recent())
    if (e["event"] == "pos") out.push_back(e);
  world.trace.ClearRecent();
  return out;
}

TEST_F(RaceWorldTest, PositionsArriveOncePerFrameOfPlayWithProgressAndLanes) {
  const TrackData data = LoadTrack(1);
  GhostRace race(data, 1, 1, dir_.string(), true);
  for (race.Frame(); GameManager::Of(race.world).gameState != GameStates::Play; race.Frame())
    EXPECT_TRUE(Positions(race.world).empty()) << "no positions during the countdown";
  for (int i = 0; i < 30; ++i) {
    if (i > 0) race.Frame();  // the first frame of Play has run already
    std::vector<nlohmann::json> pos = Positions(race.world);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0]["frame"], race.world.time.frameCount - 1);
    EXPECT_NEAR(pos[0]["runner"][0].get<double>(), race.runner->tweenInterpolator->t(), 1e-5);
    EXPECT_EQ(pos[0]["runner"][1], 2.0);
    const auto& opponents = pos[0]["opponents"];
    ASSERT_EQ(opponents.size(), data.opponentStartingPos.size()) << "only the starting opponents are active";
    for (size_t k = 0; k < opponents.size(); ++k) {
      EXPECT_NEAR(opponents[k][0].get<double>(), race.control->opponents[k]->tweenInterpolator->t(), 1e-5);
      double lane = opponents[k][1].get<double>();
      EXPECT_TRUE(lane >= 1 && lane <= 2) << lane;
    }
  }

  // A tap: the runner's lane runs from 2 to 1 over the change and ends on 1.
  race.world.input = Input{};
  race.world.input.touches.push_back({0, {270, 480}, TouchPhase::Began});
  race.world.Frame(kDt);
  double lane = Positions(race.world).at(0)["runner"][1].get<double>();
  EXPECT_GT(lane, 1.0);
  EXPECT_LT(lane, 2.0);
  for (int i = 0; i < 20; ++i) race.Frame();
  EXPECT_EQ(Positions(race.world).back()["runner"][1], 1.0);
}

TEST_F(RaceWorldTest, PositionsAreLeftOutUnlessAskedFor) {
  GhostRace race(LoadTrack(2), 2, 1, dir_.string(), false);
  for (int i = 0; i < 400; ++i) race.Frame();
  ASSERT_EQ(GameManager::Of(race.world).gameState.value(), GameStates::Play);
  EXPECT_TRUE(Positions(race.world).empty());
}

}  // namespace
}  // namespace lapswap::race_test
