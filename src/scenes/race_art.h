// The sprites and clips the race pieces and the spline lane runners are drawn
// and heard with: the game's own art, or silence for tests and soak runs.
#pragma once

#include <vector>

#include "engine/audio_clip.h"
#include "engine/sprite.h"

namespace lapswap {

/// Empty sprites draw nothing; empty clips are silent (a track band is drawn
/// only with `drawTrackBands`).
struct RaceArt {
  SpritePtr runnerBody, runnerMarker;
  std::vector<SpritePtr> opponentBodies;
  SpritePtr crashBurst, addBurst, lapBadge;
  AudioClipPtr acSwap, acRound, acCrash, acAddAudio;
  std::vector<AudioClipPtr> acCries, acFunnySounds;
  bool drawTrackBands = false;
};

/// The game's own art and sounds (builds the content library on first use).
RaceArt ContentRaceArt();
/// No sprites, silent placeholder clips of the real lengths: for tests and soak runs.
RaceArt SilentRaceArt();

}  // namespace lapswap
