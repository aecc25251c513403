// The scene data of one track, read from assets/tracks/trackN.json:
//   name                 what the track is called
//   controlPoints        [[x, y], …]  closed path through them (3 or more)
//   lineChangeDistance   lane offset d (> 0)
//   quendleMenuSpeed     runner speed before the ladder (non-zero; its sign is the direction)
//   reverseForward       runner faces against the path (for a negative speed)
//   opponentReverse      opponents likewise
//   opponentDuration     seconds of one opponent lap at speed 1 (their tweens)
//   startSwapDistance    guard window half-width at the start of a run (0 to 0.5)
//   opponentStartingPos  distances along the path of the starting opponents (≥ 1, each in [0, length))
//   opponentStartSpeed   their speeds (at least as many); [0] also for those brought in
//   opponentCount        all opponents: the starting ones plus one per bring-in
//   opponentAddPos       per bring-in: index of the reference opponent
//   addPosDelta          per bring-in: progress offset from the reference
//   sideMarker, topMarker, statisticsPosition   [x, y] world positions
//   ladder               the difficulty ladder (see track_ladder.h):
//     speedBands         [{"lastLap": L, "increase": a}, …]  last laps rising from 1
//     otherLapsIncrease  the increase outside the bands
//     windows            [{"lap": L, "width": w}, …]  laps rising, w as startSwapDistance
//     opponentLaps       [L, …]  laps that queue an opponent, rising from 1
//   Every increase is 0 or has the sign of quendleMenuSpeed (it speeds the runner up).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/result.h"
#include "engine/tween/track_path.h"
#include "race/track_ladder.h"

namespace lapswap {

struct TrackData {
  std::string file;  ///< the name the data was read from, for messages
  std::string name;
  std::vector<Vec3> controlPoints;
  std::shared_ptr<const TrackPath> path;
  float lineChangeDistance = 0.5f;
  float quendleMenuSpeed = 0.2f;
  bool reverseForward = false;
  bool opponentReverse = false;
  float opponentDuration = 1;
  float startSwapDistance = 0.1f;
  std::vector<float> opponentStartingPos;
  std::vector<float> opponentStartSpeed;
  int opponentCount = 0;
  std::vector<int> opponentAddPos;
  std::vector<float> addPosDelta;
  Vec3 sideMarker;
  Vec3 topMarker;
  Vec3 statisticsPosition;
  TrackLadder ladder;
};

/// Parses and validates the JSON `text`; a failure is one line naming `file`
/// and the field.
Result<TrackData> ParseTrackData(const std::string& text, const std::string& file);
/// Reads and validates the file at `path`, failing as ParseTrackData does.
Result<TrackData> LoadTrackData(const std::string& path);
/// The file of track `track` (1 to 4) under `assetDir`: assetDir/tracks/trackN.json.
std::string TrackFilePath(const std::string& assetDir, int track);

}  // namespace lapswap
