/*
 * Tracks playback by the world's clock alone: Play notes the start time, and the queries compare
 * it with the clip length.
 */
#include <cmath>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {

AudioClipPtr MakeSilentClip(const std::string& name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->length = seconds;
  return c;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  startedAt_ = world().time.time;
  ++playSerial_;
}

void AudioSource::Stop() { playing_ = false; }

// playing_ stays true after a clip runs out; the clock decides.
bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  return world().time.time - startedAt_ < clip->length;
}

float AudioSource::playbackTime() const {
  if (!isPlaying()) return 0;
  double t = world().time.time - startedAt_;
  // A looping 2-second clip is at 1 after 5 seconds; zero length would make fmod return NaN.
  if (loop && clip->length > 0) t = std::fmod(t, static_cast<double>(clip->length));
  return static_cast<float>(t);
}

}  // namespace lapswap
