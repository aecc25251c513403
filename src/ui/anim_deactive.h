// Closes a dialog through its own close animation: CloseDialog() sets the
// animator trigger "CloseDialog"; the clip's event "DeactiveteGO" then hides
// the object at the end of that frame.
#pragma once

#include "engine/component.h"

namespace lapswap {

class AnimDeactive : public ComponentOf<AnimDeactive> {
 public:
  static constexpr const char* kCloseTrigger = "CloseDialog";
  static constexpr const char* kCloseEvent = "DeactiveteGO";

  /// Starts the close animation of the object's Animator.
  void CloseDialog();
  /// The animation event: the object is deactivated at the end of this frame.
  void DeactiveteGO();

 protected:
  void DeclareMethods(MethodTable& methods) override;
};

}  // namespace lapswap
