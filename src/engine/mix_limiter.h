// The last stage of the sound output: a makeup gain, then a peak limiter that
// keeps the mixed stream under a ceiling below full scale. Below the ceiling
// the samples pass unchanged (apart from the gain); a louder peak pulls the
// gain down at once, and it recovers smoothly afterwards, so loud moments
// duck briefly instead of clipping.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lapswap {

class MixLimiter {
 public:
  struct Settings {
    float makeup = 1;              ///< gain applied before limiting (undoes the mixer's headroom)
    float ceiling = 0.84f;         ///< largest output magnitude, a fraction of full scale (0.84: -1.5 dBFS), below 1
    float releaseSeconds = 0.15f;  ///< time for the gain to recover by e towards 1 after a peak
    int sampleRate = 44100;
    int channels = 2;  ///< interleaved channels; they share one gain, so the image holds
  };

  explicit MixLimiter(const Settings& settings);

  /// Applies the makeup gain and limits `count` interleaved 16-bit samples in
  /// place; the gain carries over from one call to the next.
  void Process(int16_t* samples, size_t count);

 private:
  Settings settings_;
  float recovery_ = 1;   ///< per-frame factor by which the distance of the gain to 1 shrinks
  float reduction_ = 1;  ///< the limiter's own gain, 1 while nothing is held down
};

}  // namespace lapswap
