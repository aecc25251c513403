// The desktop host: links go to the system's opener, the main loop is a
// plain loop that waits for events while the window is in the background
// and paces frames to the display, and the whole window is safe.
#include "engine/desktop_opener.h"
#include "engine/world.h"
#include "platform/sdl/host.h"
#include "platform/sdl/sdl_app.h"

namespace lapswap::host {
namespace {
// The longest wait for an event while nothing is drawn (minimised or in the background).
constexpr int kIdleWaitMs = 250;

DesktopOpener& Opener() {
  static DesktopOpener opener;
  return opener;
}
}  // namespace

bool HasDisplay() { return true; }

void Connect(SdlApp& /*app*/, World& world) {
  // A test may have set an opener of its own.
  if (!world.app.urlOpener) world.app.urlOpener = [](const std::string& url) { Opener().Open(url); };
}

int RunMainLoop(SdlApp& app) {
  for (;;) {
    // Finished link openers are collected here, even while the game is paused.
    Opener().ReapFinished();
    // Nothing runs while the window is minimised or in the background: wait.
    if (app.paused()) app.WaitForEvent(kIdleWaitMs);
    if (!app.Step()) break;
    app.PaceFrame();
  }
  app.End();
  return 0;
}

Rect SafeArea(int width, int height) { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }

}  // namespace lapswap::host
