#include "engine/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace lapswap {
namespace {

constexpr float kFullScale = 32768.0f;
// The largest ceiling: one step under the positive end of 16-bit samples.
constexpr float kTopCeiling = 32767.0f / kFullScale;

}  // namespace

MixLimiter::MixLimiter(const Settings& settings) : settings_(settings) {
  const float rate = static_cast<float>(std::max(settings.sampleRate, 1));
  recovery_ = std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-4f) * rate));
  settings_.ceiling = std::clamp(settings_.ceiling, 0.0f, kTopCeiling);
  settings_.makeup = std::max(settings_.makeup, 0.0f);
  settings_.channels = std::max(settings_.channels, 1);
}

void MixLimiter::Process(int16_t* samples, size_t count) {
  const size_t channels = static_cast<size_t>(settings_.channels);
  const float ceiling = settings_.ceiling;
  for (size_t frame = 0; frame < count; frame += channels) {
    const size_t width = std::min(channels, count - frame);  // a cut-off last frame is limited too
    float peak = 0;
    for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(samples[frame + c] / kFullScale));
    peak *= settings_.makeup;
    reduction_ = 1 - (1 - reduction_) * recovery_;
    // No look-ahead: the gain falls within the frame that would pass the ceiling.
    if (peak * reduction_ > ceiling) reduction_ = ceiling / peak;
    const float gain = settings_.makeup * reduction_;
    for (size_t c = 0; c < width; ++c) {
      float v = std::clamp(samples[frame + c] / kFullScale * gain, -ceiling, ceiling);
      samples[frame + c] = static_cast<int16_t>(std::lround(v * kFullScale));
    }
  }
}

}  // namespace lapswap
