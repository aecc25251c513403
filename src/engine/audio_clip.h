// A sound in memory: 16-bit stereo samples at 44.1 kHz. Our sounds and music
// are synthesised into these at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lapswap {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<int16_t> samples;  ///< interleaved left, right
  /// Length in seconds; set from the samples, or by hand for clips without audio data (tests).
  float length = 0;
  /// Clips of one group share one level in the mix (see mix_groups.h); empty: none.
  std::string mixGroup;
  uint64_t id = NextId();

  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A clip of `seconds` with no samples (silence), for tests and placeholders of timing.
AudioClipPtr MakeSilentClip(const std::string& name, float seconds);

}  // namespace lapswap
