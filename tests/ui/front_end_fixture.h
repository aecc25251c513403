// A headless world with a fresh game manager writing into its own temporary
// data folder, and a silent sound-effect manager whose plays are traced, for
// frame-by-frame tests of the front end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/audio_source.h"
#include "engine/file_writer.h"
#include "engine/world.h"
#include "ui/links.h"

namespace lapswap {

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("lapswap_ui_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    world_.app.dataDir = dir_.string();
    Links::Set(world_, TestLinks());
  }
  void TearDown() override {
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }

  static Links TestLinks() {
    Links l;
    l.MoreGames = "market://search?q=pub:Test";
    l.RateGame = "market://details?id=test.game";
    l.Facebook = "https://facebook.example/test";
    l.Twitter = "https://twitter.example/test";
    l.MusicProvider = "https://music.example/";
    l.MusicLoop = "https://music.example/loop";
    l.MusicLicence = "https://licence.example/by/3.0";
    l.TermsOfService = "https://example.org/terms";
    l.PrivacyPolicy = "https://example.org/privacy";
    return l;
  }

  /// A sound manager with two voices (created before any component that plays).
  AudioManager* AddSoundManager() {
    World::BuildScope scope(world_);
    SceneObject* voice = world_.Create("Voice");
    voice->AddComponent<AudioSource>();
    SceneObject* o = world_.Create("SoundManager");
    auto* m = o->AddComponent<AudioManager>();
    m->pooledObject = voice;
    m->pooledAmount = 2;
    return m;
  }

  /// Names of the clips played so far, from the voices of the sound manager.
  std::vector<std::string> SoundsPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : world_.trace.recent())
      if (e["event"] == "sound") out.push_back(e["clip"].get<std::string>());
    return out;
  }

  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : world_.trace.recent())
      if (e["event"] == name) out.push_back(e);
    return out;
  }

  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world_.Frame(dt);
  }

  std::filesystem::path dir_;
  World world_;
};

}  // namespace lapswap
