// A clickable UI control. A press counts when the pointer goes down and up
// over the same button while it is interactable; pointer enter and exit are
// reported as the pointer crosses its rectangle.
#pragma once

#include <functional>

#include "engine/component.h"

namespace lapswap {

class UiButton : public ComponentOf<UiButton> {
 public:
  bool interactable = true;
  std::function<void()> onClick;
  std::function<void()> onPointerEnter;
  std::function<void()> onPointerExit;

  /// Held down by a pointer right now (for the pressed look).
  bool pressed = false;
  bool hovered = false;

  /// Runs onClick when the button is active and interactable; false otherwise.
  bool Click();
};

}  // namespace lapswap
