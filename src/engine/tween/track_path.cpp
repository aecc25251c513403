#include "engine/tween/track_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lapswap {
namespace {

/// Chords of the polyline to an entry of the table of TurnRateBetween, on average.
constexpr size_t kChordsPerTurnRate = 8;

/// A bound computed in double, in float with room for the rounding of the float lookups it stands for.
float WithRoom(double rate) { return static_cast<float>(rate * 1.01 + 1e-3); }

bool IsFinite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Largest distance of any point from the line through the first point and the
// point farthest from it; near zero means the loop encloses no area.
double LargestOffsetFromLine(const std::vector<Vec3>& points) {
  const Vec3 origin = points.front();
  Vec3 far = origin;
  for (Vec3 p : points) {
    if (Vec3::Distance(p, origin) > Vec3::Distance(far, origin)) far = p;
  }
  const double ax = far.x - origin.x, ay = far.y - origin.y, az = far.z - origin.z;
  const double axisLength = std::sqrt(ax * ax + ay * ay + az * az);
  double largest = 0;
  for (Vec3 p : points) {
    const double px = p.x - origin.x, py = p.y - origin.y, pz = p.z - origin.z;
    const double cx = py * az - pz * ay, cy = pz * ax - px * az, cz = px * ay - py * ax;
    largest = std::max(largest, std::sqrt(cx * cx + cy * cy + cz * cz) / axisLength);
  }
  return largest;
}

double Orientation(Vec3 a, Vec3 b, Vec3 c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// For c known to be collinear with a-b: whether it lies within the segment's box.
bool WithinBox(Vec3 a, Vec3 b, Vec3 c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

bool ChordsMeet(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  const double d1 = Orientation(c, d, a), d2 = Orientation(c, d, b);
  const double d3 = Orientation(a, b, c), d4 = Orientation(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return (d1 == 0 && WithinBox(c, d, a)) || (d2 == 0 && WithinBox(c, d, b)) || (d3 == 0 && WithinBox(a, b, c)) ||
         (d4 == 0 && WithinBox(a, b, d));
}

}  // namespace

Result<TrackPath> TrackPath::Build(std::vector<Vec3> points) {
  const size_t n = points.size();
  if (n < 3) return Error{"a track path needs at least 3 points, got " + std::to_string(n)};
  for (size_t i = 0; i < n; ++i) {
    if (!IsFinite(points[i])) return Error{"track point " + std::to_string(i) + " is not finite"};
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t next = (i + 1) % n;
    if (Vec3::Distance(points[i], points[next]) < kMinPointGap) {
      return Error{"track points " + std::to_string(i) + " and " + std::to_string(next) + " coincide"};
    }
  }
  if (LargestOffsetFromLine(points) < kMinPointGap) {
    return Error{"track points all lie on one line, so the loop encloses no area"};
  }
  TrackPath path(std::move(points));
  if (!(path.TotalLength() >= kMinLength)) {
    return Error{"track loop is too short (length " + std::to_string(path.TotalLength()) + ")"};
  }
  return path;
}

TrackPath::TrackPath(std::vector<Vec3> points) : controlPoints_(std::move(points)) {
  const size_t n = controlPoints_.size();
  segments_.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 p0 = controlPoints_[(i + n - 1) % n], p1 = controlPoints_[i];
    const Vec3 p2 = controlPoints_[(i + 1) % n], p3 = controlPoints_[(i + 2) % n];
    // Centripetal knot intervals, then the tangents at p1 and p2 rescaled to u in [0, 1].
    const float t01 = std::sqrt(Vec3::Distance(p0, p1));
    const float t12 = std::sqrt(Vec3::Distance(p1, p2));
    const float t23 = std::sqrt(Vec3::Distance(p2, p3));
    const Vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
    const Vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
    segments_.push_back({2 * p1 - 2 * p2 + m1 + m2, -3 * p1 + 3 * p2 - 2 * m1 - m2, m1, p1});
  }

  samples_.reserve(n * kSamplesPerSegment);
  for (const Cubic& segment : segments_) {
    for (int j = 0; j < kSamplesPerSegment; ++j) {
      samples_.push_back(segment.Point(static_cast<float>(j) / kSamplesPerSegment));
    }
  }

  distances_.reserve(samples_.size() + 1);
  double total = 0;
  for (size_t i = 0; i < samples_.size(); ++i) {
    distances_.push_back(static_cast<float>(total));
    total += Vec3::Distance(samples_[i], samples_[(i + 1) % samples_.size()]);
  }
  distances_.push_back(static_cast<float>(total));
  BuildStretches();
  BoundRates();
}

void TrackPath::BoundRates() {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr double du = 1.0 / kSamplesPerSegment;
  // The forward direction is the unit spline tangent T(u) / |T(u)|: it turns
  // at most |T'(u)| / |T(u)| per unit of u, and within a chord u runs du for
  // the chord's length of distance. T' is linear in u, so its largest length
  // on a chord is at one end; |T| is at least the smaller end's less how far
  // T' can carry it over half the chord.
  auto length = [](double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); };
  double pointRate = 0, turnRate = 0;
  turnRates_.assign(std::max<size_t>(1, samples_.size() / kChordsPerTurnRate), 0);
  turnRatesPerLength_ = static_cast<float>(turnRates_.size()) / TotalLength();
  // Every entry the chord reaches into: rounding can only name a neighbour, which a lookup adds.
  auto noteChord = [&](size_t i, double rate) {
    const size_t last = turnRates_.size() - 1;
    const size_t from = std::min(last, static_cast<size_t>(distances_[i] * turnRatesPerLength_));
    const size_t to = std::min(last, static_cast<size_t>(distances_[i + 1] * turnRatesPerLength_));
    for (size_t k = from; k <= to; ++k) turnRates_[k] = std::max(turnRates_[k], WithRoom(rate));
  };
  for (size_t i = 0; i < samples_.size(); ++i) {
    const double chord = double(distances_[i + 1]) - distances_[i];
    if (!(chord > 0)) continue;  // never landed on: a lookup skips empty chords
    const Vec3 from = samples_[i], to = samples_[(i + 1) % samples_.size()];
    pointRate = std::max(pointRate, length(to.x - from.x, to.y - from.y, to.z - from.z) / chord);
    const Cubic& c = segments_[i / kSamplesPerSegment];
    double largestBend = 0, smallestTangent = kInfinity;
    for (int end = 0; end < 2; ++end) {
      const double u = (static_cast<double>(i % kSamplesPerSegment) + end) * du;
      largestBend = std::max(largestBend,
                             length(6 * c.a.x * u + 2 * c.b.x, 6 * c.a.y * u + 2 * c.b.y, 6 * c.a.z * u + 2 * c.b.z));
      smallestTangent = std::min(smallestTangent, length((3 * c.a.x * u + 2 * c.b.x) * u + c.c.x,
                                                         (3 * c.a.y * u + 2 * c.b.y) * u + c.c.y,
                                                         (3 * c.a.z * u + 2 * c.b.z) * u + c.c.z));
    }
    const double leastTangent = smallestTangent - largestBend * du / 2;
    const double chordTurnRate = leastTangent > 0 ? largestBend / leastTangent * du / chord : kInfinity;
    turnRate = std::max(turnRate, chordTurnRate);
    noteChord(i, chordTurnRate);
  }
  maxPointRate_ = WithRoom(pointRate);
  maxTurnRate_ = WithRoom(turnRate);
}

float TrackPath::TurnRateBetween(float from, float to) const {
  const float lo = std::min(from, to), span = std::max(from, to) - lo;
  if (!(span < TotalLength() / 2)) return maxTurnRate_;
  // One entry more at either end, for the rounding of the distances asked about and of the table's own.
  const size_t count = turnRates_.size();
  const size_t first = static_cast<size_t>(WrapDistance(lo) * turnRatesPerLength_) + count - 1;
  const size_t last = std::min(first + count - 1, first + static_cast<size_t>(span * turnRatesPerLength_) + 3);
  float rate = 0;
  for (size_t k = first % count, left = last - first + 1; left > 0; --left, k = k + 1 == count ? 0 : k + 1)
    rate = std::max(rate, turnRates_[k]);
  return rate;
}

void TrackPath::BuildStretches() {
  const size_t count = samples_.size();
  const float stretchLength = TotalLength() / static_cast<float>(count);
  stretchesPerLength_ = 1 / stretchLength;
  stretches_.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const float start = static_cast<float>(k) * stretchLength;
    const float end = static_cast<float>(k + 1) * stretchLength;
    const auto above = std::upper_bound(distances_.begin(), distances_.end(), start);
    const auto beyond = std::upper_bound(distances_.begin(), distances_.end(), end);
    stretches_[k] = {static_cast<uint32_t>(above - distances_.begin()) - 1,
                     static_cast<uint32_t>(std::min(beyond, distances_.end() - 1) - distances_.begin())};
  }
}

float TrackPath::WrapDistance(float s) const {
  const float length = TotalLength();
  // The modulo of a distance already on the loop is the distance itself.
  if (s >= 0 && s < length) return s;
  if (!std::isfinite(s)) return 0;
  // The modulo of a distance less than a lap off the loop, without a call:
  // fmod gives the exact remainder, and so do these (Sterbenz's lemma).
  if (s > -length && s < 0) return s + length < length ? s + length : 0;
  if (s >= length && s < 2 * length) return s - length;
  float wrapped = std::fmod(s, length);
  if (wrapped < 0) wrapped += length;
  // Adding the length to a tiny negative remainder can round up to the length itself.
  return wrapped < length ? wrapped : 0;
}

// Inlined into each lookup: a follower asks for one every frame, and a call costs about as much as a cached answer.
[[gnu::always_inline]] inline TrackPath::Place TrackPath::Locate(float s) const {
  if (lastLookup_.valid && SameBits(lastLookup_.s, s)) return lastLookup_.place;
  const float wrapped = WrapDistance(s);
  // The first entry above `wrapped` ends its chord; zero-length chords are
  // skipped. It lies after an entry at or below `wrapped` and no later than
  // one above it: those of its stretch when the stretch holds it (rounding
  // may name a neighbour), else the ends of the table.
  size_t end;
  const size_t k = std::min(static_cast<size_t>(wrapped * stretchesPerLength_), stretches_.size() - 1);
  if (const auto [below, above] = stretches_[k]; distances_[below] <= wrapped && distances_[above] > wrapped) {
    end = below + 1;
    while (distances_[end] <= wrapped) ++end;
  } else {
    end = static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), wrapped) - distances_.begin());
  }
  const size_t chord = end - 1;
  const float fraction = (wrapped - distances_[chord]) / (distances_[chord + 1] - distances_[chord]);
  // Handed back as computed, not read back from the store just made.
  const Place place{chord, fraction};
  lastLookup_ = {true, s, place};
  return place;
}

Vec3 TrackPath::PointAt(Place place) const {
  const Vec3 from = samples_[place.chord];
  const Vec3 to = samples_[place.chord + 1 == samples_.size() ? 0 : place.chord + 1];
  return from + (to - from) * place.fraction;
}

Vec3 TrackPath::TangentAt(Place place) const {
  const size_t segment = place.chord / kSamplesPerSegment;
  const float u = (static_cast<float>(place.chord % kSamplesPerSegment) + place.fraction) / kSamplesPerSegment;
  return segments_[segment].Derivative(u);
}

Vec3 TrackPath::PointAtDistance(float s) const { return PointAt(Locate(s)); }

Vec3 TrackPath::ForwardAtDistance(float s) const { return ForwardAt(Locate(s)); }

TrackPath::PointAndForward TrackPath::PointAndForwardAtDistance(float s) const {
  const Place place = Locate(s);
  return {PointAt(place), ForwardAt(place)};
}

TrackPath::PointAndTangent TrackPath::PointAndTangentAtDistance(float s) const {
  const Place place = Locate(s);
  return {PointAt(place), TangentAt(place)};
}

float TrackPath::SignedAreaXY() const {
  double twiceArea = 0;
  for (size_t i = 0; i < samples_.size(); ++i) {
    const Vec3 a = samples_[i], b = samples_[(i + 1) % samples_.size()];
    twiceArea += double(a.x) * b.y - double(b.x) * a.y;
  }
  return static_cast<float>(twiceArea / 2);
}

Rect TrackPath::BoundsXY() const {
  float minX = samples_.front().x, maxX = minX, minY = samples_.front().y, maxY = minY;
  for (Vec3 p : samples_) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool TrackPath::SelfIntersects() const {
  const size_t m = samples_.size();
  for (size_t i = 0; i < m; ++i) {
    const Vec3 a = samples_[i], b = samples_[(i + 1) % m];
    // Chord i shares an end with chords i - 1 and i + 1 (the last one wraps to chord 0).
    for (size_t j = i + 2; j < m; ++j) {
      if (i == 0 && j == m - 1) continue;
      if (ChordsMeet(a, b, samples_[j], samples_[(j + 1) % m])) return true;
    }
  }
  return false;
}

}  // namespace lapswap
