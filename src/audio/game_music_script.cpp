/*
 * Runs the change of background music as a small state machine. ChangeAudioTrack records the
 * wanted clip and sets the fade flags; Update then moves the volume a step per frame and swaps the
 * clips at silence. While bChangeOngoing is set, exactly one of bFadeIn and bFadeOut is too.
 */
#include "audio/game_music_script.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {

GameMusicScript::GameMusicScript(const GameMusicScript& other)
    : ComponentOf(other), fadeInSpeed(other.fadeInSpeed), fadeOutSpeed(other.fadeOutSpeed) {}

GameMusicScript::~GameMusicScript() {
  // A surplus copy was never registered, so its end leaves the first instance in place.
  if (sInstance == this) sInstance = nullptr;
}

void GameMusicScript::Awake() {
  bChangeOngoing = false;
  if (sInstance && sInstance != this) {
    // The music that came first keeps playing without a break.
    world().Destroy(&gameObject());
    return;
  }
  sInstance = this;
  gameObject().DontDestroyOnLoad();
}

bool GameMusicScript::MusicOn() const { return GameManager::Of(world()).gamePrefs->Settings->MusicOn(); }

void GameMusicScript::AssignClip(const AudioClipPtr& clip) {
  // Needs both a source and a clip; the callers check them first.
  m_AudioSource->clip = clip;
  world().trace.Emit("music", {{"clip", clip->name}});
}

void GameMusicScript::ChangeAudioTrack(const AudioClipPtr& aclip) {
  if (!aclip || !m_AudioSource) return;
  if (aclip == m_AudioSource->clip) {
    // Asked back for the clip that is fading out: it turns and fades in again,
    // so the music follows the latest request however quickly they come.
    if (bChangeOngoing && bFadeOut) {
      newAudioClip = aclip;
      bFadeOut = false;
      bFadeIn = true;
    }
    return;
  }
  newAudioClip = aclip;
  bChangeOngoing = true;
  if (!m_AudioSource->clip) {
    bFadeIn = true;
    bFadeOut = false;
    AssignClip(aclip);
    // With nothing to fade out, the first clip rises from silence at once.
    m_AudioSource->volume = 0;
    if (MusicOn()) m_AudioSource->Play();
    return;
  }
  // The fade starts from the current volume: at 0.4 and a speed of 1.0, silence comes after 0.4
  // seconds. Another request meanwhile just replaces newAudioClip.
  bFadeIn = false;
  bFadeOut = true;
}

void GameMusicScript::Update() {
  if (!bChangeOngoing || !m_AudioSource) return;
  float dt = world().time.deltaTime;
  AudioSource& source = *m_AudioSource;
  if (bFadeOut) {
    // Tested before the volume is lowered, so the swap comes one frame after it reaches 0.
    if (source.volume <= 0) {
      bFadeIn = true;
      bFadeOut = false;
      if (source.isPlaying()) source.Stop();
      AssignClip(newAudioClip);
      if (MusicOn()) source.Play();
    } else {
      source.volume = std::max(0.0f, source.volume - fadeOutSpeed * dt);
    }
  } else if (bFadeIn) {
    float v = source.volume + fadeInSpeed * dt;
    if (v > 1) {
      source.volume = 1;
      bChangeOngoing = bFadeIn = bFadeOut = false;
    } else {
      source.volume = v;
    }
  }
}

void GameMusicScript::OnApplicationPause(bool paused) {
  if (!m_AudioSource) return;
  if (paused) {
    if (m_AudioSource->isPlaying()) {
      // Remembers that the pause did the stopping, so music that was already silent stays silent
      // on resume.
      audioStoppedOnPause = true;
      m_AudioSource->Stop();
    }
  } else if (audioStoppedOnPause) {
    audioStoppedOnPause = false;
    m_AudioSource->Play();
  }
}

void GameMusicScript::OnApplicationQuit() {
  if (m_AudioSource && m_AudioSource->isPlaying()) m_AudioSource->Stop();
}

}  // namespace lapswap
