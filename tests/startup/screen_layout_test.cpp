// Fitting the UI around the track: the track's free infield, band and start
// strip; the menu's columns beside the track on a wide screen; the run's
// texts kept in the infield; placements that switch with the screen's shape;
// and what the layout check keeps clear of the track.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../engine/circle_path.h"
#include "camera/camera_extensions.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "race/track_control.h"
#include "startup/beside_track_columns.h"
#include "startup/infield_fit.h"
#include "startup/orientation_place.h"
#include "startup/track_geometry.h"
#include "startup/track_keep_outs.h"

namespace lapswap {
namespace {

constexpr float kDt = 1.0f / 60;
/// The circle test track: radius 5, lanes 0.5 either side, so the band
/// reaches 1.1 either side of the path and the infield is 3.9 in radius.
constexpr float kInfieldRadius = 3.9f;

/// A screen with a fitted camera, one active circle track (side marker 6,
/// top marker 6.5) and a canvas whose wide screens have the game's wide reference.
class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screen.Resize(1920, 1080);
    SceneObject* cam = world.Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    camera = cam->AddComponent<Camera>();
    cam->AddComponent<CameraExtensions>();
    SceneObject* trackObject = world.Create("Track1");
    trackObject->SetActive(false);
    SceneObject* side = world.Create("SideMarker", trackObject);
    side->transform().localPosition = {6, 0, 0};
    SceneObject* top = world.Create("TopMarker", trackObject);
    top->transform().localPosition = {0, -6.5f, 0};
    world.Create("StatisticsPosition", trackObject);
    track = trackObject->AddComponent<TrackControl>();
    track->path = test::CirclePath::Make();
    track->lineChangeDistance = 0.5f;
    track->trSideMarker = &side->transform();
    track->trTopMarker = &top->transform();
    trackObject->SetActive(true);
    SceneObject* canvasObject = world.Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->wideReferenceResolution = {1920, 1440};
    world.Frame(kDt);
  }

  RectTransform* Stretch(const std::string& name) {
    auto* r = world.Create(name, &canvas->gameObject())->AddComponent<RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return r;
  }
  /// A screen rectangle on the world plane.
  Rect ToWorld(const Rect& r) const {
    Vec3 a = camera->ScreenToWorldPoint({r.x, r.y, 0});
    Vec3 b = camera->ScreenToWorldPoint({r.x + r.width, r.y + r.height, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  void Resize(int w, int h) {
    world.screen.Resize(w, h);
    world.Frame(kDt);
    world.Frame(kDt);
  }

  World world;
  Camera* camera = nullptr;
  TrackControl* track = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(ScreenLayout, TheInfieldBandAndStartStripFollowThePath) {
  const float halfBand = BandHalfWidth(*track);
  EXPECT_FLOAT_EQ(halfBand, 1.1f);
  // Between heights -1 and 1 the infield reaches to the inner edge at height 1.
  std::optional<Span> span = FreeSpan(*track->path, halfBand, 0, -1, 1);
  ASSERT_TRUE(span);
  const float edge = std::sqrt(kInfieldRadius * kInfieldRadius - 1);
  EXPECT_NEAR(span->left, -edge, 0.02f);
  EXPECT_NEAR(span->right, edge, 0.02f);
  EXPECT_FALSE(FreeSpan(*track->path, halfBand, 5, -1, 1)) << "on the band there is no infield";
  EXPECT_TRUE(std::isinf(FreeSpan(*track->path, halfBand, 0, 7, 8)->right)) << "above the track nothing is in the way";

  EXPECT_FALSE(BandEnters(*track->path, halfBand, {-1, -1, 2, 2}));
  EXPECT_TRUE(BandEnters(*track->path, halfBand, {3.5f, -0.5f, 1, 1}));
  EXPECT_TRUE(BandEnters(*track->path, halfBand, {6.0f, -0.5f, 0.5f, 1})) << "the outer kerb";
  EXPECT_FALSE(BandEnters(*track->path, halfBand, {6.2f, -0.5f, 1, 1}));

  // The path starts at (5, 0) heading up: the strip lies across the band there.
  std::array<Vec2, 4> strip = StartStrip(*track->path, halfBand, 0.2f);
  for (const Vec2& corner : strip) {
    EXPECT_NEAR(std::fabs(corner.x - 5), halfBand, 1e-3f);
    EXPECT_NEAR(std::fabs(corner.y), 0.2f, 1e-3f);
  }
}

TEST_F(ScreenLayout, OnAWideScreenTheColumnsStandBesideTheTrackAtOneScale) {
  RectTransform* left = Stretch("Left");
  RectTransform* right = Stretch("Right");
  auto* columns = canvas->gameObject().AddComponent<BesideTrackColumns>();
  columns->left = left;
  columns->right = right;
  columns->leftSize = {960, 600};
  columns->rightSize = {640, 660};
  columns->gap = 40;
  columns->clearHalfWidth = 200;
  world.Frame(kDt);

  // 1920 x 1080: the camera shows 6.5 units above and below, so the side
  // marker stands 6 x 1080 / 13 px either side of the middle.
  const float trackHalf = 6 * 1080 / 13.0f;
  Rect l = left->ScreenRect(), r = right->ScreenRect();
  EXPECT_LE(l.x + l.width, 960 - trackHalf + 0.5f);
  EXPECT_GE(r.x, 960 + trackHalf - 0.5f);
  EXPECT_GE(l.x, 0);
  EXPECT_LE(r.x + r.width, 1920);
  EXPECT_FLOAT_EQ(left->transform().localScale.x, right->transform().localScale.x);
  EXPECT_LT(left->transform().localScale.x, 1) << "the card is wider than the room beside this track";
  EXPECT_NEAR(l.width / l.height, 960 / 600.0f, 1e-3f) << "shrunk, not squeezed";

  // The columns keep out of the middle the dialogs take, even beside a narrow track.
  columns->clearHalfWidth = 700;
  world.Frame(kDt);
  l = left->ScreenRect();
  EXPECT_LE(l.x + l.width, 960 - 700 * canvas->ScaleFactor() + 0.5f);

  Resize(1080, 1920);
  for (RectTransform* group : {left, right}) {
    Rect whole = group->ScreenRect();
    EXPECT_FLOAT_EQ(whole.width, 1080);
    EXPECT_FLOAT_EQ(whole.height, 1920);
    EXPECT_FLOAT_EQ(group->transform().localScale.x, 1);
  }
}

TEST_F(ScreenLayout, APlacementSwitchesWithTheScreenAndLeavesAPulseAlone) {
  RectTransform* rect = nullptr;
  {
    World::BuildScope scope(world);  // placed once built, as a scene's pieces are
    rect = Stretch("Button");
    auto* place = rect->gameObject().AddComponent<OrientationPlace>();
    place->narrow.anchoredPosition = {0, -250};
    place->wide.anchoredPosition = {300, 150};
    place->wide.scale = 0.8f;
  }
  EXPECT_EQ(rect->anchoredPosition, (Vec2{300, 150}));
  EXPECT_FLOAT_EQ(rect->transform().localScale.x, 0.8f);
  rect->transform().localScale = {0.98f, 0.98f, 1};  // a pulse
  world.Frame(kDt);
  EXPECT_FLOAT_EQ(rect->transform().localScale.x, 0.98f);
  Resize(540, 960);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{0, -250}));
  EXPECT_FLOAT_EQ(rect->transform().localScale.x, 1);
}

TEST_F(ScreenLayout, TheCountdownIsAsBigAsTheInfieldAllowsAboveTheLapCounter) {
  RectTransform* holder = Stretch("StartCounter");
  SceneObject* counter = world.Create("Counter", &holder->gameObject());
  auto* rect = counter->AddComponent<RectTransform>();
  auto* text = counter->AddComponent<UiText>();
  auto* fit = counter->AddComponent<InfieldCounter>();
  for (Vec2 size : {Vec2{1920, 1080}, Vec2{540, 960}}) {
    Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    Rect box = ToWorld(rect->ScreenRect());
    EXPECT_FALSE(BandEnters(*track->path, BandHalfWidth(*track), box)) << size.x;
    EXPECT_NEAR(box.y, fit->bottomAbove, 1e-3f);
    EXPECT_NEAR(box.x + box.width * 0.5f, 0, 1e-3f);
    // The em in world units: room for the widest count, and not much more.
    float em = text->fontSize * canvas->ScaleFactor() * camera->UnitsPerPixel();
    EXPECT_GE(box.width, em * fit->widestEm - 1e-3f);
    EXPECT_GT(em, 1.5f) << size.x;
    EXPECT_LT(em, fit->maxEm);
  }
}

TEST_F(ScreenLayout, TheHelpTextWrapsAndTheBadgeShrinksToTheInfield) {
  SceneObject* help = world.Create("HelpTxt");
  help->transform().localPosition = {0, -1.4f, 0};
  auto* text = help->AddComponent<TextMesh>();
  text->characterSize = 0.42f;
  auto* wrap = help->AddComponent<InfieldWrap>();
  world.Frame(kDt);
  // Two lines reach 1.82 below the centre, where the inner edge is narrowest.
  float edge = std::sqrt(kInfieldRadius * kInfieldRadius - 1.82f * 1.82f);
  EXPECT_NEAR(text->maxWidth, 2 * (edge - wrap->margin), 0.03f);

  auto sprite = std::make_shared<Sprite>();
  sprite->width = 900;  // 9 units at 100 pixels per unit: wider than the infield
  sprite->height = 140;
  SceneObject* badge = world.Create("LapCounter");
  badge->AddComponent<SpriteRenderer>()->sprite = sprite;
  badge->AddComponent<InfieldScale>();
  world.Frame(kDt);
  float s = badge->transform().localScale.x;
  EXPECT_LT(s, 1);
  EXPECT_FALSE(BandEnters(*track->path, BandHalfWidth(*track), {-4.5f * s, -0.7f * s, 9 * s, 1.4f * s}));
  EXPECT_GT(4.5f * s, kInfieldRadius - 0.5f) << "no smaller than it must";
}

TEST_F(ScreenLayout, TheCheckKeepsTheStartLineAlwaysTheTrackInAWideMenuAndTheLanesInARun) {
  auto rules = [&] {
    std::vector<std::string> out;
    for (const KeepOut& k : TrackKeepOuts(world)) out.push_back(k.rule);
    return out;
  };
  GameManager::Of(world).gameState = GameStates::Menu;
  EXPECT_EQ(rules(), (std::vector<std::string>{"start-line", "beside-track"}));
  GameManager::Of(world).gameState = GameStates::Play;
  EXPECT_EQ(rules(), (std::vector<std::string>{"start-line", "lanes-clear"}));
  GameManager::Of(world).gameState = GameStates::Killed;
  EXPECT_EQ(rules(), (std::vector<std::string>{"start-line"}));
  GameManager::Of(world).gameState = GameStates::Menu;
  Resize(1080, 1920);
  EXPECT_EQ(rules(), (std::vector<std::string>{"start-line"})) << "a narrow menu stands over the track";

  // The strip lies across the band at the path's start, (5, 0).
  KeepOut startLine = TrackKeepOuts(world)[0];
  Vec3 start = camera->WorldToScreenPoint({5, 0, 0});
  Vec3 middle = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_TRUE(startLine.enters({start.x - 5, start.y - 5, 10, 10}));
  EXPECT_FALSE(startLine.enters({middle.x - 50, middle.y - 50, 100, 100}));
}

}  // namespace
}  // namespace lapswap
