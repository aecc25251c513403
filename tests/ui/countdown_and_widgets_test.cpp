// The countdowns, the help text and the button pulse, frame by frame.
#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween/progress_tween.h"
#include "engine/ui_text.h"
#include "front_end_fixture.h"
#include "ui/bounce_button_script.h"
#include "ui/help_txt.h"
#include "ui/start_counter.h"
#include "ui/start_counter_spr.h"

namespace lapswap {
namespace {

// Runs the front end's small timed widgets frame by frame and checks what is on show after each
// step: two countdowns, a fading help text and a pulsing button. Objects are built and wired
// inside a BuildScope, then time is driven with fixed frame lengths chosen so that the expected
// moments fall on known frames. The text countdown moves on when a tween ends, while the other
// widgets change as frames pass. Both countdowns also set the game state, and the tests that check
// their sounds create the sound manager before the widget.
class WidgetTest : public FrontEndTest {
 protected:
  std::array<AudioClipPtr, 4> Clips() {
    return {MakeSilentClip("c0", 0.1f), MakeSilentClip("c1", 0.1f), MakeSilentClip("c2", 0.1f),
            MakeSilentClip("c3", 0.1f)};
  }
  GameManager& Gm() { return GameManager::Of(world_); }
};

TEST_F(WidgetTest, StartCounterCountsDownOnTweenEndsSetsPlayAtGoAndHidesItsParent) {
  AddSoundManager();
  SceneObject *holder, *counter;
  StartCounter* count;
  UiText* text;
  {
    World::BuildScope scope(world_);
    holder = world_.Create("StartCounter");
    counter = world_.Create("Counter", holder);
    text = counter->AddComponent<UiText>();
    auto* tween = counter->AddComponent<ProgressTween>();
    tween->wrap = TweenWrap::Once;
    tween->SetDuration(0.5f);
    count = counter->AddComponent<StartCounter>();
    count->txtCount = text;
    count->acCounts = Clips();
    // This callback is what moves the countdown on: each end of the 0.5 s tween takes one step.
    // Without it the text would stay at "3".
    tween->onArriveAtEnding.push_back([count] { count->DecreaseCount(); });
    holder->SetActive(false);
  }
  Gm().gameState = GameStates::StartCounting;
  holder->SetActive(true);
  // Seen at 0.1 s steps: "3" at once, then one step per 0.5 s, counted from
  // the end of the frame in which the countdown was shown (frame 0).
  struct Row {
    int frames;
    const char* text;
    GameStates state;
    bool shown;
  };
  // Frames add up from row to row: "2" after 6, "1" after 11, "GO!" with Play after 16, and the
  // parent hidden after 21. The first step needs 6 frames, not 5, because the frame of activation
  // does not count towards the 0.5 s.
  const Row rows[] = {{0, "3", GameStates::StartCounting, true},
                      {6, "2", GameStates::StartCounting, true},
                      {5, "1", GameStates::StartCounting, true},
                      {5, "GO!", GameStates::Play, true},
                      {5, "GO!", GameStates::Play, false}};
  for (const Row& r : rows) {
    Frames(r.frames, 0.1f);
    SCOPED_TRACE(r.text);
    EXPECT_EQ(text->text, r.text);
    EXPECT_EQ(Gm().gameState.value(), r.state);
    EXPECT_EQ(holder->activeSelf(), r.shown);
  }
  // The clip index is the number still to count, so the order runs down from c3 to c0 at "GO!".
  EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"c3", "c2", "c1", "c0"}));
}

// Three steps lead from "3" to "GO!", and Play then replaces even Killed. The counter has no text
// and no clips here, so DecreaseCount must also work without them. The picture countdown differs:
// it leaves a state such as Menu alone.
TEST_F(WidgetTest, StartCounterSetsPlayWhateverTheState) {
  SceneObject* holder;
  StartCounter* count;
  {
    World::BuildScope scope(world_);
    holder = world_.Create("Holder");
    SceneObject* c = world_.Create("Counter", holder);
    c->AddComponent<ProgressTween>();
    count = c->AddComponent<StartCounter>();
  }
  Gm().gameState = GameStates::Killed;
  for (int i = 0; i < 3; ++i) count->DecreaseCount();
  EXPECT_EQ(Gm().gameState.value(), GameStates::Play);
}

// Holds a picture countdown that is fully wired but inactive, so a test can set the game state
// first and start the count by activating the object.
class StartCounterSprTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    AddSoundManager();
    World::BuildScope scope(world_);
    counterObject_ = world_.Create("StartCounter");
    renderer_ = counterObject_->AddComponent<SpriteRenderer>();
    // The three colour channels differ from each other and from 1, so a fade that touched more
    // than alpha would show up.
    renderer_->color = {0.5f, 0.6f, 0.7f, 1};
    counter_ = counterObject_->AddComponent<StartCounterSpr>();
    counter_->targetSprite = renderer_;
    for (int i = 0; i < 4; ++i) {
      auto s = std::make_shared<Sprite>();
      s->name = "p" + std::to_string(i);
      pictures_[static_cast<size_t>(i)] = s;
    }
    counter_->sprSprites = pictures_;
    counter_->acCounts = Clips();
    counterObject_->SetActive(false);
  }
  SceneObject* counterObject_ = nullptr;
  SpriteRenderer* renderer_ = nullptr;
  StartCounterSpr* counter_ = nullptr;
  std::array<SpritePtr, 4> pictures_;
};

TEST_F(StartCounterSprTest, OnePictureASecondFadingOutPlayAtThreeSecondsHiddenAtFour) {
  Gm().gameState = GameStates::StartCounting;
  counterObject_->SetActive(true);
  EXPECT_EQ(renderer_->sprite, pictures_[0]);
  EXPECT_FLOAT_EQ(renderer_->color.a, 1);
  // Alpha is 1 minus the part of the second gone by: two frames of 0.25 s leave 0.5. Quarter
  // seconds add up exactly in floats, so whole seconds fall on a frame: picture 1 after 4 frames,
  // picture 3 after 12, hidden after 16.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(renderer_->color.a, 0.5f);
  EXPECT_FLOAT_EQ(renderer_->color.b, 0.7f);
  Frames(2, 0.25f);
  EXPECT_EQ(renderer_->sprite, pictures_[1]);
  EXPECT_FLOAT_EQ(renderer_->color.a, 1);
  Frames(8, 0.25f);
  EXPECT_EQ(renderer_->sprite, pictures_[3]);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Play);
  EXPECT_TRUE(counterObject_->activeSelf());
  Frames(4, 0.25f);
  EXPECT_FALSE(counterObject_->activeSelf());
  EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
}

TEST_F(StartCounterSprTest, GoPictureLeavesAnyOtherStateAlone) {
  Gm().gameState = GameStates::Menu;
  counterObject_->SetActive(true);
  Frames(12, 0.25f);
  EXPECT_EQ(renderer_->sprite, pictures_[3]);
  EXPECT_EQ(Gm().gameState.value(), GameStates::Menu);
}

// One frame gives at most one step, and the time left over is dropped: after 2.5 s the counter is
// 1 and the timer 0, not 1.5. A long stall therefore delays the count instead of skipping
// pictures.
TEST_F(StartCounterSprTest, AFrameLongerThanASecondAdvancesOneStepFromZero) {
  counterObject_->SetActive(true);
  world_.Frame(2.5f);
  EXPECT_EQ(counter_->counter(), 1);
  EXPECT_FLOAT_EQ(counter_->timer(), 0);
  EXPECT_FLOAT_EQ(renderer_->color.a, 1);
}

TEST_F(WidgetTest, HelpTextFadesInStaysFadesOutAndHides) {
  SceneObject* o;
  TextMesh* tm;
  {
    World::BuildScope scope(world_);
    o = world_.Create("HelpTxt");
    tm = o->AddComponent<TextMesh>();
    tm->color = {1, 0.5f, 0.25f, 1};
    o->AddComponent<HelpTxt>();
    o->SetActive(false);
  }
  o->SetActive(true);
  auto* help = o->GetComponent<HelpTxt>();
  EXPECT_FLOAT_EQ(tm->color.a, 0);
  // At 0.5 s frames with the defaults: in over 2 s, shown 2 s, out over 2 s.
  const float alphas[] = {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f};
  for (float a : alphas) {
    world_.Frame(0.5f);
    EXPECT_FLOAT_EQ(tm->color.a, a);
  }
  EXPECT_TRUE(o->activeSelf());
  // The twelfth frame, at 6 s, brings alpha to 0 and hides the object in that same frame.
  world_.Frame(0.5f);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(help->state(), HelpTxt::Idle);
  EXPECT_FLOAT_EQ(tm->color.g, 0.5f);
}

TEST_F(WidgetTest, HelpTextRestartsFromZeroWhenActivatedAgainMidFade) {
  SceneObject* o;
  {
    World::BuildScope scope(world_);
    o = world_.Create("HelpTxt");
    o->AddComponent<TextMesh>();
    o->AddComponent<HelpTxt>();
  }
  // 1.5 s is still inside the 2 s fade-in, so the restart below has a partly faded text to reset.
  Frames(3, 0.5f);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FLOAT_EQ(o->GetComponent<TextMesh>()->color.a, 0);
  EXPECT_EQ(o->GetComponent<HelpTxt>()->state(), HelpTxt::FadingIn);
}

TEST_F(WidgetTest, BouncePulsesBetweenBoundsTurningAboutEveryFiftiethOfASecondAfterPopUp) {
  SceneObject* o;
  BounceButtonScript* bounce;
  {
    World::BuildScope scope(world_);
    o = world_.Create("PlayButton");
    bounce = o->AddComponent<BounceButtonScript>();
    bounce->goingUp = true;
  }
  Frames(11, 0.01f);  // the pop-up: 1 to 1.1 at 1 per second
  EXPECT_FALSE(bounce->goingUp);
  EXPECT_GE(o->transform().localScale.x, 1.1f);
  float lo = 10, hi = 0;
  int turns = 0;
  bool growing = false;
  // Taken near 1.1, before the shrink. The first frame of the loop therefore compares as smaller
  // and matches growing = false, so the way down is not counted as a turn.
  float last = o->transform().localScale.x;
  Frames(100, 0.01f);  // shrinks back into the band
  for (int i = 0; i < 10000; ++i) {
    world_.Frame(0.001f);
    float x = o->transform().localScale.x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    // A turn is a change of direction. Frames that leave the scale unchanged are passed over, or
    // they would read as shrinking.
    if ((x > last) != growing && x != last) {
      growing = x > last;
      ++turns;
    }
    last = x;
  }
  // One frame's step (0.0004) past a bound at most; 10 s of turns every ~0.05 s.
  EXPECT_GE(lo, 0.98f - 0.00041f);
  EXPECT_LE(hi, 1.0f + 0.00041f);
  // The band is 0.02 wide and the scale moves 0.4 per second, so one crossing takes 0.05 s and 10
  // s hold about 200. The margin covers the frame or so that each overshoot adds.
  EXPECT_NEAR(turns, 200, 10);
  EXPECT_FLOAT_EQ(o->transform().localScale.z, 1);
  // A held button must keep its scale; left free it would move 0.004 in each of these frames.
  bounce->buttonHit = true;
  Vec3 held = o->transform().localScale;
  Frames(5, 0.01f);
  EXPECT_EQ(o->transform().localScale, held);
}

}  // namespace
}  // namespace lapswap
