// A fair start, judged on a run whose runner nothing can touch: the runner
// left alone touches no opponent in the first 2 s of Play, and a single tap
// on any frame of those 2 s touches none in the second after it. Every body
// is where the run put it frame by frame; the tapped runner is placed across
// the track as its lane change would place it, since a tap changes nothing
// else in the run (see GhostRace).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "ghost_race.h"
#include "race/lane_change.h"
#include "race/opponent_ctrl.h"

namespace lapswap::race_test {

struct StartCheck {
  static constexpr int kFirstFrames = 120;  ///< 2 s of Play
  static constexpr int kAfterTap = 60;      ///< the second after a tap

  /// The smallest room between bodies (centre distance less the contact
  /// distance) left alone and over every single tap; below 0 is a touch.
  float untappedRoom = std::numeric_limits<float>::max();
  float tappedRoom = std::numeric_limits<float>::max();
  std::string firstTouch;  ///< where the first touch happened, for messages

  void Run(const TrackData& data, int track, uint64_t seed, const std::string& dataDir) {
    GhostRace race(data, track, seed, dataDir, false);
    race.RunToPlay();
    const float d = data.lineChangeDistance;
    const Vec3 rest = race.runner->trBody->localPosition;
    struct Frame {
      Vec3 lane1, lane2;
      std::vector<Vec3> opponents;
    };
    std::vector<Frame> frames;
    for (int f = 0; f < kFirstFrames + kAfterTap; ++f) {
      if (f > 0) race.Frame();
      const Transform& mover = race.runner->gameObject().transform();
      Frame now{mover.TransformPoint({d, rest.y, rest.z}), mover.TransformPoint({-d, rest.y, rest.z}), {}};
      for (const OpponentCtrl* o : race.control->opponents)
        if (o->gameObject().activeInHierarchy()) now.opponents.push_back(o->trBody->position());
      frames.push_back(std::move(now));
    }
    const float contact = 2 * kBodyColliderRadius * kBodyScale;
    auto room = [&](const Frame& f, float x) {
      float u = (x + d) / (2 * d);
      Vec3 body = f.lane2 + (f.lane1 - f.lane2) * u;
      float nearest = std::numeric_limits<float>::max();
      for (Vec3 o : f.opponents) nearest = std::min(nearest, Vec3::Distance(body, o) - contact);
      return nearest;
    };
    auto note = [&](float r, const std::string& what) {
      if (r < 0 && firstTouch.empty()) firstTouch = "seed " + std::to_string(seed) + ": " + what;
    };
    for (int f = 0; f < kFirstFrames; ++f) {
      float r = room(frames[static_cast<size_t>(f)], -d);
      untappedRoom = std::min(untappedRoom, r);
      note(r, "left alone, frame " + std::to_string(f) + " of Play");
    }
    for (int tap = 0; tap < kFirstFrames; ++tap) {
      // The lane change as the runner makes it, from lane 2 towards lane 1.
      float slideTime = 0;
      for (int j = 0; j < kAfterTap; ++j) {
        slideTime += kDt / race.runner->slideDuration;
        float x = -d + 2 * d * LaneEase(Clamp01(slideTime));
        float r = room(frames[static_cast<size_t>(tap + j)], x);
        tappedRoom = std::min(tappedRoom, r);
        note(r, "tap on frame " + std::to_string(tap) + " of Play, " + std::to_string(j) + " frames later");
      }
    }
  }
};

}  // namespace lapswap::race_test
