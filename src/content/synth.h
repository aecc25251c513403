// The sound generator shared by our effects and music: one voice is a
// waveform with a pitch glide, vibrato and an attack-decay-release envelope,
// rendered additively into a mono float buffer at 44.1 kHz.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace lapswap::synth {

inline constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };

struct Voice {
  Wave wave = Wave::kSine;
  float start = 0;        ///< seconds into the buffer
  float duration = 0.1f;  ///< seconds until the release begins
  float freq = 440;       ///< Hz at the start; for noise, the low-pass cut-off
  float freqEnd = 0;      ///< Hz at the end of `duration` (exponential glide); 0 keeps `freq`
  float volume = 1;
  float attack = 0.004f;  ///< seconds from silence to full
  float decay = 0;        ///< seconds for the level to fall by e after the attack; 0 holds it
  float release = 0.02f;  ///< seconds of linear fade after `duration`
  float duty = 0.5f;      ///< square waves: fraction of the period that is high
  float vibratoHz = 0;
  float vibratoDepth = 0;  ///< fraction of the frequency
  uint32_t seed = 1;       ///< noise voices: the generator's start, so a sound is the same every build
};

/// Seconds from the voice's start until it is silent.
float VoiceLength(const Voice& v);

/// The sample (at kRate) where the voice starts.
long FirstSample(const Voice& v);

/// A voice's samples one after another, so a long buffer can be made a
/// window at a time: the n-th call gives the n-th sample Render adds.
class VoiceCursor {
 public:
  explicit VoiceCursor(const Voice& v);
  /// Samples from the start until the voice is silent.
  long length() const { return length_; }
  /// Samples given so far.
  long done() const { return done_; }
  /// The next sample (mono, already at the voice's volume).
  float Next();

 private:
  Voice v_;
  long length_, glideEnd_;
  double glideStep_;
  float decayStep_, attackStep_, releaseStep_;
  double vibratoStep_;
  double freq_, phase_ = 0, vibratoPhase_ = 0;
  float rise_, fall_ = 1, release_ = 1;
  uint32_t noise_;
  float low_ = 0, k_;
  long done_ = 0;
};

/// Adds `v` into `out` (mono, kRate); samples beyond the end are dropped.
void Render(const Voice& v, std::vector<float>& out);

/// A sample in [-1, 1] as 16-bit PCM (beyond it: clipped).
int16_t ToPcm(float v);

/// Scales `samples` so the largest magnitude is `peak` (silence stays silent).
void Normalise(std::vector<float>& samples, float peak);

/// A stereo clip from mono samples, panned by `pan` (-1 left to 1 right, equal
/// power); the caller may still set its other fields before sharing it.
std::shared_ptr<AudioClip> ToClip(const std::string& name, const std::vector<float>& mono, float pan = 0);

/// A stereo clip from left and right samples of equal length.
std::shared_ptr<AudioClip> ToClip(const std::string& name, const std::vector<float>& left,
                                  const std::vector<float>& right);

}  // namespace lapswap::synth
