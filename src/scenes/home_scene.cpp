#include "scenes/home_scene.h"

#include <memory>
#include <string>

#include "audio/game_music_manager_script.h"
#include "content/content.h"
#include "content/palette.h"
#include "core/game_consts.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween/progress_tween.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"
#include "race/track_control.h"
#include "race/track_data.h"
#include "scenes/front_end_pieces.h"
#include "scenes/lane_runners_scene.h"
#include "scenes/leaderboard_dialog.h"
#include "scenes/race_scene.h"
#include "scenes/run_result_display.h"
#include "scenes/ui_builder.h"
#include "startup/start_up.h"
#include "ui/bounce_button_script.h"
#include "ui/help_txt.h"
#include "ui/home_gui.h"
#include "ui/start_counter.h"

namespace lapswap {
namespace {
using ui::Place;

constexpr float kLapCounterSize = 1.1f;
constexpr float kHelpTextSize = 0.42f;
/// Seconds of each countdown step.
constexpr float kCountStep = 1.0f;
constexpr Vec2 kDialogSize{960, 1280};
constexpr Vec2 kWideButton{560, 150};
/// Labels of the half-width buttons.
constexpr float kSmallLabel = 40;
/// Labels too long for one line of a wide button at the normal size.
constexpr float kLongLabel = 46;
/// A dialog title too long for one line beside the back button at the normal size.
constexpr float kLongTitle = 60;
constexpr Color kSun = art::kSun;

/// The controller is created last; the controls built before it reach it through this slot.
class HomeRef {
 public:
  HomeGUI* get() const { return *slot_; }
  HomeGUI* operator->() const { return *slot_; }
  void Set(HomeGUI* home) { *slot_ = home; }

 private:
  std::shared_ptr<HomeGUI*> slot_ = std::make_shared<HomeGUI*>(nullptr);
};

void BuildTracks(World& world, HomeGUI* fields, QuendleScript* quendle, const RaceArt& raceArt) {
  for (int n = 1; n <= Content::kTrackCount; ++n) {
    TrackDataResult loaded = LoadTrackData(TrackFilePath(AssetDir(), n));
    if (!loaded.data) {
      Log("home scene: " + loaded.error);
      fields->trackControls.push_back(nullptr);
      fields->sprTracks.push_back(nullptr);
      continue;
    }
    fields->trackControls.push_back(BuildTrackObjects(world, *loaded.data, n, quendle, raceArt));
    fields->sprTracks.push_back(Content::TrackPicture(*loaded.data->path, n - 1));
  }
}

void BuildGameDisplay(World& world, HomeGUI* fields, const Content& content) {
  SceneObject* display = world.Create("GameDisplay");
  SceneObject* gui = world.Create("GUI", display);
  SceneObject* statistics = world.Create("Statistics", gui);
  SceneObject* gameMenu = world.Create("GameMenu", statistics);
  SceneObject* counter = world.Create("LapCounter", gameMenu);
  auto* badge = counter->AddComponent<SpriteRenderer>();
  badge->sprite = content.lapBadge;
  badge->sortingOrder = 30;
  auto* text = counter->AddComponent<TextMesh>();
  text->text = "0";
  text->characterSize = kLapCounterSize;
  text->color = art::kInk;
  gameMenu->SetActive(false);
  fields->goGameMenu = gameMenu;
  fields->goRoundsCount = counter;

  SceneObject* help = world.Create("HelpTxt", statistics);
  help->transform().localPosition = {0, -1.4f, 0};
  auto* helpText = help->AddComponent<TextMesh>();
  helpText->text = "TAP TO SWITCH LANES";
  helpText->characterSize = kHelpTextSize;
  helpText->color = art::kCream;
  help->AddComponent<HelpTxt>();
  help->SetActive(false);
  fields->goHelpTxt = help;
}

void BuildMainMenu(World& world, SceneObject* safeArea, HomeGUI* fields, HomeRef home, const Content& content) {
  SceneObject* menu = ui::Stretch(world, "MainMenu", safeArea);
  fields->goMainMenu = menu;
  ui::Text(world, "Title", menu, {{0.5f, 1}, {0, -40}, {700, 150}}, "LapSwap", 130, art::kCream);

  UiButton* settings = ui::Button(world, "SettingsButton", menu, {{1, 1}, {-30, -45}, {150, 150}},
                                  content.iconSettings, "", [home] { home->SettingsButton(); });
  settings->onPointerEnter = [home] { home->SettingsBtnEvent(true); };
  settings->onPointerExit = [home] { home->SettingsBtnEvent(false); };
  AddTouchTwin(world, settings, "SettingsBtn");
  BuildLeaderboardOpener(world, menu, [home] { return home.get(); }, content);

  SceneObject* info = ui::Image(world, "Results", menu, {{0.5f, 1}, {0, -210}, {960, 420}}, content.panel);
  SceneObject* picture = ui::Image(world, "CurrentTrack", info, {{0, 0.5f}, {40, 0}, {320, 320}}, nullptr);
  fields->imgCurrentTrack = picture->GetComponent<UiImage>();
  fields->imgCurrentTrack->preserveAspect = true;
  fields->tmpCurrentTrack = ui::Text(world, "TrackName", info, {{0.5f, 1}, {170, -40}, {560, 80}}, "TRACK #1", 60,
                                   art::kInk);
  fields->tmpLastScore = ui::Text(world, "LastScore", info, {{0.5f, 1}, {170, -120}, {560, 150}}, "0", 140, art::kInk);
  fields->tmpYourBest = ui::Text(world, "YourBest", info, {{0.5f, 1}, {170, -275}, {560, 64}}, "YOUR BEST: 0", 50,
                               art::kInk);
  ui::Text(world, "TotalLabel", info, {{0.5f, 0}, {110, 24}, {300, 56}}, "TOTAL LAPS", 40, art::kInk, false);
  fields->tmpTotalCount = ui::Text(world, "TotalCount", info, {{0.5f, 0}, {320, 24}, {140, 56}}, "0", 44, art::kInk);
  SceneObject* ribbon = ui::Image(world, "NewHighScore", info, {{1, 1}, {-24, 46}, {320, 90}}, nullptr, art::kCoral);
  ui::Text(world, "Label", ribbon, {{0.5f, 0.5f}, {0, 0}, {300, 90}}, "NEW BEST!", 54, art::kCream);
  ribbon->SetActive(false);
  fields->goNewHighScore = ribbon;

  UiButton* play = ui::Button(world, "PlayGameBtn", menu, {{0.5f, 0}, {0, 620}, {360, 360}}, content.playButton, "",
                              [home] { home->PlayGameBtn(); });
  play->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  play->gameObject().AddComponent<BounceButtonScript>();
  AddTouchTwin(world, play, "PlayButton");
  ui::Button(world, "ChangeTrack", menu, {{0.5f, 0}, {0, 250}, kWideButton}, content.button, "CHANGE TRACK",
             [home] { home->ChangeTrack(); });
  fields->tmpVersion = ui::Text(world, "Version", menu, {{0.5f, 0}, {0, 70}, {600, 60}}, "", 38, art::kCream, false);
}

void BuildCountdown(World& world, SceneObject* safeArea, HomeGUI* fields, const Content& content) {
  SceneObject* holder = ui::Stretch(world, "StartCounter", safeArea);
  // Above the middle, clear of the lap counter at the track's statistics slot.
  SceneObject* counter = ui::Rect(world, "Counter", holder, {{0.5f, 0.5f}, {0, 420}, {800, 500}});
  counter->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  auto* text = counter->AddComponent<UiText>();
  text->fontSize = 360;
  text->bold = true;
  text->color = kSun;
  auto* tween = counter->AddComponent<ProgressTween>();
  tween->wrap = TweenWrap::Once;
  tween->SetDuration(kCountStep);
  auto* count = counter->AddComponent<StartCounter>();
  count->txtCount = text;
  // The content library orders the sounds 3, 2, 1, GO; the counter indexes them by count value.
  for (size_t step = 0; step < 4; ++step) count->acCounts[3 - step] = content.acCounts[step];
  tween->onArriveAtEnding.push_back([count] { count->DecreaseCount(); });
  holder->SetActive(false);
  fields->goStartCounter = holder;
}

void BuildSelectTrackDialog(World& world, SceneObject* safeArea, HomeGUI* fields, HomeRef home, const Content& content) {
  Dialog d = BuildDialog(world, "SelectTrackDlg", safeArea, kDialogSize, "CHOOSE A TRACK", content.dialogPanel,
                         content.acSlide);
  d.title->fontSize = kLongTitle;
  fields->goSelectTrackDialog = d.root;
  for (int i = 0; i < Content::kTrackCount; ++i) {
    Vec2 at{i % 2 == 0 ? -215.0f : 215.0f, i < 2 ? -200.0f : -700.0f};
    SceneObject* light = ui::Image(world, "Light" + std::to_string(i + 1), d.panel, {{0.5f, 1}, at, {420, 480}},
                                   nullptr, kSun);
    light->GetComponent<RectTransform>()->anchoredPosition = {at.x, at.y + 10};
    fields->goTrackSelectLights.push_back(light);
    int track = i + 1;
    UiButton* card = ui::Button(world, "PlayTrack" + std::to_string(track), d.panel, {{0.5f, 1}, at, {400, 460}},
                                nullptr, "", [home, track] { home->PlayTrack(track); });
    card->gameObject().GetComponent<UiImage>()->color = art::kCream;
    ui::Image(world, "Picture", &card->gameObject(), {{0.5f, 1}, {0, -10}, {380, 380}},
              fields->sprTracks[static_cast<size_t>(i)]);
    fields->tmpTrackBests.push_back(ui::Text(world, "Best", &card->gameObject(), {{0.5f, 0}, {0, 10}, {380, 60}},
                                           "YOUR BEST: -", 40, art::kInk));
  }
  ui::Button(world, "ExitSelectTrack", d.panel, {{1, 1}, {-20, -20}, {130, 130}}, content.iconBack, "",
             [home] { home->ExitSelectTrack(); });
}

void BuildSettingsDialog(World& world, SceneObject* safeArea, HomeGUI* fields, HomeRef home, const Content& content) {
  Dialog d = BuildDialog(world, GameConsts::Dialogs::Settings, safeArea, kDialogSize, "SETTINGS", content.dialogPanel,
                         content.acSlide);
  fields->goSettingsDialog = d.root;
  fields->goDialogs.push_back(d.root);
  struct Row {
    const char* name;
    const char* twin;
    const char* label;
    void (HomeGUI::*op)();
  };
  const Row rows[] = {
      {"MusicToggle", "MusicBtn", "Music ON", &HomeGUI::MusicToggle},
      {"AudioToggle", "AudioBtn", "Audio ON", &HomeGUI::AudioToggle},
      {"Credits", "CreditsBtn", "CREDITS", &HomeGUI::Credits},
      {"Rate", "RateBtn", "RATE LAPSWAP", &HomeGUI::Rate},
      {"MoreGames", "MoreBtn", "MORE GAMES", &HomeGUI::MoreGames},
  };
  float y = -230;
  for (const Row& row : rows) {
    auto op = row.op;
    UiButton* b = ui::Button(world, row.name, d.panel, {{0.5f, 1}, {0, y}, kWideButton}, content.button, row.label,
                             [home, op] { (home.get()->*op)(); });
    AddTouchTwin(world, b, row.twin);
    if (std::string(row.name) == "MusicToggle") fields->tmpMusic = ui::LabelOf(b);
    if (std::string(row.name) == "AudioToggle") fields->tmpAudio = ui::LabelOf(b);
    if (std::string(row.name) == "Rate") fields->goRate = &b->gameObject();
    y -= 170;
  }
  UiButton* facebook = ui::Button(world, "FacebookLink", d.panel, {{0.5f, 1}, {-160, y}, {300, 150}}, content.button,
                                  "FACEBOOK", [home] { home->FacebookLink(); });
  AddTouchTwin(world, facebook, "FBLinkBtn");
  ui::LabelOf(facebook)->fontSize = kSmallLabel;
  UiButton* twitter = ui::Button(world, "TwitterLink", d.panel, {{0.5f, 1}, {160, y}, {300, 150}}, content.button,
                                 "TWITTER", [home] { home->TwitterLink(); });
  AddTouchTwin(world, twitter, "TwitterLinkBtn");
  ui::LabelOf(twitter)->fontSize = kSmallLabel;
  UiButton* exit = ui::Button(world, "SettingsExit", d.panel, {{1, 1}, {-20, -20}, {130, 130}}, content.iconBack, "",
                              [home] { home->SettingsExit(); });
  AddTouchTwin(world, exit, "SettingsExitBtn");
}

void BuildCreditsDialog(World& world, SceneObject* safeArea, HomeGUI* fields, HomeRef home, const Content& content) {
  Dialog d = BuildDialog(world, GameConsts::Dialogs::Credits, safeArea, kDialogSize, "CREDITS", content.dialogPanel,
                         content.acSlide);
  fields->goCreditsDialog = d.root;
  fields->goDialogs.push_back(d.root);
  // Everything is made by the game's own code; the music loops are ours and
  // shared under CC BY 3.0, which the licence link below points to.
  const char* lines[] = {"LapSwap 3.0.0", "Game, art, sound and music", "by the LapSwap team", "Our music loops are free",
                         "to share under CC BY 3.0"};
  float y = -200;
  for (const char* line : lines) {
    ui::Text(world, "Line", d.panel, {{0.5f, 1}, {0, y}, {880, 70}}, line, 50, art::kInk, false);
    y -= 75;
  }
  struct Link {
    const char* name;
    const char* twin;
    const char* label;
  };
  const Link links[] = {{"MusicSiteLink", "PlayOnLoopLnk", "OUR MUSIC"},
                        {"MusicLoopLink", "RedChiliLnk", "THE MUSIC LOOPS"},
                        {"LicenceLink", "CCBYLnk", "CC BY 3.0"}};
  y = -640;
  for (const Link& link : links) {
    std::string twin = link.twin;
    UiButton* b = ui::Button(world, link.name, d.panel, {{0.5f, 1}, {0, y}, kWideButton}, content.button, link.label,
                             [home, twin] { home->CreditsLink(twin); });
    ui::LabelOf(b)->fontSize = kLongLabel;
    AddTouchTwin(world, b, twin);
    y -= 170;
  }
  UiButton* exit = ui::Button(world, "CreditsExit", d.panel, {{1, 1}, {-20, -20}, {130, 130}}, content.iconBack, "",
                              [home] { home->CreditsExit(); });
  AddTouchTwin(world, exit, "CreditsExitBtn");
}
}  // namespace

void BuildHomeScene(World& world) {
  const Content& content = Content::Get();
  RaceArt raceArt = ContentRaceArt();
  World::BuildScope scope(world);
  world.Create("StartUp")->AddComponent<StartUp>();
  Camera* camera = BuildMainCamera(world)->GetComponent<Camera>();
  BuildSoundManager(world);
  GameMusicManagerScript* music = BuildMusic(world, content.acMenu);

  // The controller's object comes last, so the runner and the tracks have
  // started their own set-up before its first run selects a track; its
  // fields are gathered here while the pieces are built.
  HomeGUI staging;
  HomeGUI* gui = &staging;
  HomeRef ref;
  // The tracks come before the runner: a scene unload destroys roots in
  // creation order, and a track's disable step still reaches the runner.
  BuildTracks(world, gui, nullptr, raceArt);
  QuendleScript* quendle = BuildRunner(world, raceArt, nullptr);
  gui->quendle = quendle;
  for (TrackControl* control : gui->trackControls) {
    if (!control) continue;
    control->quendle = quendle;
    for (OpponentCtrl* opponent : control->opponents) opponent->quendleScript = quendle;
  }
  BuildGameDisplay(world, gui, content);
  // The older spline lane runners follow track one's lanes; they stay inactive.
  TrackDataResult trackOne = LoadTrackData(TrackFilePath(AssetDir(), 1));
  gui->laneRunners = BuildLaneRunners(world, trackOne.data ? TrackOneLaneRunners(*trackOne.data) : LaneRunnersDef{});

  SceneObject* canvas = BuildSafeAreaCanvas(world);
  SceneObject* safeArea = canvas->FindChild("SafeArea");
  BuildMainMenu(world, safeArea, gui, ref, content);
  BuildCountdown(world, safeArea, gui, content);
  gui->runResult = BuildRunResultDisplay(world, safeArea, content);
  BuildSelectTrackDialog(world, safeArea, gui, ref, content);
  BuildSettingsDialog(world, safeArea, gui, ref, content);
  BuildCreditsDialog(world, safeArea, gui, ref, content);
  BuildLeaderboardDialog(world, safeArea, kDialogSize, gui, [ref] { return ref.get(); }, content);
  world.Create("EventSystem")->AddComponent<UiEventSystem>();

  gui->guiCamera = camera;
  gui->uiLayerMask = 1u << kUiLayer;
  gui->btnAudio = content.acButton;
  gui->acButton = content.acButton;
  gui->acSwap = content.acSwap;
  gui->acMenu = content.acMenu;
  gui->acPlay = content.acPlay;
  gui->gameMusicManager = music;
  HomeGUI* home = world.Create("HomeGUI")->AddComponent<HomeGUI>(staging);
  quendle->homeGUI = home;
  ref.Set(home);
}

}  // namespace lapswap
