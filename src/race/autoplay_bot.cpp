#include "race/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/track_path.h"
#include "engine/ui_button.h"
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
/// Locate looks at every kCoarse-th sample first, kBoxRun of those to a box.
constexpr size_t kCoarse = 8;
constexpr size_t kBoxRun = 8;
/// How far Locate's walk strays from the coarse sample it starts at: a
/// step k of 0 to 2 kCoarse looks k - kCoarse samples on from the nearest so far.
constexpr size_t kStray = kCoarse * (kCoarse + 1) / 2;
/// NearestCoarse looks first at the coarse samples this far either side of the last one found.
constexpr size_t kAround = 10;
/// Room for the rounding of places when a forecast skips steps.
constexpr float kSlack = 1e-3f;
/// How far off its lane's middle a body may be for the forecast to count it in the lane.
constexpr float kLaneSlack = 0.02f;
/// Room for the rounding of places when a forecast leaves out steps with
/// bodies far apart along the track.
constexpr float kClearanceRoom = 0.01f;

/// The forecast's times, 0 to the horizon kStep apart (summed as they always were).
const std::vector<float>& ForecastTimes() {
  static const std::vector<float> times = [] {
    std::vector<float> t;
    for (float tau = 0; tau <= kHorizon; tau += kStep) t.push_back(tau);
    return t;
  }();
  return times;
}

/// The steps of ForecastTimes() at which two bodies, `start` apart along a
/// loop of `length` and drawing apart along it at `rate`, may be `within` or
/// less apart along it the shorter way round: from the first to the end (not
/// included), none when the two are equal. A step is added either side for
/// the rounding of the forecast's times and distances.
std::pair<size_t, size_t> StepsWithin(double start, double rate, double length, double within) {
  const size_t steps = ForecastTimes().size();
  const double horizon = kHorizon + kStep;
  // Beyond this the loop could come round again within the horizon: every step is looked at.
  if (!std::isfinite(start) || !std::isfinite(rate) || !(within < length / 8) ||
      !(std::fabs(rate) * horizon < length / 4))
    return {0, steps};
  const double at = start - length * std::round(start / length);
  double from = horizon, to = 0;
  for (double round : {-length, 0.0, length}) {
    double early = 0, late = horizon;
    if (rate == 0) {
      if (std::fabs(at - round) > within) continue;
    } else {
      early = (round - within - at) / rate;
      late = (round + within - at) / rate;
      if (early > late) std::swap(early, late);
      early = std::max(early, 0.0);
      late = std::min(late, horizon);
      if (early > late) continue;
    }
    from = std::min(from, early);
    to = std::max(to, late);
  }
  if (from > to) return {steps, steps};
  const auto first = static_cast<size_t>(std::max(0.0, std::floor(from / kStep) - 1));
  const auto end = std::min(steps, static_cast<size_t>(std::ceil(to / kStep)) + 2);
  return first < end ? std::pair{first, end} : std::pair{steps, steps};
}

float WrapHalf(float d, float length) {
  // The remainder of a distance less than a lap is the distance itself.
  if (!(std::fabs(d) < length)) d = std::fmod(d, length);
  if (d > length / 2) d -= length;
  if (d < -length / 2) d += length;
  return d;
}
}  // namespace

void AutoplayBot::Measure(const TrackPath& path) {
  const std::vector<Vec3>& pts = path.Polyline();
  const size_t n = pts.size();
  along_.assign(n + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    Vec3 a = pts[i], b = pts[(i + 1) % n];
    along_[i + 1] = along_[i] + std::hypot(b.x - a.x, b.y - a.y);
  }
  xs_.resize(n + 2 * kStray);
  ys_.resize(n + 2 * kStray);
  for (size_t j = 0; j < xs_.size(); ++j) {
    const Vec3& q = pts[(j + n * kStray - kStray) % n];
    xs_[j] = q.x;
    ys_[j] = q.y;
  }
  coarseXs_.clear();
  coarseYs_.clear();
  for (size_t i = 0; i < n; i += kCoarse) {
    coarseXs_.push_back(pts[i].x);
    coarseYs_.push_back(pts[i].y);
  }
  const size_t m = coarseXs_.size();
  aroundXs_.resize(m + 2 * kAround);
  aroundYs_.resize(m + 2 * kAround);
  for (size_t j = 0; j < aroundXs_.size(); ++j) {
    aroundXs_[j] = coarseXs_[(j + m * kAround - kAround) % m];
    aroundYs_[j] = coarseYs_[(j + m * kAround - kAround) % m];
  }
  // How near the coarse samples beyond kAround either side of each come to it,
  // rounded down a little.
  clearance_.assign(m, 0);
  for (size_t h = 0; h < m && m > 2 * kAround + 1; ++h) {
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t j = 0; j < m; ++j) {
      const size_t apart = std::min((j + m - h) % m, (h + m - j) % m);
      if (apart > kAround)
        nearest = std::min(nearest,
                           std::hypot(double(coarseXs_[j]) - coarseXs_[h], double(coarseYs_[j]) - coarseYs_[h]));
    }
    clearance_[h] = static_cast<float>(nearest * (1 - 1e-6));
  }
  boxMinXs_.clear();
  boxMaxXs_.clear();
  boxMinYs_.clear();
  boxMaxYs_.clear();
  for (size_t first = 0; first < coarseXs_.size(); first += kBoxRun) {
    const auto from = static_cast<std::ptrdiff_t>(first);
    const auto to = static_cast<std::ptrdiff_t>(std::min(coarseXs_.size(), first + kBoxRun));
    const auto [minX, maxX] = std::minmax_element(coarseXs_.begin() + from, coarseXs_.begin() + to);
    const auto [minY, maxY] = std::minmax_element(coarseYs_.begin() + from, coarseYs_.begin() + to);
    boxMinXs_.push_back(*minX);
    boxMaxXs_.push_back(*maxX);
    boxMinYs_.push_back(*minY);
    boxMaxYs_.push_back(*maxY);
  }
  boxBounds_.resize(boxMinXs_.size());
}

size_t AutoplayBot::NearestCoarse(Vec3 p, size_t& hint) {
  const size_t m = coarseXs_.size();
  auto dist2 = [&](size_t i) {
    float dx = coarseXs_[i] - p.x, dy = coarseYs_[i] - p.y;
    return dx * dx + dy * dy;
  };
  if (hint >= m) hint = 0;
  // The samples around the last one found first: when the nearest of them
  // is nearer than any sample beyond them can be (each is at least its
  // clearance from the last one, which is this near), it is the one, taken
  // first in the samples' order among equals. The margin outweighs the
  // rounding of the distances.
  if (m > 2 * kAround + 1) {
    float d2[2 * kAround + 1];
    for (size_t k = 0; k <= 2 * kAround; ++k) {
      float dx = aroundXs_[hint + k] - p.x, dy = aroundYs_[hint + k] - p.y;
      d2[k] = dx * dx + dy * dy;
    }
    // The least, found in four runs at once so that no comparison waits on the one before.
    float runs[4] = {d2[0], d2[1], d2[2], d2[3]};
    for (size_t i = 4; i < std::size(d2); ++i) runs[i % 4] = std::min(runs[i % 4], d2[i]);
    const float least = std::min(std::min(runs[0], runs[1]), std::min(runs[2], runs[3]));
    size_t k = 0;
    while (d2[k] != least) ++k;
    // Indices wrap round by a subtraction: a division would hold up all that follows.
    size_t first = hint + m - kAround;
    if (first >= m) first -= m;
    // Where the run of samples passes the loop's end, the samples' order starts again.
    for (size_t later = m - first; k < m - first && later <= 2 * kAround; ++later)
      if (d2[later] == least) k = later;
    if ((std::sqrt(d2[kAround]) + std::sqrt(least)) * 1.0001f + 1e-5f < clearance_[hint]) {
      hint = first + k < m ? first + k : first + k - m;
      return hint;
    }
  }
  // No sample of a box is nearer than the box, and rounding keeps that
  // order, so the samples of the boxes further than some sample need no
  // look; the samples around the last one found are near in the next frame.
  const float reach = std::min({dist2(hint), dist2(hint == 0 ? m - 1 : hint - 1), dist2(hint + 1 == m ? 0 : hint + 1)});
  for (size_t b = 0; b < boxBounds_.size(); ++b) {
    float dx = std::max(std::max(0.0f, boxMinXs_[b] - p.x), p.x - boxMaxXs_[b]);
    float dy = std::max(std::max(0.0f, boxMinYs_[b] - p.y), p.y - boxMaxYs_[b]);
    boxBounds_[b] = dx * dx + dy * dy;
  }
  size_t nearest = 0;
  float nearestD2 = std::numeric_limits<float>::infinity();
  for (size_t b = 0; b < boxBounds_.size(); ++b) {
    if (boxBounds_[b] > reach) continue;
    for (size_t i = b * kBoxRun; i < std::min(m, (b + 1) * kBoxRun); ++i) {
      if (float d2 = dist2(i); d2 < nearestD2) {
        nearestD2 = d2;
        nearest = i;
      }
    }
  }
  hint = nearest;
  return nearest;
}

AutoplayBot::OnTrack AutoplayBot::Locate(const TrackPath& path, Vec3 p, size_t& hint) {
  // Nothing is nearer a point off the plane than anything else.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  return LocateFrom(path, p, NearestCoarse(p, hint) * kCoarse);
}

bool AutoplayBot::FarAlong(size_t coarse, float s) const {
  // The walk from the coarse sample ends within kStray samples of it, on
  // a chord either side of where it ends.
  constexpr size_t kReach = kStray + 1;
  constexpr float kRoom = 0.01f;  // for the rounding of the distances
  const size_t n = along_.size() - 1;
  const float length = along_.back();
  if (n <= 2 * kReach) return false;
  const size_t first = coarse >= kReach ? coarse - kReach : coarse + n - kReach;
  const size_t last = first + 2 * kReach;
  const float span = last <= n ? along_[last] - along_[first] : along_[last - n] + length - along_[first];
  float ahead = along_[first] - s;
  if (ahead < 0) ahead += length;
  return ahead > kFarGap + kRoom && ahead + span < length - kFarGap - kRoom;
}

AutoplayBot::OnTrack AutoplayBot::LocateFrom(const TrackPath& path, Vec3 p, size_t coarse) const {
  const std::vector<Vec3>& pts = path.Polyline();
  const size_t n = pts.size();
  // The nearest sample, found by a walk among the neighbours of the
  // nearest coarse one (xs_ and ys_ hold sample i at i + kStray, so the
  // walk never runs off them); only the samples it visits are measured.
  const float* xs = xs_.data() + coarse;
  const float* ys = ys_.data() + coarse;
  auto dist2 = [&](size_t i) {
    float dx = xs[i] - p.x, dy = ys[i] - p.y;
    return dx * dx + dy * dy;
  };
  size_t at = kStray;
  float nearestD2 = dist2(at);
  for (size_t k = 0; k <= 2 * kCoarse; ++k) {
    const size_t j = at + k - kCoarse;
    if (const float d2 = dist2(j); d2 < nearestD2) {
      at = j;
      nearestD2 = d2;
    }
  }
  size_t nearest = coarse + at + n - kStray;
  while (nearest >= n) nearest -= n;
  // Project onto the chords on either side of it.
  OnTrack best;
  float bestD2 = std::numeric_limits<float>::max();
  for (size_t c : {nearest == 0 ? n - 1 : nearest - 1, nearest}) {
    Vec3 a = pts[c];
    Vec3 b = pts[c + 1 == n ? 0 : c + 1];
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

TrackControl* AutoplayBot::ActiveTrack(World& world) {
  if (&world != tracksWorld_ || world.structureVersion() != tracksVersion_) {
    tracksWorld_ = &world;
    tracksVersion_ = world.structureVersion();
    tracks_.clear();
    for (SceneObject* o : world.objects())
      if (auto* t = o->GetComponent<TrackControl>()) tracks_.push_back(t);
  }
  for (TrackControl* t : tracks_)
    if (t->gameObject().activeInHierarchy() && t->isActiveAndEnabled() && t->path && t->quendle) return t;
  return nullptr;
}

void AutoplayBot::PressPlayInMenu(World& world, float dt) {
  // The menu is looked at first: outside it there is no button to look for.
  const GameManager* gm = GameManager::Find(world);
  SceneObject* play = gm && gm->gameState == GameStates::Menu ? world.Find(kPlayButton) : nullptr;
  UiButton* button = play ? play->GetComponent<UiButton>() : nullptr;
  if (!button || !button->interactable) {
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
    alongClearance_ = AlongTrackClearance(path, kContact + kClearanceRoom + 3 * laneDistance_);
    // Kept out of contact, with room for bodies a little off their lanes' middles.
    lanePassing_ = LanePassingReach(path, laneDistance_, kContact, kLaneSlack);
    lastRunnerS_.reset();
    lastTrack_ = nullptr;
    ClearSights();
  }
  if (track != lastTrack_ || lastKnown_.size() != track->opponents.size()) {
    lastTrack_ = track;
    last_.resize(track->opponents.size());
    lastKnown_.assign(track->opponents.size(), 0);
    lastSeenAt_.resize(track->opponents.size());
    lastPending_.assign(track->opponents.size(), 0);
    hints_.assign(track->opponents.size(), 0);
  }
  const float length = along_.back();
  OnTrack me = Locate(path, runner->trBody->position(), runnerHint_);
  float moved = lastRunnerS_ ? WrapHalf(me.s - *lastRunnerS_, length) : 0;
  const float mySpeed = moved / dt;
  lastRunnerS_ = me.s;
  if (std::fabs(moved) > 1e-5f && std::fabs(moved) < length / 4) direction_ = moved > 0 ? 1.0f : -1.0f;
  sight.me = me;
  sight.mySpeed = mySpeed;
  if (direction_ == 0 || std::fabs(moved) < 1e-5f) {
    std::fill(lastKnown_.begin(), lastKnown_.end(), 0);
    return true;  // standing still: nothing comes closer
  }
  sight.moving = true;

  // What the eye follows: each opponent's gap along the track (ahead is
  // positive), how fast it closes, where it is across the track and where it drifts.
  for (size_t i = 0; i < track->opponents.size(); ++i) {
    const OpponentCtrl* o = track->opponents[i];
    if (!o->trBody || !o->gameObject().activeInHierarchy()) {
      lastKnown_[i] = 0;
      continue;
    }
    const Vec3 at = o->trBody->position();
    OnTrack them;
    if (std::isfinite(at.x) && std::isfinite(at.y)) {
      const size_t coarse = NearestCoarse(at, hints_[i]) * kCoarse;
      // One too far along the track to matter is left out of this sight;
      // where it was is found only if it comes near enough next frame.
      if (FarAlong(coarse, me.s)) {
        lastSeenAt_[i] = at;
        lastPending_[i] = 1;
        lastKnown_[i] = 1;
        continue;
      }
      them = LocateFrom(path, at, coarse);
    }
    if (lastKnown_[i] && lastPending_[i]) {
      const OnTrack was = Locate(path, lastSeenAt_[i], hints_[i]);
      last_[i].s = was.s;
      last_[i].side = was.side;
    }
    lastPending_[i] = 0;
    Seen v;
    v.s = them.s;
    v.gap = WrapHalf(them.s - me.s, length) * direction_;
    v.side = them.side;
    if (lastKnown_[i]) {
      v.speed = WrapHalf(them.s - last_[i].s, length) / dt;
      v.drift = (v.side - last_[i].side) / dt;
    }
    last_[i] = v;
    lastKnown_[i] = 1;
    sight.seen.push_back(v);
  }
  return true;
}

bool AutoplayBot::Decide(World& world, float dt) {
  clock_ += dt;
  Sight sight;
  if (!spareSeen_.empty()) {
    sight.seen = std::move(spareSeen_.back());
    spareSeen_.pop_back();
    sight.seen.clear();
  }
  sight.time = clock_;
  if (!Look(world, dt, sight)) {
    spareSeen_.push_back(std::move(sight.seen));
    ClearSights();  // nothing to look at: what came before is no longer on screen
    return false;
  }
  sights_.push_back(std::move(sight));
  // The newest sight at least reaction_ old is the one acted on; older ones are done with.
  const double seenAt = clock_ - reaction_ + 1e-6;
  while (sights_.size() > 1 && sights_[1].time <= seenAt) DropOldestSight();
  const Sight& then = sights_.front();
  if (then.time > seenAt || !then.moving) return false;
  // A tap is seen taking effect only reaction_ later.
  if (sinceTap_ < kTapRest + reaction_) return false;

  const TrackPath& path = *lastPath_;
  const float d = laneDistance_;
  Foresee(path, then, d);
  if (!Touches(path, {then.me.side, then.me.side}, d)) return false;
  return !Touches(path, {then.me.side, then.me.side >= 0 ? -d : d}, d);
}

void AutoplayBot::DropOldestSight() {
  std::rotate(sights_.begin(), sights_.begin() + 1, sights_.end());
  spareSeen_.push_back(std::move(sights_.back().seen));
  sights_.pop_back();
}

void AutoplayBot::ClearSights() {
  for (Sight& sight : sights_) spareSeen_.push_back(std::move(sight.seen));
  sights_.clear();
}

Vec3 AutoplayBot::Place(const TrackPath::PointAndForward& on, float side) {
  const auto& [p, f] = on;
  return {p.x - f.y * side, p.y + f.x * side, 0};
}

void AutoplayBot::Foresee(const TrackPath& path, const Sight& sight, float d) {
  Forecast& f = forecast_;
  const size_t steps = ForecastTimes().size();
  f.s = sight.me.s;
  f.speed = sight.mySpeed;
  f.turnRate = path.TurnRateBetween(f.s, f.s + f.speed * kHorizon);
  f.along.resize(steps);
  f.alongFound.assign(steps, 0);
  f.mine.resize(steps);
  f.near.clear();
  f.rate.clear();
  f.firstLook.clear();
  f.lookEnd.clear();
  // Two places further apart along the track than this are out of reach of
  // each other, however far across each body is (the runner on either course).
  const float within = alongClearance_.SeparationFor(kContact + kClearanceRoom + std::fabs(d) +
                                                     std::max(std::fabs(sight.me.side), std::fabs(d)));
  // Rounding of the distances along the track at which places are found.
  const double length = path.TotalLength();
  const double alongRoom = 1e-3 + (length + std::fabs(f.speed)) * 1e-6;
  for (const Seen& v : sight.seen) {
    // Far ones cannot come near within the horizon.
    if (std::fabs(v.gap) > kFarGap) continue;
    // Along the track each moves at its speed: the steps it is out of reach at need no look.
    const auto [first, end] = StepsWithin(double(v.s) - f.s, double(v.speed) - f.speed, length,
                                          within + alongRoom + std::fabs(v.speed) * 1e-6);
    if (first == end) continue;
    f.firstLook.push_back(first);
    f.lookEnd.push_back(end);
    f.near.push_back(v);
    // Along the track it moves its speed and turns with the stretch of track
    // it covers at its offset (at most d once clamped); across, it drifts.
    const float turnRate = path.TurnRateBetween(v.s, v.s + v.speed * kHorizon);
    f.rate.push_back(std::fabs(v.speed) * (path.MaxPointRate() + std::fabs(d) * turnRate) + std::fabs(v.drift));
  }
  f.stepsPerApart.resize(f.near.size());
  const size_t places = steps * f.near.size();
  f.places.resize(places);
  f.placed.assign(places, 0);
}

void AutoplayBot::FindSafeSteps(const TrackPath& path, const Course& me, float d) {
  Forecast& f = forecast_;
  const size_t n = f.near.size();
  const std::vector<float>& times = ForecastTimes();
  f.safeFirst.assign(n, times.size());
  f.safeEnd.assign(n, times.size());
  const double length = path.TotalLength();
  // Where each slides across over the horizon: the runner between the ends
  // of its course, an opponent from where it is to where its drift takes it
  // (clamped at once, as at every step), with room for the rounding of the
  // steps' offsets. Only the two keeping to opposite lanes are looked at.
  const float sideRoom = 1e-5f * (1 + std::fabs(me.from) + std::fabs(me.to) + std::fabs(d));
  const float myLo = std::min(me.from, me.to) - sideRoom, myHi = std::max(me.from, me.to) + sideRoom;
  const bool left = me.from > 0;
  const float myLane = left ? d : -d;
  const float myOff = std::max(std::fabs(myLo - myLane), std::fabs(myHi - myLane));
  if (!(myOff <= kLaneSlack) || lanePassing_.lane() != d) return;
  // The runner's reach from the lanes of the stretch of the loop it covers.
  const float mine = f.speed * kHorizon;
  const auto room = static_cast<float>(0.05 + length * 1e-6);
  const double reach = lanePassing_.LeastReach(f.s + std::min(0.0f, mine) - room, f.s + std::max(0.0f, mine) + room,
                                               left);
  for (size_t j = 0; j < n; ++j) {
    const Seen& v = f.near[j];
    const float now = Clamp(v.side, -d, d), then = Clamp(v.side + v.drift * kHorizon, -d, d);
    const float theirLo = std::min(now, then) - sideRoom, theirHi = std::max(now, then) + sideRoom;
    if (!(myOff + std::max(std::fabs(theirLo + myLane), std::fabs(theirHi + myLane)) <= kLaneSlack)) continue;
    // The steps' distances along the track are rounded from the straight
    // line of their gap in time: room for that, and none of it near half
    // the loop, where the shorter way round could turn the other way.
    const double gapSpeed = double(v.speed) - f.speed;
    const double within = std::min(reach, length / 4) - 1e-4 -
                          2e-6 * (length + std::fabs(f.speed) + std::fabs(v.speed));
    double gap = double(v.s) - f.s;
    gap -= length * std::round(gap / length);
    if (!(within > 0)) continue;
    double from = 0, to = kHorizon + kStep;
    if (gapSpeed == 0) {
      if (std::fabs(gap) > within) continue;
    } else {
      from = (-within - gap) / gapSpeed;
      to = (within - gap) / gapSpeed;
      if (from > to) std::swap(from, to);
    }
    const auto first = std::lower_bound(times.begin(), times.end(), from, [](float t, double x) { return t < x; });
    const auto end = std::upper_bound(first, times.end(), to, [](double x, float t) { return x < t; });
    if (first < end) {
      f.safeFirst[j] = static_cast<size_t>(first - times.begin());
      f.safeEnd[j] = static_cast<size_t>(end - times.begin());
    }
  }
}

bool AutoplayBot::Touches(const TrackPath& path, const Course& me, float d) {
  Forecast& f = forecast_;
  const size_t n = f.near.size();
  if (n == 0) return false;
  const std::vector<float>& times = ForecastTimes();
  const size_t steps = times.size();
  // The runner moves along like an opponent and slides across by a
  // smoothstep of kChangeSeconds, at most 1.5 times its width per that time.
  const float mineRate = std::fabs(f.speed) *
                             (path.MaxPointRate() + std::max(std::fabs(me.from), std::fabs(me.to)) * f.turnRate) +
                         1.5f * std::fabs(me.to - me.from) / kChangeSeconds;
  f.mineFound.assign(steps, 0);
  f.look = f.firstLook;
  // The 1% of room in the rates outweighs the rounding of a product for a quotient.
  for (size_t j = 0; j < n; ++j) f.stepsPerApart[j] = 1 / ((mineRate + f.rate[j]) * kStep * 1.01f);
  FindSafeSteps(path, me, d);
  // Each opponent is followed from one step where it is looked at to the
  // next, the runner's place at each step found once for all of them;
  // round by round, so that the looks of a round need not wait on each other.
  for (bool more = true; more;) {
    more = false;
    for (size_t j = 0; j < n; ++j) {
      size_t& k = f.look[j];
      const size_t end = f.lookEnd[j];
      if (k >= end) continue;
      // In the other lane and near enough along, it needs no places worked out.
      if (k >= f.safeFirst[j] && k < f.safeEnd[j]) {
        k = f.safeEnd[j];
        more = more || k < end;
        continue;
      }
      const float tau = times[k];
      if (!f.mineFound[k]) {
        if (!f.alongFound[k]) {
          f.along[k] = path.PointAndForwardAtDistance(f.s + f.speed * tau);
          f.alongFound[k] = 1;
        }
        const float u = Clamp01(tau / kChangeSeconds);
        f.mine[k] = Place(f.along[k], me.from + (me.to - me.from) * u * u * (3 - 2 * u));
        f.mineFound[k] = 1;
      }
      const size_t at = k * n + j;
      if (!f.placed[at]) {
        const Seen& v = f.near[j];
        f.places[at] = Place(path.PointAndForwardAtDistance(v.s + v.speed * tau), Clamp(v.side + v.drift * tau, -d, d));
        f.placed[at] = 1;
      }
      const float apart = Vec3::Distance(f.mine[k], f.places[at]);
      if (apart < kContact) return true;
      // Closing at most at both rates together, the two cannot touch for
      // the steps that would take (none when a rate is unbounded).
      const float clear = (apart - kContact - kSlack) * f.stepsPerApart[j];
      k += 1 + (clear >= 1 ? static_cast<uint32_t>(std::min(clear, static_cast<float>(steps))) : 0);
      more = more || k < end;
    }
  }
  return false;
}

}  // namespace lapswap
