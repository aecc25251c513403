/*
 * Turns a LaneRunnersDef into scene objects: two rows of markers offset from one centre line, a
 * player runner, a crash sprite and a row of opponents. BuildLaneRunners calls the helpers in
 * turn, and they record the markers and runners in one shared LaneRunners. The crash sprite comes
 * before the player because the player stores a pointer to it. The lane group, the crash sprite
 * and the runners are all left inactive for a caller to switch on.
 */
#include "scenes/lane_runners_scene.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/sprite_renderer.h"
#include "engine/tween/track_path.h"
#include "engine/world.h"
#include "lanes/enemy_script.h"
#include "lanes/finish_line.h"
#include "lanes/player_script.h"
#include "race/track_data.h"
#include "scenes/draw_order.h"

namespace lapswap {
namespace {

constexpr float kColliderRadius = 0.42f;  // in body units: a little inside the picture
// Bodies look towards picture -y; the runners face their travel along local +y.
constexpr float kBodyTurn = 180;

// Pads the index to two digits, so "Marker" and 7 give "Marker07". Prefix and number together are
// cut at 31 characters.
std::string Numbered(const char* prefix, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", prefix, i);
  return name;
}

// Right of travel in the x-y view, where the race puts its lane 1.
Vec3 RightOf(Vec3 forward) { return {forward.y, -forward.x, 0}; }

// Divides the length by count, not count - 1, because the line is closed: with length 64 and 32
// markers, marker 31 lies at 62, one step short of marker 0 instead of on top of it.
void AddLane(World& world, SceneObject* group, const char* name, const TrackPath& path, int count, float offset,
             std::vector<SceneObject*>& markers) {
  SceneObject* lane = world.Create(name, group);
  for (int i = 0; i < count; ++i) {
    const float s = path.TotalLength() * static_cast<float>(i) / static_cast<float>(count);
    SceneObject* marker = world.Create(Numbered("Marker", i), lane);
    // Travel along +y makes RightOf return {1, 0, 0}, so a positive offset moves the marker
    // towards +x and a negative one to the left lane.
    marker->transform().localPosition = path.PointAtDistance(s) + RightOf(path.ForwardAtDistance(s)) * offset;
    markers.push_back(marker);
  }
}

void AddLanes(World& world, const LaneRunnersDef& def, LaneRunners& out) {
  SceneObject* group = world.Create("SplineLanes");
  group->SetActive(false);
  Result<TrackPath> path = TrackPath::Build(def.centreLine);
  if (!path) {
    // The empty group already exists at this point. Returning here skips the finish line too, but
    // the runners are still built.
    Log("spline lanes: " + path.ErrorMessage() + "; the lanes have no markers");
    return;
  }
  // A negative count is treated as zero: the lane objects and the finish line are still made.
  const int count = std::max(def.markerCount, 0);
  // Both lanes use the same path and count, so equal indices in trPath1 and trPath2 face each
  // other across the centre line.
  AddLane(world, group, "Lane1", *path, count, def.laneDistance, out.trPath1);
  AddLane(world, group, "Lane2", *path, count, -def.laneDistance, out.trPath2);
  SceneObject* finish = world.Create("FinishLine", group);
  finish->transform().localPosition = path->PointAtDistance(0);
  finish->AddComponent<FinishLine>();
}

// The turn and the scale sit on a child, which leaves the runner's own axes free for its travel
// direction. The collider shares the child's scale: at 0.8 its radius of 0.42 comes to 0.336 world
// units.
void AddBody(World& world, SceneObject* runner, const SpritePtr& sprite, float scale) {
  SceneObject* body = world.Create("Body", runner);
  body->transform().localRotation = Quat::Euler(0, 0, kBodyTurn);
  body->transform().localScale = {scale, scale, 1};
  auto* renderer = body->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->sortingOrder = draw_order::kSplineRunner;
  body->AddComponent<CircleCollider2D>()->radius = kColliderRadius;
}

SceneObject* AddCrashParticle(World& world, const LaneRunnersDef& def) {
  SceneObject* burst = world.Create("SplineCrashParticle");
  auto* renderer = burst->AddComponent<SpriteRenderer>();
  renderer->sprite = def.art.crashBurst;
  renderer->sortingOrder = draw_order::kSplineCrash;
  burst->SetActive(false);
  return burst;
}

void AddPlayer(World& world, const LaneRunnersDef& def, SceneObject* crash, LaneRunners& out) {
  SceneObject* o = world.Create("SplinePlayer");
  auto* player = o->AddComponent<PlayerScript>();
  player->acRoundAudio = def.art.acRound;
  player->goCrashParticle = crash;
  player->goCrashAudio = def.art.acCrash;
  player->goAutchAudio = def.art.acCries;
  // The player's body reports its contacts to the runner's object.
  o->AddComponent<Rigidbody2D>();
  AddBody(world, o, def.art.runnerBody, def.bodyScale);
  o->SetActive(false);
  out.goPlayer = o;
}

void AddEnemies(World& world, const LaneRunnersDef& def, LaneRunners& out) {
  for (int i = 0; i < def.enemyCount; ++i) {
    SceneObject* o = world.Create(Numbered("SplineEnemy", i));
    auto* enemy = o->AddComponent<EnemyScript>();
    // The remainder keeps the start inside one lap. With the defaults, index 4 starts at 0.9,
    // index 5 wraps to 0 and index 7 starts at about 0.2.
    enemy->startT = std::fmod(def.firstEnemyStartT + def.enemyStartSpacing * static_cast<float>(i), 1.0f);
    enemy->audioSwitch = def.art.acFunnySounds;
    // Read before this opponent is pushed, so back() is the one built in the previous pass.
    if (i > 0) enemy->goNext = out.goEnemys.back();
    const auto& bodies = def.art.opponentBodies;
    // Pictures repeat in turn: with three of them, opponent 4 gets picture 1. The empty test also
    // keeps the remainder from dividing by zero.
    AddBody(world, o, bodies.empty() ? SpritePtr() : bodies[static_cast<size_t>(i) % bodies.size()], def.bodyScale);
    o->SetActive(false);
    out.goEnemys.push_back(o);
  }
}

}  // namespace

// Marker count, opponent count, body scale and start spacing keep the defaults of the struct.
LaneRunnersDef TrackOneLaneRunners(const TrackData& trackOne, const RaceArt& art) {
  LaneRunnersDef def;
  def.centreLine = trackOne.controlPoints;
  def.laneDistance = trackOne.lineChangeDistance;
  def.art = art;
  return def;
}

LaneRunners BuildLaneRunners(World& world, const LaneRunnersDef& def) {
  World::BuildScope scope(world);
  LaneRunners out;
  AddLanes(world, def, out);
  SceneObject* crash = AddCrashParticle(world, def);
  AddPlayer(world, def, crash, out);
  AddEnemies(world, def, out);
  return out;
}

}  // namespace lapswap
