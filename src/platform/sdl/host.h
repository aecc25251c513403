// What the place the window lives in provides around it: the desktop
// (src/platform/desktop/) or a browser page (src/platform/web/), one of them
// in each build. The game sees none of this: it reaches links, quitting,
// storage and the safe area through the world's App and Screen.
#pragma once

#include "engine/math.h"

namespace lapswap {

class SdlApp;
class World;

namespace host {

/// Whether a display exists to open the window on (a page always has its
/// canvas; a script under node has none).
bool HasDisplay();

/// Connects the host's services to the world before the first frame: how
/// links open, whether quitting ends the application, where saved files go.
void Connect(SdlApp& app, World& world);

/// Runs the main loop of app.Step() until it asks to end, then app.End();
/// returns the process exit code. A page's loop is driven by its animation
/// frames instead, and this call does not return.
int RunMainLoop(SdlApp& app);

/// The part of a drawable of `width` x `height` pixels that notches and
/// rounded corners leave free, in pixels from its bottom-left corner.
Rect SafeArea(int width, int height);

}  // namespace host
}  // namespace lapswap
