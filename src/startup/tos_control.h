// The terms gate of the loader: the dialog is shown until the player has
// agreed once (the preference "TOS_Agreed" exists, whatever its value);
// after that the loader passes straight on.
#pragma once

#include "engine/component.h"

namespace lapswap {

class SceneObject;
class StartUp;

class TOSControl : public ComponentOf<TOSControl> {
 public:
  static constexpr const char* kAgreedKey = "TOS_Agreed";

  SceneObject* goTOSDialog = nullptr;
  StartUp* startUp = nullptr;

  void Start() override;
  /// While the dialog is shown, Enter or a controller's Start or A agrees, as the button does.
  void Update() override;
  /// The agree button: stores the agreement at once and continues.
  void Agree();
};

}  // namespace lapswap
