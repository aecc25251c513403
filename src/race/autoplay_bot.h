// A bot that plays like a good player, for demos, soak tests and benchmarks.
// It looks only at what is on screen: the drawn track, where the runner's body
// and the opponents' bodies are, which side of the track each is on and
// whether it is ahead. When an opponent ahead in the runner's lane gets close
// and the other lane is clear, it taps (a touch at the screen centre, down on
// one frame and up on the next), exactly as a finger would. It foresees the
// next second by carrying on what it sees (gaps closing, bodies drifting
// across) and taps when staying put would touch someone and moving would not.
// In the home screen's menu it presses the play button after a short look,
// so a demo plays run after run; the terms of the loader it leaves alone.
//
// Given a reaction time it plays as a person would: it decides on what was on
// screen that many seconds ago (its taps land late), and after a tap it waits
// until it has seen that lane change end. With none it sees the present.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace lapswap {

class TrackPath;
class World;

class AutoplayBot {
 public:
  /// `reactionSeconds` (0 or more): how late the bot sees the world.
  explicit AutoplayBot(float reactionSeconds = 0) : reaction_(reactionSeconds) {}

  /// Looks at the world and adds this frame's touches to world.input; call
  /// before World::Frame, after the input was cleared or filled.
  void BeforeFrame(World& world);

  /// Taps made so far.
  int64_t taps() const { return taps_; }
  /// Seconds the bot looks at the menu before pressing play.
  static constexpr float kMenuLook = 1.5f;

 private:
  /// Where a body is on the drawn track: distance along it and signed offset across it.
  struct OnTrack {
    float s = 0;
    float side = 0;
  };
  /// An opponent as the eye follows it, relative to the runner.
  struct Seen {
    float s = 0;      ///< distance along the drawn track
    float gap = 0;    ///< along the track from the runner, ahead positive
    float speed = 0;  ///< along the track, per second (signed like s)
    float side = 0;   ///< across the track
    float drift = 0;  ///< how fast it moves across, per second
  };
  /// The runner's next second: moving on at `speed`, sliding from `from` to `to` across.
  struct Course {
    float s, speed, from, to;
  };
  /// What one frame showed, kept until the bot has reacted to it.
  struct Sight {
    double time = 0;      ///< the bot's clock when it was seen
    bool moving = false;  ///< the runner was moving along the track
    OnTrack me;
    float mySpeed = 0;
    std::vector<Seen> seen;
  };
  /// Arc lengths of the drawn track's polyline, for Locate.
  void Measure(const TrackPath& path);
  OnTrack Locate(const TrackPath& path, Vec3 p) const;
  bool Decide(World& world, float dt);
  /// What the runner and the opponents look like this frame; false when there is no run to look at.
  bool Look(World& world, float dt, Sight& sight);
  /// Presses play once the menu has been shown for kMenuLook.
  void PressPlayInMenu(World& world, float dt);
  /// The world point `side` across the drawn track at distance `s`.
  static Vec3 Place(const TrackPath& path, float s, float side);
  /// Seconds until the runner on `course` first touches one of `seen`
  /// carried on as they move; more than the horizon when it never does.
  static float FirstContact(const TrackPath& path, const std::vector<Seen>& seen, const Course& course, float d);

  float reaction_;
  double clock_ = 0;
  /// Sights not yet reacted to, oldest first.
  std::deque<Sight> sights_;
  float laneDistance_ = 0;
  std::optional<float> lastRunnerS_;
  const TrackPath* lastPath_ = nullptr;
  std::vector<float> along_;
  float direction_ = 0;
  float sinceTap_ = 1e9f;
  float inMenu_ = 0;
  std::map<const void*, Seen> last_;
  bool fingerDown_ = false;
  int64_t taps_ = 0;
};

}  // namespace lapswap
