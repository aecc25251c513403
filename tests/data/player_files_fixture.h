// The three files the game keeps for the player, each driven through its own
// owner (save file, preferences, services profile) in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/save_file.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "services/local_game_services.h"

namespace lapswap {

struct PlayerFileKind {
  const char* name;  ///< the file's name in the data folder
  /// Starts the file's owner on `path` (reading it) and has it write the file
  /// once; returns when the write has ended.
  std::function<void(World&, const std::string& path)> readThenWrite;
};

inline std::vector<PlayerFileKind> PlayerFileKinds() {
  return {
      {"objH.dat",
       [](World&, const std::string& path) {
         SaveFile file(path);
         LoadResult loaded = file.Load();
         file.SaveInBackground(*loaded.prefs);
         FileWriter::Shared().Wait();
       }},
      {"prefs.json",
       [](World&, const std::string& path) {
         Prefs prefs;
         prefs.Open(path);
         prefs.SetInt("TOS_Agreed", 1);
         prefs.Save();
         FileWriter::Shared().Wait();
       }},
      {"services.json",
       [](World& world, const std::string& path) {
         LocalGameServices services({world, std::filesystem::path(path).parent_path().string()});
         services.Activate();
         services.SignIn(nullptr);
         world.Frame(1 / 60.0f);
         // A higher score each time, so that every call writes the file.
         static int64_t score = 0;
         services.ReportScore(++score, "lb", nullptr);
         services.Flush();
         FileWriter::Shared().Wait();
       }},
  };
}

class PlayerFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a '/', which would make the folder a nested one.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("lapswap_files_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ClearLog();
  }
  void TearDown() override {
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  /// Bytes that none of the three files can read.
  static std::string Damaged(int n) { return "\x01 damaged " + std::to_string(n) + " {"; }

  std::filesystem::path dir_;
  World world_;
};

}  // namespace lapswap
