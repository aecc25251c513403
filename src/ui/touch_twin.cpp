/*
 * Each frame the control's screen rectangle is turned into a world position and a collider size,
 * and the control's button is then switched by the game state.
 */
#include "ui/touch_twin.h"

#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/world.h"

namespace lapswap {

void TouchTwin::Place() {
  Camera* camera = Camera::main(world());
  if (!control || !camera) return;
  if (!collider_) collider_ = gameObject().GetComponent<BoxCollider2D>();
  Rect r = control->ScreenRect();
  Vec3 centre = camera->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  transform().SetPosition({centre.x, centre.y, 0});
  if (!collider_) return;
  Vec3 scale = transform().lossyScale();
  float units = camera->UnitsPerPixel();
  // The size is local, so the scale is divided out: 200 pixels at 0.01 units each under scale 2
  // give 1, and a zero scale counts as 1.
  collider_->size = {r.width * units / (scale.x != 0 ? scale.x : 1), r.height * units / (scale.y != 0 ? scale.y : 1)};
}

void TouchTwin::Update() {
  Place();
  if (!button || !GameManager::Find(world())) return;
  GameStates s = GameManager::Of(world()).gameState;
  button->interactable = s == GameStates::Menu || s == GameStates::Play;
}

}  // namespace lapswap
