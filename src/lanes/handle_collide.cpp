/*
 * Answers the message "OnCollisionEnter" by setting the time scale to zero and activating `bang`
 * when there is one.
 */
#include "lanes/handle_collide.h"

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {

void HandleCollide::DeclareMethods(MethodTable& methods) {
  methods.Add("OnCollisionEnter", [this] { OnCollisionEnter(); });
}

void HandleCollide::OnCollisionEnter() {
  world().time.timeScale = 0;
  if (bang) bang->SetActive(true);
}

}  // namespace lapswap
