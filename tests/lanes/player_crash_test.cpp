// A contact ends the run: effect, sounds, Killed, and Menu two seconds later
// unless the player runner is disabled or destroyed first.
#include "engine/physics2d.h"
#include "runners_fixture.h"

namespace lapswap {
namespace {

// What happens to the player runner between the contact and the moment the menu is due.
enum class AfterCrash { Nothing, Disable, Destroy };

struct CrashCase {
  const char* name;
  AfterCrash after;
  // Menu only if the runner is left alone; disabling or destroying it drops the pending return, so
  // the state stays Killed.
  GameStates stateAfterTwoSeconds;
};

class Crash : public RunnersTest, public ::testing::WithParamInterface<CrashCase> {
 protected:
  /// Activates the player runner in Play and drops an obstacle on it.
  void CrashPlayer() {
    gm->gameState = GameStates::Play;
    lanes.goPlayer->SetActive(true);
    // The first frame in Play puts the runner on its lane and the next lets it move. The rock has
    // to be placed after that, or it would lie where the runner no longer is.
    Frames(2);
    SceneObject* rock = world.Create("Rock");
    rock->transform().SetPosition(lanes.goPlayer->transform().position());
    rock->AddComponent<CircleCollider2D>()->radius = 0.3f;
    // Empties the trace, so the list checked after the crash holds only sounds from the contact
    // frame onwards.
    TakeSounds();
    Frames(1);
  }
};

TEST_P(Crash, EndsTheRunAndReturnsToTheMenuAfterTwoSeconds) {
  CrashPlayer();
  ASSERT_EQ(gm->gameState.value(), GameStates::Killed);
  SceneObject* burst = Player().goCrashParticle;
  EXPECT_TRUE(burst->activeSelf());
  ExpectNear(burst->transform().position(), lanes.goPlayer->transform().position());
  // The fixture has a single cry clip, so two cries show up as the same name twice.
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"crash", "cry", "cry"}));

  switch (GetParam().after) {
    case AfterCrash::Nothing:
      break;
    case AfterCrash::Disable:
      lanes.OnMenuReturn();
      break;
    case AfterCrash::Destroy:
      world.Destroy(lanes.goPlayer);
      break;
  }
  // 95 frames of 0.02 s are 1.9 s after the contact frame, still short of two seconds. The 10
  // frames that follow bring it to 2.1 s, so a pending return must have happened by then.
  Frames(95);
  EXPECT_EQ(gm->gameState.value(), GameStates::Killed) << "not before two seconds";
  Frames(10);
  EXPECT_EQ(gm->gameState.value(), GetParam().stateAfterTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(PlayerRunner, Crash,
                         ::testing::Values(CrashCase{"Untouched", AfterCrash::Nothing, GameStates::Menu},
                                           CrashCase{"Disabled", AfterCrash::Disable, GameStates::Killed},
                                           CrashCase{"Destroyed", AfterCrash::Destroy, GameStates::Killed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnersTest, CrashWithoutEffectOrCriesOrSoundManagerStillEndsTheRun) {
  Player().goCrashParticle = nullptr;
  Player().goAutchAudio.clear();
  world.Destroy(world.Find("SoundManager"));
  Frames(1);
  // Stops the test here if a sound manager still exists, since the crash would then not prove that
  // it copes without one.
  ASSERT_EQ(AudioManager::Instance(), nullptr);
  gm->gameState = GameStates::Play;
  lanes.goPlayer->SetActive(true);
  Frames(2);
  SceneObject* rock = world.Create("Rock");
  rock->transform().SetPosition(lanes.goPlayer->transform().position());
  rock->AddComponent<CircleCollider2D>();
  Frames(1);
  EXPECT_EQ(gm->gameState.value(), GameStates::Killed);
  // 101 frames are 2.02 s, just past the delay.
  Frames(101);
  EXPECT_EQ(gm->gameState.value(), GameStates::Menu);
}

}  // namespace
}  // namespace lapswap
