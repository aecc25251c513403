// Records a dialog's showing and hiding in the trace as "dialog" events
// (name, "open" or "close"), whatever opened or closed it.
#pragma once

#include "engine/component.h"

namespace lapswap {

class DialogTrace : public ComponentOf<DialogTrace> {
 public:
  void OnEnable() override { Emit("open"); }
  void OnDisable() override { Emit("close"); }

 private:
  void Emit(const char* action);
};

}  // namespace lapswap
