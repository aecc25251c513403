// A small track-one scene for the spline lane runners: a round track, the
// scene builder's lanes, player runner and eight opponents (all inactive), a
// sound manager whose plays show up as "sound" trace events, and a fresh game
// manager in a temporary data folder. Frames are 0.02 s, one fixed step each.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/audio_source.h"
#include "engine/file_writer.h"
#include "engine/world.h"
#include "lanes/enemy_script.h"
#include "lanes/lane_runners.h"
#include "lanes/player_script.h"
#include "lanes/spline.h"
#include "scenes/lane_runners_scene.h"

namespace lapswap {

inline constexpr float kFrame = 0.02f;
inline constexpr float kTrackRadius = 4;
inline constexpr int kEnemies = 8;

/// Control points of a circle of `radius`, counter-clockwise from (radius, 0).
inline std::vector<Vec3> Circle(float radius, int count = 12) {
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
    points.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  return points;
}

/// Silent clips named after their use, so the trace tells which sound played.
inline RaceArt SilentArt() {
  RaceArt art;
  art.acRound = MakeSilentClip("round", 0.1f);
  art.acCrash = MakeSilentClip("crash", 0.1f);
  art.acCries = {MakeSilentClip("cry", 0.1f)};
  art.acFunnySounds = {MakeSilentClip("switch", 0.1f)};
  return art;
}

inline LaneRunnersDef TestDef() {
  LaneRunnersDef def;
  def.centreLine = Circle(kTrackRadius);
  def.laneDistance = 0.5f;
  def.enemyCount = kEnemies;
  def.art = SilentArt();
  return def;
}

class RunnersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lapswap_runners_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    world.app.dataDir = dir_.string();
    gm = &GameManager::Of(world);
    gm->SelectedTrack = 1;
    AddSoundManager();
    lanes = BuildLaneRunners(world, TestDef());
    lanes.gm = gm;
    lanes.OnHomeCreated(Spline::Of(world));
    lanes.OnHomeFirstRun();
  }
  void TearDown() override {
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }

  void AddSoundManager() {
    World::BuildScope scope(world);
    SceneObject* voice = world.Create("Voice");
    voice->AddComponent<AudioSource>();
    voice->SetActive(false);
    SceneObject* manager = world.Create("SoundManager");
    manager->AddComponent<AudioManager>()->pooledObject = voice;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }

  /// Clip names of the sounds played since the last call.
  std::vector<std::string> TakeSounds() {
    std::vector<std::string> names;
    for (const auto& e : world.trace.recent())
      if (e["event"] == "sound") names.push_back(e["clip"]);
    world.trace.ClearRecent();
    return names;
  }

  PlayerScript& Player() { return *lanes.ps; }
  EnemyScript& Enemy(int k) { return *lanes.scEnemy[static_cast<size_t>(k)]; }
  SceneObject& EnemyObject(int k) { return *lanes.goEnemys[static_cast<size_t>(k)]; }

  /// Raw point k = floor(t * n) of a lane, where the enable step puts a runner.
  Vec3 LanePoint(int lane, float t) {
    const Spline& lanesOfTheGame = Spline::Of(world);
    const std::vector<Vec3>& points = *(lane == 1 ? lanesOfTheGame.path1() : lanesOfTheGame.path2());
    const size_t k = std::min(static_cast<size_t>(std::floor(t * points.size())), points.size() - 1);
    return points[k];
  }

  World world;
  GameManager* gm = nullptr;
  LaneRunners lanes;

 private:
  std::filesystem::path dir_;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace lapswap
