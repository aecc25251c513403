// Our sound effects, synthesised from short envelopes of square, sine,
// triangle and noise voices. Each effect is normalised to the peak of its
// kind: the player's lane change leads the mix, the opponents' sounds sit
// far enough under it that a swap is always heard over them (their mix group
// keeps a crowd of them as loud as one), and a swap on top of the music
// (music::kMusicPeak) stays under the output's ceiling.
#pragma once

#include <array>
#include <vector>

#include "engine/audio_clip.h"

namespace lapswap::sfx {

inline constexpr float kSwapPeak = 0.56f;     ///< -5 dBFS: the player's lane change
inline constexpr float kRunnerPeak = 0.5f;    ///< -6 dBFS: the runner's lap, crash, cries and a new best
inline constexpr float kUiPeak = 0.45f;       ///< -7 dBFS: countdown, buttons and dialog slides
inline constexpr float kOpponentPeak = 0.2f;  ///< -14 dBFS: opponents changing lane or entering, 9 dB under a swap
/// The mix group of the opponents' sounds: together they are no louder than one.
inline constexpr char kOpponentGroup[] = "opponents";

/// Lane change: a quick rising square blip, 0.12 s.
AudioClipPtr MakeSwap();
/// Lap completed: two bright chime notes, 0.35 s.
AudioClipPtr MakeRound();
/// Crash: a noise thump with a falling tone under it, 0.6 s.
AudioClipPtr MakeCrash();
/// Three cries after a crash: falling, wobbling voices of 0.35, 0.45 and 0.5 s.
std::vector<AudioClipPtr> MakeCries();
/// Four funny sounds of an opponent changing lane: boing, bloop, raspberry and slide whistle, 0.25 to 0.45 s.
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
