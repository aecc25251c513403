// Freezes the game on a 3D contact: game time stops (time scale 0) and `bang`
// is shown. The engine's physics is 2D only, so a 3D contact reaches this
// component as the message "OnCollisionEnter" (World::SendMessage) from
// whatever detects it.
#pragma once

#include "engine/component.h"

namespace lapswap {

class SceneObject;

class HandleCollide : public ComponentOf<HandleCollide> {
 public:
  /// Shown when the contact begins (optional).
  SceneObject* bang = nullptr;

  void OnCollisionEnter();

 protected:
  void DeclareMethods(MethodTable& methods) override;
};

}  // namespace lapswap
