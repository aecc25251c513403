// Plays one clip at a time. Whether it is playing follows the clip length in
// game time, so "is this voice busy" means the same headless and live; the
// live mixer mirrors what the sources say.
#pragma once

#include <cstdint>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace lapswap {

class AudioSource final : public ComponentOf<AudioSource> {
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Awake() override;
  void OnDisable() override;

  /// Starts the clip from its beginning (nothing without a clip).
  void Play();
  void Stop();
  bool isPlaying() const;
  /// Seconds into the clip.
  float playbackTime() const;

  /// Bumped at every Play, so a backend can tell a restart from a running voice.
  uint64_t playSerial() const { return playSerial_; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  uint64_t playSerial_ = 0;
};

}  // namespace lapswap
