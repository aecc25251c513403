/*
 * Turns the JSON text of a track into a checked TrackData, or into a one-line error.
 * ParseTrackData pulls the fields through a FieldReader, which keeps the first problem and answers
 * later reads with empty or zero values, so the reading code runs straight on and the outcome is
 * tested once at the end. Objects inside the ladder get readers of their own, whose problem is
 * handed back up through Adopt. CheckInvariants then compares the values with each other and
 * builds the path, which other checks need for its length.
 */
#include "race/track_data.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/file_util.h"

namespace lapswap {
namespace {
using nlohmann::json;

/// Reads fields of one object, remembering the first problem met.
class FieldReader {
 public:
  /// `prefix` leads every field name in messages ("ladder." for the fields of the ladder).
  FieldReader(const json& root, std::string file, std::string prefix = "")
      : root_(root), file_(std::move(file)), prefix_(std::move(prefix)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Keeps the first problem, as later ones are often just its consequences. The prefix grows with
  // each nested object, so a missing lap in the second window reads "ladder.windows[1].lap:
  // missing" after the file name.
  void Fail(const std::string& field, const std::string& problem) {
    if (ok()) error_ = file_ + ": " + prefix_ + field + ": " + problem;
  }
  /// A reader of the object `field` (nullopt, with the problem noted, when it is none);
  /// its problems reach this reader through Adopt.
  std::optional<FieldReader> Object(const std::string& field) {
    const json* v = Get(field);
    if (!v) return std::nullopt;
    return ObjectAt(*v, field);
  }
  std::optional<FieldReader> ObjectAt(const json& v, const std::string& field) {
    if (!v.is_object()) {
      Fail(field, "expected an object, got " + TypeName(v));
      return std::nullopt;
    }
    // The new reader starts without an error even though it shares the file name, so its caller
    // must Adopt it or its problems are lost.
    return FieldReader(v, file_, prefix_ + field + ".");
  }
  /// The elements of the array `field`, or nothing (with the problem noted).
  const json* Array(const std::string& field) {
    const json* v = Get(field);
    if (v && !v->is_array()) {
      Fail(field, "expected an array, got " + TypeName(*v));
      return nullptr;
    }
    // Null here means that Get has already noted the problem, so callers need a single null test
    // for both cases.
    return v;
  }
  // Copies the message unchanged, since the inner reader has already put the file and the full
  // field name in it. A clean inner reader changes nothing.
  void Adopt(const FieldReader& inner) {
    if (ok()) error_ = inner.error_;
  }

  const json* Get(const std::string& field) {
    // This test is what stops all reading after a failure: every typed reader starts with Get and
    // returns its neutral value on null.
    if (!ok()) return nullptr;
    auto it = root_.find(field);
    if (it == root_.end()) {
      Fail(field, "missing");
      return nullptr;
    }
    return &*it;
  }
  float Number(const std::string& field) {
    const json* v = Get(field);
    if (!v) return 0;
    if (!v->is_number()) {
      Fail(field, "expected a number, got " + TypeName(*v));
      return 0;
    }
    double d = v->get<double>();
    // Tested as a double, before the narrowing to float. Whole numbers pass too, as is_number
    // covers both kinds.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) {
      Fail(field, "expected a finite number of moderate size");
      return 0;
    }
    return static_cast<float>(d);
  }
  int Integer(const std::string& field) {
    const json* v = Get(field);
    if (!v) return 0;
    // Goes by how the number is written: 3 passes, but 3.0 is stored as a floating-point value and
    // is refused.
    if (!v->is_number_integer()) {
      Fail(field, "expected a whole number, got " + TypeName(*v));
      return 0;
    }
    // A literal too large for int64_t but held as unsigned turns negative here, so the range test
    // below refuses it as well.
    auto i = v->get<int64_t>();
    if (i < 0 || i > 1000) {
      Fail(field, "expected a whole number from 0 to 1000");
      return 0;
    }
    return static_cast<int>(i);
  }
  std::string Text(const std::string& field) {
    const json* v = Get(field);
    if (!v) return {};
    if (!v->is_string()) {
      Fail(field, "expected a text, got " + TypeName(*v));
      return {};
    }
    return v->get<std::string>();
  }
  bool Bool(const std::string& field) {
    const json* v = Get(field);
    if (!v) return false;
    if (!v->is_boolean()) {
      Fail(field, "expected true or false, got " + TypeName(*v));
      return false;
    }
    return v->get<bool>();
  }
  std::vector<float> Numbers(const std::string& field) {
    std::vector<float> out;
    const json* v = Get(field);
    if (!v) return out;
    if (!v->is_array()) {
      Fail(field, "expected an array of numbers, got " + TypeName(*v));
      return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      // The type test must come first, because get<double> throws on a text or an object.
      if (!e.is_number() || !std::isfinite(e.get<double>()) || std::fabs(e.get<double>()) > 1e6) {
        Fail(field + "[" + std::to_string(i) + "]", "expected a finite number, got " + TypeName(e));
        // Gives back an empty list, not the elements read so far, so no half-read array leaves the
        // reader.
        return {};
      }
      out.push_back(static_cast<float>(e.get<double>()));
    }
    return out;
  }
  std::vector<int> Indices(const std::string& field) {
    std::vector<int> out;
    const json* v = Get(field);
    if (!v) return out;
    if (!v->is_array()) {
      Fail(field, "expected an array of whole numbers, got " + TypeName(*v));
      return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 1000) {
        Fail(field + "[" + std::to_string(i) + "]", "expected a whole number from 0 to 1000");
        return {};
      }
      out.push_back(static_cast<int>(e.get<int64_t>()));
    }
    return out;
  }
  std::optional<Vec3> Point(const json& v, const std::string& field) {
    // The size is tested before v[0] and v[1] are touched; the operands must keep this order.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      Fail(field, "expected a point [x, y]");
      return std::nullopt;
    }
    double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e4 || std::fabs(y) > 1e4) {
      Fail(field, "expected finite coordinates within 10000");
      return std::nullopt;
    }
    return Vec3{static_cast<float>(x), static_cast<float>(y), 0};
  }
  // Falls back to the origin when the field is missing or malformed. The caller cannot tell that
  // from a real [0, 0] except through ok().
  Vec3 Point(const std::string& field) {
    const json* v = Get(field);
    if (!v) return {};
    return Point(*v, field).value_or(Vec3{});
  }
  std::vector<Vec3> Points(const std::string& field) {
    std::vector<Vec3> out;
    const json* v = Get(field);
    if (!v) return out;
    if (!v->is_array()) {
      Fail(field, "expected an array of points [x, y], got " + TypeName(*v));
      return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
      // The index goes into the field name, so a bad fourth point is reported as controlPoints[3].
      auto p = Point((*v)[i], field + "[" + std::to_string(i) + "]");
      if (!p) return {};
      out.push_back(*p);
    }
    return out;
  }

 private:
  static std::string TypeName(const json& v) { return v.type_name(); }
  // A reference, not a copy: the parsed document has to outlive the readers made from it, nested
  // ones included.
  const json& root_;
  std::string file_;
  std::string prefix_;
  std::string error_;
};

/// The name of element `i` of `array`, or of its `field`: "windows[1].lap".
std::string Element(const std::string& array, size_t i, const std::string& field = "") {
  return array + "[" + std::to_string(i) + "]" + (field.empty() ? "" : "." + field);
}

// May return a partly filled ladder after a problem. That does no harm because r then holds the
// error and ParseTrackData drops the whole result.
TrackLadder ReadLadder(FieldReader& r) {
  TrackLadder ladder;
  std::optional<FieldReader> lr = r.Object("ladder");
  if (!lr) return ladder;
  if (const json* bands = lr->Array("speedBands")) {
    for (size_t i = 0; i < bands->size() && lr->ok(); ++i) {
      std::optional<FieldReader> br = lr->ObjectAt((*bands)[i], Element("speedBands", i));
      // ObjectAt has noted the problem in lr itself, so there is nothing to adopt.
      if (!br) break;
      TrackLadder::SpeedBand band;
      band.lastLap = br->Integer("lastLap");
      band.increase = br->Number("increase");
      // Adopted within the loop, so that the loop's ok test sees a bad band and stops there.
      lr->Adopt(*br);
      ladder.speedBands.push_back(band);
    }
  }
  ladder.otherLapsIncrease = lr->Number("otherLapsIncrease");
  if (const json* windows = lr->Array("windows")) {
    for (size_t i = 0; i < windows->size() && lr->ok(); ++i) {
      std::optional<FieldReader> wr = lr->ObjectAt((*windows)[i], Element("windows", i));
      if (!wr) break;
      TrackLadder::Window window;
      window.lap = wr->Integer("lap");
      window.width = wr->Number("width");
      lr->Adopt(*wr);
      ladder.windows.push_back(window);
    }
  }
  ladder.opponentLaps = lr->Indices("opponentLaps");
  // Without this step a problem inside the ladder would stay in lr, and the track would be
  // accepted.
  r.Adopt(*lr);
  return ladder;
}

/// Fails the field of the first lap out of order unless the laps rise from 1;
/// `field` names the field of lap i.
void CheckRisingLaps(FieldReader& r, const std::vector<int>& laps, const std::function<std::string(size_t)>& field) {
  // The rise is strict: laps 5, 10, 10 fail at index 2. StepFor takes the first band that reaches
  // a lap, so a band that does not end later than the one before it could never be chosen. The
  // field name is only built on a failure.
  for (size_t i = 0; i < laps.size() && r.ok(); ++i)
    if (laps[i] < 1 || (i > 0 && laps[i] <= laps[i - 1]))
      r.Fail(field(i), "expected a lap from 1 up, above the one before");
}

void CheckLadder(FieldReader& r, const TrackData& d) {
  const TrackLadder& l = d.ladder;
  // An increase against the runner's direction would slow it down, and in time turn it round.
  auto speedsUp = [&](float increase) { return increase == 0 || (increase > 0) == (d.quendleMenuSpeed > 0); };
  const std::string sign = d.quendleMenuSpeed > 0 ? "positive" : "negative";
  std::vector<int> laps;
  for (const auto& band : l.speedBands) laps.push_back(band.lastLap);
  CheckRisingLaps(r, laps, [](size_t i) { return Element("ladder.speedBands", i, "lastLap"); });
  for (size_t i = 0; i < l.speedBands.size() && r.ok(); ++i)
    if (!speedsUp(l.speedBands[i].increase))
      r.Fail(Element("ladder.speedBands", i, "increase"), "expected 0 or a " + sign + " amount, as quendleMenuSpeed");
  if (r.ok() && !speedsUp(l.otherLapsIncrease))
    r.Fail("ladder.otherLapsIncrease", "expected 0 or a " + sign + " amount, as quendleMenuSpeed");
  laps.clear();
  for (const auto& window : l.windows) laps.push_back(window.lap);
  CheckRisingLaps(r, laps, [](size_t i) { return Element("ladder.windows", i, "lap"); });
  // The width reaches to both sides of the runner, so 0.5 would cover the whole loop and leave no
  // place outside the window.
  for (size_t i = 0; i < l.windows.size() && r.ok(); ++i)
    if (l.windows[i].width <= 0 || l.windows[i].width >= 0.5f)
      r.Fail(Element("ladder.windows", i, "width"), "expected a progress above 0 and below 0.5");
  CheckRisingLaps(r, l.opponentLaps, [](size_t i) { return Element("ladder.opponentLaps", i); });
}

// Works from simple ranges to checks that build on them: single values and the ladder first, then
// the path, then the positions that need its length, and last the lists whose sizes depend on the
// number of starters. It also fills d.path, which is why d is not const.
void CheckInvariants(FieldReader& r, TrackData& d) {
  if (!r.ok()) return;
  if (d.lineChangeDistance <= 0) r.Fail("lineChangeDistance", "expected a distance above 0");
  if (d.quendleMenuSpeed == 0) r.Fail("quendleMenuSpeed", "expected a non-zero speed");
  if (d.opponentDuration < 0.01f) r.Fail("opponentDuration", "expected at least 0.01 seconds");
  if (d.startSwapDistance <= 0 || d.startSwapDistance >= 0.5f)
    r.Fail("startSwapDistance", "expected a progress above 0 and below 0.5");
  CheckLadder(r, d);
  if (!r.ok()) return;

  Result<TrackPath> path = TrackPath::Build(d.controlPoints);
  if (!path) {
    r.Fail("controlPoints", path.ErrorMessage());
    return;
  }
  if (path->SelfIntersects()) {
    r.Fail("controlPoints", "the closed path crosses itself");
    return;
  }
  // Stored only once it has passed both path checks, and as a shared const object, so its users
  // can hold the same path without changing it.
  d.path = std::make_shared<const TrackPath>(*std::move(path));
  float length = d.path->TotalLength();

  const size_t starting = d.opponentStartingPos.size();
  if (starting == 0) r.Fail("opponentStartingPos", "expected at least one starting opponent");
  for (size_t i = 0; i < starting && r.ok(); ++i)
    if (d.opponentStartingPos[i] < 0 || d.opponentStartingPos[i] >= length)
      r.Fail("opponentStartingPos[" + std::to_string(i) + "]",
             "expected a distance from 0 up to the path length " + std::to_string(length));
  // More speeds than starters are accepted; fewer would leave a starter without one, and ResetGame
  // would not place it.
  if (r.ok() && d.opponentStartSpeed.size() < starting)
    r.Fail("opponentStartSpeed", "expected at least as many speeds as opponentStartingPos (" +
                                     std::to_string(starting) + "), got " +
                                     std::to_string(d.opponentStartSpeed.size()));
  if (r.ok() && d.opponentCount < static_cast<int>(starting))
    r.Fail("opponentCount", "expected at least the " + std::to_string(starting) + " starting opponents");
  // Guards the unsigned subtraction below: a count of 2 with 3 starters would wrap round to a huge
  // number.
  if (!r.ok()) return;
  // With a count of 5 and 2 starters, 3 opponents are brought in, and both lists below need
  // exactly 3 entries.
  const size_t bringIns = static_cast<size_t>(d.opponentCount) - starting;
  if (d.opponentAddPos.size() != bringIns)
    r.Fail("opponentAddPos", "expected one entry per opponent brought in (" + std::to_string(bringIns) + "), got " +
                                 std::to_string(d.opponentAddPos.size()));
  else if (d.addPosDelta.size() != bringIns)
    r.Fail("addPosDelta", "expected one entry per opponent brought in (" + std::to_string(bringIns) + "), got " +
                              std::to_string(d.addPosDelta.size()));
  for (size_t k = 0; k < d.opponentAddPos.size() && r.ok(); ++k)
    if (d.opponentAddPos[k] >= d.opponentCount)
      r.Fail("opponentAddPos[" + std::to_string(k) + "]",
             "expected an opponent index below opponentCount (" + std::to_string(d.opponentCount) + ")");
  for (size_t k = 0; k < d.addPosDelta.size() && r.ok(); ++k)
    if (d.addPosDelta[k] <= -1 || d.addPosDelta[k] >= 1)
      r.Fail("addPosDelta[" + std::to_string(k) + "]", "expected a progress offset between -1 and 1");
}
}  // namespace

Result<TrackData> ParseTrackData(const std::string& text, const std::string& file) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is reported like other problems.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return Error{file + ": not valid JSON"};
  if (!root.is_object()) return Error{file + ": expected a JSON object at the top"};
  FieldReader r(root, file);
  TrackData d;
  d.file = file;
  d.name = r.Text("name");
  d.controlPoints = r.Points("controlPoints");
  d.lineChangeDistance = r.Number("lineChangeDistance");
  d.quendleMenuSpeed = r.Number("quendleMenuSpeed");
  d.reverseForward = r.Bool("reverseForward");
  d.opponentReverse = r.Bool("opponentReverse");
  d.opponentDuration = r.Number("opponentDuration");
  d.startSwapDistance = r.Number("startSwapDistance");
  d.opponentStartingPos = r.Numbers("opponentStartingPos");
  d.opponentStartSpeed = r.Numbers("opponentStartSpeed");
  d.opponentCount = r.Integer("opponentCount");
  d.opponentAddPos = r.Indices("opponentAddPos");
  d.addPosDelta = r.Numbers("addPosDelta");
  d.sideMarker = r.Point("sideMarker");
  d.topMarker = r.Point("topMarker");
  d.statisticsPosition = r.Point("statisticsPosition");
  d.ladder = ReadLadder(r);
  // Does nothing if a field could not be read, so the stand-by zeros of failed reads are not
  // reported as bad values.
  CheckInvariants(r, d);
  if (!r.ok()) return Error{r.error()};
  return d;
}

Result<TrackData> LoadTrackData(const std::string& path) {
  // The path doubles as the name used in messages, so a read failure and a bad field both start
  // with it.
  Result<std::string> text = ReadWholeFile(path);
  if (!text) return Error{path + ": cannot read the file"};
  return ParseTrackData(*text, path);
}

std::string TrackFilePath(const std::string& assetDir, int track) {
  return assetDir + "/tracks/track" + std::to_string(track) + ".json";
}

}  // namespace lapswap
