// Pieces shared by the "Loader" and "Home" scenes: the music object and the
// scene's music request, sliding dialogs that close through their animation,
// and touch buttons doubling UI controls.
#pragma once

#include <functional>
#include <string>

#include "engine/audio_clip.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace lapswap {

class GameMusicManagerScript;
class SceneObject;
class UiButton;
class UiText;
class World;

/// Physics layer of the touch buttons.
inline constexpr int kUiLayer = 5;
/// Canvas units per local unit of a sliding dialog panel.
inline constexpr float kDialogUnits = 100;
/// Canvas units below the middle where a dialog's panel rests (the menu
/// card's title stays clear above it, the card's lines lie wholly under it).
inline constexpr float kDialogDrop = 40;

/// "GameMusic" (a looping AudioSource and GameMusicScript) and "MusicManager"
/// asking for `sceneMusic`; returns the scene's music manager.
GameMusicManagerScript* BuildMusic(World& world, const AudioClipPtr& sceneMusic);

struct Dialog {
  SceneObject* root = nullptr;   ///< full-screen, dims and blocks what is under it; inactive
  SceneObject* panel = nullptr;  ///< the sliding panel
  UiText* title = nullptr;       ///< the title on the panel's strip
};

/// An inactive dialog `name` under `parent`: a dimmed backdrop, a panel of
/// `panelSize` that slides in from above (DialogSlide, with `slideAudio`),
/// closes by dropping away (Animator trigger "CloseDialog" with the event
/// "DeactiveteGO", AnimDeactive), and a title on the panel's strip, between
/// the places of the back buttons at either end.
Dialog BuildDialog(World& world, const std::string& name, SceneObject* parent, Vec2 panelSize, const std::string& title,
                   const SpritePtr& panelSprite, const AudioClipPtr& slideAudio);

/// The dialog's back button `name`: `icon` at the right end of the panel's
/// strip, inside the panel's rim.
UiButton* DialogBackButton(World& world, const Dialog& dialog, const std::string& name, const SpritePtr& icon,
                           std::function<void()> onClick);

/// A touch button `name` (tag "UIButton", layer kUiLayer) kept over `control`.
SceneObject* AddTouchTwin(World& world, UiButton* control, const std::string& name);

}  // namespace lapswap
