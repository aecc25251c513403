// The window's size and fullscreen state as the preferences file remembers
// them from one start to the next ("window.width", "window.height",
// "window.fullscreen"). Read at start when the command line names no size,
// written when the window closes. Kept here, beside the command line, so the
// tests reach it without SDL.
#pragma once

namespace lapswap {

class Prefs;

struct WindowPlacement {
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  /// Smallest and largest side kept; anything outside is a damaged or foreign
  /// value, and the default size is used instead.
  static constexpr int kMinSide = 160;
  static constexpr int kMaxSide = 16384;

  int width = kDefaultWidth;  ///< window coordinates (points)
  int height = kDefaultHeight;
  bool fullscreen = false;
};

/// The remembered placement. A missing key keeps its default; a width or
/// height outside [kMinSide, kMaxSide] resets both to the default size; a
/// fullscreen value other than 0 or 1 reads as windowed.
WindowPlacement ReadWindowPlacement(const Prefs& prefs);

/// Stores `placement` (a size outside the kept range stores the default) and
/// writes the preferences file; false when the file could not be written.
bool RememberWindowPlacement(Prefs& prefs, const WindowPlacement& placement);

}  // namespace lapswap
