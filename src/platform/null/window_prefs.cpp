/*
 * Keeps the window's size and fullscreen state under three preference keys. Reading and storing
 * pass through the same check, so a size out of range is neither handed out nor written.
 */
#include "platform/null/window_prefs.h"

#include "engine/prefs.h"

namespace lapswap {
namespace {
constexpr const char* kWidthKey = "window.width";
constexpr const char* kHeightKey = "window.height";
constexpr const char* kFullscreenKey = "window.fullscreen";

bool SideKept(int side) { return side >= WindowPlacement::kMinSide && side <= WindowPlacement::kMaxSide; }

/// `p` with both sides reset to the default when either is out of range.
WindowPlacement Checked(WindowPlacement p) {
  // The sides are reset together to keep a sensible shape: 100 by 900 becomes 540 by 960, not 540
  // by 900.
  if (!SideKept(p.width) || !SideKept(p.height)) {
    p.width = WindowPlacement::kDefaultWidth;
    p.height = WindowPlacement::kDefaultHeight;
  }
  return p;
}
}  // namespace

WindowPlacement ReadWindowPlacement(const Prefs& prefs) {
  WindowPlacement p;
  // `p` starts with the defaults, so each side serves as its own fallback when the key is missing.
  p.width = prefs.GetInt(kWidthKey, p.width);
  p.height = prefs.GetInt(kHeightKey, p.height);
  p.fullscreen = prefs.GetInt(kFullscreenKey, 0) == 1;
  return Checked(p);
}

bool RememberWindowPlacement(Prefs& prefs, const WindowPlacement& placement) {
  WindowPlacement p = Checked(placement);
  prefs.SetInt(kWidthKey, p.width);
  prefs.SetInt(kHeightKey, p.height);
  prefs.SetInt(kFullscreenKey, p.fullscreen ? 1 : 0);
  return prefs.Save();
}

}  // namespace lapswap
