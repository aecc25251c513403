// Plays an input script into the world, frame by frame, as a player's fingers
// and keys would: call Apply before each World::Frame. Script pixels count
// from the top-left (as in a screenshot); the engine's from the bottom-left.
#pragma once

#include <vector>

#include "engine/input.h"
#include "engine/key_map.h"
#include "platform/null/input_script.h"

namespace lapswap {

class World;

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script);

  /// Adds this frame's scripted touches and back key to world.input (which the
  /// caller has cleared, or the platform has filled, for this frame) and runs
  /// this frame's clicks, pauses, resumes and quits. The frame is
  /// world.time.frameCount, the number of frames already run.
  ///   tap / touch X Y: a finger Began on this frame, Ended on the next;
  ///   down X Y: a held finger Began, Stationary on later frames;
  ///   move X Y: the held finger Moved; up X Y: the held finger Ended;
  ///   click NAME: UiButton::Click on the active object NAME;
  ///   back: input.backKeyUp; key NAME: the key pressed on this frame and
  ///   released on the next, doing what engine/key_map.h says it does;
  ///   pause / resume: World::ApplicationPause;
  ///   quit: App::Quit.
  /// Events that cannot act (no such object, no finger down) are logged.
  void Apply(World& world);

 private:
  struct Finger {
    int id;
    Vec2 position;  ///< engine pixels
    TouchPhase phase;
    bool held;     ///< from down: stays until up
    bool endNext;  ///< lifts on the next frame
  };

  void AdvanceFingers();
  void TapAt(Vec2 at);
  void ApplyKey(World& world, const KeyEffect& effect);
  void RunEvent(World& world, const ScriptEvent& e);
  Finger* HeldFinger();
  int FreeFingerId() const;

  InputScript script_;
  size_t next_ = 0;
  std::vector<Finger> fingers_;  ///< in the order they touched down
  std::vector<Key> keysDown_;    ///< pressed on the last frame, released on this one
};

}  // namespace lapswap
