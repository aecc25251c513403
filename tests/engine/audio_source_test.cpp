// AudioSource playing state follows the clip length in game time.
#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {
namespace {

class Audio : public ::testing::Test {
 protected:
  AudioSource* Source(float clipSeconds) {
    auto* s = world.Create("Voice")->AddComponent<AudioSource>();
    s->clip = MakeSilentClip("beep", clipSeconds);
    return s;
  }
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  World world;
};

TEST_F(Audio, PlaysForTheClipLengthAndAReplayStartsOver) {
  AudioSource* s = Source(0.35f);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Run(3);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->playbackTime(), 0.3f, 1e-4f);
  Run(1);
  EXPECT_FALSE(s->isPlaying()) << "0.4 s past a 0.35 s clip";
  // Read after the first playback has ended, so the difference of one below belongs to the second
  // Play alone.
  uint64_t serial = s->playSerial();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->playSerial(), serial + 1);
}

TEST_F(Audio, GameTimeNotWallTimeAndPausedTimeKeepsItPlaying) {
  AudioSource* s = Source(0.25f);
  s->Play();
  // Ten frames of 0.1 s are four times the clip's length, but at scale 0 none of it counts as game
  // time. Back at scale 1, three frames make 0.3 s and outlast the 0.25 s clip.
  world.time.timeScale = 0;
  Run(10);
  EXPECT_TRUE(s->isPlaying());
  world.time.timeScale = 1;
  Run(3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, LoopKeepsPlayingUntilStoppedOrDisabled) {
  AudioSource* s = Source(0.25f);
  s->loop = true;
  s->Play();
  Run(7);
  EXPECT_TRUE(s->isPlaying());
  // Two full passes take 0.5 s of the 0.7 s, which leaves 0.2 s.
  EXPECT_NEAR(s->playbackTime(), 0.2f, 1e-3f) << "0.7 s into a 0.25 s loop";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Started again because Stop already ended the voice; otherwise the check after SetActive would
  // pass without testing anything.
  s->Play();
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying()) << "disabling stops the voice";
}

TEST_F(Audio, NoClipMeansNothingPlaysAndPlayOnAwakeStartsAtCreation) {
  auto* silent = world.Create("Silent")->AddComponent<AudioSource>();
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());

  SceneObject* o = world.Create("Auto");
  // Deactivated before the component is added, so that clip and playOnAwake are already set when
  // activation wakes it.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = MakeSilentClip("music", 5);
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace lapswap
