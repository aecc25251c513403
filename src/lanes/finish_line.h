// Marks the finish line of track one's spline lanes in the scene. It has no
// behaviour: other objects find the line by this component.
#pragma once

#include "engine/component.h"

namespace lapswap {

class FinishLine : public ComponentOf<FinishLine> {};

}  // namespace lapswap
