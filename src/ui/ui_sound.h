// Sounds of the front end go through the one sound-effect manager; without
// one (a scene that has none, a test fixture) they are skipped.
#pragma once

#include "audio/audio_manager.h"

namespace lapswap {

inline void PlayUiSound(const AudioClipPtr& clip) {
  if (AudioManager* sound = AudioManager::Instance()) sound->PlayClip(clip);
}

}  // namespace lapswap
