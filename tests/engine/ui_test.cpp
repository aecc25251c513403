// Canvas scale and RectTransform layout; button clicks and pointer hover
// through the UI event system.
#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/world.h"

namespace lapswap {
namespace {

// Allows a thousandth of a pixel for float rounding in the layout. The label tells which case
// failed, since the failure is reported from inside this helper.
void ExpectRect(Rect r, Rect expected, const char* what) {
  EXPECT_NEAR(r.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(r.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(r.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(r.height, expected.height, 1e-3f) << what;
}

// Gives each test a world with a canvas and an event system. Touches and the pointer are written
// into world.input and take effect when a frame runs.
class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen.Resize(540, 960);  // half the 1080x1920 reference: 0.5 px per canvas unit
    canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();
    world.Create("EventSystem")->AddComponent<UiEventSystem>();
  }
  // Leaves the anchors and pivot at their defaults, which centre the button on the screen. At half
  // a pixel per unit, {0, 0} with size {200, 100} covers x 220 to 320 and y 455 to 505, and {0,
  // 400} moves the centre up to y 680.
  UiButton* Button(const std::string& name, Vec2 at, Vec2 size, int* clicks) {
    SceneObject* o = world.Create(name, canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    auto* b = o->AddComponent<UiButton>();
    // The lambda holds the bare pointer, so the caller's counter must outlive every frame in which
    // the button can be clicked.
    b->onClick = [clicks] { ++*clicks; };
    return b;
  }
  void Touch(TouchPhase phase, Vec2 at) {
    // The qualified name is needed because the method Touch hides the type of the same name inside
    // this class.
    world.input.touches = {lapswap::Touch{0, at, phase}};
    world.Frame(1 / 60.0f);
    // Cleared so that a frame run later without a touch does not see this one again.
    world.input.touches.clear();
  }

  World world;
  SceneObject* canvas = nullptr;
};

TEST_F(Ui, RectTransformAnchorsAndSizesScaleWithTheCanvas) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels on 540x960
  };
  // Offsets and sizes are halved, anchors are fractions of the screen. For the moved case the
  // centre is 270 + 50 = 320 by 480 - 100 = 380, and taking off half of 100x50 gives {270, 355}.
  // For the stretched case sizeDelta is added to the anchored span: 540 - 20 = 520 wide, centred
  // on 270, so x is 10.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
      {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}, {270, 355, 100, 50}},
      {"top-left corner, pivot at its own corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100}, {10, 900, 50, 50}},
      {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}, {10, 5, 520, 60}},
      {"whole screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    auto* rt = world.Create(c.what, canvas)->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->ScreenRect(), c.expected, c.what);
  }
}

TEST_F(Ui, CanvasFitsTheReferenceInsideAnyScreenAndChildrenNestInTheirParent) {
  // The smaller ratio wins: 1000 / 1920 is about 0.52 and 1000 / 1080 about 0.93.
  world.screen.Resize(1000, 1000);  // wider than 9:16: the height decides
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1000.0f / 1920.0f);
  // Makes the scale factor 1, so the rectangles below read directly as canvas units.
  world.screen.Resize(1080, 1920);
  auto* panel = world.Create("Panel", canvas)->AddComponent<RectTransform>();
  panel->anchorMin = {0, 0};
  panel->anchorMax = {0, 0};
  panel->pivot = {0, 0};
  panel->anchoredPosition = {100, 200};
  panel->sizeDelta = {400, 300};
  // The panel covers x 100 to 500 and y 200 to 500. The inner element pins its own top-right
  // corner to the panel's at {500, 500}, so its 50x50 rectangle starts at {450, 450}.
  auto* inner = world.Create("Inner", &panel->gameObject())->AddComponent<RectTransform>();
  inner->anchorMin = {1, 1};
  inner->anchorMax = {1, 1};
  inner->pivot = {1, 1};
  inner->sizeDelta = {50, 50};
  ExpectRect(inner->ScreenRect(), {450, 450, 50, 50}, "top-right corner of the panel");
}

TEST_F(Ui, AScaledElementScalesWhatIsPlacedInsideItAboutItsPivot) {
  world.screen.Resize(1080, 1920);  // one pixel per canvas unit
  auto* group = world.Create("Group", canvas)->AddComponent<RectTransform>();
  group->anchoredPosition = {0, 0};
  group->sizeDelta = {400, 200};
  // Halves the group from 400x200 to 200x100 about its centre at {540, 960}, leaving its top-right
  // corner at {640, 1010}.
  group->transform().localScale = {0.5f, 0.5f, 1};
  auto* child = world.Create("Child", &group->gameObject())->AddComponent<RectTransform>();
  child->anchorMin = child->anchorMax = child->pivot = {1, 1};
  child->anchoredPosition = {-20, -20};
  child->sizeDelta = {100, 60};
  // The child's corner lies at {640 - 10, 1010 - 10}, because its offset of -20 is halved by the
  // group. Its size is 100 * 0.5 * 2 = 100 by 60 * 0.5 * 2 = 60, so the rectangle starts at {530,
  // 940}.
  child->transform().localScale = {2, 2, 1};
  ExpectRect(group->ScreenRect(), {440, 910, 200, 100}, "the group shrinks about its centre");
  // The child's offset and size are in the group's halved units; its own
  // scale doubles its size about its top-right pivot.
  ExpectRect(child->ScreenRect(), {530, 940, 100, 60}, "inside the top-right corner");
  // Unit scales multiply down the chain: 0.5 for the group, then 0.5 * 2 = 1 for the child.
  EXPECT_FLOAT_EQ(group->UnitScale().x, 0.5f);
  EXPECT_FLOAT_EQ(child->UnitScale().y, 1.0f);
}

TEST_F(Ui, AWideScreenUsesTheWideReferenceFromItsAspectOn) {
  auto* c = canvas->GetComponent<Canvas>();
  struct Case {
    int w, h;
    bool wide;
    float scale;
  };
  c->wideReferenceResolution = {1920, 1440};
  const Case cases[] = {
      {540, 960, false, 0.5f},              // portrait: the 1080 x 1920 reference
      {1400, 1000, false, 1000.0f / 1920},  // landscape, below the wide aspect of 1.5
      {1500, 1000, true, 1000.0f / 1440},   // from 1.5 on
      {1280, 720, true, 0.5f},
      {2400, 1080, true, 0.75f},
  };
  // Once the wide reference applies, the smaller ratio still decides: 1500x1000 gives 1500 / 1920
  // = 0.78 and 1000 / 1440 = 0.69, so 0.69 is used.
  for (const Case& k : cases) {
    world.screen.Resize(k.w, k.h);
    EXPECT_EQ(c->Wide(), k.wide) << k.w << "x" << k.h;
    EXPECT_NEAR(c->ScaleFactor(), k.scale, 1e-5f) << k.w << "x" << k.h;
  }
  // The screen is still 2400x1080 from the last row, which counted as wide a moment ago, so the
  // zero reference alone turns it off.
  c->wideReferenceResolution = {0, 0};
  EXPECT_FALSE(c->Wide()) << "without a wide reference no screen is wide";
}

// The counters are not reset between the gestures, so after the first full click the expected
// total stays at 1 and any stray click would raise it.
TEST_F(Ui, ClickNeedsDownAndUpOverTheSameInteractableButton) {
  int clicksA = 0, clicksB = 0;
  UiButton* a = Button("A", {0, 0}, {200, 100}, &clicksA);
  Button("B", {0, 400}, {200, 100}, &clicksB);
  const Vec2 overA{270, 480}, overB{270, 680}, nowhere{10, 10};

  Touch(TouchPhase::Began, overA);
  EXPECT_TRUE(a->pressed);
  EXPECT_EQ(clicksA, 0) << "a press alone is no click";
  Touch(TouchPhase::Ended, overA);
  EXPECT_EQ(clicksA, 1);
  EXPECT_FALSE(a->pressed);

  Touch(TouchPhase::Began, overA);
  Touch(TouchPhase::Moved, nowhere);
  Touch(TouchPhase::Ended, nowhere);
  EXPECT_EQ(clicksA, 1) << "sliding off cancels";

  Touch(TouchPhase::Began, overA);
  // The release lands on B, which took no press, while A was pressed but not released on.
  Touch(TouchPhase::Ended, overB);
  EXPECT_EQ(clicksA + clicksB, 1) << "up over another button clicks neither";

  Touch(TouchPhase::Began, overA);
  Touch(TouchPhase::Canceled, overA);
  EXPECT_EQ(clicksA, 1) << "a cancelled touch clicks nothing";

  a->interactable = false;
  Touch(TouchPhase::Began, overA);
  Touch(TouchPhase::Ended, overA);
  EXPECT_EQ(clicksA, 1) << "not interactable";
  // A direct call obeys the flag too and reports the refusal by returning false.
  EXPECT_FALSE(a->Click());
}

// Both buttons cover the same rectangle. The final count of 1 for the lower one also proves that
// the first tap did not reach it, because its counter runs through the whole test.
TEST_F(Ui, HiddenButtonIsNotHitAndTheTopmostOfOverlappingButtonsIs) {
  int under = 0, over = 0;
  Button("Under", {0, 0}, {200, 100}, &under);
  UiButton* top = Button("Over", {0, 0}, {200, 100}, &over);
  Touch(TouchPhase::Began, {270, 480});
  Touch(TouchPhase::Ended, {270, 480});
  EXPECT_EQ(over, 1) << "later siblings draw on top";
  top->gameObject().SetActive(false);
  Touch(TouchPhase::Began, {270, 480});
  Touch(TouchPhase::Ended, {270, 480});
  EXPECT_EQ(under, 1);
}

// Callbacks fire on crossing the edge, not per frame: moving from {270, 480} to {280, 470} stays
// inside and adds no event.
TEST_F(Ui, PointerEnterAndExitFollowTheHoveringPointer) {
  int clicks = 0;
  UiButton* b = Button("A", {0, 0}, {200, 100}, &clicks);
  std::vector<std::string> events;
  b->onPointerEnter = [&] { events.push_back("enter"); };
  b->onPointerExit = [&] { events.push_back("exit"); };
  // Unlike a touch, the pointer state stays set after the frame, until the next call replaces it.
  auto hover = [&](bool present, Vec2 at) {
    world.input.hasPointer = present;
    world.input.pointer = at;
    world.Frame(1 / 60.0f);
  };
  hover(true, {10, 10});
  hover(true, {270, 480});
  EXPECT_TRUE(b->hovered);
  hover(true, {280, 470});
  hover(true, {10, 10});
  hover(true, {270, 480});
  // The pointer vanishes without moving, still over the button, and that alone must bring the
  // second exit.
  hover(false, {270, 480});
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
  EXPECT_FALSE(b->hovered);
}

TEST_F(Ui, ReleaseAfterThePressedButtonWasDestroyedClicksNoNewcomer) {
  int gone = 0, newcomer = 0;
  UiButton* pressed = Button("Gone", {0, 0}, {200, 100}, &gone);
  Touch(TouchPhase::Began, {270, 480});
  world.Destroy(&pressed->gameObject());
  // Runs a frame between the destruction and the new button, so the two do not overlap.
  world.Frame(1 / 60.0f);
  // In its place, and often at its very address: a button that was never pressed.
  Button("Newcomer", {0, 0}, {200, 100}, &newcomer);
  // An event system that remembered just the address of the pressed button could take the newcomer
  // for it and count a click.
  Touch(TouchPhase::Ended, {270, 480});
  EXPECT_EQ(gone + newcomer, 0);
}

}  // namespace
}  // namespace lapswap
