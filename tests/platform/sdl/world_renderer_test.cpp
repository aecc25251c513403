// Frames drawn over the last one, only where they changed, against the same
// frames drawn whole (through the still layer): the same to the pixel through the menu, a dialog that
// opens and closes, a run to its crash and a long run of the bot. Drawn as
// the window draws, by OpenGL (software GL needs no display), each into a
// target texture, which keeps its picture from frame to frame.
#include "platform/sdl/world_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_consts.h"
#include "engine/file_writer.h"
#include "engine/world.h"
#include "platform/null/headless_runner.h"
#include "platform/null/input_script.h"
#include "race/autoplay_bot.h"
#include "scenes/loader_scene.h"
#include "ui/links.h"

namespace lapswap {
namespace {

constexpr int kWidth = 360, kHeight = 640;

/// An OpenGL renderer of SDL's offscreen video driver drawing into a target texture.
struct GlTarget {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;

  GlTarget() {
    window = SDL_CreateWindow("redraw", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0)
      target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (target) SDL_SetRenderTarget(renderer, target);
  }
  ~GlTarget() {
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> pixels(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
  }
};

/// The first row where the two pictures differ, or -1.
int FirstDifferentRow(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  for (int y = 0; y < kHeight; ++y)
    if (std::memcmp(&a[static_cast<size_t>(y) * kWidth], &b[static_cast<size_t>(y) * kWidth], kWidth * 4) != 0)
      return y;
  return -1;
}

struct Case {
  const char* name;
  const char* script;
  bool autoplay;
  int frames;
  /// Frames drawn in part at least (the menu's pulse changes little).
  int partFrames;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class PartialRedraw : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / (std::string("lapswap_redraw_") + GetParam().name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    FileWriter::Shared().Wait();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_P(PartialRedraw, DrawsTheSamePixelsAsWholeFrames) {
  const Case& c = GetParam();
  Result<std::unique_ptr<FontSet>> fonts = FontSet::Load();
  ASSERT_TRUE(fonts) << fonts.ErrorMessage();
  Result<InputScript> script = ParseInputScript(c.script);
  ASSERT_TRUE(script) << script.ErrorMessage();
  {
    World world;
    world.screen.Resize(kWidth, kHeight);
    world.app.dataDir = dir_.string();
    world.prefs.Open((dir_ / "prefs.json").string());
    Links links;
    links.TermsOfService = "https://example.org/terms";
    links.PrivacyPolicy = "https://example.org/privacy";
    Links::Set(world, links);
    world.random.Seed(1);
    RegisterGameScenes(world);
    world.LoadSceneNow(GameConsts::Skenes::Loader);
    HeadlessRunner runner(world);
    runner.SetScript(*script);
    auto bot = std::make_shared<AutoplayBot>();
    if (c.autoplay) runner.beforeFrameHooks.push_back([bot](World& w) { bot->BeforeFrame(w); });

    GlTarget whole, parts;
    if (!whole.target || !parts.target) GTEST_SKIP() << "no OpenGL drawing into textures here: " << SDL_GetError();
    WorldRenderer wholeDrawer(whole.renderer, **fonts, /*keepStillLayer=*/true), partsDrawer(parts.renderer, **fonts);
    int drawnInPart = 0;
    for (int frame = 1; frame <= c.frames; ++frame) {
      runner.Run(1);
      if (!world.sceneStarted()) continue;
      DrawnArea drawn = partsDrawer.Draw(world, /*targetHoldsLastFrame=*/true);
      if (!drawn.all) ++drawnInPart;
      if (frame % 10 != 0) continue;
      wholeDrawer.Draw(world);
      ASSERT_EQ(FirstDifferentRow(whole.Pixels(), parts.Pixels()), -1)
          << "frame " << frame << " in " << world.activeSceneName();
    }
    EXPECT_GE(drawnInPart, c.partFrames);
    runner.Finish();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PartialRedraw,
                         ::testing::Values(Case{"Menu", "5 click Agree\n", false, 300, 250},
                                           Case{"SettingsOpenAndClosed",
                                                "5 click Agree\n60 click SettingsButton\n160 back\n", false, 260, 150},
                                           Case{"RunToItsCrash", "5 click Agree\n60 click PlayGameBtn\n", false, 1500,
                                                300},
                                           Case{"BotRun", "5 click Agree\n", true, 1200, 300}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace lapswap
