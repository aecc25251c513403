// The home scene's controller: the menu display and the in-run display, the
// track choice, the start of a run and the return to the menu, the lap
// counter, the results with the per-track bests and their total, the new
// best stored at the end of a run, the settings, credits and link buttons,
// the leaderboard dialog (sign-in, sign-out and the service's own screens),
// the back key, and taps during a run turned into lane changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/notification.h"
#include "engine/audio_clip.h"
#include "engine/sprite.h"
#include "lanes/lane_runners.h"
#include "race/race_host.h"
#include "ui/gui_base.h"

namespace lapswap {

class GameManager;
class GameMusicManagerScript;
class QuendleScript;
class RunResult;
class TextMesh;
class TrackControl;
class UiImage;

class HomeGUI : public GUIBase, public RaceHost {
 public:
  static constexpr const char* kVersionText = "Version 3.0.0";
  /// The leaderboard dialog's note with the name of the services in use.
  static std::string SignedInNote(const std::string& service) { return service + " is enabled"; }
  static std::string SignedOutNote(const std::string& service) {
    return "To see leaderboards and achievements sign in " + service;
  }

  HomeGUI() = default;
  HomeGUI(const HomeGUI& other) = default;
  /// A controller destroyed with its world (no disable step) still leaves the total notification.
  ~HomeGUI() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HomeGUI>(*this); }

  /// The leaderboard dialog's note line.
  UiText* tmpLeaderboardNote = nullptr;
  SceneObject* goLeaderboardDialog = nullptr;
  /// The leaderboard dialog's buttons: the service's two screens, sign-out and sign-in.
  SceneObject* goAchievementsBtn = nullptr;
  SceneObject* goLeaderboardBtn = nullptr;
  SceneObject* goSignOutBtn = nullptr;
  SceneObject* goSignInBtn = nullptr;
  /// Per track, in the track-select dialog: that track's best.
  std::vector<UiText*> tmpTrackBests;
  UiText* tmpCurrentTrack = nullptr;
  UiText* tmpLastScore = nullptr;
  UiText* tmpYourBest = nullptr;
  SceneObject* goNewHighScore = nullptr;
  /// Sum of the bests; may be empty.
  UiText* tmpTotalCount = nullptr;
  /// Per track, the highlight in the track-select dialog.
  std::vector<SceneObject*> goTrackSelectLights;
  GameMusicManagerScript* gameMusicManager = nullptr;
  AudioClipPtr acMenu;
  AudioClipPtr acPlay;
  QuendleScript* quendle = nullptr;
  SceneObject* goStartCounter = nullptr;
  /// One per track, index = track number - 1.
  std::vector<TrackControl*> trackControls;
  /// Shown in the menu, hidden during a run; entries may be empty.
  std::vector<SceneObject*> goDisableInGame;
  AudioClipPtr acButton;
  SceneObject* goSettingsDialog = nullptr;
  SceneObject* goCreditsDialog = nullptr;
  SceneObject* goSelectTrackDialog = nullptr;
  /// One picture per track; its length is the number of tracks.
  std::vector<SpritePtr> sprTracks;
  UiImage* imgCurrentTrack = nullptr;
  SceneObject* goHelpTxt = nullptr;
  /// The rate entry of the settings dialog; may be empty.
  SceneObject* goRate = nullptr;
  UiText* tmpVersion = nullptr;
  /// Carries the in-run lap counter.
  SceneObject* goRoundsCount = nullptr;
  AudioClipPtr acSwap;
  SceneObject* goMainMenu = nullptr;
  SceneObject* goGameMenu = nullptr;
  /// The run's result over the track, from the crash until the menu returns.
  RunResult* runResult = nullptr;
  /// The older spline lane runners of track one and their challenge ladder;
  /// kept inactive here (lanes registered at creation, runners hidden).
  LaneRunners laneRunners;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// In Play the frame's touches are handled here, before the runner updates,
  /// so a tap moves the runner's body in the frame of the tap.
  void OnInput() override;

  // ---- reports of the runner
  void UpdateLapCount(int count) override;
  void SetGameEnd() override;

  // ---- operations of the UI controls
  void PlayGameBtn();
  void ChangeTrack();
  void PlayTrack(int trackNum);
  void ExitSelectTrack();
  void CreditsExit();
  void SettingsExit();
  void ExitLeaderboardDialog();
  void SettingsButton();
  void MusicToggle();
  void AudioToggle();
  void Credits();
  void Rate();
  void RateApp(const std::string& link);
  void MoreGames();
  void FacebookLink();
  void TwitterLink();
  /// A link button of the credits dialog, named by its touch twin ("PlayOnLoopLnk", ...): the click, then the link.
  void CreditsLink(const std::string& twinName);
  void SettingsBtnEvent(bool inside) { _insideSettingsBtn = inside; }
  bool CanStartGame() const;

  // ---- the leaderboard dialog; its state is set when it opens and does not
  // follow a sign-in that ends while it is shown
  void OpenLeaderboardDialog();
  void LeaderboardBtn();
  void AchievementsBtn();
  void SignInBtn();
  void SignOutBtn();

  void UpdateResults();
  void UpdateTotalScore();
  void InGameGos(bool state);

  // ---- touch buttons
  bool CheckButtonDown(Vec3 pos) override;
  void OnButtonPressed(const std::string& name) override;

  int lastHighScore() const { return lastHighScore_; }
  TextMesh* roundsCount() const { return tmRoundsCount; }

 protected:
  void FirstRun() override;
  void FrameStep() override;

 private:
  /// The selected track's controller, or nullptr when the track number has none.
  TrackControl* SelectedControl() const;
  void ButtonSound() const;
  /// Closes `dialog` through its close animation.
  void CloseThroughAnimation(SceneObject* dialog) const;
  void ReturnToMenu();
  /// Back key; true when it acted (the frame's touches are then left alone).
  bool HandleBackKey();

  GameManager* gm = nullptr;
  TextMesh* tmRoundsCount = nullptr;
  bool _insideSettingsBtn = false;
  /// This frame's touches were handled in OnInput.
  bool touchesHandedOver_ = false;
  int lastHighScore_ = 0;
  /// The subscription to the total notification; a copy starts unsubscribed.
  struct Subscription {
    Notification::Handle handle = 0;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) { return *this; }
  };
  Subscription totalSubscription_;
};

}  // namespace lapswap
