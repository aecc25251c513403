// The browser host: the page's animation frames run the main loop, links open
// in a new tab, quitting does nothing (a page cannot close itself; the back
// key in the menu leaves it running), every saved file is copied to the
// browser's lasting storage, and the safe area comes from the page's
// env(safe-area-inset-*).
#include <emscripten.h>

#include <algorithm>

#include "engine/pending_file.h"
#include "engine/world.h"
#include "platform/sdl/host.h"
#include "platform/sdl/sdl_app.h"
#include "platform/web/page_bridge.h"

namespace lapswap::host {
namespace {
void StepFromPage(void* app) { static_cast<SdlApp*>(app)->Step(); }
}  // namespace

bool HasDisplay() { return page::InDocument(); }

void Connect(SdlApp& app, World& world) {
  world.app.canQuit = false;
  world.app.urlOpener = page::OpenInNewTab;
  SetFileWrittenHook([](const std::string&) { page::SyncStorage(); });
  page::SetHookedApp(&app);
}

int RunMainLoop(SdlApp& app) {
  // Fps 0: the browser's animation frames, at the display's rate. The last
  // argument leaves the callers without returning: main's locals (the world)
  // stay, but the frames between main and here are given up, so the loop
  // uses only what lives in main or on the heap (the app, its options).
  emscripten_set_main_loop_arg(StepFromPage, &app, 0, 1);
  return 0;
}

Rect SafeArea(int width, int height) {
  float inset[4];  // left, top, right, bottom
  page::SafeInsets(inset);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float left = std::clamp(inset[0], 0.0f, w), right = std::clamp(inset[2], 0.0f, w - left);
  const float top = std::clamp(inset[1], 0.0f, h), bottom = std::clamp(inset[3], 0.0f, h - top);
  return {left, bottom, w - left - right, h - top - bottom};
}

}  // namespace lapswap::host
