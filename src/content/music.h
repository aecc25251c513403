// Our music: a tiny step sequencer. A song is a tempo, a whole number of 4/4
// bars of sixteen steps, and one pattern of steps per instrument. The loop is
// rendered with every note's tail wrapped round to the start, so the clip is
// exactly `bars` long and its end joins its beginning without a click.
#pragma once

#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace lapswap::music {

/// -12 dBFS: 7 dB under a swap, and the two together stay under the output's ceiling.
inline constexpr float kMusicPeak = 0.25f;
inline constexpr int kStepsPerBar = 16;

enum class Instrument { kBass, kLead, kPluck, kPad, kKick, kSnare, kHat };

/// One instrument's part. `steps` holds one token per sixteenth, separated by
/// spaces: a note ("C4", "F#3", "Bb2", or a chord "C4+E4+G4") starts there,
/// "-" holds the previous note a step longer, "." is a rest; drum parts use
/// "x" for a hit and "o" for a soft one. Unknown tokens count as rests.
struct Part {
  Instrument instrument = Instrument::kLead;
  float volume = 1;
  float pan = 0;  ///< -1 left to 1 right
  std::string steps;
};

struct Song {
  std::string name;
  float bpm = 120;
  int bars = 8;
  std::vector<Part> parts;
};

/// Samples of one bar at the song's tempo (rounded to a whole sample).
long SamplesPerBar(const Song& song);

/// Number of step tokens in `steps`.
int CountSteps(const std::string& steps);

/// The song as a loop of exactly `bars` bars, peaking at kMusicPeak: its
/// length known at once, its samples rendered when first played (AudioClip::render).
AudioClipPtr RenderLoop(const Song& song);

/// Relaxed menu loop: 8 bars at 120 bpm (16 s), C Am F G.
Song MenuSong();
/// Driving in-run loop: 8 bars at 140 bpm (about 13.7 s), Am F C G.
Song PlaySong();

}  // namespace lapswap::music
