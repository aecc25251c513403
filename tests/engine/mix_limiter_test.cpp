// The output limiter: hot input never reaches full scale, a mix under the
// ceiling passes untouched, and a loud moment ducks the sound only briefly.
#include "engine/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace lapswap {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

MixLimiter::Settings Stereo(float makeup) {
  MixLimiter::Settings s;
  s.makeup = makeup;
  return s;
}

/// `frames` stereo frames of `sample(frame, channel)`, clamped to 16 bits.
std::vector<int16_t> Signal(int frames, const std::function<double(int, int)>& sample) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < 2; ++c)
      out[static_cast<size_t>(f) * 2 + c] =
          static_cast<int16_t>(std::clamp(std::lround(sample(f, c)), -32768L, 32767L));
  return out;
}

double Sine(int frame, double hz, double level) { return level * 32768 * std::sin(kTwoPi * hz * frame / kRate); }

int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

/// Runs `samples` through `limiter` in buffers of `buffer` samples, as the sound device asks for them.
void InBuffers(MixLimiter& limiter, std::vector<int16_t>& samples, size_t buffer) {
  for (size_t at = 0; at < samples.size(); at += buffer)
    limiter.Process(samples.data() + at, std::min(buffer, samples.size() - at));
}

TEST(MixLimiter, HotInputNeverReachesFullScale) {
  struct Case {
    std::string name;
    float makeup;
    std::function<double(int, int)> sample;
  };
  uint32_t noise = 1;
  const std::vector<Case> cases = {
      {"full-scale square", 1, [](int f, int) { return (f / 50) % 2 ? 32767.0 : -32768.0; }},
      {"clipped sine doubled by the makeup", 2, [](int f, int) { return Sine(f, 440, 1.5); }},
      {"full-scale noise at four times", 4,
       [&noise](int, int) {
         noise = noise * 1664525u + 1013904223u;
         return static_cast<double>(static_cast<int32_t>(noise)) / 65536.0;
       }},
      {"a lone spike after silence", 2, [](int f, int c) { return f == 3000 && c == 1 ? -32768.0 : 0.0; }},
      {"negative end held", 2, [](int, int) { return -32768.0; }},
      {"loud left, quiet right", 2, [](int f, int c) { return c == 0 ? Sine(f, 97, 0.95) : Sine(f, 3100, 0.1); }},
  };
  for (const Case& k : cases) {
    MixLimiter::Settings settings = Stereo(k.makeup);
    MixLimiter limiter(settings);
    std::vector<int16_t> samples = Signal(kRate, k.sample);
    InBuffers(limiter, samples, 1023);  // an odd buffer also cuts frames in two
    EXPECT_LE(Peak(samples), std::lround(settings.ceiling * 32768)) << k.name;
    EXPECT_LT(Peak(samples), 32767) << k.name;
  }
}

TEST(MixLimiter, AMixUnderTheCeilingPassesWithOnlyTheMakeupGain) {
  MixLimiter limiter(Stereo(2));
  const std::vector<int16_t> in = Signal(kRate / 2, [](int f, int c) { return Sine(f, c ? 330 : 220, 0.41); });
  std::vector<int16_t> out = in;
  InBuffers(limiter, out, 2048);
  for (size_t i = 0; i < in.size(); ++i) ASSERT_LE(std::abs(out[i] - 2 * in[i]), 1) << "sample " << i;
}

TEST(MixLimiter, ALoudMomentDucksTheSoundAfterItOnlyBriefly) {
  MixLimiter limiter(Stereo(2));
  // 0.1 s of full scale (twice the ceiling after the makeup gain), then a quiet tone for a second.
  const int burst = kRate / 10;
  std::vector<int16_t> samples = Signal(burst + kRate,
                                        [&](int f, int) { return f < burst ? Sine(f, 200, 1) : Sine(f, 200, 0.125); });
  InBuffers(limiter, samples, 4096);
  const size_t start = static_cast<size_t>(burst) * 2, tenth = static_cast<size_t>(kRate / 10) * 2;
  const int quiet = std::lround(2 * 0.125 * 32768);
  EXPECT_LT(Peak(samples, start, start + tenth), quiet * 0.8) << "held down just after the burst";
  EXPECT_NEAR(Peak(samples, samples.size() - tenth), quiet, quiet * 0.01) << "back to its own level";
}

}  // namespace
}  // namespace lapswap
