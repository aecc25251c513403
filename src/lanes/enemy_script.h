// An opponent on the spline lanes. It paces itself against the opponent ahead
// (`goNext`): speeding up while it is further than `deltaDistanceDef` away and
// slowing down while it is closer. Every `switchInterval` seconds, once it is
// between `switchRange` and 0.85 of a lap ahead of the player runner, it draws
// a lane; a new lane starts a boost of `boostMultipler` x `maxSpeed` for
// `boostTime` seconds. Decisions run in Update, motion in the base FixedUpdate.
#pragma once

#include <vector>

#include "lanes/oldster.h"

namespace lapswap {

class SceneObject;

class EnemyScript : public Oldster {
 public:
  /// Speed change per second while pacing.
  float acceleration = 1;
  /// The pace reference: the EnemyScript of `goNext`.
  EnemyScript* srNext = nullptr;
  /// Seconds since the last lane-switch decision.
  float switchTime = 0;
  /// Bounds of the drawn interval; put back to 3 and 5 at every enable.
  float switchIntervalMin = 3;
  float switchIntervalMax = 5;
  /// Smallest lead over the player, in laps, at which a switch may happen.
  float switchRange = 0.4f;
  /// Seconds between lane-switch decisions.
  float switchInterval = 0;
  /// The opponent this one paces against (optional).
  SceneObject* goNext = nullptr;
  /// Lane-switch sounds; one is drawn per switch.
  std::vector<AudioClipPtr> audioSwitch;
  /// Lane drawn at the last decision.
  int32_t newIndex = 0;
  /// Lead over the player, and the player's loop parameter, at the last decision.
  float deltaDiff = 0;
  float pt = 0;
  Transform* trNext = nullptr;
  /// Straight-line distance to `trNext`.
  float deltaDistance = 0;
  /// Distance to keep from the pace reference.
  float deltaDistanceDef = 3.5f;
  /// Seconds of boost after a lane switch, and the seconds left.
  float boostTime = 1;
  float boostTimer = 0;
  float boostMultipler = 1.2f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyScript>(*this); }

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void TakePaceReference();
};

}  // namespace lapswap
