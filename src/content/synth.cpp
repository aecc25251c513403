#include "content/synth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lapswap::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

/// One period of `wave` at phase `p` in [0, 1).
float Oscillator(Wave wave, double p, float duty) {
  switch (wave) {
    case Wave::kSine:
      return static_cast<float>(std::sin(kTwoPi * p));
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

float Envelope(const Voice& v, float t) {
  float level = v.attack > 0 ? std::min(1.0f, t / v.attack) : 1.0f;
  if (v.decay > 0 && t > v.attack) level *= std::exp(-(t - v.attack) / v.decay);
  if (t > v.duration) level *= std::max(0.0f, 1 - (t - v.duration) / std::max(v.release, 1e-4f));
  return level;
}

int16_t ToPcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

float VoiceLength(const Voice& v) { return v.duration + v.release; }

void Render(const Voice& v, std::vector<float>& out, bool wrap) {
  if (out.empty()) return;
  const long first = std::lround(v.start * kRate);
  const long count = std::lround(VoiceLength(v) * kRate);
  const long size = static_cast<long>(out.size());
  const double glide = v.freqEnd > 0 && v.duration > 0 ? std::log(v.freqEnd / v.freq) / v.duration : 0;
  double phase = 0;
  uint32_t noise = v.seed * 2654435761u + 1;
  float low = 0;
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (at >= size && !wrap) break;
    float t = i / kRate;
    double f = v.freq * std::exp(glide * std::min(t, v.duration));
    if (v.vibratoHz > 0) f *= 1 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
    float sample;
    if (v.wave == Wave::kNoise) {
      noise = noise * 1664525u + 1013904223u;
      float white = static_cast<float>(noise >> 8) / 8388608.0f - 1;
      // One-pole low-pass at `f`: lower cut-offs give rumbles, higher ones hiss.
      float k = 1 - static_cast<float>(std::exp(-kTwoPi * std::min(f, 20000.0) / kRate));
      low += k * (white - low);
      sample = low;
    } else {
      sample = Oscillator(v.wave, phase, v.duty);
      phase += f / kRate;
      phase -= std::floor(phase);
    }
    out[static_cast<size_t>(((at % size) + size) % size)] += sample * v.volume * Envelope(v, t);
  }
}

void Normalise(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  if (largest <= 0) return;
  float gain = peak / largest;
  for (float& s : samples) s *= gain;
}

AudioClipPtr ToClip(const std::string& name, const std::vector<float>& mono, float pan) {
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * static_cast<float>(kTwoPi) * 0.5f;
  // Equal power, scaled so a centred sound keeps its level in both channels.
  float left = std::cos(angle) * std::sqrt(2.0f), right = std::sin(angle) * std::sqrt(2.0f);
  std::vector<float> l(mono.size()), r(mono.size());
  for (size_t i = 0; i < mono.size(); ++i) {
    l[i] = mono[i] * std::min(left, 1.0f);
    r[i] = mono[i] * std::min(right, 1.0f);
  }
  return ToClip(name, l, r);
}

AudioClipPtr ToClip(const std::string& name, const std::vector<float>& left, const std::vector<float>& right) {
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
