// Sound output on SDL2_mixer that mirrors the world's audio sources: every
// source has a mixer channel of its own; a new Play starts its clip from the
// beginning, a source that stops playing in the model is halted, and its
// volume (times its share in its mix group) is applied each frame. Without a
// sound device it stays silent.
// Gain staging: every channel is mixed at kMixHeadroom, so the mixer's own
// 16-bit sum has room for several loud sounds at once, and the mixed stream
// gets that gain back in a limiter that holds it under -1.5 dBFS.
// A clip still to be rendered is rendered the first time it is to sound: a
// sound effect at once, a song on a thread of its own (where there are no
// threads, a share of it a frame), its source starting once it is ready. A
// song's samples go again once it has been silent a while.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/handle.h"
#include "engine/mix_limiter.h"

namespace lapswap {

class AudioSource;
class World;

class MixerAudio {
 public:
  /// Level every channel is mixed at, undone after the mix by the limiter's makeup gain.
  static constexpr float kMixHeadroom = 0.5f;

  /// Opens the device at 44.1 kHz, 16-bit stereo (the clips' format; the
  /// audio subsystem must be initialised). On failure logs one line and the
  /// object runs silent.
  MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;
  ~MixerAudio();

  bool open() const { return open_; }

  /// Brings the mixer in line with every audio source of `world`; call once per frame.
  void Sync(World& world);

  /// Quick clips (sound effects) to render ahead of their first play, in order.
  void QueueAhead(std::vector<AudioClipPtr> clips);
  /// Renders the next queued clip still without samples, here and now (a
  /// fraction of a millisecond); call at most once a frame. Silent: none.
  void RenderOneAhead();

 private:
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    uint64_t clipId = 0;
    double startedAt = 0;  // game time of the Play this channel is sounding
    bool sounding = false;
    bool awaitingSamples = false;  // sounding in the model, silent until its clip is rendered
    bool seen = false;
  };
  struct CachedClip {
    AudioClipPtr clip;  // keeps the samples alive for the chunk
    Mix_Chunk* chunk = nullptr;
    int silentSyncs = 0;  // Syncs in a row with no voice sounding it
  };
  /// A rendered clip (a song) silent for this many Syncs in a row (a few
  /// seconds of frames), or silent when another song is to be rendered,
  /// lets its samples go until it is played again: only the song that plays
  /// is held, and a song stopped for a moment keeps them.
  static constexpr int kSilentSyncsBeforeRelease = 180;

  void SyncSource(World& world, AudioSource& source, Voice& voice);
  /// The clip's chunk, or nullptr for a clip without samples or one still being rendered.
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int AcquireChannel();
  /// Whether a voice is sounding the clip (or waiting for its samples to sound it).
  bool Sounding(uint64_t clipId) const;
  void DropUnusedClips();
  /// Runs on the audio thread after every mix: the limiter on the finished stream.
  static void SDLCALL LimitMix(void* self, Uint8* stream, int bytes);

  bool open_ = false;
  int allocatedChannels_ = 0;
  std::vector<int> freeChannels_;
  // By handle: a new source at a destroyed one's address gets a channel of its own.
  std::map<Handle<AudioSource>, Voice> voices_;
  std::unordered_map<uint64_t, CachedClip> clips_;
  MixLimiter limiter_;  // touched only by the audio thread once the device is open
  /// A clip being rendered: on a thread (or deferred), or in steps.
  struct Rendering {
    AudioClipPtr clip;
    std::future<std::vector<int16_t>> whole;
    std::unique_ptr<ClipRenderSteps> steps;
  };
  /// Clips being rendered, by id.
  std::unordered_map<uint64_t, Rendering> rendering_;
  /// Clips to render ahead, the next one last.
  std::vector<AudioClipPtr> ahead_;
};

}  // namespace lapswap
