// The one background-music player of the application: the "GameMusic"
// object's component. A change of track fades the playing clip out, swaps
// the clip and fades the new one in; the player's music switch decides
// whether the source actually plays. The first instance survives scene loads
// and any later copy removes its own object.
#pragma once

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace lapswap {

class AudioSource;

class GameMusicScript : public ComponentOf<GameMusicScript> {
 public:
  GameMusicScript() = default;
  GameMusicScript(const GameMusicScript& other);
  ~GameMusicScript() override;

  /// Volume gained per second while fading in (0 to 1).
  float fadeInSpeed = 0.8f;
  /// Volume lost per second while fading out.
  float fadeOutSpeed = 1.0f;
  /// The source of the "GameMusic" object itself (set in the scene).
  AudioSource* m_AudioSource = nullptr;

  /// The single instance, or nullptr while none lives.
  static GameMusicScript* instance() { return sInstance; }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// Starts a change to `aclip`; nothing for an empty clip or the clip already
  /// assigned, unless that clip is fading out: then it fades back in.
  void ChangeAudioTrack(const AudioClipPtr& aclip);

  const AudioClipPtr& pendingClip() const { return newAudioClip; }

 private:
  bool MusicOn() const;
  /// Puts `clip` on the source (traced as "music").
  void AssignClip(const AudioClipPtr& clip);

  static inline thread_local GameMusicScript* sInstance = nullptr;
  AudioClipPtr newAudioClip;
  bool bChangeOngoing = false;
  bool bFadeIn = false;
  bool bFadeOut = false;
  bool audioStoppedOnPause = false;
};

}  // namespace lapswap
