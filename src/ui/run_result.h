// The result of a run, shown over the track from the crash until the menu
// returns: the laps, big ("12 LAPS"), and beneath them the track's best or,
// when the run set one, "NEW BEST!" with a sound and a burst of its own. It
// fades in over a moment, so the crash itself is seen first.
#pragma once

#include <string>

#include "engine/audio_clip.h"
#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

class SceneObject;
class UiImage;
class UiText;

class RunResult : public ComponentOf<RunResult> {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  /// The panel's title, the laps line and the line beneath it.
  UiText* tmpTitle = nullptr;
  UiText* tmpLaps = nullptr;
  UiText* tmpBest = nullptr;
  /// The panel behind both lines.
  UiImage* imgPanel = nullptr;
  /// Rays behind the panel, shown for a new best only.
  UiImage* imgBurst = nullptr;
  AudioClipPtr acNewBest;
  /// The colour of "NEW BEST!" (the best line keeps its own otherwise).
  Color newBestColor;

  /// "1 LAP", "12 LAPS" (a run that never passed the line: "0 LAPS").
  static std::string LapsText(int laps);

  /// Shows the result of a run of `laps` on a track whose best is now `best`.
  void Show(int laps, int best, bool newBest);
  /// Hides it (the menu is back, or a new run starts).
  void Hide();
  bool newBest() const { return newBest_; }

  void Update() override;

 private:
  void SetAlpha(float alpha);

  bool coloursTaken_ = false;
  bool newBest_ = false;
  float shownFor_ = 0;
  Color titleColor_, lapsColor_, bestColor_, panelColor_;
};

}  // namespace lapswap
