// The common base of the spline lane runners: a runner that is placed on a
// lane point when it is enabled and, on track one, is stepped along its lane
// by Spline::MoveOnPath every fixed step while the game is in Play.
//
// The loop parameter `t` names the lane sample the runner heads for; it wraps
// to 0 once the runner reaches the end of the lane. Lane 1 when `trackIndex`
// is 1, lane 2 otherwise.
#pragma once

#include <memory>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class GameManager;
class Transform;

class Oldster : public Component {
 public:
  /// Top speed, world units per second.
  float maxSpeed = 1;
  /// Lowest speed while pacing.
  float minSpeed = 0.4f;
  /// Speed of the next step.
  float currentSpeed = 1;
  /// Lane samples per lap for MoveOnPath.
  float smoothenssFactor = 100;
  Transform* tr = nullptr;
  /// Facing produced by the last step.
  Quat q;
  /// Loop parameter on the lane, 0 to 1.
  float t = 0;
  /// Loop parameter at which the runner is placed when enabled.
  float startT = 0;
  /// Current lane, 1 or 2.
  int32_t trackIndex = 1;
  /// Lap sound (the player runner plays it).
  AudioClipPtr acRoundAudio;
  GameManager* gm = nullptr;
  /// The next fixed step only puts the runner back on `rPos`.
  bool resetPos = false;
  /// Lane point at which the runner was placed when enabled.
  Vec3 rPos;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Oldster>(*this); }

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;

  /// Lane 1 becomes 2, anything else becomes 1.
  void SwapTrack();

 protected:
  /// Puts the runner on raw point k = min(floor(t * n), n - 1) of lane `lane`
  /// and returns it; nothing happens (and nothing is returned) while that lane
  /// has no points.
  bool PlaceOnLanePoint(int lane, Vec3* placed = nullptr);
};

}  // namespace lapswap
