// One-shot sound effects for the whole game: a pool of voices (copies of a
// template object with an AudioSource) under the manager's object. A clip
// goes to the lowest voice that is not playing; when all are busy the pool
// grows (willGrow) or the sound is dropped. Silent while audio is off.
// The first manager is the single instance and survives scene loads; a later
// one destroys its own object.
#pragma once

#include <vector>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace lapswap {

class GameManager;
class SceneObject;

class AudioManager : public ComponentOf<AudioManager> {
 public:
  /// Names of indices into `clips`.
  struct AudioSX {
    static constexpr int Button = 0;
  };

  int pooledAmount = 5;
  /// Template of one voice: an (active) object carrying an AudioSource. The
  /// manager outlives the scene that set it; once it is gone the pool stops growing.
  Handle<SceneObject> pooledObject;
  std::vector<AudioClipPtr> clips;
  bool willGrow = true;
  /// Most voices the pool has held.
  int maxCount = 0;
  /// The voices in creation order; never removed.
  std::vector<SceneObject*> pooledObjects;
  GameManager* gm = nullptr;
  /// Voice examined by the current or last scan.
  int i1 = 0;

  /// The single instance, or nullptr before any manager was created.
  static AudioManager* Instance() { return _instance; }

  AudioManager() = default;
  AudioManager(const AudioManager& other);
  ~AudioManager() override;

  void Awake() override;

  void PlayClip(const AudioClipPtr& clip);
  void PlayClipAtPoint(const AudioClipPtr& clip, Vec3 pos);
  void PlayClip(int index);
  void PlayClipAtPoint(int index, Vec3 pos);

 private:
  void Play(const AudioClipPtr& clip, Vec3 pos);
  SceneObject* MakeVoice();
  void StartVoice(SceneObject* voice, const AudioClipPtr& clip, Vec3 pos);

  static inline thread_local AudioManager* _instance = nullptr;
};

}  // namespace lapswap
