// Shared set-up of the race tests: a world with its own data directory and a
// fresh game manager, the track files of assets/tracks, and a helper that
// runs the race-only scene frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "engine/file_writer.h"
#include "engine/world.h"
#include "race/track_data.h"

namespace lapswap::race_test {

inline constexpr float kDt = 1.0f / 60;

/// The checked-in track file of track `n`; fails the test when it does not load.
inline TrackData LoadTrack(int n) {
  Result<TrackData> r = LoadTrackData(TrackFilePath(LAPSWAP_ASSET_DIR, n));
  EXPECT_TRUE(r) << r.ErrorMessage();
  return r ? *r : TrackData{};
}

/// A world whose game manager saves into a directory of its own.
class RaceWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / ("lapswap_race_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    world_.app.dataDir = dir_.string();
  }
  void TearDown() override {
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }
  GameManager& Gm() { return GameManager::Of(world_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world_.input = Input{};
      world_.Frame(kDt);
    }
  }

  std::filesystem::path dir_;
  World world_;
};

}  // namespace lapswap::race_test
