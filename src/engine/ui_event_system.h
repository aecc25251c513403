// Turns the frame's touches (and the mouse pointer) into UI button presses,
// clicks and pointer enter/exit. One per scene that has a UI.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace lapswap {

class UiButton;

class UiEventSystem : public ComponentOf<UiEventSystem> {
 public:
  void Update() override;

  /// The topmost active, interactable button under a screen point, or nullptr.
  UiButton* ButtonAt(Vec2 screenPoint) const;

 private:
  // Buttons of other objects (an overlay's, a dialog's), which may be destroyed while pressed or hovered.
  Handle<UiButton> pressed_;
  Handle<UiButton> hovered_;
};

}  // namespace lapswap
