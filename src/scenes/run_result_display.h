// Builds the run's result label over the track: a panel in the middle of the
// safe area with the laps and the best beneath, and the rays of a new best
// behind it. Hidden until a run ends.
#pragma once

namespace lapswap {

class Content;
class RunResult;
class SceneObject;
class World;

RunResult* BuildRunResultDisplay(World& world, SceneObject* safeArea, const Content& content);

}  // namespace lapswap
