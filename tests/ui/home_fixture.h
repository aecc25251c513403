// The real "Home" scene, reached through the loader with the terms already
// agreed, with helpers to click its buttons, read its texts, press the back
// key and run frames until a game state.
#pragma once

#include <string>

#include "core/game_consts.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "front_end_fixture.h"
#include "scenes/loader_scene.h"
#include "ui/home_gui.h"

namespace lapswap {

constexpr float kDt = 1.0f / 60;

class HomeTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    RegisterGameScenes(world_);
    world_.LoadSceneNow(GameConsts::Skenes::Loader);
    world_.prefs.SetInt("TOS_Agreed", 1);
    Frames(2, kDt);  // the loader passes on to Home
    ASSERT_EQ(world_.activeSceneName(), "Home");
    Frames(2, kDt);
    home_ = world_.Find("HomeGUI")->GetComponent<HomeGUI>();
  }
  GameManager& Gm() { return GameManager::Of(world_); }
  GameStates State() { return Gm().gameState.value(); }
  bool Click(const std::string& name) {
    SceneObject* o = world_.Find(name);
    UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
    return b && b->Click();
  }
  /// The text of the active object `name`, or of its descendant after a "/".
  std::string Text(const std::string& name) {
    size_t slash = name.find('/');
    SceneObject* o = world_.Find(name.substr(0, slash));
    if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
    UiText* t = o ? o->GetComponent<UiText>() : nullptr;
    return t ? t->text : "(no text " + name + ")";
  }
  /// Runs frames until the state is `s` (at most `seconds`).
  bool RunUntil(GameStates s, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && State() != s; ++i) world_.Frame(kDt);
    return State() == s;
  }
  void Back() {
    world_.input.backKeyUp = true;
    world_.Frame(kDt);
    world_.input = Input{};
  }
  void SetBest(int track, int laps) { Gm().gamePrefs->Player->SetTrackScore(track - 1, laps); }
  size_t Saves() { return Events("save").size(); }

  HomeGUI* home_ = nullptr;
};

}  // namespace lapswap
