/*
 * Sends the dialog's object name and the given action to the world's trace.
 */
#include "ui/dialog_trace.h"

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {

void DialogTrace::Emit(const char* action) {
  world().trace.Emit("dialog", {{"name", gameObject().name()}, {"action", action}});
}

}  // namespace lapswap
