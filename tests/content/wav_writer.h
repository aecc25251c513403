// A tiny WAV writer for listening to our synthesised clips from tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace lapswap::testing {

/// Writes `clip` as 16-bit stereo PCM; returns false when the file cannot be written.
inline bool WriteWav(const AudioClip& clip, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::vector<int16_t>& samples = clip.Samples();
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(AudioClip::kSampleRate), u32(AudioClip::kSampleRate * 4), u16(4), u16(16);
  out.write("data", 4), u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return static_cast<bool>(out);
}

}  // namespace lapswap::testing
