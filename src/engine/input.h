// Touches and keys of the current frame, filled by the platform (or by the
// input script in headless runs) before World::Frame.
#pragma once

#include <vector>

#include "engine/math.h"

namespace lapswap {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  ///< pixels, origin at the bottom-left of the screen
  TouchPhase phase = TouchPhase::Began;
};

struct Input {
  std::vector<Touch> touches;
  bool backKeyUp = false;          ///< the back key (Escape) was released this frame
  bool playKeyDown = false;        ///< Enter, or a controller's Start or A, was pressed this frame (play, agree)
  bool fullscreenKeyDown = false;  ///< F11 or Alt+Enter was pressed this frame (the window acts on it)
  bool hasPointer = false;         ///< a mouse pointer hovers over the window
  Vec2 pointer;                    ///< its position in pixels, origin bottom-left
  int touchCount() const { return static_cast<int>(touches.size()); }
};

}  // namespace lapswap
