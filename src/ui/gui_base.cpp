/*
 * Keeps a table of dialogs by identifier and runs the press and release of touch buttons.
 * InitSceneDialogs has to run before the dialog calls, which find nothing in an empty table. A
 * touch passes from HandleTouches to CheckButtonDown, which remembers the button in `goS`; on
 * lifting, CheckButtonUp repeats the hit test and hands the name to OnButtonPressed. Subclasses
 * can override these steps and pass on what they do not handle.
 */
#include "ui/gui_base.h"

#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "ui/dialog_slide.h"
#include "ui/links.h"
#include "ui/ui_sound.h"

namespace lapswap {

using DialogId = GUISettings::DialogId;

void GUIBase::OnApplicationPause(bool paused) {
  // Saves on entering the pause; the resume call does nothing.
  if (paused) GameManager::Of(world()).Save();
}

void GUIBase::OnApplicationQuit() { GameManager::Of(world()).Save(); }

// ---------------------------------------------------------------- dialogs

void GUIBase::InitSceneDialogs() {
  // Both containers are emptied first, so a second call rebuilds the table instead of adding to
  // it.
  sceneDialogs.clear();
  sceneDialogsCloseOrder.clear();
  for (SceneObject* o : goDialogs) {
    GUISettings::Dialog d;
    if (!o || !GUISettings::GetDialogInfo(o->name(), d)) continue;
    // The depth is set before the sorted insertion below, which compares the depths of the objects
    // already placed.
    o->transform().localPosition.z = d.z;
    if (sceneDialogs.count(d.id)) continue;  // the first object with an identifier wins
    sceneDialogs[d.id] = o;
    if (!d.canClose) continue;
    // Keeps the close order ascending by depth, with equal depths in list order. Credits at -5
    // goes before Settings at -4, whichever comes first in `goDialogs`.
    auto at = sceneDialogsCloseOrder.begin();
    while (at != sceneDialogsCloseOrder.end() && (*at)->transform().localPosition.z <= d.z) ++at;
    sceneDialogsCloseOrder.insert(at, o);
  }
}

SceneObject* GUIBase::SceneDialog(DialogId id) const {
  auto it = sceneDialogs.find(id);
  return it == sceneDialogs.end() ? nullptr : it->second;
}

void GUIBase::OpenDialog(DialogId id) {
  if (SceneObject* d = SceneDialog(id)) d->SetActive(true);
}

void GUIBase::CloseDialog(DialogId id) {
  SceneObject* d = SceneDialog(id);
  if (!d || !d->activeSelf()) return;
  // A sliding dialog stays active until its slide has ended; without a slide it disappears at
  // once.
  if (auto* slide = d->GetComponent<DialogSlide>())
    slide->SlideOut();
  else
    d->SetActive(false);
}

bool GUIBase::CheckDialogClose(std::string& closedDlgName) {
  // The name is filled in just for dialogs with a DialogSlide. With `skeneEnd` set, the dialog is
  // hidden at once and the result is false although a name is given, so callers must look at both.
  closedDlgName.clear();
  for (SceneObject* d : sceneDialogsCloseOrder) {
    if (!d->activeSelf()) continue;
    auto* slide = d->GetComponent<DialogSlide>();
    if (!slide) {
      d->SetActive(false);
      return true;
    }
    closedDlgName = d->name();
    if (slide->skeneEnd) {
      d->SetActive(false);
      return false;
    }
    slide->SlideOut();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- touch buttons

void GUIBase::HandleTouches() {
  const Input& in = world().input;
  // With a second finger down, nothing is processed, not even a lift.
  if (in.touchCount() != 1) return;
  const Touch& t = in.touches[0];
  Vec3 pos{t.position.x, t.position.y, 0};
  switch (t.phase) {
    case TouchPhase::Began:
      CheckButtonDown(pos);
      break;
    case TouchPhase::Moved:
      InputMoved(pos);
      break;
    case TouchPhase::Ended:
      CheckButtonUp(pos);
      break;
    default:
      break;
  }
}

void GUIBase::InputMoved(Vec3) {}

SceneObject* GUIBase::ButtonAt(Vec3 pos) const {
  if (!guiCamera) return nullptr;
  Vec3 w = guiCamera->ScreenToWorldPoint(pos);
  return world().physics().OverlapPoint({w.x, w.y}, uiLayerMask);
}

bool GUIBase::CheckButtonDown(Vec3 pos) {
  // Forgets an earlier press before the new hit test, so a miss leaves no button held.
  buttonHit_ = false;
  goS = nullptr;
  SceneObject* hit = ButtonAt(pos);
  if (!hit) return false;
  // A blocker takes the touch but leaves `goS` empty, so lifting the finger triggers nothing.
  if (hit->tag == kBlockerTag) return true;
  if (hit->tag != kButtonTag) return false;
  goS = hit;
  buttonHit_ = true;
  goS->transform().localScale = btnPressScale;
  return true;
}

void GUIBase::CheckButtonUp(Vec3 pos) {
  if (!buttonHit_) return;
  buttonHit_ = false;
  if (!goS) return;
  // A local copy, so the scale below is restored on this button even if the handler changes `goS`.
  SceneObject* pressed = goS;
  // Lifting the finger elsewhere cancels the press: no sound and no action, but the scale is still
  // restored.
  if (ButtonAt(pos) == pressed) {
    PlayUiSound(btnAudio);
    OnButtonPressed(pressed->name());
  }
  // The scale goes back to 1, not to an earlier value, so touch buttons must have a resting scale
  // of 1.
  pressed->transform().localScale = {1, 1, 1};
  goS = nullptr;
}

void GUIBase::OpenLink(const std::string& url) {
  if (!url.empty()) world().app.OpenUrl(url);
}

void GUIBase::OnButtonPressed(const std::string& name) {
  GameManager& gm = GameManager::Of(world());
  const Links& links = Links::Of(world());
  if (name == "MusicBtn") {
    gm.ToggleMusic();
    SetMusicText();
  } else if (name == "AudioBtn") {
    gm.gamePrefs->Settings->ToggleAudio();
    SetAudioText();
  } else if (name == "CreditsBtn") {
    OpenDialog(DialogId::Credits);
  } else if (name == "CreditsExitBtn") {
    CloseDialog(DialogId::Credits);
  } else if (name == "SettingsExitBtn") {
    CloseDialog(DialogId::Settings);
    // Resumes a run that was paused for the settings; in other states closing them changes
    // nothing.
    if (gm.gameState == GameStates::PauseMenu) gm.gameState = GameStates::Play;
  } else if (name == "PlayOnLoopLnk") {
    OpenLink(links.MusicProvider);
  } else if (name == "RedChiliLnk") {
    OpenLink(links.MusicLoop);
  } else if (name == "CCBYLnk") {
    OpenLink(links.MusicLicence);
  } else if (name == "FBLinkBtn") {
    OpenLink(links.Facebook);
  } else if (name == "TwitterLinkBtn") {
    OpenLink(links.Twitter);
  } else if (name == "MoreBtn") {
    OpenLink(links.MoreGames);
  }
}

// ---------------------------------------------------------------- setting texts

void GUIBase::SetMusicText() {
  if (tmpMusic) tmpMusic->text = GameManager::Of(world()).gamePrefs->Settings->MusicOn() ? "Music ON" : "Music OFF";
}

void GUIBase::SetAudioText() {
  if (tmpAudio) tmpAudio->text = GameManager::Of(world()).gamePrefs->Settings->AudioOn() ? "Audio ON" : "Audio OFF";
}

}  // namespace lapswap
