/*
 * Assembles the menu scene by creating objects and storing pointers to them in one HomeGUI, which
 * the buttons' callbacks then call. BuildHomeSceneFrom sets the order: tracks, runner, in-run
 * display, canvas pieces, and last the controller's own object. The steps lean on each other
 * through the controller's fields; the track dialog, for instance, shows pictures that BuildTracks
 * stored. Sizes and places come mostly from HomeSceneDef, sprites and sounds from Content.
 */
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
#include "scenes/draw_order.h"
#include "scenes/front_end_pieces.h"
#include "scenes/home_scene_def.h"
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

constexpr Color kSun = art::kSun;

// Files are numbered from 1 while the controller's lists count from 0. A track that fails to load
// still adds a null to both lists, so the later ones keep their places: without track 2, track 3
// is still at index 2. Code that walks trackControls must therefore expect nulls.
void BuildTracks(World& world, HomeGUI* home, QuendleScript* quendle, const RaceArt& raceArt) {
  for (int n = 1; n <= Content::kTrackCount; ++n) {
    Result<TrackData> loaded = LoadTrackData(TrackFilePath(AssetDir(), n));
    if (!loaded) {
      Log("home scene: " + loaded.ErrorMessage());
      home->trackControls.push_back(nullptr);
      home->sprTracks.push_back(nullptr);
      continue;
    }
    home->trackControls.push_back(BuildTrackObjects(world, *loaded, n, quendle, raceArt));
    home->sprTracks.push_back(Content::TrackPicture(*loaded->path, n - 1));
  }
}

// Creates the in-run display in world space. The lap counter's menu and the help line are siblings
// that both start inactive, so the controller can show either without the other.
void BuildGameDisplay(World& world, const HomeSceneDef& def, HomeGUI* home, const Content& content) {
  SceneObject* display = world.Create("GameDisplay");
  SceneObject* gui = world.Create("GUI", display);
  SceneObject* statistics = world.Create("Statistics", gui);
  SceneObject* gameMenu = world.Create("GameMenu", statistics);
  SceneObject* counter = world.Create("LapCounter", gameMenu);
  auto* badge = counter->AddComponent<SpriteRenderer>();
  badge->sprite = content.lapBadge;
  // Badge and number share one object, so only the sorting order parts them: the badge at 30 lies
  // over a runner's 20, the number at 100 over both.
  badge->sortingOrder = draw_order::kLapBadge;
  auto* text = counter->AddComponent<TextMesh>();
  text->text = "0";
  text->characterSize = def.lapCounterSize;
  text->color = art::kInk;
  text->sortingOrder = draw_order::kWorldText;
  counter->AddComponent<InfieldScale>();
  gameMenu->SetActive(false);
  home->goGameMenu = gameMenu;
  home->goRoundsCount = counter;

  SceneObject* help = world.Create("HelpTxt", statistics);
  help->transform().localPosition = {0, -1.4f, 0};
  auto* helpText = help->AddComponent<TextMesh>();
  helpText->text = "TAP TO SWITCH LANES";
  helpText->characterSize = def.helpTextSize;
  helpText->color = art::kCream;
  helpText->sortingOrder = draw_order::kWorldText;
  help->AddComponent<InfieldWrap>();
  help->AddComponent<HelpTxt>();
  help->SetActive(false);
  home->goHelpTxt = help;
}

/// The menu's card: the title on its strip, the selected track's picture
/// (with the new-best ribbon over it) and its lines of results.
SceneObject* BuildResultsCard(World& world, SceneObject* parent, const HomeSceneDef& def, HomeGUI* home,
                              const Content& content) {
  SceneObject* card = ui::Image(world, "Results", parent, {{0.5f, 0.5f}, {0, def.cardNarrowY}, def.cardSize},
                                content.menuCard);
  card->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  // A second place for wide screens, centred in the column. On a narrow screen the 600-unit card
  // is centred at 450, so it covers 150 to 750 above the middle.
  ui::Wide(card, {{0.5f, 0.5f}, {0, 0}, def.cardSize});
  ui::Text(world, "Title", card, {{0.5f, 1}, {0, -36}, {720, 114}}, "LapSwap", 84, art::kCream);
  SceneObject* picture = ui::Image(world, "CurrentTrack", card, {{0, 1}, {40, -196}, {300, 300}}, nullptr);
  home->imgCurrentTrack = picture->GetComponent<UiImage>();
  home->imgCurrentTrack->preserveAspect = true;
  // The lines stand in the column right of the picture, centred on it.
  constexpr float kLinesX = 160, kLinesWidth = 560;
  // The column is centred at 480 + 160 = 640 on a 960-unit card and spans 360 to 920, which leaves
  // 20 units beside the picture's right edge at 340. Each line's offset is the one before minus
  // that line's height, as in -190 - 66 = -256, so a changed height moves all the lines below it.
  home->tmpCurrentTrack = ui::Text(world, "TrackName", card, {{0.5f, 1}, {kLinesX, -190}, {kLinesWidth, 66}},
                                   "TRACK #1", 54, art::kInk);
  home->tmpLastScore = ui::Text(world, "LastScore", card, {{0.5f, 1}, {kLinesX, -256}, {kLinesWidth, 154}}, "0", 124,
                                art::kInk);
  home->tmpYourBest = ui::Text(world, "YourBest", card, {{0.5f, 1}, {kLinesX, -410}, {kLinesWidth, 60}}, "YOUR BEST: 0",
                               46, art::kInk);
  // Label and number are two texts that meet at a gap: the label ends at 66 + 170 = 236 and the
  // number starts at 344 - 88 = 256. Aligning them towards each other keeps that gap at 20 units
  // however many digits the total has.
  UiText* totalLabel = ui::Text(world, "TotalLabel", card, {{0.5f, 1}, {66, -470}, {340, 60}}, "TOTAL LAPS", 42,
                                art::kInk, false);
  totalLabel->alignment = TextAlign::Right;
  home->tmpTotalCount = ui::Text(world, "TotalCount", card, {{0.5f, 1}, {344, -470}, {176, 60}}, "0", 42, art::kInk);
  home->tmpTotalCount->alignment = TextAlign::Left;
  // The ribbon's lower edge, -420 - 76 = -496, matches the picture's, -196 - 300, so it covers the
  // bottom strip of the picture.
  SceneObject* ribbon = ui::Image(world, "NewHighScore", card, {{0, 1}, {40, -420}, {300, 76}}, nullptr, art::kCoral);
  ui::Text(world, "Label", ribbon, {{0.5f, 0.5f}, {0, 0}, {280, 76}}, "NEW BEST!", 42, art::kCream);
  ribbon->SetActive(false);
  home->goNewHighScore = ribbon;
  return card;
}

// Creates the menu and hands the controller the fields it needs from it. The column component is
// added first with its sizes, and its `left` and `right` are filled in below once those objects
// exist.
void BuildMainMenu(World& world, SceneObject* safeArea, const HomeSceneDef& def, HomeGUI* home,
                   const Content& content) {
  SceneObject* menu = ui::Stretch(world, "MainMenu", safeArea);
  home->goMainMenu = menu;
  auto* columns = menu->AddComponent<BesideTrackColumns>();
  columns->leftSize = def.cardSize;
  columns->rightSize = def.playColumn;
  columns->gap = def.columnGap;
  // Half a dialog's width plus one gap, 960 * 0.5 + 40 = 520 with the defaults, so the middle is
  // measured by the dialogs and follows a change of their size.
  columns->clearHalfWidth = def.dialogSize.x * 0.5f + def.columnGap;
  columns->topReserve = def.wideTopReserve;
  columns->bottomReserve = def.wideBottomReserve;

  UiButton* settings = ui::Button(world, "SettingsButton", menu,
                                  {{1, 1}, {-30, -35}, {def.cornerButton, def.cornerButton}}, content.iconSettings, "",
                                  [home] { home->SettingsButton(); });
  settings->onPointerEnter = [home] { home->SettingsBtnEvent(true); };
  settings->onPointerExit = [home] { home->SettingsBtnEvent(false); };
  AddTouchTwin(world, settings, "SettingsBtn");
  BuildLeaderboardOpener(world, menu, home, content);

  SceneObject* info = ui::Stretch(world, "InfoColumn", menu);
  columns->left = info->GetComponent<RectTransform>();
  BuildResultsCard(world, info, def, home, content);

  SceneObject* playColumn = ui::Stretch(world, "PlayColumn", menu);
  columns->right = playColumn->GetComponent<RectTransform>();
  UiButton* play = ui::Button(world, "PlayGameBtn", playColumn, {{0.5f, 0.5f}, {0, def.playNarrowY}, {360, 360}},
                              content.playButton, "", [home] { home->PlayGameBtn(); });
  // On a wide screen the play button is the upper one, from 150 + 180 = 330 down to -30, and the
  // other reaches -255 - 75 = -330. Together they fill the 660 units of def.playColumn, so these
  // numbers have to change together. On a narrow screen the order is the reverse, with CHANGE
  // TRACK on top.
  ui::Wide(&play->gameObject(), {{0.5f, 0.5f}, {0, def.playWideY}, {360, 360}});
  play->gameObject().AddComponent<BounceButtonScript>();
  AddTouchTwin(world, play, "PlayButton");
  UiButton* changeTrack = ui::Button(world, "ChangeTrack", playColumn,
                                     {{0.5f, 0.5f}, {0, def.changeTrackNarrowY}, def.wideButton}, content.button,
                                     "CHANGE TRACK", [home] { home->ChangeTrack(); });
  ui::Wide(&changeTrack->gameObject(), {{0.5f, 0.5f}, {0, def.changeTrackWideY}, def.wideButton});
  ui::LabelOf(changeTrack)->fontSize = def.buttonLabel;
  home->tmpVersion = ui::Text(world, "Version", menu, {{0, 0}, {30, 24}, {400, 56}}, "", 38, art::kCream, false);
  home->tmpVersion->alignment = TextAlign::Left;
}

// Creates the 3-2-1-GO counter. One run of the tween lasts def.countStep seconds, and its arrival
// at the end calls the counter, which moves the count on. The controller gets the holder, so
// switching that one object shows or hides the whole countdown.
void BuildCountdown(World& world, SceneObject* safeArea, const HomeSceneDef& def, HomeGUI* home,
                    const Content& content) {
  SceneObject* holder = ui::Stretch(world, "StartCounter", safeArea);
  // In the infield above the lap counter, as big as the infield allows there.
  SceneObject* counter = ui::Rect(world, "Counter", holder, {{0.5f, 0.5f}, {0, 0}, {800, 500}});
  auto* text = counter->AddComponent<UiText>();
  text->bold = true;
  text->color = kSun;
  counter->AddComponent<InfieldCounter>();
  auto* tween = counter->AddComponent<ProgressTween>();
  tween->wrap = TweenWrap::Once;
  tween->SetDuration(def.countStep);
  auto* count = counter->AddComponent<StartCounter>();
  count->txtCount = text;
  // The content library orders the sounds 3, 2, 1, GO; the counter indexes them by count value.
  for (size_t step = 0; step < 4; ++step) count->acCounts[3 - step] = content.acCounts[step];
  // The raw pointer holds because the tween and the counter are components of the same object.
  tween->onArriveAtEnding.push_back([count] { count->DecreaseCount(); });
  holder->SetActive(false);
  home->goStartCounter = holder;
}

// Needs BuildTracks to have run, since it reads one entry of home->sprTracks for each track. A
// track that failed to load has a null there and still gets its card.
void BuildSelectTrackDialog(World& world, SceneObject* safeArea, const HomeSceneDef& def, HomeGUI* home,
                            const Content& content) {
  Dialog d = BuildDialog(world, "SelectTrackDlg", safeArea, def.dialogSize, "CHOOSE A TRACK", content.dialogPanel,
                         content.acSlide);
  d.title->fontSize = def.longTitle;
  home->goSelectTrackDialog = d.root;
  for (int i = 0; i < Content::kTrackCount; ++i) {
    // Lays the cards out two by two: i = 0 and 1 form the upper row, 2 and 3 the lower. Cards of
    // 400 by 460 at these offsets leave 30 units between columns and 40 between rows.
    Vec2 at{i % 2 == 0 ? -215.0f : 215.0f, i < 2 ? -200.0f : -700.0f};
    SceneObject* light = ui::Image(world, "Light" + std::to_string(i + 1), d.panel, {{0.5f, 1}, at, {420, 480}},
                                   nullptr, kSun);
    // The light is 20 units larger than the card each way; raising it by 10 makes it show evenly,
    // 10 units on every side.
    light->GetComponent<RectTransform>()->anchoredPosition = {at.x, at.y + 10};
    home->goTrackSelectLights.push_back(light);
    // PlayTrack takes numbers from 1, and the callback copies this one, since the loop variable is
    // gone by the time of a click.
    int track = i + 1;
    UiButton* card = ui::Button(world, "PlayTrack" + std::to_string(track), d.panel, {{0.5f, 1}, at, {400, 460}},
                                nullptr, "", [home, track] { home->PlayTrack(track); });
    card->gameObject().GetComponent<UiImage>()->color = art::kCream;
    ui::Image(world, "Picture", &card->gameObject(), {{0.5f, 1}, {0, -10}, {380, 380}},
              home->sprTracks[static_cast<size_t>(i)]);
    home->tmpTrackBests.push_back(
        ui::Text(world, "Best", &card->gameObject(), {{0.5f, 0}, {0, 10}, {380, 60}}, "YOUR BEST: -", 40, art::kInk));
  }
  DialogBackButton(world, d, "ExitSelectTrack", content.iconBack, [home] { home->ExitSelectTrack(); });
}

/// A wide button of `row` at height `y` of `panel`, with its twin, filling the controller's fields it names.
UiButton* BuildRow(World& world, SceneObject* panel, float y, const HomeSceneDef& def, const DialogButtonDef& row,
                   float labelSize, HomeGUI* home, const Content& content) {
  // The operation is copied into the callback, so `row` may be a temporary, as it is for the
  // credits links.
  UiButton* b = ui::Button(world, row.name, panel, {{0.5f, 1}, {0, y}, def.wideButton}, content.button, row.label,
                           [home, op = row.onClick] { op(*home); });
  ui::LabelOf(b)->fontSize = labelSize;
  AddTouchTwin(world, b, row.twin);
  // A null member pointer means the controller keeps nothing of this row. The default music row
  // fills tmpMusic with its label, and the rate row fills goRate with its object.
  if (row.labelField) home->*row.labelField = ui::LabelOf(b);
  if (row.objectField) home->*row.objectField = &b->gameObject();
  return b;
}

// Stacks the rows from def and puts the two link buttons under the last one, wherever that falls.
void BuildSettingsDialog(World& world, SceneObject* safeArea, const HomeSceneDef& def, HomeGUI* home,
                         const Content& content) {
  Dialog d = BuildDialog(world, GameConsts::Dialogs::Settings, safeArea, def.dialogSize, "SETTINGS",
                         content.dialogPanel, content.acSlide);
  home->goSettingsDialog = d.root;
  home->goDialogs.push_back(d.root);
  float y = -215;
  for (const DialogButtonDef& row : def.settingsRows) {
    BuildRow(world, d.panel, y, def, row, def.buttonLabel, home, content);
    // A step of 165 leaves 15 units between buttons 150 high. Five rows run from -215 to -875 and
    // put the links at -1040, ending at -1190 on a 1280-unit panel. A sixth row would push them to
    // -1355, past its lower edge.
    y -= 165;
  }
  // Half buttons 320 wide, centred at -170 and 170, leave 20 units between them.
  UiButton* facebook = ui::Button(world, "FacebookLink", d.panel, {{0.5f, 1}, {-170, y}, def.halfButton},
                                  content.button, "FACEBOOK", [home] { home->FacebookLink(); });
  AddTouchTwin(world, facebook, "FBLinkBtn");
  ui::LabelOf(facebook)->fontSize = def.smallLabel;
  UiButton* twitter = ui::Button(world, "TwitterLink", d.panel, {{0.5f, 1}, {170, y}, def.halfButton}, content.button,
                                 "TWITTER", [home] { home->TwitterLink(); });
  AddTouchTwin(world, twitter, "TwitterLinkBtn");
  ui::LabelOf(twitter)->fontSize = def.smallLabel;
  UiButton* exit = DialogBackButton(world, d, "SettingsExit", content.iconBack, [home] { home->SettingsExit(); });
  AddTouchTwin(world, exit, "SettingsExitBtn");
}

void BuildCreditsDialog(World& world, SceneObject* safeArea, const HomeSceneDef& def, HomeGUI* home,
                        const Content& content) {
  Dialog d = BuildDialog(world, GameConsts::Dialogs::Credits, safeArea, def.dialogSize, "CREDITS", content.dialogPanel,
                         content.acSlide);
  home->goCreditsDialog = d.root;
  home->goDialogs.push_back(d.root);
  float y = -200;
  for (const char* line : def.creditsLines) {
    ui::Text(world, "Line", d.panel, {{0.5f, 1}, {0, y}, {880, 70}}, line, 50, art::kInk, false);
    y -= 75;
  }
  // The links start at a fixed height and don't follow the text. A sixth line would end at -645
  // and run into the first link.
  y = -640;
  for (const CreditsLinkDef& link : def.creditsLinks) {
    // Wraps the link as an ordinary row so BuildRow can make it. All links share one operation and
    // are told apart by the twin's name, which is copied into the callback so that it doesn't
    // depend on `def`.
    DialogButtonDef row{link.name,  link.twin,
                        link.label, [twin = std::string(link.twin)](HomeGUI& h) { h.CreditsLink(twin); },
                        nullptr,    nullptr};
    BuildRow(world, d.panel, y, def, row, def.longLabel, home, content);
    y -= 170;
  }
  UiButton* exit = DialogBackButton(world, d, "CreditsExit", content.iconBack, [home] { home->CreditsExit(); });
  AddTouchTwin(world, exit, "CreditsExitBtn");
}
}  // namespace

// The default def is a temporary that ends with this call, so no component or callback may keep a
// reference into it.
void BuildHomeScene(World& world) { BuildHomeSceneFrom(world, HomeSceneDef{}); }

void BuildHomeSceneFrom(World& world, const HomeSceneDef& def) {
  const Content& content = Content::Get();
  RaceArt raceArt = ContentRaceArt();
  // Stays open until the function returns, so every object below, the controller's included, is
  // created within it.
  World::BuildScope scope(world);
  world.Create("StartUp")->AddComponent<StartUp>();
  Camera* camera = BuildMainCamera(world)->GetComponent<Camera>();
  BuildSoundManager(world);
  GameMusicManagerScript* music = BuildMusic(world, content.acMenu);

  // The controller is made first and filled in place while the pieces are
  // built; its object comes last, so the runner and the tracks have started
  // their own set-up before its first run selects a track.
  auto controller = std::make_unique<HomeGUI>();
  // Callbacks and pieces keep this raw pointer. It stays valid when ownership moves at the end,
  // because moving a unique_ptr doesn't move the object.
  HomeGUI* home = controller.get();
  // The tracks come before the runner: a scene unload destroys roots in
  // creation order, and a track's disable step still reaches the runner.
  BuildTracks(world, home, nullptr, raceArt);
  QuendleScript* quendle = BuildRunner(world, raceArt, home);
  home->quendle = quendle;
  // Closes the loop between tracks and runner: the tracks were built with a null runner, so each
  // control and each of its opponents gets the real one here. Entries of tracks that failed to
  // load are skipped.
  for (TrackControl* control : home->trackControls) {
    if (!control) continue;
    control->quendle = quendle;
    for (OpponentCtrl* opponent : control->opponents) opponent->quendleScript = quendle;
  }
  BuildGameDisplay(world, def, home, content);
  // The older spline lane runners follow track one's lanes; they stay inactive.
  Result<TrackData> trackOne = LoadTrackData(TrackFilePath(AssetDir(), 1));
  // If track one can't be loaded, a default LaneRunnersDef is used and the scene is still built.
  home->laneRunners = BuildLaneRunners(world, trackOne ? TrackOneLaneRunners(*trackOne, raceArt) : LaneRunnersDef{});

  SceneObject* canvas = BuildSafeAreaCanvas(world);
  // Found by name, so this must match the name BuildSafeAreaCanvas gives the child; the menu, the
  // countdown and the dialogs are all built under it.
  SceneObject* safeArea = canvas->FindChild("SafeArea");
  BuildMainMenu(world, safeArea, def, home, content);
  BuildCountdown(world, safeArea, def, home, content);
  home->runResult = BuildRunResultDisplay(world, safeArea, content);
  BuildSelectTrackDialog(world, safeArea, def, home, content);
  BuildSettingsDialog(world, safeArea, def, home, content);
  BuildCreditsDialog(world, safeArea, def, home, content);
  BuildLeaderboardDialog(world, safeArea, def.dialogSize, home, content);
  world.Create("EventSystem")->AddComponent<UiEventSystem>();

  home->guiCamera = camera;
  // The mask has the single bit of the layer AddTouchTwin puts its objects on: 1 << 5 = 32.
  home->uiLayerMask = 1u << kUiLayer;
  home->btnAudio = content.acButton;
  home->acButton = content.acButton;
  home->acSwap = content.acSwap;
  home->acMenu = content.acMenu;
  home->acPlay = content.acPlay;
  home->gameMusicManager = music;
  // Ownership passes to the new object and `controller` is empty afterwards, so every field has to
  // be filled before this line.
  world.Create("HomeGUI")->AttachComponent(std::move(controller));
}

}  // namespace lapswap
