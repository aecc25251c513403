#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio_source.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/mix_groups.h"
#include "engine/threads.h"
#include "engine/world.h"

namespace lapswap {
namespace {

// Songs are big and made on a thread, so one nobody hears lets its samples go;
// sound effects are small and made in a moment where they play, so they stay.
bool LetGoWhenSilent(const AudioClip& clip) { return clip.render && !clip.rendersQuickly; }

// Two plays of one source whose start times differ by more than this are
// different plays (a replay, or a new source at a recycled address).
constexpr double kSameStartSeconds = 0.05;

bool SameStart(double a, double b, float loopLength) {
  double d = std::fabs(a - b);
  if (loopLength > 0) {
    d = std::fmod(d, static_cast<double>(loopLength));
    d = std::min(d, loopLength - d);
  }
  return d <= kSameStartSeconds;
}

MixLimiter::Settings LimiterSettings() {
  MixLimiter::Settings s;
  s.makeup = 1 / MixerAudio::kMixHeadroom;
  s.sampleRate = AudioClip::kSampleRate;
  s.channels = 2;
  return s;
}

}  // namespace

MixerAudio::MixerAudio() : limiter_(LimiterSettings()) {
  // No format changes allowed: SDL converts for the device, and the clips'
  // raw samples stay valid as they are.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log(std::string("audio: no sound device (") + Mix_GetError() + "); running silent");
    return;
  }
  open_ = true;
  Mix_MasterVolume(static_cast<int>(std::lround(kMixHeadroom * MIX_MAX_VOLUME)));
  Mix_SetPostMix(&MixerAudio::LimitMix, this);
  allocatedChannels_ = Mix_AllocateChannels(-1);
  for (int c = allocatedChannels_ - 1; c >= 0; --c) freeChannels_.push_back(c);
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, c] : clips_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
}

void SDLCALL MixerAudio::LimitMix(void* self, Uint8* stream, int bytes) {
  // The device was opened as signed 16-bit stereo with no format changes allowed.
  static_cast<MixerAudio*>(self)->limiter_.Process(reinterpret_cast<int16_t*>(stream),
                                                   static_cast<size_t>(bytes) / sizeof(int16_t));
}

int MixerAudio::AcquireChannel() {
  if (freeChannels_.empty()) {
    allocatedChannels_ = Mix_AllocateChannels(allocatedChannels_ + 1);
    return allocatedChannels_ - 1;
  }
  int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClipPtr& clip) {
  if (!clip) return nullptr;
  if (clip->awaitingRender() && !clip->rendersQuickly) {
    // With threads the render runs beside the game. Without, a clip made in
    // steps takes a step a frame, and any other is made in the frame after
    // the one that asks, so a screen that starts a song is drawn first.
    const bool inSteps = !kHaveThreads && clip->renderSteps;
    auto it = rendering_.find(clip->id);
    if (it == rendering_.end()) {
      // Songs nobody hears let their samples go at the end of this Sync, so
      // the one being rendered is never held beside another.
      for (auto& [id, cached] : clips_) {
        if (LetGoWhenSilent(*cached.clip) && !Sounding(id)) cached.silentSyncs = kSilentSyncsBeforeRelease;
      }
      Rendering& r = rendering_[clip->id];
      r.clip = clip;
      if (inSteps) {
        r.steps = clip->renderSteps();
      } else {
        r.whole = std::async(kHaveThreads ? std::launch::async : std::launch::deferred, clip->render);
      }
      return nullptr;
    }
    Rendering& r = it->second;
    if (r.steps) {
      if (!r.steps->Step()) return nullptr;
      clip->SetRendered(r.steps->TakeSamples());
    } else if (!kHaveThreads || r.whole.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      clip->SetRendered(r.whole.get());
    } else {
      return nullptr;
    }
    rendering_.erase(it);
  }
  if (clip->Samples().empty()) return nullptr;
  if (auto it = clips_.find(clip->id); it != clips_.end()) return it->second.chunk;
  // The mixer only reads the samples; the cache holds the clip so they outlive the chunk.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data()));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->samples.size() * sizeof(int16_t)));
  if (chunk) clips_[clip->id] = {clip, chunk};
  return chunk;
}

void MixerAudio::SyncSource(World& world, AudioSource& source, Voice& voice) {
  if (!source.isPlaying()) {
    if (voice.sounding) Mix_HaltChannel(voice.channel);
    voice.sounding = false;
    voice.awaitingSamples = false;
    voice.serial = source.playSerial();
    return;
  }
  const double startedAt = world.time.time - source.playbackTime();
  const float loopLength = source.loop ? source.clip->length : 0;
  bool restart = !voice.sounding || source.playSerial() != voice.serial || source.clip->id != voice.clipId ||
                 !SameStart(startedAt, voice.startedAt, loopLength);
  if (restart) {
    voice.serial = source.playSerial();
    voice.clipId = source.clip->id;
    voice.startedAt = startedAt;
    voice.sounding = true;
    if (Mix_Chunk* chunk = ChunkFor(source.clip)) {
      Mix_PlayChannel(voice.channel, chunk, source.loop ? -1 : 0);
      voice.awaitingSamples = false;
    } else {
      Mix_HaltChannel(voice.channel);  // a clip without samples sounds as silence
      voice.awaitingSamples = source.clip->awaitingRender();
    }
  } else if (voice.awaitingSamples) {
    // Rendered by now? Then it starts, a moment late.
    if (Mix_Chunk* chunk = ChunkFor(source.clip)) {
      Mix_PlayChannel(voice.channel, chunk, source.loop ? -1 : 0);
      voice.awaitingSamples = false;
    }
  }
}

void MixerAudio::Sync(World& world) {
  if (!open_) return;
  for (auto& [source, voice] : voices_) voice.seen = false;
  std::vector<std::pair<AudioSource*, Voice*>> live;
  for (SceneObject* o : world.objects()) {
    for (AudioSource* source : o->GetComponents<AudioSource>()) {
      auto [it, added] = voices_.try_emplace(Handle<AudioSource>(source));
      if (added) it->second.channel = AcquireChannel();
      it->second.seen = true;
      live.emplace_back(source, &it->second);
    }
  }
  // Every volume first: a sound joining its mix group never plays over the
  // others of the group before they were turned down to their new share.
  const auto shares = MixGroupShares(world);
  for (auto [source, voice] : live) {
    const float volume = Clamp01(source->volume) * ShareOf(shares, source);
    Mix_Volume(voice->channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  }
  for (auto [source, voice] : live) SyncSource(world, *source, *voice);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.seen) {
      ++it;
      continue;
    }
    Mix_HaltChannel(it->second.channel);
    freeChannels_.push_back(it->second.channel);
    it = voices_.erase(it);
  }
  DropUnusedClips();
}

bool MixerAudio::Sounding(uint64_t clipId) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [clipId](const auto& v) { return v.second.sounding && v.second.clipId == clipId; });
}

void MixerAudio::QueueAhead(std::vector<AudioClipPtr> clips) { ahead_.assign(clips.rbegin(), clips.rend()); }

void MixerAudio::RenderOneAhead() {
  if (!open_) return;
  while (!ahead_.empty()) {
    AudioClipPtr clip = std::move(ahead_.back());
    ahead_.pop_back();
    if (clip && clip->awaitingRender() && clip->rendersQuickly) {
      clip->Samples();
      return;
    }
  }
}

void MixerAudio::DropUnusedClips() {
  // A song made in steps that nobody waits for any more holds its samples
  // so far: it starts again if asked again.
  std::erase_if(rendering_, [this](const auto& r) { return r.second.steps && !Sounding(r.first); });
  for (auto it = clips_.begin(); it != clips_.end();) {
    CachedClip& cached = it->second;
    cached.silentSyncs = Sounding(it->first) ? 0 : cached.silentSyncs + 1;
    const bool unheld = cached.clip.use_count() == 1;
    const bool rerenderable = LetGoWhenSilent(*cached.clip) && cached.silentSyncs >= kSilentSyncsBeforeRelease;
    if (unheld || rerenderable) {
      Mix_FreeChunk(cached.chunk);  // halts any channel still playing it
      if (!unheld) cached.clip->ReleaseSamples();
      it = clips_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lapswap
