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
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/tween/track_path.h"
#include "race/along_track_clearance.h"
#include "race/lane_passing_reach.h"

namespace lapswap {

class TrackControl;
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
  /// How the runner slides across the track in its next second: from `from` to `to`.
  struct Course {
    float from, to;
  };
  /// What one frame showed, kept until the bot has reacted to it.
  struct Sight {
    double time = 0;      ///< the bot's clock when it was seen
    bool moving = false;  ///< the runner was moving along the track
    OnTrack me;
    float mySpeed = 0;
    std::vector<Seen> seen;
  };
  /// The forecast of one sight, shared by the courses tried: the runner's
  /// way along the track and the opponents near enough to matter, where
  /// each will be at each step (found when first needed) and how fast each
  /// can move at most.
  struct Forecast {
    float s = 0, speed = 0;                         ///< the runner's along the track
    float turnRate = 0;                             ///< of the stretch of track the runner covers
    std::vector<TrackPath::PointAndForward> along;  ///< the runner's track point at each step
    std::vector<uint8_t> alongFound;                ///< which of along are found
    std::vector<Seen> near;
    std::vector<float> rate;
    std::vector<Vec3> places;     ///< step-major, near.size() a step
    std::vector<uint8_t> placed;  ///< which of places are found
    std::vector<Vec3> mine;       ///< the runner's place at each step on the course tried
    std::vector<uint8_t> mineFound;
    std::vector<size_t> look;  ///< per near one: the next step it is looked at
    /// Per near one: the steps from firstLook to lookEnd (not included) are
    /// the only ones near enough along the track to be looked at.
    std::vector<size_t> firstLook, lookEnd;
    std::vector<float> stepsPerApart;  ///< per near one: steps each unit apart keeps it from the runner
    /// Per near one, on the course tried: the steps from safeFirst to
    /// safeEnd (not included) are ones at which it is in the other lane and
    /// too far along the track from the runner to touch it from there.
    std::vector<size_t> safeFirst, safeEnd;
  };
  /// Arc lengths and coarse boxes of the drawn track's polyline, for Locate.
  void Measure(const TrackPath& path);
  /// `hint`: where this body was found last (any index will do), updated.
  OnTrack Locate(const TrackPath& path, Vec3 p, size_t& hint);
  /// Locate for a finite point whose nearest coarse sample is sample `coarse`.
  OnTrack LocateFrom(const TrackPath& path, Vec3 p, size_t coarse) const;
  /// Whether the place LocateFrom finds from sample `coarse` (a coarse one)
  /// is more than kFarGap along the track from distance `s` either way.
  bool FarAlong(size_t coarse, float s) const;
  /// Of the polyline samples at every kCoarse-th index, the one nearest the
  /// finite point `p` (the first of equals), as its place among them.
  size_t NearestCoarse(Vec3 p, size_t& hint);
  TrackControl* ActiveTrack(World& world);
  bool Decide(World& world, float dt);
  /// What the runner and the opponents look like this frame; false when there is no run to look at.
  bool Look(World& world, float dt, Sight& sight);
  /// Presses play once the menu has been shown for kMenuLook.
  void PressPlayInMenu(World& world, float dt);
  /// The world point `side` across the drawn track from `on`.
  static Vec3 Place(const TrackPath::PointAndForward& on, float side);
  /// Prepares forecast_ for the runner and the opponents of `sight`.
  void Foresee(const TrackPath& path, const Sight& sight, float d);
  /// Finds the forecast's safe steps for the runner on `course`.
  void FindSafeSteps(const TrackPath& path, const Course& course, float d);
  /// Whether the runner on `course` touches one of the forecast's opponents,
  /// carried on as they move, within the horizon.
  bool Touches(const TrackPath& path, const Course& course, float d);
  /// Moves sights_[0] out, keeping its storage for a later sight.
  void DropOldestSight();
  /// Drops every sight, keeping their storage.
  void ClearSights();

  float reaction_;
  double clock_ = 0;
  /// Sights not yet reacted to, oldest first.
  std::vector<Sight> sights_;
  /// Storage of sights done with.
  std::vector<std::vector<Seen>> spareSeen_;
  float laneDistance_ = 0;
  std::optional<float> lastRunnerS_;
  const TrackPath* lastPath_ = nullptr;
  std::vector<float> along_;
  std::vector<float> xs_, ys_;
  std::vector<float> coarseXs_, coarseYs_;
  /// The coarse samples again, sample i at i + kAround with kAround more at
  /// either end going on round the loop, and how near to each the others
  /// come beyond the kAround either side of it.
  std::vector<float> aroundXs_, aroundYs_;
  std::vector<float> clearance_;
  /// How far apart along the loop two bodies keep out of reach of each other.
  AlongTrackClearance alongClearance_;
  /// How far along two bodies in opposite lanes keep apart, place by place.
  LanePassingReach lanePassing_;
  /// Box b bounds the coarse samples kBoxRun * b onwards (kBoxRun of them).
  std::vector<float> boxMinXs_, boxMaxXs_, boxMinYs_, boxMaxYs_;
  std::vector<float> boxBounds_;
  /// The world's tracks in creation order, while its objects stay the same.
  std::vector<TrackControl*> tracks_;
  const World* tracksWorld_ = nullptr;
  uint64_t tracksVersion_ = 0;
  float direction_ = 0;
  float sinceTap_ = 1e9f;
  float inMenu_ = 0;
  /// Last frame's look at each opponent of lastTrack_, by its place in the track's list.
  const TrackControl* lastTrack_ = nullptr;
  std::vector<Seen> last_;
  std::vector<uint8_t> lastKnown_;
  /// Of an opponent too far away last frame to be looked at closely, where
  /// it was: last_ holds its place on the track only once it is found.
  std::vector<Vec3> lastSeenAt_;
  std::vector<uint8_t> lastPending_;
  /// Where Locate found the runner and each opponent last.
  size_t runnerHint_ = 0;
  std::vector<size_t> hints_;
  Forecast forecast_;
  bool fingerDown_ = false;
  int64_t taps_ = 0;
};

}  // namespace lapswap
