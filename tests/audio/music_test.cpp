// Background music: the cross-fade frame by frame, requests during a fade,
// the music switch, and pause, resume and quit.
#include <gtest/gtest.h>

#include "../ui/front_end_fixture.h"
#include "audio/game_music_manager_script.h"
#include "audio/game_music_script.h"
#include "engine/object.h"

namespace lapswap {
namespace {

class MusicTest : public FrontEndTest {
 protected:
  // The base SetUp comes first because world_ is used straight after it. The source is handed to
  // the script inside the build scope, so the link is in place when the scope ends.
  void SetUp() override {
    FrontEndTest::SetUp();
    World::BuildScope scope(world_);
    SceneObject* o = world_.Create("GameMusic");
    source_ = o->AddComponent<AudioSource>();
    source_->loop = true;
    music_ = o->AddComponent<GameMusicScript>();
    music_->m_AudioSource = source_;
  }
  bool MusicOn() { return GameManager::Of(world_).gamePrefs->Settings->MusicOn(); }
  /// Starts `a` and lets it reach full volume.
  void PlayAtFullVolume(const AudioClipPtr& a) {
    // Ten frames are 2.5 s, which is enough for a start from silence at 0.2 a frame. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    music_->ChangeAudioTrack(a);
    Frames(10, 0.25f);
    ASSERT_FLOAT_EQ(source_->volume, 1);
  }

  AudioClipPtr menu_ = MakeSilentClip("acMenu", 10);
  AudioClipPtr play_ = MakeSilentClip("acPlay", 8);
  AudioClipPtr other_ = MakeSilentClip("other", 5);
  AudioSource* source_ = nullptr;
  GameMusicScript* music_ = nullptr;
};

TEST_F(MusicTest, CrossFadeAtQuarterSecondFramesFollowsTheDefaultSpeeds) {
  PlayAtFullVolume(menu_);
  music_->ChangeAudioTrack(play_);
  // Volume after each 0.25 s frame: four down by 0.25, the swap, then up by 0.2.
  const float volumes[] = {0.75f, 0.5f, 0.25f, 0, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  // At i = 3 the volume has reached 0 but the old clip is still set. The frame at i = 4 is spent
  // on the swap, and the rise starts at i = 5.
  for (size_t i = 0; i < std::size(volumes); ++i) {
    world_.Frame(0.25f);
    SCOPED_TRACE(i);
    EXPECT_NEAR(source_->volume, volumes[i], 1e-5);
    EXPECT_EQ(source_->clip, i < 4 ? menu_ : play_);
  }
  EXPECT_TRUE(source_->isPlaying());
  // One more frame shows that the volume stays at 1 instead of climbing past it.
  world_.Frame(0.25f);
  EXPECT_FLOAT_EQ(source_->volume, 1);
  auto music = Events("music");
  // The first event belongs to the start of the menu clip, the second to the fade under test.
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[1]["clip"], "acPlay");
}

TEST_F(MusicTest, RequestsDuringAFadeOutFollowTheLatest) {
  PlayAtFullVolume(menu_);
  // Drops the event from starting the menu clip, so that the emptiness check below speaks for the
  // fade alone.
  world_.trace.ClearRecent();
  music_->ChangeAudioTrack(play_);
  world_.Frame(0.25f);
  music_->ChangeAudioTrack(menu_);  // asked back while it fades out: it comes back up
  EXPECT_EQ(music_->pendingClip(), menu_);
  // The volume stood at 0.75 when the clip was asked back, so two frames go to 0.95 and then stop
  // at 1.
  Frames(2, 0.25f);
  EXPECT_EQ(source_->clip, menu_);
  EXPECT_FLOAT_EQ(source_->volume, 1);
  EXPECT_TRUE(Events("music").empty()) << "the fading clip was never replaced";

  music_->ChangeAudioTrack(play_);
  world_.Frame(0.25f);
  music_->ChangeAudioTrack(other_);  // a third clip only replaces the target
  EXPECT_EQ(music_->pendingClip(), other_);
  // The fade goes on from 0.75 to 0.5 and does not begin again for the new target. The three
  // frames after it go to 0.25, to 0, and then swap the clip.
  world_.Frame(0.25f);
  EXPECT_NEAR(source_->volume, 0.5f, 1e-6);
  Frames(3, 0.25f);
  EXPECT_EQ(source_->clip, other_);
}

TEST_F(MusicTest, WithMusicOffTheChangeCompletesSilently) {
  GameManager::Of(world_).ToggleMusic();
  ASSERT_FALSE(MusicOn());
  // The fade depends on the volume alone and runs while nothing is playing, so the clip is ready
  // when the switch goes back on. No frame passes between the toggles and their checks: the switch
  // acts at once.
  music_->ChangeAudioTrack(menu_);
  Frames(10, 0.25f);
  EXPECT_EQ(source_->clip, menu_);
  EXPECT_FLOAT_EQ(source_->volume, 1);
  EXPECT_FALSE(source_->isPlaying());
  GameManager::Of(world_).ToggleMusic();
  EXPECT_TRUE(source_->isPlaying());
  GameManager::Of(world_).ToggleMusic();
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(MusicTest, PauseStopsAndResumeRestartsOnlyWhatWasPlaying) {
  PlayAtFullVolume(menu_);
  world_.ApplicationPause(true);
  EXPECT_FALSE(source_->isPlaying());
  world_.ApplicationPause(false);
  EXPECT_TRUE(source_->isPlaying());
  // With music off before the pause, nothing was playing, so resuming has nothing to restart.
  GameManager::Of(world_).ToggleMusic();
  world_.ApplicationPause(true);
  world_.ApplicationPause(false);
  EXPECT_FALSE(source_->isPlaying());
  // Music is turned on again first, so that quitting has a playing source to stop.
  GameManager::Of(world_).ToggleMusic();
  world_.ApplicationQuit();
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(MusicTest, SceneManagerAsksForItsTrackUnlessOneOfThatNameIsThere) {
  {
    World::BuildScope scope(world_);
    world_.Create("MusicManager")->AddComponent<GameMusicManagerScript>()->NewMusic = menu_;
  }
  // No frame has run yet: with no earlier clip to fade out, the request sets its clip immediately.
  EXPECT_EQ(source_->clip, menu_);
  Frames(10, 0.25f);
  // A later scene asking for a clip of the same name neither fades nor restarts it.
  uint64_t serial = source_->playSerial();
  {
    World::BuildScope scope(world_);
    world_.Create("MusicManager2")->AddComponent<GameMusicManagerScript>()->NewMusic = MakeSilentClip("acMenu", 10);
  }
  world_.Frame(0.25f);
  EXPECT_FLOAT_EQ(source_->volume, 1);
  EXPECT_EQ(source_->clip, menu_);
  // A restart could leave both the clip and the volume looking the same, so the play serial is
  // compared too.
  EXPECT_EQ(source_->playSerial(), serial);
}

TEST_F(MusicTest, ALaterMusicObjectRemovesItselfAndTheFirstKeepsPlaying) {
  PlayAtFullVolume(menu_);
  SceneObject* copy;
  {
    World::BuildScope scope(world_);
    copy = world_.Create("GameMusic");
    copy->AddComponent<AudioSource>();
    copy->AddComponent<GameMusicScript>();
  }
  // The later object is gone after this frame. Both objects carry the same name, so the checks
  // compare pointers and count what is left in the world.
  world_.Frame(0.1f);
  EXPECT_EQ(GameMusicScript::instance(), music_);
  EXPECT_EQ(world_.FindAny("GameMusic"), &music_->gameObject());
  EXPECT_EQ(world_.objects().size(), 1u);
  EXPECT_TRUE(music_->gameObject().survivesSceneLoad());
}

}  // namespace
}  // namespace lapswap
