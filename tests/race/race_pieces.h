// A small track (a circle of length 40) with the real race pieces on it, and
// a host that records what the runner reports, for frame-by-frame tests.
#pragma once

#include <cmath>
#include <memory>

#include "race/quendle_script.h"
#include "race/race_host.h"
#include "race/track_control.h"
#include "race/track_data.h"
#include "race_fixture.h"
#include "scenes/race_scene.h"

namespace lapswap::race_test {

/// Runs the ladder like the home screen and counts the reports.
struct RecordingHost : RaceHost {
  TrackControl* track = nullptr;
  int lapReports = 0;
  int gameEnds = 0;
  void UpdateLapCount(int) override {
    ++lapReports;
    if (track) track->ActionCheck();
  }
  void SetGameEnd() override { ++gameEnds; }
};

/// `ladderOf` names the track file whose ladder the small track runs.
inline TrackData SmallTrack(int starting, int bringIns, float speed = 0.2f, int ladderOf = 1) {
  TrackData d;
  d.ladder = LoadTrack(ladderOf).ladder;
  d.file = "small";
  const float radius = 40 / (2 * 3.14159265f);
  for (int i = 0; i < 16; ++i) {
    float a = 2 * 3.14159265f * i / 16;
    d.controlPoints.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  d.path = std::make_shared<const TrackPath>(*TrackPath::Build(d.controlPoints));
  d.quendleMenuSpeed = speed;
  d.opponentDuration = 1;
  for (int i = 0; i < starting; ++i) {
    d.opponentStartingPos.push_back(d.path->TotalLength() * (0.3f + 0.2f * i));
    d.opponentStartSpeed.push_back(speed > 0 ? 0.1f : -0.1f);
  }
  d.opponentCount = starting + bringIns;
  for (int k = 0; k < bringIns; ++k) {
    d.opponentAddPos.push_back(0);
    d.addPosDelta.push_back(0.5f);
  }
  d.sideMarker = {4, 0, 0};
  d.topMarker = {0, -9, 0};
  return d;
}

/// The runner, one track and a sound manager, built as the race scene builds them.
struct Pieces {
  RecordingHost host;
  QuendleScript* quendle = nullptr;
  TrackControl* track = nullptr;

  void Build(World& world, const TrackData& data, int trackNumber) {
    World::BuildScope scope(world);
    BuildMainCamera(world);
    BuildSoundManager(world);
    quendle = BuildRunner(world, SilentRaceArt(), &host);
    track = BuildTrackObjects(world, data, trackNumber, quendle, SilentRaceArt());
    host.track = track;
    track->gameObject().SetActive(true);
  }
};

}  // namespace lapswap::race_test
