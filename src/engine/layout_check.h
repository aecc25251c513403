// A check of one screen's layout, made from the model (what the renderer
// would draw, not its pixels): every text fits its box and is big enough,
// texts and controls do not overlap, stay inside the safe area and on the
// picture they sit on, no text is half hidden under a picture drawn over it,
// and nothing enters the regions the game keeps clear (KeepOut).
//
// Elements are the shown texts (UI and world), controls (UI buttons) and
// pictures (UI images), in drawing order. A control covering the whole
// screen (a dialog's backdrop) is a modal layer: what is drawn before it is
// under the dialog and is only checked for texts cut by the dialog's edge;
// what is drawn from it on is the dialog, exempt from the keep-outs (a dialog
// covers the whole screen, track included, while it is open).
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math.h"

namespace lapswap {

class TextMetrics;
class World;

/// One fault of the layout.
struct LayoutProblem {
  std::string rule;    ///< "text-fits", "text-size", "overlap", "safe-area", "on-picture", "cut", or a keep-out's
  std::string object;  ///< path of the object at fault ("Canvas/SafeArea/MainMenu/Title")
  std::string other;   ///< the other object (overlap, on-picture, cut) or the keep-out's name
  Rect rect;           ///< where the element is: screen pixels, origin top-left as in a screenshot
  std::string detail;  ///< what is wrong, for people
};

/// A region of the screen the game keeps clear (the track's start line, the
/// lanes during a run).
struct KeepOut {
  std::string rule;  ///< reported as the problem's rule
  std::string name;  ///< reported as the problem's `other`
  /// Whether an element's rectangle (screen pixels, origin bottom-left) enters the region.
  std::function<bool(const Rect&)> enters;
  /// Only texts must keep out (pictures and controls may cover it).
  bool textsOnly = false;
};

struct LayoutCheckOptions {
  /// Smallest readable text: pixels per em.
  float minTextPixels = 14;
  std::vector<KeepOut> keepOuts;
};

/// The faults of what `world` shows now, texts measured by `metrics`.
std::vector<LayoutProblem> CheckLayout(World& world, TextMetrics& metrics, const LayoutCheckOptions& options);

/// The problems as a JSON list of objects (rule, object, other when set, rect [x, y, w, h], detail).
nlohmann::json LayoutProblemsJson(const std::vector<LayoutProblem>& problems);

}  // namespace lapswap
