/*
 * Counts down in steps driven from outside: OnEnable shows 3 and replays the tween, and each
 * DecreaseCount lowers the count and replays it until the count falls below zero.
 */
#include "ui/start_counter.h"

#include <string>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/tween/progress_tween.h"
#include "engine/ui_text.h"
#include "ui/ui_sound.h"

namespace lapswap {

void StartCounter::OnEnable() {
  _currentCount = 3;
  PlayUiSound(acCounts[3]);
  if (txtCount) txtCount->text = "3";
  _tweenInterPolator = gameObject().GetComponent<ProgressTween>();
  if (_tweenInterPolator) _tweenInterPolator->Replay();
}

void StartCounter::DecreaseCount() {
  int32_t c = --_currentCount;
  // The step after GO! arrives with c at -1, which has no clip and must not index the array.
  if (c >= 0 && c <= 3) PlayUiSound(acCounts[static_cast<size_t>(c)]);
  if (c == 0) {
    if (txtCount) txtCount->text = "GO!";
    if (_tweenInterPolator) _tweenInterPolator->Replay();
    GameManager::Of(world()).gameState = GameStates::Play;
    return;
  }
  if (c < 0) {
    if (SceneObject* parent = gameObject().parent()) parent->SetActive(false);
    return;
  }
  if (txtCount) txtCount->text = std::to_string(c);
  if (_tweenInterPolator) _tweenInterPolator->Replay();
}

}  // namespace lapswap
