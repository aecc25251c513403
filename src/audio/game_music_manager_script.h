// A scene's request for its background track: when created it asks the
// "GameMusic" object for `NewMusic` (unless a clip of that name is already
// there), and the home screen switches tracks through ChangeMusic.
#pragma once

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace lapswap {

class GameMusicScript;

class GameMusicManagerScript : public ComponentOf<GameMusicManagerScript> {
 public:
  /// The track this scene asks for when it starts.
  AudioClipPtr NewMusic;
  /// The music object's component; empty when the scene has no "GameMusic".
  /// That object lives outside the scene and may be destroyed first.
  Handle<GameMusicScript> gameMusicScript;

  void Awake() override;
  /// Cross-fades to `ac`; nothing without a music object.
  void ChangeMusic(const AudioClipPtr& ac);
};

}  // namespace lapswap
