#include "ui/anim_deactive.h"

#include "engine/animator.h"
#include "engine/object.h"

namespace lapswap {

void AnimDeactive::CloseDialog() {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger(kCloseTrigger);
}

void AnimDeactive::DeactiveteGO() {
  // "Delay": the rest of the frame (other components, delayed calls) still sees the dialog.
  AtEndOfFrame([this] { gameObject().SetActive(false); });
}

void AnimDeactive::DeclareMethods(MethodTable& methods) {
  methods.Add(kCloseEvent, [this] { DeactiveteGO(); });
}

}  // namespace lapswap
