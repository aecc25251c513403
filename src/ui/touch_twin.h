// Keeps a touch button (this object: a BoxCollider2D on the UI layer, tagged
// "UIButton") over the UI control it doubles, so a finger on the control
// reaches the home screen's touch dispatch too. The object is a child of the
// control, so it is shown and hidden with it. Where the home screen hit-tests
// touches (any state but Menu and Play) the touch button takes the press and
// the control stands aside, so one tap never acts twice.
#pragma once

#include "engine/component.h"

namespace lapswap {

class BoxCollider2D;
class RectTransform;
class UiButton;

class TouchTwin : public ComponentOf<TouchTwin> {
 public:
  /// The control's rectangle that the collider covers.
  RectTransform* control = nullptr;
  /// The control's button, set non-interactable while the touch button takes presses.
  UiButton* button = nullptr;

  void Update() override;
  /// Moves and sizes the collider to the control's rectangle now.
  void Place();

 private:
  BoxCollider2D* collider_ = nullptr;
};

}  // namespace lapswap
