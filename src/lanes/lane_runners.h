// The home screen's share of the spline lane runners: the lane markers, the
// player runner and the row of opponents, the deferred activation of a
// scheduled opponent and track one's challenge ladder. HomeGUI holds one and
// calls it at the moments named below; in normal play every runner stays
// inactive, so none of this moves anything.
#pragma once

#include <cstdint>
#include <vector>

namespace lapswap {

class EnemyScript;
class GameManager;
class PlayerScript;
class SceneObject;
class Spline;

class LaneRunners {
 public:
  /// Marker objects in order around track one: lane 1 and lane 2.
  std::vector<SceneObject*> trPath1, trPath2;
  /// The player runner's object (kept inactive by the home screen).
  SceneObject* goPlayer = nullptr;
  /// The opponents' objects; index 0 is the reference opponent.
  std::vector<SceneObject*> goEnemys;
  /// scEnemy[k] is the EnemyScript of goEnemys[k] (nullptr when it has none).
  std::vector<EnemyScript*> scEnemy;
  /// The PlayerScript of goPlayer, taken at the home screen's first run.
  PlayerScript* ps = nullptr;
  /// Opponent waiting for deferred activation; -1 when none.
  int32_t iActivateIndex = -1;
  /// The ladder's current row; 0 at every run start.
  int32_t nextChallenge = 0;
  /// Free for the ladder's caller: the lap at which it last ran the ladder.
  int32_t updatedLap = 0;
  /// The game manager whose state, laps and player loop parameter the frame
  /// step and the ladder read; set by the home screen before OnHomeCreated.
  const GameManager* gm = nullptr;

  /// Home screen created: registers lane 1 from trPath1 and lane 2 from
  /// trPath2 in `lanes` (world positions now; each lane only the first time),
  /// builds scEnemy and clears iActivateIndex.
  void OnHomeCreated(Spline& lanes);
  /// Home screen's first run: takes ps from goPlayer and deactivates goPlayer.
  void OnHomeFirstRun();
  /// A run starts: the ladder goes back to row 0.
  void OnRunStart();
  /// Home screen frame step: the deferred activation check while in Play with
  /// an opponent scheduled.
  void OnHomeFrame();
  /// Return to the menu: deactivates goPlayer and every opponent.
  void OnMenuReturn();
  /// A lane-switch tap during a run: the player runner's lane flips 1 <-> 2.
  void FlipPlayerLane();

  /// When opponent 0 is 0.4 to 0.7 of a lap ahead of the player, places the
  /// scheduled opponent 0.2 of a lap ahead of it (0.1 for index 7), wrapped
  /// into the lap, activates it and clears the schedule. Without opponent 0 or
  /// with a scheduled index that names no opponent it does nothing.
  void CheckActivateGo();
  /// One step of track one's challenge ladder against gm's laps; at
  /// most one row per call.
  void SetTrack1Challenge();
  /// Deactivates every opponent object, in index order.
  void DisableAllEnemys();

 private:
  PlayerScript* LadderPlayer() const;
  void RaisePlayerSpeed(float amount) const;
  void LowerSwitchIntervals() const;
  void SetPaceDistance(float distance) const;
};

}  // namespace lapswap
