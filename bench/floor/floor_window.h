// The floor of a windowed frame: the least an SDL2 program does that opens
// the game's window (the hints, flags and renderer SdlApp::Open uses, the
// window shown once the renderer exists) and presents frames at the game's
// pace. The game's figures are measured against it by scripts/bench.
//
//   PROGRAM [--frames N] [--size WxH] [--trace FILE]
//
// With --trace, the first presented frame writes a `ready` line as the
// game's window does: {"event":"ready","frame":1,"monotonicMs":...,"ms":...}.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/process_clock.h"

namespace lapswap::floor {

struct Options {
  long frames = 600;
  int width = 540, height = 960;
  std::string trace;
};

inline Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) o.frames = std::atol(argv[i + 1]);
    if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height);
    if (!std::strcmp(argv[i], "--trace")) o.trace = argv[i + 1];
  }
  return o;
}

/// Opens the window, runs `draw` and a present for every frame, paced to
/// 60 frames a second as the game's pacer does without a waiting vsync.
inline int Run(int argc, char** argv, const std::function<void(SDL_Renderer*, int w, int h)>& prepare,
               const std::function<void(SDL_Renderer*)>& draw) {
  Options o = Parse(argc, argv);
#if defined(__linux__)
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("LapSwap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                  : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_ShowWindow(window);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  prepare(renderer, w, h);

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto next = Clock::now();
  for (long frame = 1; frame <= o.frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) frame = o.frames;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    draw(renderer);
    SDL_RenderPresent(renderer);
    if (frame == 1 && !o.trace.empty()) {
      if (FILE* f = std::fopen(o.trace.c_str(), "w")) {
        std::fprintf(f, "{\"event\":\"ready\",\"frame\":1,\"monotonicMs\":%.6f,\"ms\":%.6f}\n", MonotonicMilliseconds(),
                     MillisecondsSinceProcessStart());
        std::fclose(f);
      }
    }
    next += period;
    std::this_thread::sleep_until(next);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

/// The picture floor: the window drawing one opaque texture its own size each
/// frame, the least a game that shows a picture can cost.
inline int RunPicture(int argc, char** argv) {
  SDL_Texture* picture = nullptr;
  int result = Run(
      argc, argv,
      [&picture](SDL_Renderer* renderer, int w, int h) {
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                0xFF000000u | static_cast<Uint32>((x * 255 / w) << 16 | (y * 255 / h) << 8 | 0x60);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
      },
      [&picture](SDL_Renderer* renderer) { SDL_RenderCopy(renderer, picture, nullptr, nullptr); });
  if (picture) SDL_DestroyTexture(picture);
  return result;
}

}  // namespace lapswap::floor
