// Base of a scene's GUI controller: single-finger touch buttons (world
// objects with a 2D collider on the UI layers, tagged "UIButton", dispatched
// by name when the finger lifts over the button it went down on), the
// scene's dialog table, the music and audio setting texts, and saving the
// records when the application is paused or quits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"
#include "ui/gui_settings.h"

namespace lapswap {

class Camera;
class SceneObject;
class UiText;

class GUIBase : public Component {
 public:
  static constexpr const char* kButtonTag = "UIButton";
  static constexpr const char* kBlockerTag = "BtnBlocker";

  /// Turns touch points into world points for the hit test.
  Camera* guiCamera = nullptr;
  /// Physics layers of touch buttons and blockers.
  uint32_t uiLayerMask = 0;
  UiText* tmpAudio = nullptr;
  UiText* tmpMusic = nullptr;
  /// Local scale of a touch button while it is held down.
  Vec3 btnPressScale{0.98f, 0.98f, 0.98f};
  /// Played when a touch button press is completed.
  AudioClipPtr btnAudio;
  /// The scene's dialogs; those named in GUISettings form the table.
  std::vector<SceneObject*> goDialogs;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<GUIBase>(*this); }

  void Start() override { FirstRun(); }
  void Update() override { FrameStep(); }
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // ---- dialog table
  void InitSceneDialogs();
  void OpenDialog(GUISettings::DialogId id);
  void CloseDialog(GUISettings::DialogId id);
  /// Closes the first active closeable dialog by depth; true when one was closed by it.
  virtual bool CheckDialogClose(std::string& closedDlgName);
  /// The dialog of `id`, or nullptr when the table has none.
  SceneObject* SceneDialog(GUISettings::DialogId id) const;
  const std::vector<SceneObject*>& closeOrder() const { return sceneDialogsCloseOrder; }

  // ---- touch buttons
  virtual void InputMoved(Vec3 pos);
  /// Hit test on touch-down; true when a button or a blocker took the touch.
  virtual bool CheckButtonDown(Vec3 pos);
  virtual void CheckButtonUp(Vec3 pos);
  virtual void OnButtonPressed(const std::string& name);
  bool buttonHit() const { return buttonHit_; }
  SceneObject* heldButton() const { return goS; }

  // ---- setting texts
  void SetMusicText();
  void SetAudioText();

 protected:
  /// First run: builds the dialog table.
  virtual void FirstRun() { InitSceneDialogs(); }
  /// Per frame: the touch handling.
  virtual void FrameStep() { HandleTouches(); }
  void HandleTouches();
  /// Opens `url` unless it is empty.
  void OpenLink(const std::string& url);

 private:
  SceneObject* ButtonAt(Vec3 pos) const;

  bool buttonHit_ = false;
  SceneObject* goS = nullptr;
  std::map<GUISettings::DialogId, SceneObject*> sceneDialogs;
  std::vector<SceneObject*> sceneDialogsCloseOrder;
};

}  // namespace lapswap
