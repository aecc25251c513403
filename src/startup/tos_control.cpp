/*
 * Start passes straight on when the agreement key is stored and otherwise shows the dialog, which
 * Agree ends.
 */
#include "startup/tos_control.h"

#include "engine/object.h"
#include "engine/world.h"
#include "startup/start_up.h"

namespace lapswap {

void TOSControl::Start() {
  if (world().prefs.HasKey(kAgreedKey)) {
    if (goTOSDialog) goTOSDialog->SetActive(false);
    if (startUp) startUp->Continue();
    return;
  }
  if (goTOSDialog) goTOSDialog->SetActive(true);
}

void TOSControl::Update() {
  // The hierarchy test keeps the key from agreeing while the dialog or a parent is switched off.
  if (world().input.playKeyDown && goTOSDialog && goTOSDialog->activeInHierarchy()) Agree();
}

void TOSControl::Agree() {
  world().prefs.SetInt(kAgreedKey, 1);
  world().prefs.Save();
  if (startUp) startUp->Continue();
  gameObject().SetActive(false);
}

}  // namespace lapswap
