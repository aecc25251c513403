/*
 * Turns voices into audio samples. Render runs a VoiceCursor over each voice, one Next call per
 * sample, and adds the result to a shared mono buffer; Normalise then scales the whole buffer, and
 * ToClip converts it to interleaved 16-bit stereo. The cursor carries phase, pitch and envelope
 * from sample to sample, so its samples must be drawn in order.
 */
#include "content/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lapswap::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// sin(2 pi p) for p in [0, 1), by an odd polynomial on the folded quarter
/// wave; within 1e-4 of the true value, and far cheaper than std::sin per sample.
float FastSine(double p) {
  // Example: p = 0.4 gives x = 0.8, folded to 0.2, so a = 0.628 and the result is 0.588, the sine
  // of 144 degrees.
  float x = static_cast<float>(p < 0.5 ? p : p - 1) * 2;  // (-1, 1), half periods
  float sign = x < 0 ? -1.0f : 1.0f;
  x = std::fabs(x);
  if (x > 0.5f) x = 1 - x;    // fold to [0, 0.5]
  float a = x * 3.14159265f;  // [0, pi/2]
  float a2 = a * a;
  return sign * a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72))));
}

/// One period of `wave` at phase `p` in [0, 1).
float Oscillator(Wave wave, double p, float duty) {
  switch (wave) {
    case Wave::kSine:
      return FastSine(p);
    case Wave::kTriangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::kSquare:
      return p < duty ? 1.0f : -1.0f;
    case Wave::kSaw:
      return static_cast<float>(2 * p - 1);
    case Wave::kNoise:
      return 0;
  }
  return 0;
}

/// Coefficient of a one-pole low-pass at `cutoff` Hz.
float LowPass(double cutoff) { return 1 - static_cast<float>(std::exp(-kTwoPi * std::min(cutoff, 20000.0) / kRate)); }

}  // namespace

int16_t ToPcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

float VoiceLength(const Voice& v) { return v.duration + v.release; }

long FirstSample(const Voice& v) { return std::lround(v.start * kRate); }

// Members initialise in the order the class declares them, so glideEnd_ must be declared before
// glideStep_, attackStep_ before rise_ and freq_ before k_. The lower bounds on glideEnd_ and the
// release keep the divisions finite; a glide also needs freq above zero.
VoiceCursor::VoiceCursor(const Voice& v)
    : v_(v),
      length_(std::lround(VoiceLength(v) * kRate)),
      glideEnd_(std::max(1L, std::lround(v.duration * kRate))),
      // Glide, decay and release advance by a fixed step or factor per sample.
      glideStep_(v.freqEnd > 0 ? std::pow(v.freqEnd / v.freq, 1.0 / glideEnd_) : 1.0),
      decayStep_(v.decay > 0 ? std::exp(-1 / (v.decay * kRate)) : 1.0f),
      attackStep_(v.attack > 0 ? 1 / (v.attack * kRate) : 1.0f),
      releaseStep_(1 / (std::max(v.release, 1e-4f) * kRate)),
      vibratoStep_(v.vibratoHz / kRate),
      freq_(v.freq),
      rise_(attackStep_),
      noise_(v.seed * 2654435761u + 1),
      k_(LowPass(freq_)) {}

float VoiceCursor::Next() {
  double f = freq_;
  if (v_.vibratoHz > 0) {
    // Changes only the local f, so the wobble never builds up in the gliding freq_. A depth of
    // 0.04 swings 640 Hz between 614.4 and 665.6.
    f *= 1 + v_.vibratoDepth * FastSine(vibratoPhase_);
    vibratoPhase_ += vibratoStep_;
    vibratoPhase_ -= std::floor(vibratoPhase_);
  }
  float sample;
  if (v_.wave == Wave::kNoise) {
    noise_ = noise_ * 1664525u + 1013904223u;
    float white = static_cast<float>(noise_ >> 8) / 8388608.0f - 1;
    // Lower cut-offs give rumbles, higher ones hiss; the cut-off follows the glide.
    if (glideStep_ != 1.0 && done_ % 32 == 0) k_ = LowPass(f);
    low_ += k_ * (white - low_);
    sample = low_;
  } else {
    sample = Oscillator(v_.wave, phase_, v_.duty);
    phase_ += f / kRate;
    phase_ -= std::floor(phase_);
  }
  float level = std::min(rise_, 1.0f) * fall_ * release_;
  float value = sample * v_.volume * level;
  // Decay starts only once the attack has reached full level. It is a time constant: after v.decay
  // seconds fall_ is down to about 0.37.
  if (rise_ < 1) {
    rise_ += attackStep_;
  } else {
    fall_ *= decayStep_;
  }
  if (done_ >= glideEnd_) {
    release_ = std::max(0.0f, release_ - releaseStep_);
  } else {
    freq_ *= glideStep_;
  }
  ++done_;
  return value;
}

void Render(const Voice& v, std::vector<float>& out) {
  if (out.empty()) return;
  VoiceCursor cursor(v);
  const long first = FirstSample(v);
  const long size = static_cast<long>(out.size());
  // A voice running past the end is cut, and one starting there adds nothing. A negative start
  // wraps instead: with size 100 and first -10, writing begins at 90 and carries on from 0, so a
  // loop's lead-in lands at its end.
  const long count = std::min(cursor.length(), size - first);
  long at = ((first % size) + size) % size;
  for (long i = 0; i < count; ++i, ++at) {
    if (at == size) at = 0;
    out[static_cast<size_t>(at)] += cursor.Next();
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence has no peak to scale from; returning here avoids dividing by zero.
  if (largest <= 0) return;
  float gain = peak / largest;
  for (float& s : samples) s *= gain;
}

std::shared_ptr<AudioClip> ToClip(const std::string& name, const std::vector<float>& mono, float pan) {
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * static_cast<float>(kTwoPi) * 0.5f;
  // Equal power, scaled so a centred sound keeps its level in both channels.
  float left = std::cos(angle) * std::sqrt(2.0f), right = std::sin(angle) * std::sqrt(2.0f);
  std::vector<float> l(mono.size()), r(mono.size());
  for (size_t i = 0; i < mono.size(); ++i) {
    // The cap means panning never boosts a channel: at pan 0.5 the right gain of 1.31 is held at 1
    // while the left drops to 0.54.
    l[i] = mono[i] * std::min(left, 1.0f);
    r[i] = mono[i] * std::min(right, 1.0f);
  }
  return ToClip(name, l, r);
}

std::shared_ptr<AudioClip> ToClip(const std::string& name, const std::vector<float>& left,
                                  const std::vector<float>& right) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  size_t n = std::min(left.size(), right.size());
  clip->samples.resize(n * 2);
  for (size_t i = 0; i < n; ++i) {
    clip->samples[2 * i] = ToPcm(left[i]);
    clip->samples[2 * i + 1] = ToPcm(right[i]);
  }
  clip->length = static_cast<float>(n) / AudioClip::kSampleRate;
  return clip;
}

}  // namespace lapswap::synth
