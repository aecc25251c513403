// Our sound effects, synthesised from short envelopes of square, sine,
// triangle and noise voices. Every effect peaks at kEffectPeak, well above
// the music's kMusicPeak, so effects sit on top of the music.
#pragma once

#include <array>
#include <vector>

#include "engine/audio_clip.h"

namespace lapswap::sfx {

inline constexpr float kEffectPeak = 0.708f;  ///< -3 dBFS

/// Lane change: a quick rising square blip, 0.12 s.
AudioClipPtr MakeSwap();
/// Lap completed: two bright chime notes, 0.35 s.
AudioClipPtr MakeRound();
/// Crash: a noise thump with a falling tone under it, 0.6 s.
AudioClipPtr MakeCrash();
/// Three cries after a crash: falling, wobbling voices of 0.35, 0.45 and 0.5 s.
std::vector<AudioClipPtr> MakeCries();
/// Four funny opponent sounds: boing, bloop, raspberry and slide whistle, 0.25 to 0.45 s.
std::vector<AudioClipPtr> MakeFunny();
/// An opponent entering: a sparkling rising arpeggio, 0.4 s.
AudioClipPtr MakeAddOpponent();
/// Button press: a short pop, 0.07 s.
AudioClipPtr MakeButton();
/// Dialog slide: a swelling noise swish, 0.3 s.
AudioClipPtr MakeDialogSlide();
/// A new best: a bright rising arpeggio with a sparkle on top, 0.7 s.
AudioClipPtr MakeNewBest();
/// Countdown: beeps for 3, 2, 1 (0.2 s) and a higher GO (0.5 s).
std::array<AudioClipPtr, 4> MakeCountdown();

}  // namespace lapswap::sfx
