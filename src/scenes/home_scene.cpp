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
#include "startup/beside_track_columns.h"
#include "startup/infield_fit.h"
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
constexpr Vec2 kWideButton{640, 150};
constexpr Vec2 kHalfButton{320, 150};
/// Labels of the half-width buttons.
constexpr float kSmallLabel = 38;
/// Labels too long for one line of a wide button at the normal size.
constexpr float kLongLabel = 44;
constexpr float kButtonLabel = 50;
/// A dialog title too long for one line beside the back button at the normal size.
constexpr float kLongTitle = 54;
constexpr Color kSun = art::kSun;

// The menu. On a narrow screen its pieces are placed from the middle of the
// safe area (the card's title clear above a dialog's panel, its lines wholly
// under one), the corner buttons and the version from the corners; the play
// button stays above the start lines of every track. On a wide screen the
// card stands left of the track and the two buttons right of it.
constexpr Vec2 kCardSize{960, 600};
constexpr float kCardNarrowY = 450;  // centre above the middle: top edge at +750
constexpr Vec2 kPlayColumn{640, 660};
constexpr float kPlayNarrowY = -250;
constexpr float kChangeTrackNarrowY = 40;
constexpr float kPlayWideY = 150;
constexpr float kChangeTrackWideY = -255;
constexpr float kCornerButton = 150;
/// Canvas units the wide columns leave at the top (corner buttons) and bottom (version).
constexpr float kWideTopReserve = 220;
constexpr float kWideBottomReserve = 100;
/// Canvas units between a wide column and the track, or the screen's edge.
constexpr float kColumnGap = 40;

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
    Result<TrackData> loaded = LoadTrackData(TrackFilePath(AssetDir(), n));
    if (!loaded) {
      Log("home scene: " + loaded.ErrorMessage());
      fields->trackControls.push_back(nullptr);
      fields->sprTracks.push_back(nullptr);
      continue;
    }
    fields->trackControls.push_back(BuildTrackObjects(world, *loaded, n, quendle, raceArt));
    fields->sprTracks.push_back(Content::TrackPicture(*loaded->path, n - 1));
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
  counter->AddComponent<InfieldScale>();
  gameMenu->SetActive(false);
  fields->goGameMenu = gameMenu;
  fields->goRoundsCount = counter;

  SceneObject* help = world.Create("HelpTxt", statistics);
  help->transform().localPosition = {0, -1.4f, 0};
  auto* helpText = help->AddComponent<TextMesh>();
  helpText->text = "TAP TO SWITCH LANES";
  helpText->characterSize = kHelpTextSize;
  helpText->color = art::kCream;
  help->AddComponent<InfieldWrap>();
  help->AddComponent<HelpTxt>();
  help->SetActive(false);
  fields->goHelpTxt = help;
}

/// The menu's card: the title on its strip, the selected track's picture
/// (with the new-best ribbon over it) and its lines of results.
SceneObject* BuildResultsCard(World& world, SceneObject* parent, HomeGUI* fields, const Content& content) {
  SceneObject* card = ui::Image(world, "Results", parent, {{0.5f, 0.5f}, {0, kCardNarrowY}, kCardSize}, content.menuCard);
  card->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  ui::Wide(card, {{0.5f, 0.5f}, {0, 0}, kCardSize});
  ui::Text(world, "Title", card, {{0.5f, 1}, {0, -36}, {720, 114}}, "LapSwap", 84, art::kCream);
  SceneObject* picture = ui::Image(world, "CurrentTrack", card, {{0, 1}, {40, -196}, {300, 300}}, nullptr);
  fields->imgCurrentTrack = picture->GetComponent<UiImage>();
  fields->imgCurrentTrack->preserveAspect = true;
  // The lines stand in the column right of the picture, centred on it.
  constexpr float kLinesX = 160, kLinesWidth = 560;
  fields->tmpCurrentTrack = ui::Text(world, "TrackName", card, {{0.5f, 1}, {kLinesX, -190}, {kLinesWidth, 66}},
                                     "TRACK #1", 54, art::kInk);
  fields->tmpLastScore = ui::Text(world, "LastScore", card, {{0.5f, 1}, {kLinesX, -256}, {kLinesWidth, 154}}, "0",
                                  124, art::kInk);
  fields->tmpYourBest = ui::Text(world, "YourBest", card, {{0.5f, 1}, {kLinesX, -410}, {kLinesWidth, 60}},
                                 "YOUR BEST: 0", 46, art::kInk);
  UiText* totalLabel = ui::Text(world, "TotalLabel", card, {{0.5f, 1}, {66, -470}, {340, 60}}, "TOTAL LAPS", 42,
                                art::kInk, false);
  totalLabel->alignment = TextAlign::Right;
  fields->tmpTotalCount = ui::Text(world, "TotalCount", card, {{0.5f, 1}, {344, -470}, {176, 60}}, "0", 42, art::kInk);
  fields->tmpTotalCount->alignment = TextAlign::Left;
  SceneObject* ribbon = ui::Image(world, "NewHighScore", card, {{0, 1}, {40, -420}, {300, 76}}, nullptr, art::kCoral);
  ui::Text(world, "Label", ribbon, {{0.5f, 0.5f}, {0, 0}, {280, 76}}, "NEW BEST!", 42, art::kCream);
  ribbon->SetActive(false);
  fields->goNewHighScore = ribbon;
  return card;
}

void BuildMainMenu(World& world, SceneObject* safeArea, HomeGUI* fields, HomeRef home, const Content& content) {
  SceneObject* menu = ui::Stretch(world, "MainMenu", safeArea);
  fields->goMainMenu = menu;
  auto* columns = menu->AddComponent<BesideTrackColumns>();
  columns->leftSize = kCardSize;
  columns->rightSize = kPlayColumn;
  columns->gap = kColumnGap;
  columns->clearHalfWidth = kDialogSize.x * 0.5f + kColumnGap;
  columns->topReserve = kWideTopReserve;
  columns->bottomReserve = kWideBottomReserve;

  UiButton* settings = ui::Button(world, "SettingsButton", menu, {{1, 1}, {-30, -35}, {kCornerButton, kCornerButton}},
                                  content.iconSettings, "", [home] { home->SettingsButton(); });
  settings->onPointerEnter = [home] { home->SettingsBtnEvent(true); };
  settings->onPointerExit = [home] { home->SettingsBtnEvent(false); };
  AddTouchTwin(world, settings, "SettingsBtn");
  BuildLeaderboardOpener(world, menu, [home] { return home.get(); }, content);

  SceneObject* info = ui::Stretch(world, "InfoColumn", menu);
  columns->left = info->GetComponent<RectTransform>();
  BuildResultsCard(world, info, fields, content);

  SceneObject* playColumn = ui::Stretch(world, "PlayColumn", menu);
  columns->right = playColumn->GetComponent<RectTransform>();
  UiButton* play = ui::Button(world, "PlayGameBtn", playColumn, {{0.5f, 0.5f}, {0, kPlayNarrowY}, {360, 360}},
                              content.playButton, "", [home] { home->PlayGameBtn(); });
  ui::Wide(&play->gameObject(), {{0.5f, 0.5f}, {0, kPlayWideY}, {360, 360}});
  play->gameObject().AddComponent<BounceButtonScript>();
  AddTouchTwin(world, play, "PlayButton");
  UiButton* changeTrack = ui::Button(world, "ChangeTrack", playColumn, {{0.5f, 0.5f}, {0, kChangeTrackNarrowY}, kWideButton},
                                     content.button, "CHANGE TRACK", [home] { home->ChangeTrack(); });
  ui::Wide(&changeTrack->gameObject(), {{0.5f, 0.5f}, {0, kChangeTrackWideY}, kWideButton});
  ui::LabelOf(changeTrack)->fontSize = kButtonLabel;
  fields->tmpVersion = ui::Text(world, "Version", menu, {{0, 0}, {30, 24}, {400, 56}}, "", 38, art::kCream, false);
  fields->tmpVersion->alignment = TextAlign::Left;
}

void BuildCountdown(World& world, SceneObject* safeArea, HomeGUI* fields, const Content& content) {
  SceneObject* holder = ui::Stretch(world, "StartCounter", safeArea);
  // In the infield above the lap counter, as big as the infield allows there.
  SceneObject* counter = ui::Rect(world, "Counter", holder, {{0.5f, 0.5f}, {0, 0}, {800, 500}});
  auto* text = counter->AddComponent<UiText>();
  text->bold = true;
  text->color = kSun;
  counter->AddComponent<InfieldCounter>();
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
  DialogBackButton(world, d, "ExitSelectTrack", content.iconBack, [home] { home->ExitSelectTrack(); });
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
  float y = -215;
  for (const Row& row : rows) {
    auto op = row.op;
    UiButton* b = ui::Button(world, row.name, d.panel, {{0.5f, 1}, {0, y}, kWideButton}, content.button, row.label,
                             [home, op] { (home.get()->*op)(); });
    ui::LabelOf(b)->fontSize = kButtonLabel;
    AddTouchTwin(world, b, row.twin);
    if (std::string(row.name) == "MusicToggle") fields->tmpMusic = ui::LabelOf(b);
    if (std::string(row.name) == "AudioToggle") fields->tmpAudio = ui::LabelOf(b);
    if (std::string(row.name) == "Rate") fields->goRate = &b->gameObject();
    y -= 165;
  }
  UiButton* facebook = ui::Button(world, "FacebookLink", d.panel, {{0.5f, 1}, {-170, y}, kHalfButton}, content.button,
                                  "FACEBOOK", [home] { home->FacebookLink(); });
  AddTouchTwin(world, facebook, "FBLinkBtn");
  ui::LabelOf(facebook)->fontSize = kSmallLabel;
  UiButton* twitter = ui::Button(world, "TwitterLink", d.panel, {{0.5f, 1}, {170, y}, kHalfButton}, content.button,
                                 "TWITTER", [home] { home->TwitterLink(); });
  AddTouchTwin(world, twitter, "TwitterLinkBtn");
  ui::LabelOf(twitter)->fontSize = kSmallLabel;
  UiButton* exit = DialogBackButton(world, d, "SettingsExit", content.iconBack, [home] { home->SettingsExit(); });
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
  UiButton* exit = DialogBackButton(world, d, "CreditsExit", content.iconBack, [home] { home->CreditsExit(); });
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
  Result<TrackData> trackOne = LoadTrackData(TrackFilePath(AssetDir(), 1));
  gui->laneRunners = BuildLaneRunners(world, trackOne ? TrackOneLaneRunners(*trackOne) : LaneRunnersDef{});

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
