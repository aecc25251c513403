// Keeps the texts of a run inside the track's infield, clear of the lanes
// the runner and the opponents use: the countdown above the lap counter as
// big as the infield allows there, the help text wrapped to the infield's
// width where it stands, and the lap counter shrunk where the infield is
// narrower than its badge. They follow the active track, the screen and the
// camera every frame while they are shown.
#pragma once

#include "engine/component.h"

namespace lapswap {

/// On the countdown's UI text: places its box in the infield above the
/// track's statistics point and sizes its font to the box.
class InfieldCounter : public ComponentOf<InfieldCounter> {
 public:
  /// World units from the statistics point up to the box (clear of the lap badge).
  float bottomAbove = 1.0f;
  /// World units kept between the box and the band.
  float margin = 0.2f;
  /// The largest em, world units.
  float maxEm = 2.0f;
  /// The widest count's width ("GO!") and the box's height, in ems.
  float widestEm = 2.2f;
  float lineEm = 1.25f;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

/// On a world object with a picture (the lap counter's badge): scaled down,
/// never up, so the picture fits the infield where it stands.
class InfieldScale : public ComponentOf<InfieldScale> {
 public:
  /// World units kept between the picture and the band.
  float margin = 0.2f;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

/// On a world text: its lines break to stay within the infield where it stands.
class InfieldWrap : public ComponentOf<InfieldWrap> {
 public:
  /// World units kept between the text and the band.
  float margin = 0.2f;
  /// The lines the text may take (the height whose width counts).
  int lines = 2;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

}  // namespace lapswap
