// The controller of one track. While its track is the active one it fits the
// camera to the track's markers, sets the shared runner and its own opponents
// up on its path, resets them for a run, runs the track's ladder on every lap
// count and brings queued opponents in, each at a place relative to another
// opponent and only once that place is outside the runner's guard window.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "race/track_ladder.h"

namespace lapswap {

class OpponentCtrl;
class QuendleScript;
class SceneObject;
class TrackPath;
class Transform;

class TrackControl : public ComponentOf<TrackControl> {
 public:
  /// Markers of the camera fit: the view shows the side marker's x and |top marker y|.
  Transform* trSideMarker = nullptr;
  Transform* trTopMarker = nullptr;
  /// The runner's guard window half-width at the start of each run.
  float startSwapDistance = 0.1f;
  /// Shown where an opponent enters.
  SceneObject* goAddParticle = nullptr;
  AudioClipPtr acAddAudio;
  /// The track's child "StatisticsPosition", found when enabled.
  Transform* trStatistics = nullptr;
  QuendleScript* quendle = nullptr;
  std::shared_ptr<const TrackPath> path;
  float lineChangeDistance = 0.5f;
  bool reverseForward = false;
  float quendleMenuSpeed = -0.2f;
  /// Hidden in Menu, shown otherwise.
  std::vector<SceneObject*> goDisableInMenu;
  /// Distances along the path of the starting opponents (their count).
  std::vector<float> opponentStartingPos;
  /// Speed of starting opponent i; element 0 also for every opponent brought in.
  std::vector<float> opponentStartSpeed;
  /// The starting opponents first, then those brought in, in entry order.
  std::vector<OpponentCtrl*> opponents;
  /// Opponents taken into the current run (placed or queued).
  int currentOpponents = 0;
  /// The queued opponent waiting to enter, or nullptr.
  OpponentCtrl* addingOpponent = nullptr;
  /// For bring-in slot k: the opponent whose t is the reference.
  std::vector<OpponentCtrl*> opponentAddPos;
  /// For bring-in slot k: offset in progress from the reference's t.
  std::vector<float> addPosDelta;
  /// Slot of the queued or last queued opponent; -1 after ResetGame.
  int addindex = 0;
  bool opponentReverse = false;
  /// This track's number (1 to 4), for traces.
  int trackNumber = 0;
  /// This track's difficulty ladder, from its track file.
  TrackLadder ladder;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Shows or hides the in-menu objects and the opponents by game state.
  void UpdateTrack();
  /// Prepares the runner and the starting opponents for a run.
  void ResetGame();
  /// Runs the selected track's ladder for the manager's laps: this
  /// controller's own, as the selected track's controller is the one called.
  void ActionCheck();
  /// Queues the next opponent (nothing when every one is in use).
  void AddOpponent();
  void DisableInMenu(bool state);
  void Track1Actions();
  void Track2Actions();
  void Track3Actions();
  void Track4Actions();

 private:
  void RunLadder();
  void BringInQueued();
};

}  // namespace lapswap
