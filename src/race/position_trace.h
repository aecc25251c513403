// Where everyone is, once per frame of a run, for the trace: with the "pos"
// event wanted (--trace-positions), every frame whose state is Play or
// PauseMenu ends with
//   {"event":"pos","frame":F,"runner":[t,lane],"opponents":[[t,lane],…]}
// t is the progress along the track in [0, 1), lane 1 or 2 (a fraction
// between them during a lane change), for the runner and each active opponent
// in the track's opponent order. Written after every mover has moved, so the
// positions are those the next frame's contact check sees.
#pragma once

#include "engine/component.h"

namespace lapswap {

class TrackControl;

class PositionTrace : public ComponentOf<PositionTrace> {
 public:
  /// The track whose runner and opponents are written.
  TrackControl* track = nullptr;

  void Update() override;

 private:
  void Emit();
};

}  // namespace lapswap
