/*
 * Supplies the settings dialog's default rows from top to bottom. They are defined here because
 * their lambdas and member pointers need the full HomeGUI class, which the header only declares.
 */
#include "scenes/home_scene_def.h"

#include "ui/home_gui.h"

namespace lapswap {

std::vector<DialogButtonDef> HomeSceneDef::DefaultSettingsRows() {
  return {
      {"MusicToggle", "MusicBtn", "Music ON", [](HomeGUI& h) { h.MusicToggle(); }, &HomeGUI::tmpMusic, nullptr},
      {"AudioToggle", "AudioBtn", "Audio ON", [](HomeGUI& h) { h.AudioToggle(); }, &HomeGUI::tmpAudio, nullptr},
      {"Credits", "CreditsBtn", "CREDITS", [](HomeGUI& h) { h.Credits(); }, nullptr, nullptr},
      {"Rate", "RateBtn", "RATE LAPSWAP", [](HomeGUI& h) { h.Rate(); }, nullptr, &HomeGUI::goRate},
      {"MoreGames", "MoreBtn", "MORE GAMES", [](HomeGUI& h) { h.MoreGames(); }, nullptr, nullptr},
  };
}

}  // namespace lapswap
