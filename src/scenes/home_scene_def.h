// What the "Home" scene is built from: its sizes, places and the rows of its
// dialogs, each with the game's own defaults, the way a track is built from
// its TrackData. A row names the controller's operation it calls and the
// controller's field it fills, so the builder fills the controller in place.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"

namespace lapswap {

class HomeGUI;
class SceneObject;
class UiText;

/// A wide button in a dialog's column.
struct DialogButtonDef {
  const char* name = "";
  /// The touch button doubling it.
  const char* twin = "";
  const char* label = "";
  /// What a click calls on the controller.
  std::function<void(HomeGUI&)> onClick;
  /// The controller's field that keeps the button's label, if any.
  UiText* HomeGUI::*labelField = nullptr;
  /// The controller's field that keeps the button's object, if any.
  SceneObject* HomeGUI::*objectField = nullptr;
};

/// A link button of the credits dialog; a click calls HomeGUI::CreditsLink with its twin's name.
struct CreditsLinkDef {
  const char* name = "";
  const char* twin = "";
  const char* label = "";
};

struct HomeSceneDef {
  // ---- sizes shared by the dialogs and the menu, in canvas units
  Vec2 dialogSize{960, 1280};
  Vec2 wideButton{640, 150};
  Vec2 halfButton{320, 150};
  /// Labels of the half-width buttons.
  float smallLabel = 38;
  /// Labels too long for one line of a wide button at the normal size.
  float longLabel = 44;
  float buttonLabel = 50;
  /// A dialog title too long for one line beside the back button at the normal size.
  float longTitle = 54;

  // ---- the in-run display, in world units
  float lapCounterSize = 1.1f;
  float helpTextSize = 0.42f;
  /// Seconds of each countdown step.
  float countStep = 1.0f;

  // ---- the menu. On a narrow screen its pieces are placed from the middle of
  // the safe area (the card's title clear above a dialog's panel, its lines
  // wholly under one), the corner buttons and the version from the corners;
  // the play button stays above the start lines of every track. On a wide
  // screen the card stands left of the track and the two buttons right of it.
  Vec2 cardSize{960, 600};
  /// The card's centre above the middle: its top edge at +750.
  float cardNarrowY = 450;
  Vec2 playColumn{640, 660};
  float playNarrowY = -250;
  float changeTrackNarrowY = 40;
  float playWideY = 150;
  float changeTrackWideY = -255;
  float cornerButton = 150;
  /// Canvas units the wide columns leave at the top (corner buttons) and bottom (version).
  float wideTopReserve = 220;
  float wideBottomReserve = 100;
  /// Canvas units between a wide column and the track, or the screen's edge.
  float columnGap = 40;

  // ---- the dialogs' rows, top to bottom
  std::vector<DialogButtonDef> settingsRows = DefaultSettingsRows();
  /// Everything is made by the game's own code; the music loops are ours and
  /// shared under CC BY 3.0, which the licence link points to.
  std::vector<const char*> creditsLines = {"LapSwap 3.0.0", "Game, art, sound and music", "by the LapSwap team",
                                           "Our music loops are free", "to share under CC BY 3.0"};
  std::vector<CreditsLinkDef> creditsLinks = {{"MusicSiteLink", "PlayOnLoopLnk", "OUR MUSIC"},
                                              {"MusicLoopLink", "RedChiliLnk", "THE MUSIC LOOPS"},
                                              {"LicenceLink", "CCBYLnk", "CC BY 3.0"}};

  /// Music and audio toggles (their labels kept as the settings texts), credits, rate (kept as
  /// the rate entry) and more games.
  static std::vector<DialogButtonDef> DefaultSettingsRows();
};

}  // namespace lapswap
