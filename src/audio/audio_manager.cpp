/*
 * Finds a free voice for a requested clip and starts it there. Awake claims the instance slot,
 * fills the pool and fetches the game manager; until then gm is null and requests make no sound.
 * The public calls all end in Play, which scans pooledObjects from the front and grows the pool
 * when allowed, and StartVoice places the chosen voice and starts it.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {

// A copy is a fresh manager: it shares the configuration, not the voices.
AudioManager::AudioManager(const AudioManager& other)
    : ComponentOf<AudioManager>(other),
      pooledAmount(other.pooledAmount),
      pooledObject(other.pooledObject),
      clips(other.clips),
      willGrow(other.willGrow) {}

AudioManager::~AudioManager() {
  // The world may end without destroy callbacks; never leave a dangling instance.
  if (_instance == this) _instance = nullptr;
}

void AudioManager::Awake() {
  if (_instance && _instance != this) {
    world().Destroy(&gameObject());
    return;
  }
  _instance = this;
  pooledObjects.clear();
  for (int i = 0; i < pooledAmount; ++i) {
    SceneObject* voice = MakeVoice();
    // Without a template the pool stays empty; a later request then finds no voice, fails to make
    // one and ends quietly.
    if (!voice) break;
    voice->SetActive(true);
  }
  gameObject().DontDestroyOnLoad();
  maxCount = std::max(maxCount, static_cast<int>(pooledObjects.size()));
  gm = &GameManager::Of(world());
}

SceneObject* AudioManager::MakeVoice() {
  SceneObject* original = pooledObject.Get();
  if (!original) return nullptr;
  SceneObject* voice = world().Instantiate(*original, &gameObject());
  pooledObjects.push_back(voice);
  return voice;
}

void AudioManager::PlayClip(const AudioClipPtr& clip) { Play(clip, {0, 0, 0}); }

void AudioManager::PlayClipAtPoint(const AudioClipPtr& clip, Vec3 pos) { Play(clip, pos); }

void AudioManager::PlayClip(int index) {
  // An index outside the list is ignored: with three clips, only 0 to 2 play.
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  Play(clips[static_cast<size_t>(index)], {0, 0, 0});
}

void AudioManager::PlayClipAtPoint(int index, Vec3 pos) {
  if (index < 0 || index >= static_cast<int>(clips.size())) return;
  Play(clips[static_cast<size_t>(index)], pos);
}

void AudioManager::Play(const AudioClipPtr& clip, Vec3 pos) {
  if (!clip) return;
  if (!gm || !gm->IsAudioOn()) return;
  // The counter is a member, so it outlives the loop: with voices 0 and 1 busy and 2 idle it stays
  // at 2.
  for (i1 = 0; i1 < static_cast<int>(pooledObjects.size()); ++i1) {
    SceneObject* voice = pooledObjects[static_cast<size_t>(i1)];
    auto* source = voice->GetComponent<AudioSource>();
    if (source && !source->isPlaying()) {
      StartVoice(voice, clip, pos);
      return;
    }
  }
  if (!willGrow) return;
  // The new voice is now last in the pool, so later scans can reuse it.
  SceneObject* voice = MakeVoice();
  if (!voice) return;
  StartVoice(voice, clip, pos);
  maxCount = std::max(maxCount, static_cast<int>(pooledObjects.size()));
}

void AudioManager::StartVoice(SceneObject* voice, const AudioClipPtr& clip, Vec3 pos) {
  auto* source = voice->GetComponent<AudioSource>();
  if (!source) return;
  voice->transform().SetPosition(pos);
  source->clip = clip;
  source->Play();
  // Built field by field: a lane change plays one, and the list form copies every value twice.
  nlohmann::json fields = nlohmann::json::object();
  // Reads the clip without a check; Play has already turned empty clips away.
  fields["clip"] = clip->name;
  world().trace.Emit("sound", std::move(fields));
}

}  // namespace lapswap
