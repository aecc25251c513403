// The sound-effect voice pool: lowest free voice, growth, drop, the audio
// gate and the single instance.
#include <gtest/gtest.h>

#include "../race/race_fixture.h"
#include "audio/audio_manager.h"
#include "engine/audio_source.h"
#include "scenes/race_scene.h"

namespace lapswap::race_test {
namespace {

class VoicePool : public RaceWorldTest {
 protected:
  // The inner braces close the build scope before the manager is returned, so callers get it after
  // building has ended.
  AudioManager* Make() {
    AudioManager* m;
    {
      World::BuildScope scope(world_);
      m = BuildSoundManager(world_);
    }
    return m;
  }
  AudioSource* Voice(AudioManager* m, size_t i) { return m->pooledObjects[i]->GetComponent<AudioSource>(); }
  AudioClipPtr clip_ = MakeSilentClip("beep", 1);
};

TEST_F(VoicePool, LowestFreeVoiceWins) {
  AudioManager* m = Make();
  ASSERT_EQ(m->pooledObjects.size(), 5u);
  // Voice 1 is made busy by hand. The first PlayClip then takes voice 0, the second has to skip 1
  // and take 2, and PlayClipAtPoint is left with 3.
  Voice(m, 1)->clip = clip_;
  Voice(m, 1)->Play();
  m->PlayClip(clip_);
  EXPECT_TRUE(Voice(m, 0)->isPlaying());
  m->PlayClip(clip_);
  EXPECT_TRUE(Voice(m, 2)->isPlaying());
  m->PlayClipAtPoint(clip_, {3, 4, 0});
  EXPECT_EQ(m->pooledObjects[3]->transform().position(), (Vec3{3, 4, 0}));
}

TEST_F(VoicePool, BusyPoolGrowsOrDrops) {
  for (bool grow : {true, false}) {
    AudioManager* m = Make();
    m->willGrow = grow;
    // Five calls occupy the five voices, so the sixth finds none free: it either adds a voice at
    // index 5 or is dropped.
    for (int i = 0; i < 5; ++i) m->PlayClip(clip_);
    m->PlayClip(clip_);
    EXPECT_EQ(m->pooledObjects.size(), grow ? 6u : 5u);
    EXPECT_EQ(m->maxCount, grow ? 6 : 5);
    if (grow) {
      EXPECT_TRUE(Voice(m, 5)->isPlaying());
    }
    // The manager must be gone before the next pass calls Make, because a second one would remove
    // itself.
    world_.Destroy(&m->gameObject());
    world_.Frame(kDt);
  }
}

TEST_F(VoicePool, AudioOffTouchesNoVoice) {
  AudioManager* m = Make();
  Gm().gamePrefs->Settings->ToggleAudio();
  ASSERT_FALSE(Gm().IsAudioOn());
  // Seven requests are more than the five voices, so growth would show here as well as playback.
  for (int i = 0; i < 7; ++i) m->PlayClip(clip_);
  EXPECT_EQ(m->pooledObjects.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(Voice(m, i)->isPlaying());
    EXPECT_EQ(Voice(m, i)->clip, nullptr);
  }
}

TEST_F(VoicePool, SecondManagerRemovesItselfAndIndexOutsideTheTableIsIgnored) {
  AudioManager* first = Make();
  first->clips = {clip_};
  Make();
  world_.Frame(kDt);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(first->pooledObjects.size(), 5u);
  // The table holds one clip, so index 1 is just past its end.
  first->PlayClip(1);
  EXPECT_FALSE(Voice(first, 0)->isPlaying());
  first->PlayClip(AudioManager::AudioSX::Button);
  EXPECT_TRUE(Voice(first, 0)->isPlaying());
}

}  // namespace
}  // namespace lapswap::race_test
