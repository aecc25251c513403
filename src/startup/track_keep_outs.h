// What the layout check keeps clear of the active track: its start line on
// every screen; in the menu of a wide screen the whole track (the menu sits
// beside it); during a run (countdown and play) its band, for every text.
#pragma once

#include <vector>

#include "engine/layout_check.h"

namespace lapswap {

class World;

/// The keep-outs of the track shown now; none without a track or a main camera.
std::vector<KeepOut> TrackKeepOuts(World& world);

}  // namespace lapswap
