#include "race/autoplay_bot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui_button.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"
#include "race/track_control.h"

namespace lapswap {
namespace {
/// Centre distance below which two bodies touch, with a little room to spare.
constexpr float kContact = 0.76f;
/// How far ahead the bot looks, in seconds.
constexpr float kHorizon = 0.9f;
constexpr float kStep = 1.0f / 60;
/// A lane change takes this long (a player learns it by feel).
constexpr float kChangeSeconds = 0.25f;
/// Opponents further along the track than this are left out of the forecast.
constexpr float kFarGap = 8;
/// A tap is not repeated while the lane change it started is running.
constexpr float kTapRest = 0.27f;
/// The home screen's play button.
constexpr const char* kPlayButton = "PlayGameBtn";

TrackControl* ActiveTrack(World& world) {
  for (SceneObject* o : world.objects())
    if (o->activeInHierarchy())
      if (auto* t = o->GetComponent<TrackControl>(); t && t->isActiveAndEnabled() && t->path && t->quendle) return t;
  return nullptr;
}

float WrapHalf(float d, float length) {
  d = std::fmod(d, length);
  if (d > length / 2) d -= length;
  if (d < -length / 2) d += length;
  return d;
}
}  // namespace

void AutoplayBot::Measure(const TrackPath& path) {
  const std::vector<Vec3>& pts = path.Polyline();
  along_.assign(pts.size() + 1, 0);
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec3 a = pts[i], b = pts[(i + 1) % pts.size()];
    along_[i + 1] = along_[i] + std::hypot(b.x - a.x, b.y - a.y);
  }
}

AutoplayBot::OnTrack AutoplayBot::Locate(const TrackPath& path, Vec3 p) const {
  const std::vector<Vec3>& pts = path.Polyline();
  const size_t n = pts.size();
  auto dist2 = [&](size_t i) {
    float dx = pts[i].x - p.x, dy = pts[i].y - p.y;
    return dx * dx + dy * dy;
  };
  // The nearest sample, found coarsely and then among its neighbours.
  constexpr size_t kCoarse = 8;
  size_t nearest = 0;
  for (size_t i = 0; i < n; i += kCoarse)
    if (dist2(i) < dist2(nearest)) nearest = i;
  for (size_t k = 0; k <= 2 * kCoarse; ++k) {
    size_t i = (nearest + n + k - kCoarse) % n;
    if (dist2(i) < dist2(nearest)) nearest = i;
  }
  // Project onto the chords on either side of it.
  OnTrack best;
  float bestD2 = std::numeric_limits<float>::max();
  for (size_t c : {(nearest + n - 1) % n, nearest}) {
    Vec3 a = pts[c];
    Vec3 b = pts[(c + 1) % n];
    float abx = b.x - a.x, aby = b.y - a.y;
    float len2 = abx * abx + aby * aby;
    float len = std::sqrt(len2);
    float u = len2 > 0 ? Clamp01(((p.x - a.x) * abx + (p.y - a.y) * aby) / len2) : 0;
    float qx = a.x + abx * u, qy = a.y + aby * u;
    float d2 = (p.x - qx) * (p.x - qx) + (p.y - qy) * (p.y - qy);
    if (d2 < bestD2) {
      bestD2 = d2;
      best.s = along_[c] + u * len;
      best.side = len > 0 ? (abx * (p.y - qy) - aby * (p.x - qx)) / len : 0;
    }
  }
  return best;
}

void AutoplayBot::BeforeFrame(World& world) {
  if (fingerDown_) {
    world.input.touches.push_back({0, {world.screen.width * 0.5f, world.screen.height * 0.5f}, TouchPhase::Ended});
    fingerDown_ = false;
    return;
  }
  float dt = world.time.deltaTime;
  sinceTap_ += dt;
  PressPlayInMenu(world, dt);
  if (dt <= 0 || !Decide(world, dt)) return;
  world.input.touches.push_back({0, {world.screen.width * 0.5f, world.screen.height * 0.5f}, TouchPhase::Began});
  fingerDown_ = true;
  sinceTap_ = 0;
  ++taps_;
}

void AutoplayBot::PressPlayInMenu(World& world, float dt) {
  SceneObject* play = world.Find(kPlayButton);
  UiButton* button = play ? play->GetComponent<UiButton>() : nullptr;
  if (!button || !button->interactable || !GameManager::Find(world) ||
      GameManager::Of(world).gameState != GameStates::Menu) {
    inMenu_ = 0;
    return;
  }
  inMenu_ += dt;
  if (inMenu_ < kMenuLook) return;
  inMenu_ = 0;
  button->Click();
}

bool AutoplayBot::Look(World& world, float dt, Sight& sight) {
  TrackControl* track = ActiveTrack(world);
  QuendleScript* runner = track ? track->quendle : nullptr;
  if (!runner || !runner->trBody || !runner->isActiveAndEnabled()) return false;
  const TrackPath& path = *track->path;
  laneDistance_ = track->lineChangeDistance;

  if (&path != lastPath_) {
    lastPath_ = &path;
    Measure(path);
    lastRunnerS_.reset();
    last_.clear();
    sights_.clear();
  }
  const float length = along_.back();
  OnTrack me = Locate(path, runner->trBody->position());
  float moved = lastRunnerS_ ? WrapHalf(me.s - *lastRunnerS_, length) : 0;
  const float mySpeed = moved / dt;
  lastRunnerS_ = me.s;
  if (std::fabs(moved) > 1e-5f && std::fabs(moved) < length / 4) direction_ = moved > 0 ? 1.0f : -1.0f;
  sight.me = me;
  sight.mySpeed = mySpeed;
  if (direction_ == 0 || std::fabs(moved) < 1e-5f) {
    last_.clear();
    return true;  // standing still: nothing comes closer
  }
  sight.moving = true;

  // What the eye follows: each opponent's gap along the track (ahead is
  // positive), how fast it closes, where it is across the track and where it drifts.
  std::map<const void*, Seen> now;
  for (OpponentCtrl* o : track->opponents) {
    if (!o->trBody || !o->gameObject().activeInHierarchy()) continue;
    OnTrack them = Locate(path, o->trBody->position());
    Seen v;
    v.s = them.s;
    v.gap = WrapHalf(them.s - me.s, length) * direction_;
    v.side = them.side;
    if (auto it = last_.find(o); it != last_.end()) {
      v.speed = WrapHalf(them.s - it->second.s, length) / dt;
      v.drift = (v.side - it->second.side) / dt;
    }
    now[o] = v;
    sight.seen.push_back(v);
  }
  last_ = std::move(now);
  return true;
}

bool AutoplayBot::Decide(World& world, float dt) {
  clock_ += dt;
  Sight sight;
  sight.time = clock_;
  if (!Look(world, dt, sight)) {
    sights_.clear();  // nothing to look at: what came before is no longer on screen
    return false;
  }
  sights_.push_back(std::move(sight));
  // The newest sight at least reaction_ old is the one acted on; older ones are done with.
  const double seenAt = clock_ - reaction_ + 1e-6;
  while (sights_.size() > 1 && sights_[1].time <= seenAt) sights_.pop_front();
  const Sight& then = sights_.front();
  if (then.time > seenAt || !then.moving) return false;
  // A tap is seen taking effect only reaction_ later.
  if (sinceTap_ < kTapRest + reaction_) return false;

  const TrackPath& path = *lastPath_;
  const float d = laneDistance_;
  Course stay{then.me.s, then.mySpeed, then.me.side, then.me.side};
  if (FirstContact(path, then.seen, stay, d) > kHorizon) return false;
  Course change{then.me.s, then.mySpeed, then.me.side, then.me.side >= 0 ? -d : d};
  return FirstContact(path, then.seen, change, d) > kHorizon;
}

Vec3 AutoplayBot::Place(const TrackPath& path, float s, float side) {
  Vec3 p = path.PointAtDistance(s);
  Vec3 f = path.ForwardAtDistance(s);
  return {p.x - f.y * side, p.y + f.x * side, 0};
}

float AutoplayBot::FirstContact(const TrackPath& path, const std::vector<Seen>& seen, const Course& me, float d) {
  for (float tau = 0; tau <= kHorizon; tau += kStep) {
    float u = Clamp01(tau / kChangeSeconds);
    Vec3 mine = Place(path, me.s + me.speed * tau, me.from + (me.to - me.from) * u * u * (3 - 2 * u));
    for (const Seen& v : seen) {
      // Far ones cannot come near within the horizon.
      if (std::fabs(v.gap) > kFarGap) continue;
      Vec3 theirs = Place(path, v.s + v.speed * tau, Clamp(v.side + v.drift * tau, -d, d));
      if (Vec3::Distance(mine, theirs) < kContact) return tau;
    }
  }
  return kHorizon + 1;
}

}  // namespace lapswap
