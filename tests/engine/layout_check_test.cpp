// The layout check, one small screen per rule: what it reports, and what it
// lets pass (a button's own label, a text wholly under a dialog, a dialog
// over a keep-out).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/layout_check.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/text_metrics.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace lapswap {
namespace {

/// Every character 0.6 em wide, every line 1.2 em high; lines break between words.
class BlockMetrics : public TextMetrics {
 public:
  // Fills lines greedily, counting characters. "HELLO YOU" at 20 points has 12 px per character: 9
  // characters make 108 px, over a wrap width of 80, so the lines hold 5 and 3 characters and the
  // result is 60 x 48 on two lines.
  TextExtent Measure(const std::string& text, int pointSize, bool, int wrapWidth) override {
    if (text.empty()) return {};
    const float perChar = 0.6f * static_cast<float>(pointSize);
    std::vector<size_t> lines{0};
    size_t start = 0;
    while (start <= text.size()) {
      size_t space = std::min(text.find(' ', start), text.size());
      size_t word = space - start;
      // Taken afresh on each pass, because push_back may move the vector's elements and leave an
      // earlier reference dangling.
      size_t& line = lines.back();
      size_t longer = line == 0 ? word : line + 1 + word;
      // A word wider than the wrap width stays whole on an empty line, so the measured width can
      // exceed wrapWidth. A width of zero or less turns wrapping off.
      if (line > 0 && wrapWidth > 0 && static_cast<float>(longer) * perChar > static_cast<float>(wrapWidth))
        lines.push_back(word);
      else
        line = longer;
      // After the last word, space equals the text's size, so start goes one past it and the loop
      // ends.
      start = space + 1;
    }
    size_t widest = *std::max_element(lines.begin(), lines.end());
    return {static_cast<float>(widest) * perChar, 1.2f * static_cast<float>(pointSize) * lines.size(),
            static_cast<int>(lines.size())};
  }
  // Undoes the 1.2 em line height and drops any fraction: a 60 px line gives 50 points.
  int PointSizeForLineHeight(float linePixels) const override { return static_cast<int>(linePixels / 1.2f); }
};

/// A 1000 x 1000 screen whose canvas has one pixel per unit.
class LayoutCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen.Resize(1000, 1000);
    canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1000, 1000};
  }
  /// A rectangle with its bottom-left corner at `at` (pixels from the bottom-left).
  SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
    SceneObject* o = world.Create(name, parent ? parent : canvas);
    auto* r = o->AddComponent<RectTransform>();
    // With anchors and pivot all in the bottom-left corner, the position is a plain offset from
    // the parent's corner and sizeDelta is the whole size. Children's coordinates are therefore
    // relative to their parent.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return o;
  }
  UiText* Text(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size, const std::string& text,
               float fontSize = 20) {
    auto* t = Rect(name, parent, at, size)->AddComponent<UiText>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
  }
  UiButton* Button(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
    SceneObject* o = Rect(name, parent, at, size);
    o->AddComponent<UiImage>()->color = {0.2f, 0.6f, 0.4f, 1};
    return o->AddComponent<UiButton>();
  }
  SceneObject* Picture(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size, SpriteInsets insets = {}) {
    SceneObject* o = Rect(name, parent, at, size);
    auto sprite = std::make_shared<Sprite>();
    // The sprite's own size doesn't set the picture's size on screen, which comes from the
    // rectangle. The insets are fractions of that rectangle: 0.125 of a width of 400 keeps 50 px
    // free.
    sprite->width = sprite->height = 10;
    sprite->contentInsets = insets;
    o->AddComponent<UiImage>()->sprite = sprite;
    return o;
  }
  /// "rule object" of every problem found.
  std::vector<std::string> Problems(const LayoutCheckOptions& options = {}) {
    BlockMetrics metrics;
    std::vector<std::string> out;
    // Keeps the order in which the check reports. Tests compare the whole list, so an unexpected
    // problem fails them just as a missing one does.
    for (const LayoutProblem& p : CheckLayout(world, metrics, options)) out.push_back(p.rule + " " + p.object);
    return out;
  }
  using Found = std::vector<std::string>;

  World world;
  SceneObject* canvas = nullptr;
};

TEST_F(LayoutCheck, ATextMustFitItsBoxAndBeBigEnough) {
  Text("Fits", nullptr, {100, 0}, {200, 30}, "HELLO");          // 60 x 24
  Text("TooWide", nullptr, {100, 100}, {50, 30}, "HELLO");      // 60 > 50
  Text("Wrapped", nullptr, {100, 200}, {80, 30}, "HELLO YOU");  // two lines: 48 > 30
  // Fits its box easily, so only its 12 points are at fault; the 20 points of the other texts pass
  // the default options.
  Text("Small", nullptr, {100, 300}, {200, 30}, "HELLO", 12);
  EXPECT_EQ(Problems(), (Found{"text-fits Canvas/TooWide", "text-fits Canvas/Wrapped", "text-size Canvas/Small"}));
}

TEST_F(LayoutCheck, TextsAndControlsDoNotOverlapExceptAButtonAndItsLabel) {
  UiButton* a = Button("A", nullptr, {0, 0}, {200, 100});
  Text("Label", &a->gameObject(), {20, 20}, {160, 60}, "PLAY");
  Button("B", nullptr, {200, 0}, {200, 100});  // touches A's edge only
  // Covers 350 .. 450 across and 50 .. 150 up, so it shares a 50 x 50 corner with B, which ends at
  // 400 and 100. The pair gives one problem, under C's name.
  Button("C", nullptr, {350, 50}, {100, 100});
  EXPECT_EQ(Problems(), (Found{"overlap Canvas/C"}));
}

TEST_F(LayoutCheck, EverythingStaysInsideTheSafeAreaButBackdrops) {
  // The safe area runs from 80 to 920 up. UnderTheNotch spans 900 .. 1000 and leaves it by 80,
  // while the backdrop leaves it at both ends and still passes.
  world.screen.safeArea = {0, 80, 1000, 840};
  SceneObject* backdrop = Rect("Backdrop", nullptr, {0, 0}, {1000, 1000});
  backdrop->AddComponent<UiImage>()->color = {0, 0, 0, 1};
  Button("Inside", nullptr, {10, 100}, {100, 100});
  Button("UnderTheNotch", nullptr, {10, 900}, {100, 100});
  EXPECT_EQ(Problems(), (Found{"safe-area Canvas/UnderTheNotch"}));
}

TEST_F(LayoutCheck, ContentKeepsWithinThePartOfItsPictureTheInsetsLeave) {
  const SpriteInsets pillEnds{0.125f, 0.1f, 0.125f, 0.1f};  // 50 .. 350 across
  Text("Short", Picture("Pill", nullptr, {0, 0}, {400, 100}, pillEnds), {0, 0}, {400, 100}, "ABCDEFGH");  // 152 .. 248
  Text("IntoTheEnds", Picture("Pill", nullptr, {0, 200}, {400, 100}, pillEnds), {0, 0}, {400, 100},
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // 312 wide: 44 .. 356
  // Insets of 0.1 on a side of 400 leave 40 .. 360 for content; Back spans 330 .. 400 on both axes
  // and so crosses the limit at the top and right.
  SceneObject* panel = Picture("Panel", nullptr, {500, 0}, {400, 400}, {0.1f, 0.1f, 0.1f, 0.1f});
  Button("Back", panel, {330, 330}, {70, 70});  // in the corner the rim leaves out
  EXPECT_EQ(Problems(), (Found{"on-picture Canvas/Pill/IntoTheEnds", "on-picture Canvas/Panel/Back"}));
}

TEST_F(LayoutCheck, ATextIsClearOfAPictureDrawnOverItOrWhollyUnderIt) {
  Text("Cut", nullptr, {0, 0}, {200, 40}, "HELLO");  // 70 .. 130 across, 8 .. 32 up
  Text("Hidden", nullptr, {0, 200}, {200, 40}, "HELLO");
  Text("Clear", nullptr, {0, 400}, {200, 40}, "HELLO");
  // The pictures are created after the texts, which puts them on top. This one starts at 100 and
  // covers part of the letters at 70 .. 130; the next covers all of its text, which counts as
  // hidden and not as cut.
  Picture("OverTheCut", nullptr, {100, 0}, {200, 40});
  Picture("OverTheHidden", nullptr, {0, 150}, {300, 200});
  Picture("BesideTheClear", nullptr, {300, 400}, {100, 40});
  EXPECT_EQ(Problems(), (Found{"cut Canvas/Cut"}));
}

TEST_F(LayoutCheck, UnderAModalLayerOnlyCutsCountAndItsContentIsExemptFromKeepOuts) {
  Button("UnderA", nullptr, {0, 0}, {200, 100});
  Button("UnderB", nullptr, {100, 0}, {200, 100});                 // overlaps, but nobody can press either
  Text("CutByThePanel", nullptr, {300, 300}, {200, 40}, "HELLO");  // 370 .. 430 across
  SceneObject* dialog = Rect("Dialog", nullptr, {0, 0}, {1000, 1000});
  // The dialog covers the whole screen and has both an image and a button, so it takes the presses
  // meant for what lies below. That is why the overlap of UnderA and UnderB goes unreported.
  dialog->AddComponent<UiImage>()->color = {0, 0, 0, 0.6f};
  dialog->AddComponent<UiButton>();
  // Begins at 400, in the middle of the letters that run from 370 to 430, so the text below shows
  // cut off even though a modal layer covers it.
  Picture("Panel", dialog, {400, 200}, {400, 600});
  Button("InDialog", dialog, {450, 250}, {100, 100});
  LayoutCheckOptions options;
  // The test matches the buttons below and the dialog's content alike (x of 0, 100, 400 and 450),
  // yet none is reported. The type needs its namespace here because the fixture's Rect method
  // hides the name.
  options.keepOuts.push_back({"start-line", "the start line", [](const lapswap::Rect& r) { return r.x < 600; }});
  EXPECT_EQ(Problems(options), (Found{"cut Canvas/CutByThePanel"}));
}

TEST_F(LayoutCheck, KeepOutsReportWhatEntersThem) {
  Button("OverIt", nullptr, {0, 0}, {100, 100});
  Picture("PictureOverIt", nullptr, {0, 200}, {100, 100});
  Text("TextOverIt", nullptr, {0, 400}, {200, 40}, "HELLO");
  Button("Away", nullptr, {600, 0}, {100, 100});
  LayoutCheckOptions options;
  auto left = [](const lapswap::Rect& r) { return r.x < 500; };
  options.keepOuts.push_back({"start-line", "the start line", left});
  // Uses the same area as the keep-out above, so the difference in results comes from the last
  // value alone: with true, only the text is reported, not the button or picture.
  options.keepOuts.push_back({"lanes-clear", "the lanes", left, true});
  EXPECT_EQ(Problems(options), (Found{"start-line Canvas/OverIt", "start-line Canvas/PictureOverIt",
                                      "start-line Canvas/TextOverIt", "lanes-clear Canvas/TextOverIt"}));
}

TEST_F(LayoutCheck, AWorldTextFitsItsBackdropAndIsSizedByItsLine) {
  SceneObject* cam = world.Create("Main Camera");
  cam->tag = "MainCamera";
  // Half the view's height is 5 units, so 10 units fill the 1000 px of the screen.
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 100 pixels per unit
  auto badge = std::make_shared<Sprite>();
  badge->width = 200;
  badge->height = 100;  // 2 x 1 units
  auto addCounter = [&](const std::string& name, Vec3 at, const std::string& text) {
    SceneObject* o = world.Create(name);
    o->transform().localPosition = at;
    o->AddComponent<SpriteRenderer>()->sprite = badge;
    auto* t = o->AddComponent<TextMesh>();
    t->text = text;
    t->characterSize = 0.6f;  // 60 px lines: 50 px per em, 30 px per character
  };
  // Three characters take 90 px of the badge's 200; the seven of the next counter take 210 and run
  // over. At x of -3 and 3 the badges, 2 units wide, stay well apart.
  addCounter("Fits", {-3, 0, 0}, "123");
  addCounter("TooLong", {3, 0, 0}, "1234567");
  EXPECT_EQ(Problems(), (Found{"text-fits TooLong"}));
}

TEST_F(LayoutCheck, ProblemsListAsJsonWithScreenshotCoordinates) {
  // The word is 60 px wide in a box of 50 centred on x = 125, so it starts at 95, left of the box
  // itself. The reported rectangle is the text's, not the box's.
  Text("TooWide", nullptr, {100, 0}, {50, 30}, "HELLO");
  BlockMetrics metrics;
  nlohmann::json list = LayoutProblemsJson(CheckLayout(world, metrics, {}));
  // Stops the test here on a wrong count, since the lines below index the first entry.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["rule"], "text-fits");
  EXPECT_EQ(list[0]["object"], "Canvas/TooWide");
  // A text that overflows its own box involves no second object, so the key is left out.
  EXPECT_FALSE(list[0].contains("other"));
  // 60 x 24 centred in the box at the bottom: its top is 27 px above the screen's bottom.
  EXPECT_EQ(list[0]["rect"], nlohmann::json({95.0, 973.0, 60.0, 24.0}));
  EXPECT_NE(list[0]["detail"].get<std::string>().find("HELLO"), std::string::npos);
}

}  // namespace
}  // namespace lapswap
