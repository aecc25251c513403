/*
 * Drives a text's alpha through a small state machine that Update advances by the frame time.
 */
#include "ui/help_txt.h"

#include "engine/object.h"
#include "engine/text_mesh.h"
#include "engine/world.h"

namespace lapswap {

void HelpTxt::OnEnable() {
  runTimer = 0;
  tm = gameObject().GetComponent<TextMesh>();
  // Keeps the text's own red, green and blue; just the alpha is animated.
  col = tm ? tm->color : Color{};
  col.a = 0;
  WriteColor();
  state_ = FadingIn;
}

void HelpTxt::WriteColor() {
  if (tm) tm->color = col;
}

void HelpTxt::Update() {
  float dt = world().time.deltaTime;
  switch (state_) {
    case FadingIn:
      // At 0.5 per second a fade takes 2 s, so with a `ShowTime` of 2 the whole cycle lasts about
      // 6 s.
      col.a += fadeSpeed * dt;
      if (col.a >= 1) {
        col.a = 1;
        state_ = Shown;
      }
      WriteColor();
      break;
    case Shown:
      runTimer += dt;
      if (runTimer >= ShowTime) state_ = FadingOut;
      break;
    case FadingOut:
      col.a -= fadeSpeed * dt;
      if (col.a <= 0) {
        col.a = 0;
        state_ = Idle;
        WriteColor();
        gameObject().SetActive(false);
        return;
      }
      WriteColor();
      break;
    default:
      break;
  }
}

}  // namespace lapswap
