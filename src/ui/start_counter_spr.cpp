/*
 * Shows four pictures in turn, moving on when its own timer reaches a second. OnEnable sets up
 * step 0 by itself; Update takes the later steps through Show and fades the alpha.
 */
#include "ui/start_counter_spr.h"

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "ui/ui_sound.h"

namespace lapswap {

void StartCounterSpr::Show(int32_t step) {
  if (targetSprite) targetSprite->sprite = sprSprites[static_cast<size_t>(step)];
  PlayUiSound(acCounts[static_cast<size_t>(step)]);
}

void StartCounterSpr::WriteColor() {
  if (targetSprite) targetSprite->color = col;
}

void StartCounterSpr::OnEnable() {
  counter_ = 0;
  if (targetSprite) col = targetSprite->color;
  col.a = 1;
  if (targetSprite) targetSprite->sprite = sprSprites[0];
  WriteColor();
  timer_ = 0;
  PlayUiSound(acCounts[0]);
}

void StartCounterSpr::Update() {
  timer_ += world().time.deltaTime;
  if (timer_ >= 1) {
    // A long frame still moves one step only; the new step starts at 0.
    timer_ = 0;
    ++counter_;
    // Leaving here keeps Show from indexing past the four pictures with step 4.
    if (counter_ > 3) {
      gameObject().SetActive(false);
      return;
    }
    Show(counter_);
    GameManager& gm = GameManager::Of(world());
    // A state changed during the countdown, such as a return to the menu, is left as it is.
    if (counter_ == 3 && gm.gameState == GameStates::StartCounting) gm.gameState = GameStates::Play;
  }
  col.a = 1 - timer_;
  WriteColor();
}

}  // namespace lapswap
