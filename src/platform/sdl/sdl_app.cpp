#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/process_clock.h"
#include "engine/world.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/host.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sub_buffer_presenter.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/world_renderer.h"

namespace lapswap {
namespace {

const char* const kNoDisplay = "lapswap: no display found; use --headless or --screenshot FILE.png";

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// On a Linux desktop SDL would otherwise try the console's DRM device when
// neither X nor Wayland is there; we want the clear message instead.
bool DisplayMissing() {
#if defined(__linux__) && !defined(__ANDROID__)
  return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER");
#else
  return !host::HasDisplay();
#endif
}

// SDL falls back to drivers that draw nowhere when no display answers; only
// an explicit SDL_VIDEODRIVER may choose them.
bool DrawsNowhere(const char* driver) {
  if (!driver || EnvSet("SDL_VIDEODRIVER")) return false;
  return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

}  // namespace

class SdlApp::Impl {
 public:
  ~Impl();
  Result<void> Open(const SdlWindowOptions& options);
  void Begin(World& world, std::function<void(World&)> beforeFrame);
  bool Step();
  void End();
  void WaitForEvent(int ms);
  void PaceFrame();

  int windowedWidth = 0;
  int windowedHeight = 0;
  bool fullscreen = false;
  int64_t framesRun = 0;
  bool paused = false;
  World* world = nullptr;  // set from Begin to End
  SdlWindowOptions options;

 private:
  static int SDLCALL EventWatch(void* self, SDL_Event* event);
  static bool ChangesPause(const SDL_Event& e);
  void HandleEvent(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdatePause();
  void ToggleFullscreen();
  void UpdateScreen();
  void Draw();
  void StartDevices();

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<WorldRenderer> drawer_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<Gamepads> gamepads_;
  std::unique_ptr<FramePacer> pacer_;
  /// Present only what changed (software GL); none: present whole frames.
  std::unique_ptr<SubBufferPresenter> presenter_;
  InputMapper input_;
  std::function<void(World&)> beforeFrame_;

  bool quit_ = false;
  bool minimized_ = false;
  bool focused_ = true;
  bool drawing_ = false;
  bool frameRan_ = false;  // whether the last Step ran a world frame
  bool readyTraced_ = false;
  bool devicesStarted_ = false;
};

SdlApp::Impl::~Impl() {
  audio_.reset();
  drawer_.reset();
  gamepads_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  fonts_.reset();
  if (sdlStarted_) SDL_Quit();
}

Result<void> SdlApp::Impl::Open(const SdlWindowOptions& opened) {
  options = opened;
  if (DisplayMissing()) return Error{kNoDisplay};
#if defined(__linux__) && !defined(__ANDROID__)
  // With only X around, a failing X server is the answer: probing Wayland
  // after it prints the client library's own complaint.
  if (!EnvSet("SDL_VIDEODRIVER") && !EnvSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is not a finger
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Error{kNoDisplay};
  sdlStarted_ = true;
  if (DrawsNowhere(SDL_GetCurrentVideoDriver())) return Error{kNoDisplay};

  Result<std::unique_ptr<FontSet>> fonts = FontSet::Load();
  if (!fonts) return Error{"lapswap: " + fonts.ErrorMessage()};
  fonts_ = *std::move(fonts);

  int w = std::max(1, options.width), h = std::max(1, options.height);
  // Hidden until the renderer exists: some renderers re-create the window,
  // which would otherwise hide and show it (a false pause) at start.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("LapSwap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_)
    return Error{std::string("lapswap: cannot open a window (") + SDL_GetError() +
                 "); use --headless or --screenshot FILE.png"};
  windowedWidth = w;
  windowedHeight = h;
  fullscreen = options.fullscreen;
  if (SDL_Surface* icon = options.icon ? MakeWindowIcon(*options.icon) : nullptr) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return Error{std::string("lapswap: cannot draw into the window (") + SDL_GetError() + ")"};
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  SDL_DisplayMode mode{};
  int refresh =
      SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 ? mode.refresh_rate : 0;
  SDL_ShowWindow(window_);
  // The game's art takes a moment to make: the window shows its colours at once.
  SDL_PumpEvents();
  PresentSplash(renderer_, *fonts_, options.splash);
  // Where parts of the back buffer can be shown, frames are copied from here on rather than swapped.
  presenter_ = SubBufferPresenter::Create(renderer_);
  bool presentsWait = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !presenter_;
  pacer_ = std::make_unique<FramePacer>(refresh, presentsWait);
  // Drawing only what changed leaves little for a still layer to spare.
  drawer_ = std::make_unique<WorldRenderer>(renderer_, *fonts_, /*keepStillLayer=*/!presenter_);
  return {};
}

void SdlApp::Impl::StartDevices() {
  devicesStarted_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) gamepads_ = std::make_unique<Gamepads>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audio_ = std::make_unique<MixerAudio>();
    audio_->QueueAhead(options.soundsAhead);
  } else {
    Log(std::string("audio: no sound device (") + SDL_GetError() + "); running silent");
  }
}

bool SdlApp::Impl::ChangesPause(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;
    default:
      return false;
  }
}

int SDLCALL SdlApp::Impl::EventWatch(void* self, SDL_Event* event) {
  auto* impl = static_cast<Impl*>(self);
  if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(impl->window_)) return 0;
  // Pausing happens as the event is sent, not when the queue is read: a
  // hidden browser page gets no frames to read it in, and must have saved
  // by then.
  if (ChangesPause(*event)) impl->HandleWindowEvent(event->window);
  // Some systems hold the event loop while the user drags the window's edge;
  // drawing from here keeps the picture live meanwhile.
  if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event->window.event == SDL_WINDOWEVENT_EXPOSED) {
    if (impl->presenter_) impl->presenter_->ShowAllNext();
    impl->Draw();
  }
  return 0;
}

void SdlApp::Impl::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (!ChangesPause(e)) HandleWindowEvent(e.window);  // those went through EventWatch
      break;
    default:
      break;
  }
  if (gamepads_) gamepads_->HandleEvent(e);
  input_.HandleEvent(e);
}

void SdlApp::Impl::HandleWindowEvent(const SDL_WindowEvent& e) {
  if (e.windowID != SDL_GetWindowID(window_)) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
        windowedWidth = e.data1;
        windowedHeight = e.data2;
      }
      UpdateScreen();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    default:
      return;
  }
  UpdatePause();
}

void SdlApp::Impl::UpdatePause() {
  bool pause = minimized_ || !focused_;
  if (pause == paused || !world) return;
  paused = pause;
  if (paused) input_.CancelAll();
  world->ApplicationPause(paused);
  if (audio_) audio_->Sync(*world);  // the music the game stopped goes quiet now
  if (!paused) pacer_->Restart();
}

void SdlApp::Impl::ToggleFullscreen() {
  const int w = windowedWidth, h = windowedHeight;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  fullscreen = !fullscreen;
  // Without a window manager nothing gives the old size back on leaving.
  if (!fullscreen) SDL_SetWindowSize(window_, w, h);
}

void SdlApp::Impl::UpdateScreen() {
  int w = 0, h = 0, ww = 0, wh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  SDL_GetWindowSize(window_, &ww, &wh);
  input_.SetViewport(ww, wh, w, h);
  if (!world) return;
  Screen& screen = world->screen;
  if (screen.width != w || screen.height != h) screen.Resize(w, h);
  screen.safeArea = host::SafeArea(w, h);
  float dpi = 0;
  if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    screen.dpi = dpi;
}

void SdlApp::Impl::Draw() {
  // A scene that has not started yet is half built (no track, empty pictures): the window keeps the last picture.
  if (!world || drawing_ || minimized_ || !world->sceneStarted()) return;
  drawing_ = true;
  UpdateScreen();
  if (presenter_) {
    presenter_->Present(drawer_->Draw(*world, presenter_->holdsLastFrame()));
  } else {
    drawer_->Draw(*world);
    SDL_RenderPresent(renderer_);
  }
  drawing_ = false;
  // The first complete screen is up: how long the start took, by the
  // process's age and by the system clock another process can compare with.
  if (!readyTraced_) {
    readyTraced_ = true;
    world->trace.Emit("ready", {{"ms", MillisecondsSinceProcessStart()}, {"monotonicMs", MonotonicMilliseconds()}});
  }
}

void SdlApp::Impl::Begin(World& w, std::function<void(World&)> beforeFrame) {
  world = &w;
  beforeFrame_ = std::move(beforeFrame);
  quit_ = false;
  framesRun = 0;
  UpdateScreen();
  pacer_->Restart();
  SDL_AddEventWatch(&Impl::EventWatch, this);
}

bool SdlApp::Impl::Step() {
  frameRan_ = false;
  SDL_Event e;
  while (!quit_ && SDL_PollEvent(&e)) HandleEvent(e);
  if (quit_ || (options.maxFrames >= 0 && framesRun >= options.maxFrames)) return false;
  if (paused) return true;

  double dt = std::min(pacer_->BeginFrame(), kMaxFrameSeconds);
  world->input = input_.BuildFrame();
  if (world->input.fullscreenKeyDown) ToggleFullscreen();
  if (beforeFrame_) beforeFrame_(*world);
  world->Frame(static_cast<float>(dt));
  ++framesRun;
  frameRan_ = true;
  if (audio_) audio_->Sync(*world);
  Draw();
  // Sound and controllers start once the first screen is up: it needs
  // neither, and what the game plays meanwhile starts a frame late.
  if (readyTraced_ && !devicesStarted_) StartDevices();
  if (audio_) audio_->RenderOneAhead();
  return !world->app.quitRequested();
}

void SdlApp::Impl::End() {
  if (!world) return;
  SDL_DelEventWatch(&Impl::EventWatch, this);
  world->ApplicationQuit();
  world = nullptr;
}

void SdlApp::Impl::WaitForEvent(int ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, ms)) HandleEvent(e);
}

void SdlApp::Impl::PaceFrame() {
  if (frameRan_) pacer_->EndFrame(world->time.targetFrameRate);
}

Result<std::unique_ptr<SdlApp>> SdlApp::Open(const SdlWindowOptions& options) {
  auto impl = std::make_unique<Impl>();
  if (Result<void> opened = impl->Open(options); !opened) return Error{opened.ErrorMessage()};
  return std::unique_ptr<SdlApp>(new SdlApp(std::move(impl)));
}

SdlApp::SdlApp(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlApp::~SdlApp() = default;

int SdlApp::Run(World& world, const std::function<void(World&)>& beforeFrame) {
  Begin(world, beforeFrame);
  host::Connect(*this, world);
  return host::RunMainLoop(*this);
}
void SdlApp::Begin(World& world, std::function<void(World&)> beforeFrame) {
  impl_->Begin(world, std::move(beforeFrame));
}
bool SdlApp::Step() { return impl_->Step(); }
void SdlApp::End() { impl_->End(); }
bool SdlApp::paused() const { return impl_->paused; }
void SdlApp::WaitForEvent(int ms) { impl_->WaitForEvent(ms); }
void SdlApp::PaceFrame() { impl_->PaceFrame(); }
World* SdlApp::world() const { return impl_->world; }
const SdlWindowOptions& SdlApp::options() const { return impl_->options; }
int SdlApp::windowWidth() const { return impl_->windowedWidth; }
int SdlApp::windowHeight() const { return impl_->windowedHeight; }
bool SdlApp::fullscreen() const { return impl_->fullscreen; }
int64_t SdlApp::framesRun() const { return impl_->framesRun; }

}  // namespace lapswap
