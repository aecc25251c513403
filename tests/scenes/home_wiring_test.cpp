// The "Home" scene carries the lane runners: lanes registered from its
// markers, runners inactive, and a lane-switch tap in Play flips the player
// runner's lane.
#include "../lanes/runners_fixture.h"
#include "engine/file_writer.h"
#include "scenes/home_scene.h"
#include "ui/home_gui.h"

namespace lapswap {
namespace {

TEST(HomeWiring, HomeSceneRegistersTheLanesAndKeepsTheRunnersInactive) {
  const auto dir = std::filesystem::temp_directory_path() / "lapswap_home_wiring";
  std::filesystem::create_directories(dir);
  {
    World world;
    world.app.dataDir = dir.string();
    world.RegisterScene("Home", BuildHomeScene);
    world.LoadSceneNow("Home");
    for (int i = 0; i < 3; ++i) world.Frame(kFrame);

    auto* home = world.Find("HomeGUI")->GetComponent<HomeGUI>();
    LaneRunners& lanes = home->laneRunners;
    ASSERT_NE(Spline::Of(world).path1(), nullptr);
    ASSERT_EQ(Spline::Of(world).path1()->size(), lanes.trPath1.size());
    EXPECT_FALSE(lanes.trPath1.empty());
    ASSERT_NE(lanes.ps, nullptr);
    EXPECT_FALSE(lanes.goPlayer->activeSelf());
    for (SceneObject* enemy : lanes.goEnemys) EXPECT_FALSE(enemy->activeSelf());

    GameManager::Of(world).gameState = GameStates::Play;
    const int32_t lane = lanes.ps->trackIndex;
    home->CheckButtonDown({0, 0, 0});
    EXPECT_NE(lanes.ps->trackIndex, lane);
  }
  FileWriter::Shared().Wait();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lapswap
