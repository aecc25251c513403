/*
 * Fills a RaceArt in one of two ways: from the content library, or with generated silent clips and
 * no pictures.
 */
#include "scenes/race_art.h"

#include <string>

#include "content/content.h"

namespace lapswap {

RaceArt ContentRaceArt() {
  const Content& c = Content::Get();
  RaceArt art;
  art.runnerBody = c.runnerBody;
  art.runnerMarker = c.runnerMarker;
  // Copied in order, which matters because the scene builders pick bodies by index.
  art.opponentBodies.assign(c.opponentBodies.begin(), c.opponentBodies.end());
  art.crashBurst = c.crashBurst;
  art.addBurst = c.addBurst;
  art.lapBadge = c.lapBadge;
  art.acSwap = c.acSwap;
  art.acRound = c.acRound;
  art.acCrash = c.acCrash;
  art.acAddAudio = c.acAddAudio;
  art.acCries = c.acCries;
  art.acFunnySounds = c.acFunnySounds;
  art.drawTrackBands = true;
  return art;
}

// Leaves the sprites null and drawTrackBands false, so a race built with it gets neither track
// band nor lap badge.
RaceArt SilentRaceArt() {
  RaceArt art;
  art.acSwap = MakeSilentClip("swap", 0.12f);
  art.acRound = MakeSilentClip("round", 0.35f);
  art.acCrash = MakeSilentClip("crash", 0.6f);
  art.acAddAudio = MakeSilentClip("add", 0.4f);
  // Clip names count from 1: "cry1" to "cry3", then "funny1" to "funny4".
  for (int i = 0; i < 3; ++i) art.acCries.push_back(MakeSilentClip("cry" + std::to_string(i + 1), 0.4f));
  for (int i = 0; i < 4; ++i) art.acFunnySounds.push_back(MakeSilentClip("funny" + std::to_string(i + 1), 0.35f));
  return art;
}

}  // namespace lapswap
