#include "app/launch.h"

#include <iostream>
#include <memory>
#include <random>

#include "content/app_icon.h"
#include "content/content.h"
#include "content/palette.h"
#include "core/game_consts.h"
#include "core/game_manager.h"
#include "engine/app.h"
#include "engine/assets.h"
#include "engine/file_util.h"
#include "engine/layout_check.h"
#include "engine/log.h"
#include "engine/paint_ahead.h"
#include "engine/pending_file.h"
#include "engine/threads.h"
#include "engine/world.h"
#include "platform/http/make_transport.h"
#include "platform/null/headless_runner.h"
#include "platform/null/script_player.h"
#include "platform/null/window_prefs.h"
#include "platform/sdl/font_metrics.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/large_blocks.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_app.h"
#include "race/autoplay_bot.h"
#include "race/track_data.h"
#include "scenes/game_summary.h"
#include "scenes/loader_scene.h"
#include "scenes/race_scene.h"
#include "services/local_game_services.h"
#include "services/offline_game_services.h"
#include "services/online_game_services.h"
#include "services/service_ids.h"
#include "services/tracing_game_services.h"
#include "startup/tos_control.h"
#include "startup/track_keep_outs.h"

namespace lapswap {
namespace {
/// Seed of headless and screenshot runs without --seed, so they repeat.
constexpr uint64_t kReproducibleSeed = 1;
/// The scene of --race N.
constexpr const char* kRaceSceneName = "Race";
/// Pixels of the window's icon on each side.
constexpr int kWindowIconSize = 64;
/// The player's files in the data directory besides the save file.
constexpr const char* kPrefsFile = "prefs.json";

/// Removes what interrupted writes of the player's files left in the data
/// directory (their temporary files), and says so.
void RemoveLeftovers(const std::string& dataDir) {
  const std::string saveFile = std::string(GameConsts::Game::FileName).substr(1);
  int removed = RemoveLeftoverFiles(dataDir, {saveFile, kPrefsFile, LocalGameServices::kStoreFile,
                                              OnlineGameServices::kAccountFile, OnlineGameServices::kQueueFile});
  if (removed > 0)
    Log("data directory: removed " + std::to_string(removed) + " leftover temporary file(s) of interrupted saves");
}

/// With --race N: loads track N and starts the race-only scene. A run limited
/// by --frames or --seconds races again after every crash; otherwise the
/// first run's end quits.
Result<void> StartRace(World& world, const CommandLine& o) {
  Result<TrackData> track = LoadTrackData(TrackFilePath(AssetDir(), *o.race));
  if (!track) return Error{track.ErrorMessage()};
  world.RegisterScene(kRaceSceneName, [n = *o.race, data = *track, again = o.frames.has_value()](World& w) {
    BuildRaceScene(w, n, data, ContentRaceArt(), again);
  });
  world.LoadSceneNow(kRaceSceneName);
  return {};
}

/// A runner with the options' script, whose summary names the seed.
HeadlessRunner MakeRunner(World& world, const CommandLine& o) {
  HeadlessRunner runner(world);
  if (o.script) runner.SetScript(*o.script);
  runner.summaryHooks.push_back([seed = o.seed.value_or(0)](nlohmann::json& s) { s["seed"] = seed; });
  runner.summaryHooks.push_back([&world](nlohmann::json& s) { AddGameSummary(world, s); });
  if (o.autoplay)
    runner.beforeFrameHooks.push_back(
        [bot = std::make_shared<AutoplayBot>(o.autoplayReaction)](World& w) { bot->BeforeFrame(w); });
  return runner;
}

/// The service identifiers from their settings file, and the client the game
/// manager activates: the one --services names, else the one of the
/// "services" setting in prefs.json, else the local profile beside the save
/// file; traced either way.
void ConfigureServices(World& world, const CommandLine& o) {
  if (Result<void> ids = LoadServiceIds(AssetPath("services.json")); !ids)
    Log("services: " + ids.ErrorMessage() + "; using the default identifiers");
  ServicesChoice choice = o.services;
  std::string url = o.servicesUrl;
  if (!o.servicesGiven && world.prefs.HasKey("services")) {
    Result<ServicesTarget> setting = ParseServicesChoice(world.prefs.GetString("services"));
    if (setting) {
      choice = setting->choice;
      url = setting->url;
    } else {
      Log("prefs: \"services\" must be local, offline or online=URL; using the local profile");
      choice = ServicesChoice::Local;
    }
  }
  GameManagerDef def;
  def.services = [choice, url](const ServicesContext& context) {
    std::unique_ptr<GameServicesClient> inner;
    if (choice == ServicesChoice::Offline)
      inner = std::make_unique<OfflineGameServices>(context);
    else if (choice == ServicesChoice::Online)
      inner = std::make_unique<OnlineGameServices>(context, MakeHttpTransport(url), url);
    else
      inner = std::make_unique<LocalGameServices>(context);
    return std::make_unique<TracingGameServices>(context, std::move(inner));
  };
  GameManager::Configure(world, std::move(def));
}

int ExitWithError(const std::string& message) {
  std::cerr << "lapswap: " << message << '\n';
  return 2;
}
}  // namespace

uint64_t DefaultSeed(RunMode mode) {
  if (mode != RunMode::Window) return kReproducibleSeed;
  // A played game differs from start to start.
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

Result<void> PrepareWorld(World& world, const CommandLine& o) {
  world.screen.Resize(o.width, o.height);
  world.app.dataDir = App::ResolveDataDir(o.dataDir);
  if (!EnsureDirectory(world.app.dataDir)) {
    if (!o.dataDir.empty()) return Error{"--data-dir: cannot create the directory \"" + o.dataDir + "\""};
    Log("data directory " + world.app.dataDir + " cannot be created; settings and scores will not be kept");
  }
  RemoveLeftovers(world.app.dataDir);
  world.prefs.Open(world.app.dataDir + "/" + kPrefsFile);
  world.random.Seed(o.seed.value_or(DefaultSeed(o.mode)));
  ConfigureServices(world, o);
  if (!o.tracePath.empty() && !world.trace.OpenFile(o.tracePath))
    return Error{"--trace: cannot write \"" + o.tracePath + "\""};
  if (o.tracePositions) world.trace.Want("pos");
  return {};
}

Result<void> LoadFirstScene(World& world, const CommandLine& o) {
  if (o.race) return StartRace(world, o);
  // The full game: every start passes the terms gate of the loader first.
  RegisterGameScenes(world);
  world.LoadSceneNow(GameConsts::Skenes::Loader);
  return {};
}

int RunHeadless(World& world, const CommandLine& o) {
  if (Result<void> loaded = LoadFirstScene(world, o); !loaded) return ExitWithError(loaded.ErrorMessage());
  HeadlessRunner runner = MakeRunner(world, o);
  runner.Run(*o.frames, o.dt);
  runner.Finish();
  std::cout << runner.Summary().dump() << std::endl;
  return 0;
}

int RunScreenshot(World& world, const CommandLine& o) {
  if (Result<void> loaded = LoadFirstScene(world, o); !loaded) return ExitWithError(loaded.ErrorMessage());
  HeadlessRunner runner = MakeRunner(world, o);
  runner.Run(*o.frames, o.dt);
  Result<void> written = RenderScreenshot(world, o.screenshotPath);
  runner.Finish();
  if (!written) {
    std::cerr << "lapswap: --screenshot: " << written.ErrorMessage() << '\n';
    return 1;
  }
  return 0;
}

int RunCheckLayout(World& world, const CommandLine& o) {
  // The fonts first: without them no text can be measured.
  Result<std::unique_ptr<FontSet>> fonts = FontSet::Load();
  if (!fonts) {
    std::cerr << "lapswap: --check-layout: " << fonts.ErrorMessage() << '\n';
    return 1;
  }
  if (Result<void> loaded = LoadFirstScene(world, o); !loaded) return ExitWithError(loaded.ErrorMessage());
  HeadlessRunner runner = MakeRunner(world, o);
  runner.Run(*o.frames, o.dt);
  FontMetrics metrics(**fonts);
  LayoutCheckOptions options;
  options.keepOuts = TrackKeepOuts(world);
  std::vector<LayoutProblem> problems = CheckLayout(world, metrics, options);
  runner.Finish();
  std::cout << LayoutProblemsJson(problems).dump() << std::endl;
  return problems.empty() ? 0 : 1;
}

int RunWindow(World& world, const CommandLine& o) {
  SdlWindowOptions window;
  window.width = o.width;
  window.height = o.height;
  if (!o.sizeGiven) {
    WindowPlacement remembered = ReadWindowPlacement(world.prefs);
    window.width = remembered.width;
    window.height = remembered.height;
    window.fullscreen = remembered.fullscreen;
  }
  window.maxFrames = o.frames.value_or(-1);
  window.splash = {art::kSkyTop, art::kSkyBottom, art::kCream, "LapSwap"};
  window.icon = art::DrawAppIcon(kWindowIconSize, false);
  window.describe = AddGameSummary;
  ReturnLargeBlocksWhenFreed();
  // The first screens' pictures are painted on a thread while the window
  // opens. Without threads, the first screen's are painted before it opens:
  // a browser starts its graphics meanwhile (see web/page.js).
  const Content& content = Content::Get();
  window.soundsAhead = content.Effects();
  if (!kHaveThreads && !o.race)
    for (const SpritePtr& s : content.FirstScreen(!world.prefs.HasKey(TOSControl::kAgreedKey))) s->Pixels();
  PaintAhead paintAhead(content.ShownFirst());
  Result<std::unique_ptr<SdlApp>> opened = SdlApp::Open(window);
  if (!opened) {
    std::cerr << opened.ErrorMessage() << '\n';
    return 1;
  }
  std::unique_ptr<SdlApp> app = *std::move(opened);
  // Only now: without a display the message above is the only line printed.
  if (Result<void> loaded = LoadFirstScene(world, o); !loaded) return ExitWithError(loaded.ErrorMessage());
  // The loop owns what it plays: in a browser page the loop runs on after
  // this function's stack frame has been given up.
  auto player = o.script ? std::make_shared<ScriptPlayer>(*o.script) : nullptr;
  auto bot = o.autoplay ? std::make_shared<AutoplayBot>(o.autoplayReaction) : nullptr;
  int code = app->Run(world, [player, bot](World& w) {
    if (player) player->Apply(w);
    if (bot) bot->BeforeFrame(w);
  });
  RememberWindowPlacement(world.prefs, {app->windowWidth(), app->windowHeight(), app->fullscreen()});
  return code;
}

}  // namespace lapswap
