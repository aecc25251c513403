// The home scene built from a definition other than the default: each row
// fills the controller field it names, wherever the row stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/file_writer.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "scenes/home_scene.h"
#include "scenes/home_scene_def.h"
#include "scenes/ui_builder.h"
#include "ui/home_gui.h"

namespace lapswap {
namespace {

TEST(HomeSceneDef, RowsFillTheirOwnControllerFieldsInAnyOrder) {
  const auto dir = std::filesystem::temp_directory_path() / "lapswap_home_scene_def";
  std::filesystem::create_directories(dir);
  {
    World world;
    world.app.dataDir = dir.string();
    HomeSceneDef def;
    std::reverse(def.settingsRows.begin(), def.settingsRows.end());
    def.settingsRows.back().label = "TUNES";  // the music row, now last
    world.RegisterScene("Home", [def](World& w) { BuildHomeSceneFrom(w, def); });
    world.LoadSceneNow("Home");

    auto* home = world.FindAny("HomeGUI")->GetComponent<HomeGUI>();
    auto control = [&](const char* name) { return world.FindAny(name)->GetComponent<UiButton>(); };
    EXPECT_EQ(home->tmpMusic, ui::LabelOf(control("MusicToggle")));
    EXPECT_EQ(home->tmpAudio, ui::LabelOf(control("AudioToggle")));
    EXPECT_EQ(home->goRate, &control("Rate")->gameObject());
    EXPECT_EQ(ui::LabelOf(control("MusicToggle"))->text, "TUNES");
  }
  FileWriter::Shared().Wait();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lapswap
