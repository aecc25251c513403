/*
 * Fills and animates the result panel. Show sets the texts, restarts the clock and makes the panel
 * transparent; Update then advances the clock and raises the alpha. SetAlpha works from the
 * colours stored by the first Show, not from those on screen, so repeated scaling does not add up.
 */
#include "ui/run_result.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "ui/ui_sound.h"

namespace lapswap {
namespace {
constexpr float kBurstPulseSeconds = 0.8f;
constexpr float kBurstPulse = 0.06f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

std::string RunResult::LapsText(int laps) {
  int shown = std::max(laps, 0);
  return std::to_string(shown) + (shown == 1 ? " LAP" : " LAPS");
}

void RunResult::Show(int laps, int best, bool newBest) {
  // Taken once only, since SetAlpha overwrites the live colours: a second reading in mid-fade
  // would store a half-transparent colour as the full one.
  if (!coloursTaken_) {
    // The colours as built; the fade scales their alpha from here on.
    titleColor_ = tmpTitle ? tmpTitle->color : Color{};
    lapsColor_ = tmpLaps ? tmpLaps->color : Color{};
    bestColor_ = tmpBest ? tmpBest->color : Color{};
    panelColor_ = imgPanel ? imgPanel->color : Color{};
    coloursTaken_ = true;
  }
  newBest_ = newBest;
  shownFor_ = 0;
  if (tmpLaps) tmpLaps->text = LapsText(laps);
  if (tmpBest) tmpBest->text = newBest ? "NEW BEST!" : "YOUR BEST: " + std::to_string(std::max(best, 0));
  if (imgBurst) imgBurst->gameObject().SetActive(newBest);
  gameObject().SetActive(true);
  SetAlpha(0);
  if (newBest) PlayUiSound(acNewBest);
}

void RunResult::Hide() { gameObject().SetActive(false); }

void RunResult::SetAlpha(float alpha) {
  auto faded = [alpha](Color c) {
    c.a *= alpha;
    return c;
  };
  if (tmpTitle) tmpTitle->color = faded(titleColor_);
  if (tmpLaps) tmpLaps->color = faded(lapsColor_);
  if (tmpBest) tmpBest->color = faded(newBest_ ? newBestColor : bestColor_);
  if (imgPanel) imgPanel->color = faded(panelColor_);
  if (imgBurst) imgBurst->color = faded(Color{1, 1, 1, 1});
}

void RunResult::Update() {
  shownFor_ += world().time.deltaTime;
  // Halfway, at 0.15 s of 0.3, alpha is 0.5; the cap holds it at 1 afterwards.
  SetAlpha(std::min(shownFor_ / kFadeSeconds, 1.0f));
  // The scale swings between 0.94 and 1.06, first peaking 0.2 s after Show.
  if (imgBurst && newBest_) {
    // A slow breath of the rays keeps the moment alive until the menu returns.
    float s = 1 + kBurstPulse * std::sin(kTwoPi * shownFor_ / kBurstPulseSeconds);
    imgBurst->transform().localScale = {s, s, 1};
  }
}

}  // namespace lapswap
