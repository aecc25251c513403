// Touch buttons (hit test, slide off, lift over another, blockers), the
// dialog table and the base dispatch.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/file_writer.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/ui_text.h"
#include "front_end_fixture.h"
#include "ui/dialog_slide.h"
#include "ui/gui_base.h"

namespace lapswap {
namespace {

// Checks the base class of the game's screens: how a touch becomes a button press, how dialogs are
// set up, opened and closed, and what each button name does. The fixture places a camera, a
// recording GUI and, on request, square buttons in the world. Touches are given as world points,
// turned into pixels through the same camera the GUI uses, and played one per frame. The dialog
// tests fill goDialogs and call InitSceneDialogs before opening anything, because that call sets
// the depths and the closing order.
constexpr int kLayer = 5;

/// Records the names the dispatch receives, then runs the base dispatch.
class RecordingGui : public GUIBase {
 public:
  // Copies as a RecordingGui, so a clone keeps both the recording override and the list.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RecordingGui>(*this); }
  void OnButtonPressed(const std::string& name) override {
    pressed.push_back(name);
    GUIBase::OnButtonPressed(name);
  }
  std::vector<std::string> pressed;
};

class GuiBaseTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // Comes before the GUI, since the sound manager has to exist before any component that plays.
    AddSoundManager();
    World::BuildScope scope(world_);
    SceneObject* cam = world_.Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    camera_ = cam->AddComponent<Camera>();
    camera_->orthographicSize = 5;
    gui_ = world_.Create("GUI")->AddComponent<RecordingGui>();
    gui_->guiCamera = camera_;
    // The mask has one bit per layer: 1 << 5 = 32, which matches the layer given to the buttons
    // below.
    gui_->uiLayerMask = 1u << kLayer;
    gui_->btnAudio = MakeSilentClip("btn", 0.05f);
    gui_->tmpMusic = world_.Create("MusicText")->AddComponent<UiText>();
    gui_->tmpAudio = world_.Create("AudioText")->AddComponent<UiText>();
  }
  // The box is 1 x 1 around `at`, so a button at {2, 0} covers x from 1.5 to 2.5 and does not
  // touch one at the origin.
  SceneObject* Button(const std::string& name, Vec2 at, const std::string& tag = GUIBase::kButtonTag) {
    SceneObject* o = world_.Create(name);
    o->tag = tag;
    o->layer = kLayer;
    o->transform().localPosition = {at.x, at.y, 0};
    o->AddComponent<BoxCollider2D>()->size = {1, 1};
    return o;
  }
  /// The screen pixel over world point `w`.
  Vec3 Px(Vec2 w) const { return camera_->WorldToScreenPoint({w.x, w.y, 0}); }
  // Plays one touch phase in one frame. The input is cleared before and after, so no finger is
  // left over for the next frame; a full tap takes two calls, Began and then Ended.
  void Touch(Vec2 w, TouchPhase phase) {
    Vec3 p = Px(w);
    world_.input = Input{};
    world_.input.touches.push_back({0, {p.x, p.y}, phase});
    world_.Frame(0.02f);
    world_.input = Input{};
  }
  GameManager& Gm() { return GameManager::Of(world_); }

  Camera* camera_ = nullptr;
  RecordingGui* gui_ = nullptr;
};

TEST_F(GuiBaseTest, PressCountsOnlyWhenLiftedOverTheSameButton) {
  SceneObject* credits = Button("CreditsBtn", {0, 0});
  Button("MoreBtn", {2, 0});
  world_.Frame(0.02f);
  struct Case {
    const char* what;
    Vec2 up;
    std::vector<std::string> pressed;
  };
  // {0.2, 0.1} is inside the box of half width 0.5, {0, 3} is over nothing, and {2, 0} is over the
  // other button.
  const Case cases[] = {{"lift over it", {0.2f, 0.1f}, {"CreditsBtn"}},
                        {"slide off", {0, 3}, {}},
                        {"lift over another", {2, 0}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gui_->pressed.clear();
    // SoundsPlayed reads the whole trace, so clicks from the case before have to go first.
    world_.trace.ClearRecent();
    Touch({0, 0}, TouchPhase::Began);
    EXPECT_TRUE(gui_->buttonHit());
    EXPECT_FLOAT_EQ(credits->transform().localScale.x, 0.98f);
    Touch(c.up, TouchPhase::Ended);
    EXPECT_EQ(gui_->pressed, c.pressed);
    // The click sounds on an accepted press only, not on touching down.
    EXPECT_EQ(SoundsPlayed().size(), c.pressed.size());
    // The pressed look, scale 0.98, must end however the touch ends.
    EXPECT_EQ(credits->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(gui_->heldButton(), nullptr);
  }
}

TEST_F(GuiBaseTest, BlockerTakesTheTouchAndOtherObjectsDoNot) {
  Button("Shield", {0, 0}, GUIBase::kBlockerTag);
  Button("Plain", {3, 0}, "Untagged");
  world_.Frame(0.02f);
  // True means that the touch is taken, not that a button is held: the blocker gives true with
  // buttonHit false. An untagged object on the same layer and an empty spot both give false.
  EXPECT_TRUE(gui_->CheckButtonDown(Px({0, 0})));
  EXPECT_FALSE(gui_->buttonHit());
  EXPECT_FALSE(gui_->CheckButtonDown(Px({3, 0})));
  EXPECT_FALSE(gui_->CheckButtonDown(Px({-3, -3})));
}

TEST_F(GuiBaseTest, TwoFingersPressNothing) {
  Button("CreditsBtn", {0, 0});
  world_.Frame(0.02f);
  Vec3 p = Px({0, 0});
  // Both fingers start on the button in the same frame, so position cannot be the reason that
  // nothing is pressed.
  world_.input.touches = {{0, {p.x, p.y}, TouchPhase::Began}, {1, {p.x, p.y}, TouchPhase::Began}};
  world_.Frame(0.02f);
  EXPECT_FALSE(gui_->buttonHit());
}

TEST_F(GuiBaseTest, DialogTableTakesTheFirstOfANameMovesBothAndClosesByDepth) {
  SceneObject *settings, *settingsCopy, *credits, *stranger;
  {
    World::BuildScope scope(world_);
    settings = world_.Create("SettingsDlg");
    settingsCopy = world_.Create("SettingsDlg");
    credits = world_.Create("CreditsDlg");
    stranger = world_.Create("SelectTrackDlg");
    for (SceneObject* d : {settings, settingsCopy, credits, stranger}) {
      d->transform().localPosition = {1, 2, 0};
      d->SetActive(false);
    }
  }
  gui_->goDialogs = {settings, settingsCopy, credits, stranger};
  gui_->InitSceneDialogs();
  // Only z is changed, x stays at 1. The second object of the same name is moved as well but has
  // no place in the closing order.
  EXPECT_FLOAT_EQ(settings->transform().localPosition.z, -4);
  EXPECT_FLOAT_EQ(settingsCopy->transform().localPosition.z, -4);
  EXPECT_FLOAT_EQ(settings->transform().localPosition.x, 1);
  EXPECT_FLOAT_EQ(credits->transform().localPosition.z, -5);
  EXPECT_FLOAT_EQ(stranger->transform().localPosition.z, 0);
  // The camera looks from z = -10, so Credits at -5 lies in front of Settings at -4 and closes
  // first.
  EXPECT_EQ(gui_->closeOrder(), (std::vector<SceneObject*>{credits, settings}));

  gui_->OpenDialog(GUISettings::DialogId::Settings);
  gui_->OpenDialog(GUISettings::DialogId::Credits);
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(settingsCopy->activeSelf());
  std::string closed;
  // One call closes one dialog, the front one; the third call finds none open and returns false.
  EXPECT_TRUE(gui_->CheckDialogClose(closed));
  EXPECT_FALSE(credits->activeSelf());
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_EQ(closed, "");  // without a slide no name is reported
  EXPECT_TRUE(gui_->CheckDialogClose(closed));
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(gui_->CheckDialogClose(closed));
  gui_->CloseDialog(GUISettings::DialogId::Credits);  // inactive: nothing
  gui_->OpenDialog(GUISettings::DialogId::Rate);      // not in this scene: nothing
}

TEST_F(GuiBaseTest, GenericCloseSlidesOutOrHidesAtOnceAtTheSceneEnd) {
  SceneObject* settings;
  DialogSlide* slide;
  {
    World::BuildScope scope(world_);
    settings = world_.Create("SettingsDlg");
    slide = settings->AddComponent<DialogSlide>();
    slide->goObjToMove = settings;
    slide->startPos = {0, 10, 0};
    settings->SetActive(false);
  }
  gui_->goDialogs = {settings};
  gui_->InitSceneDialogs();
  gui_->OpenDialog(GUISettings::DialogId::Settings);
  // 4 s are enough for the slide-in to come to rest; until then a slide-out would be ignored.
  Frames(200, 0.02f);
  std::string closed;
  EXPECT_TRUE(gui_->CheckDialogClose(closed));
  EXPECT_EQ(closed, "SettingsDlg");
  EXPECT_TRUE(slide->isSlidingOut());
  Frames(200, 0.02f);
  EXPECT_FALSE(settings->activeSelf());
  slide->skeneEnd = true;
  gui_->OpenDialog(GUISettings::DialogId::Settings);
  // At the scene end the dialog is hidden at once and its name reported, yet the result is false.
  // A caller cannot read false as "nothing was closed".
  EXPECT_FALSE(gui_->CheckDialogClose(closed));
  EXPECT_EQ(closed, "SettingsDlg");
  EXPECT_FALSE(settings->activeSelf());
}

TEST_F(GuiBaseTest, GetDialogInfoOfAnUnknownNameGivesLoading) {
  GUISettings::Dialog d;
  // Names are matched with case. On a miss the output is still filled, with the Loading entry, so
  // the return value has to be checked before the dialog is used.
  EXPECT_FALSE(GUISettings::GetDialogInfo("settingsdlg", d));
  EXPECT_EQ(d.id, GUISettings::DialogId::Loading);
  EXPECT_EQ(d.name, "LoadingDlg");
  EXPECT_TRUE(GUISettings::GetDialogInfo("CreditsDlg", d));
  EXPECT_TRUE(d.canClose);
  EXPECT_FLOAT_EQ(d.z, -5);
}

TEST_F(GuiBaseTest, DispatchTogglesSettingsOpensLinksAndResumesFromPause) {
  gui_->OnButtonPressed("MusicBtn");
  EXPECT_EQ(gui_->tmpMusic->text, "Music OFF");
  gui_->OnButtonPressed("AudioBtn");
  EXPECT_EQ(gui_->tmpAudio->text, "Audio OFF");
  gui_->OnButtonPressed("AudioBtn");
  EXPECT_EQ(gui_->tmpAudio->text, "Audio ON");
  for (const char* name : {"PlayOnLoopLnk", "RedChiliLnk", "CCBYLnk", "FBLinkBtn", "TwitterLinkBtn", "MoreBtn", "Nope"})
    gui_->OnButtonPressed(name);
  Links l = TestLinks();
  // Seven names give six addresses: "Nope" is ignored without harm to the rest.
  EXPECT_EQ(world_.app.openedUrls(), (std::vector<std::string>{l.MusicProvider, l.MusicLoop, l.MusicLicence, l.Facebook,
                                                               l.Twitter, l.MoreGames}));
  struct Case {
    GameStates before, after;
  };
  // The exit button resumes from PauseMenu only; a countdown or the menu stays as it was.
  for (Case c :
       {Case{GameStates::PauseMenu, GameStates::Play}, Case{GameStates::StartCounting, GameStates::StartCounting},
        Case{GameStates::Menu, GameStates::Menu}}) {
    Gm().gameState = c.before;
    gui_->OnButtonPressed("SettingsExitBtn");
    EXPECT_EQ(Gm().gameState.value(), c.after);
  }
}

TEST_F(GuiBaseTest, AudioButtonClickIsHeardSwitchingOffButNotOn) {
  Button("AudioBtn", {0, 0});
  world_.Frame(0.02f);
  for (int i = 0; i < 2; ++i) {
    Touch({0, 0}, TouchPhase::Began);
    Touch({0, 0}, TouchPhase::Ended);
  }
  // The click comes before the toggle. On the first press audio is still on and the click is
  // heard; on the second it is still off, so only one click is traced although both presses count.
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"btn"});
  EXPECT_TRUE(Gm().IsAudioOn());
}

TEST_F(GuiBaseTest, PauseAndQuitWriteTheSaveButResumeDoesNot) {
  world_.ApplicationPause(true);
  world_.ApplicationPause(false);
  world_.ApplicationQuit();
  EXPECT_EQ(Events("save").size(), 2u);
  // Saving goes through the shared file writer, so the test waits for it before looking for the
  // file.
  FileWriter::Shared().Wait();
  EXPECT_TRUE(std::filesystem::exists(Gm().GetFileName()));
}

}  // namespace
}  // namespace lapswap
