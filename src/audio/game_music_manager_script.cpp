#include "audio/game_music_manager_script.h"

#include "audio/game_music_script.h"
#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {

void GameMusicManagerScript::Awake() {
  SceneObject* music = world().Find("GameMusic");
  if (!music) return;
  gameMusicScript = music->GetComponent<GameMusicScript>();
  // Compared by name: a scene asking for the track already playing neither restarts nor fades it.
  auto* source = music->GetComponent<AudioSource>();
  if (source && source->clip && NewMusic && source->clip->name == NewMusic->name) return;
  if (GameMusicScript* script = gameMusicScript.Get()) script->ChangeAudioTrack(NewMusic);
}

void GameMusicManagerScript::ChangeMusic(const AudioClipPtr& ac) {
  if (GameMusicScript* script = gameMusicScript.Get()) script->ChangeAudioTrack(ac);
}

}  // namespace lapswap
