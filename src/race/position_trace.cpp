#include "race/position_trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween/progress_tween.h"
#include "engine/world.h"
#include "race/opponent_ctrl.h"
#include "race/quendle_script.h"
#include "race/track_control.h"

namespace lapswap {
namespace {
constexpr const char* kEvent = "pos";
/// Progress to 1e-5 of a lap and lanes to 1e-4 keep a line short and still
/// finer than a body's motion in a frame.
constexpr double kProgressScale = 1e5;
constexpr double kLaneScale = 1e4;

double Progress(const ProgressTween* tween) {
  double t = std::round(static_cast<double>(tween->t()) * kProgressScale) / kProgressScale;
  return t >= 1 ? 0 : t;
}

/// Lane 1 at body x = +d, lane 2 at x = -d, in between while changing.
double Lane(const Transform* body, float d) {
  if (!body || d <= 0) return 2;
  double lane = 1.5 - static_cast<double>(body->localPosition.x) / (2.0 * static_cast<double>(d));
  return std::round(lane * kLaneScale) / kLaneScale;
}
}  // namespace

void PositionTrace::Update() {
  if (world().trace.Wants(kEvent)) AtEndOfFrame([this] { Emit(); });
}

void PositionTrace::Emit() {
  GameStates state = GameManager::Of(world()).gameState;
  if (state != GameStates::Play && state != GameStates::PauseMenu) return;
  if (!track || !track->quendle || !track->quendle->tweenInterpolator) return;
  const QuendleScript& runner = *track->quendle;
  nlohmann::json opponents = nlohmann::json::array();
  for (const OpponentCtrl* o : track->opponents) {
    if (!o->gameObject().activeInHierarchy() || !o->tweenInterpolator) continue;
    opponents.push_back({Progress(o->tweenInterpolator), Lane(o->trBody, o->lineChangeDistance)});
  }
  nlohmann::json me = {Progress(runner.tweenInterpolator), Lane(runner.trBody, runner.lineChangeDistance)};
  world().trace.Emit(kEvent, {{"runner", std::move(me)}, {"opponents", std::move(opponents)}});
}

}  // namespace lapswap
