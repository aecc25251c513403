// The four track files load and keep their promises; a bad file names the
// file and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/file_util.h"
#include "race_fixture.h"

namespace lapswap::race_test {
namespace {

TEST(TrackFiles, AllFourLoadWithTheirBringInsAndDirections) {
  for (int t = 1; t <= 4; ++t) {
    TrackData d = LoadTrack(t);
    ASSERT_TRUE(d.path);
    // Every opponent brought in is queued by the ladder, so each one enters.
    int queued = 0;
    for (int lap = 1; lap <= 100; ++lap) queued += d.ladder.StepFor(lap).addOpponent ? 1 : 0;
    const int bringIns = d.opponentCount - static_cast<int>(d.opponentStartingPos.size());
    EXPECT_GE(bringIns, 1) << t;
    EXPECT_LE(bringIns, queued) << t;
    // All run at the speed of those brought in: no two ever close in on each
    // other, so none can come to run level with another across both lanes.
    for (float speed : d.opponentStartSpeed) EXPECT_EQ(speed, d.opponentStartSpeed[0]) << t;
    EXPECT_EQ(d.quendleMenuSpeed < 0, t == 2) << t;
    // Lanes never come near each other across the loop, so a body is only
    // ever touched by one close to it along the track.
    const auto& pts = d.path->Polyline();
    float length = d.path->TotalLength();
    float step = length / static_cast<float>(pts.size());
    for (size_t i = 0; i < pts.size(); i += 7)
      for (size_t j = i + 1; j < pts.size(); j += 7) {
        float along = std::min(j - i, pts.size() - (j - i)) * step;
        if (along > 4) {
          EXPECT_GT(Vec3::Distance(pts[i], pts[j]), 2.0f) << "track " << t;
        }
      }
  }
}

nlohmann::json GoodTrack() { return nlohmann::json::parse(*ReadWholeFile(TrackFilePath(LAPSWAP_ASSET_DIR, 1))); }

TEST(TrackFiles, BadFilesNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"missing", [](nlohmann::json& j) { j.erase("lineChangeDistance"); }, "t.json: lineChangeDistance: missing"},
      {"type", [](nlohmann::json& j) { j["reverseForward"] = 1; }, "t.json: reverseForward: expected true or false"},
      {"open",
       [](nlohmann::json& j) {
         j["controlPoints"] = {{0, 0}, {1, 0}};
       },
       "t.json: controlPoints:"},
      {"crossing",
       [](nlohmann::json& j) {
         j["controlPoints"] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
       },
       "t.json: controlPoints: the closed path crosses itself"},
      {"speeds", [](nlohmann::json& j) { j["opponentStartSpeed"] = {0.1}; },
       "t.json: opponentStartSpeed: expected at least"},
      {"no starters", [](nlohmann::json& j) { j["opponentStartingPos"] = nlohmann::json::array(); },
       "t.json: opponentStartingPos: expected at least one"},
      {"slots", [](nlohmann::json& j) { j["addPosDelta"] = {0.5}; },
       "t.json: addPosDelta: expected one entry per opponent"},
      {"reference", [](nlohmann::json& j) { j["opponentAddPos"][0] = 8; },
       "t.json: opponentAddPos[0]: expected an opponent index"},
      {"element", [](nlohmann::json& j) { j["opponentStartingPos"][1] = "x"; },
       "t.json: opponentStartingPos[1]: expected"},
      {"no ladder", [](nlohmann::json& j) { j.erase("ladder"); }, "t.json: ladder: missing"},
      {"ladder field", [](nlohmann::json& j) { j["ladder"].erase("otherLapsIncrease"); },
       "t.json: ladder.otherLapsIncrease: missing"},
      {"band", [](nlohmann::json& j) { j["ladder"]["speedBands"][1]["increase"] = "fast"; },
       "t.json: ladder.speedBands[1].increase: expected a number"},
      {"band order", [](nlohmann::json& j) { j["ladder"]["speedBands"][1]["lastLap"] = 3; },
       "t.json: ladder.speedBands[1].lastLap: expected a lap from 1 up, above the one before"},
      {"slowing", [](nlohmann::json& j) { j["ladder"]["otherLapsIncrease"] = -0.002; },
       "t.json: ladder.otherLapsIncrease: expected 0 or a positive amount"},
      {"window",
       [](nlohmann::json& j) {
         j["ladder"]["windows"] = {{{"lap", 10}, {"width", 0.5}}};
       },
       "t.json: ladder.windows[0].width: expected a progress above 0 and below 0.5"},
      {"opponent laps",
       [](nlohmann::json& j) {
         j["ladder"]["opponentLaps"] = {2, 4, 4};
       },
       "t.json: ladder.opponentLaps[2]: expected a lap from 1 up"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = GoodTrack();
    c.spoil(j);
    Result<TrackData> r = ParseTrackData(j.dump(), "t.json");
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.ErrorMessage().rfind(c.message, 0), 0u) << c.what << ": " << r.ErrorMessage();
  }
  EXPECT_EQ(ParseTrackData("{", "t.json").ErrorMessage(), "t.json: not valid JSON");
  EXPECT_EQ(LoadTrackData("/nonexistent/t.json").ErrorMessage(), "/nonexistent/t.json: cannot read the file");
}

}  // namespace
}  // namespace lapswap::race_test
