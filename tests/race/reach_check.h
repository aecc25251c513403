// Unavoidable moments, read from the trace's "pos" events alone. An opponent
// is within reach ahead when the runner would touch it after gaining, at the
// speeds of that moment, what it gains in a reaction (0.25 s) plus one lane
// change (0.25 s): its centre lies less than a body contact plus that gain
// ahead along the track in the runner's direction of travel, and not yet a
// contact behind. A moment is unavoidable when each lane holds such an
// opponent, so no tap and no waiting can keep the runner clear. An opponent
// holds the lanes within a body contact of it across the track; one changing
// lanes holds the lane it heads for (the change ends within the reach), one
// held half-way holds both.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace lapswap::race_test {

class ReachCheck {
 public:
  static constexpr float kReaction = 0.25f;
  static constexpr float kLaneChange = 0.25f;

  /// `length` of the track and `contact` (centre distance at which bodies
  /// touch) in world units, lanes `laneGap` apart, frames `dt` seconds long.
  ReachCheck(float length, float contact, float laneGap, float dt)
      : contact_(contact / length), laneContact_(contact / laneGap), dt_(dt) {}

  /// Reads the next pos event; true when its moment is unavoidable. Speeds
  /// come from the event of the frame before (an opponent seen for the first
  /// time is judged from its next frame on).
  bool Unavoidable(const nlohmann::json& pos) {
    Frame now = Read(pos);
    bool judged = now.frame == last_.frame + 1 && now.opponents.size() >= last_.opponents.size();
    bool result = judged && Judge(now);
    last_ = std::move(now);
    return result;
  }

 private:
  struct Body {
    double t = 0, lane = 0;
  };
  struct Frame {
    long long frame = -2;
    Body runner;
    std::vector<Body> opponents;
  };

  static Frame Read(const nlohmann::json& pos) {
    Frame f;
    f.frame = pos["frame"].get<long long>();
    f.runner = {pos["runner"][0].get<double>(), pos["runner"][1].get<double>()};
    for (const auto& o : pos["opponents"]) f.opponents.push_back({o[0].get<double>(), o[1].get<double>()});
    return f;
  }
  /// `to - from` around the loop, in (-0.5, 0.5].
  static double Wrap(double d) {
    d -= std::floor(d + 0.5);
    return d <= -0.5 ? d + 1 : d;
  }

  bool Judge(const Frame& now) const {
    const double runnerSpeed = Wrap(now.runner.t - last_.runner.t) / dt_;  // laps per second
    if (runnerSpeed == 0) return false;
    const double ahead = runnerSpeed > 0 ? 1 : -1;
    bool blocked[2] = {false, false};
    for (size_t i = 0; i < last_.opponents.size(); ++i) {
      const Body& o = now.opponents[i];
      const double speed = Wrap(o.t - last_.opponents[i].t) / dt_;
      const double gain = std::max(0.0, (runnerSpeed - speed) * ahead) * (kReaction + kLaneChange);
      const double gap = Wrap(o.t - now.runner.t) * ahead;
      if (gap <= -contact_ || gap >= contact_ + gain) continue;
      const double drift = o.lane - last_.opponents[i].lane;
      if (drift != 0) {
        blocked[drift > 0 ? 1 : 0] = true;
        continue;
      }
      for (int lane = 1; lane <= 2; ++lane)
        if (std::fabs(o.lane - lane) < laneContact_) blocked[lane - 1] = true;
    }
    return blocked[0] && blocked[1];
  }

  double contact_;      ///< body contact, in laps
  double laneContact_;  ///< body contact, in lanes
  double dt_;
  Frame last_;
};

}  // namespace lapswap::race_test
