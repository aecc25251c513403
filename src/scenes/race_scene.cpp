/*
 * Assembles a race from a TrackData and a RaceArt: camera, sound, session, runner, track with
 * opponents, lap counter and canvas. The pieces are joined by raw pointers, so they are built in
 * order of need: the session is the runner's host, and the track and its opponents point to the
 * runner. Runner and opponents share one mover setup of follower, controller and looping tween.
 * The track object stays inactive during the build and is switched on last, once the links are in
 * place.
 */
#include "scenes/race_scene.h"

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "camera/camera_extensions.h"
#include "content/content.h"
#include "content/palette.h"
#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/physics2d.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/tween/path_follower.h"
#include "engine/tween/progress_tween.h"
#include "engine/world.h"
#include "race/effect_lifetime.h"
#include "race/opponent_ctrl.h"
#include "race/position_trace.h"
#include "race/quendle_script.h"
#include "race/race_session.h"
#include "race/track_control.h"
#include "race/track_data.h"
#include "scenes/draw_order.h"
#include "scenes/lazy_track_band.h"
#include "startup/iphonex_scaler.h"

namespace lapswap {
namespace {
constexpr float kCameraDistance = -10;
/// Pixels per world unit of a track band: crisp at 1080 pixels across about 9 units.
constexpr float kBandPixelsPerUnit = 128;
constexpr float kCrashShownSeconds = 1.2f;
constexpr float kAddShownSeconds = 0.6f;
constexpr float kLapCounterSize = 1.1f;

// The states map to null, so the controller holds just state names and the rules between them. Run
// is entered only from Idle: no rule leads from Killed straight to Run, and the way back passes
// through the "*" to Idle rule.
std::shared_ptr<const AnimatorController> RunnerAnimations() {
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Idle";
  c->states["Idle"] = nullptr;
  c->states["Run"] = nullptr;
  c->states["Killed"] = nullptr;
  c->transitions.push_back({"*", "Killed", "", "Killed", true, false});
  c->transitions.push_back({"*", "Idle", "Reset", "", true, false});
  c->transitions.push_back({"Idle", "Run", "", "Run", true, false});
  c->transitions.push_back({"Run", "Idle", "", "Run", false, false});
  return c;
}

// Prepares a burst once and hides it, so showing it later means activating this object rather than
// creating a new one.
SceneObject* MakeEffect(World& world, const std::string& name, SceneObject* parent, const SpritePtr& sprite,
                        float seconds) {
  SceneObject* o = world.Create(name, parent);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = draw_order::kEffect;
  o->AddComponent<EffectLifetime>()->lifetime = seconds;
  o->SetActive(false);
  return o;
}

/// A mover on a path: follower facing along the path with the screen normal as
/// up, then the component built by `addController`, then its looping tween
/// (created last so a replay and the first advance happen in the same frame).
template <class Controller>
Controller* MakeMover(SceneObject* o, float duration) {
  auto* follower = o->AddComponent<PathFollower>();
  // Points towards the camera, which BuildMainCamera puts at z = -10.
  follower->up = {0, 0, -1};
  auto* controller = o->AddComponent<Controller>();
  auto* tween = o->AddComponent<ProgressTween>();
  tween->follower = follower;
  tween->wrap = TweenWrap::Loop;
  tween->SetDuration(duration);
  // Controller must have a tweenInterpolator member that accepts the tween; a type without one
  // does not compile here.
  controller->tweenInterpolator = tween;
  return controller;
}

void AddBodyCollider(SceneObject* o) { o->AddComponent<CircleCollider2D>()->radius = kBodyColliderRadius; }
}  // namespace

SceneObject* BuildMainCamera(World& world) {
  SceneObject* o = world.Create("Main Camera");
  o->tag = "MainCamera";
  o->transform().localPosition = {0, 0, kCameraDistance};
  auto* camera = o->AddComponent<Camera>();
  camera->backgroundColor = {0.18f, 0.52f, 0.34f, 1};
  o->AddComponent<CameraExtensions>();
  return o;
}

// The voice object gets its AudioSource first and is then handed to the manager as the object to
// pool.
AudioManager* BuildSoundManager(World& world) {
  SceneObject* o = world.Create("SoundManager");
  SceneObject* voice = world.Create("SoundVoice", o);
  voice->AddComponent<AudioSource>();
  auto* manager = o->AddComponent<AudioManager>();
  manager->pooledObject = voice;
  return manager;
}

QuendleScript* BuildRunner(World& world, const RaceArt& art, RaceHost* host) {
  SceneObject* o = world.Create("Quendle");
  auto* quendle = MakeMover<QuendleScript>(o, kRunnerDuration);
  o->AddComponent<Rigidbody2D>();
  // Comes after MakeMover, which has stored the tween in the controller by now.
  quendle->BindTweenEvents();

  SceneObject* body = world.Create("Body", o);
  // The follower's up axis is the screen normal, so an unturned picture would stand edge-on to the
  // camera. The 90 degrees about x lay it flat in view.
  body->transform().localRotation = Quat::Euler(90, 180, 0);
  body->transform().localScale = {kBodyScale, kBodyScale, kBodyScale};
  auto* sprite = body->AddComponent<SpriteRenderer>();
  sprite->sprite = art.runnerBody;
  sprite->sortingOrder = draw_order::kRunner;
  // The collider sits on the child while the Rigidbody2D is on the runner's own object, the same
  // split the spline player uses to receive its body's contacts.
  AddBodyCollider(body);
  // Under the body, in the runner's own colour: the player's runner is found at a glance.
  auto* marker = world.Create("Marker", body)->AddComponent<SpriteRenderer>();
  marker->sprite = art.runnerMarker;
  marker->sortingOrder = draw_order::kRunnerMarker;
  auto* anim = body->AddComponent<Animator>();
  anim->controller = RunnerAnimations();

  quendle->trBody = &body->transform();
  quendle->anim = anim;
  // Whatever the field's name suggests, it takes a RaceHost; BuildRaceScene passes its
  // RaceSession.
  quendle->homeGUI = host;
  // The null parent keeps the burst out of the runner's hierarchy, so it neither moves with the
  // runner nor disappears when the runner is switched off.
  quendle->goCrashParticle = MakeEffect(world, "CrashParticle", nullptr, art.crashBurst, kCrashShownSeconds);
  quendle->goCrashAudio = art.acCrash;
  quendle->goAutchAudio = art.acCries;
  quendle->acRound = art.acRound;
  return quendle;
}

TrackControl* BuildTrackObjects(World& world, const TrackData& data, int trackNumber, QuendleScript* quendle,
                                const RaceArt& art) {
  SceneObject* track = world.Create("Track" + std::to_string(trackNumber));
  // Inactive before any child is added: the band gets its fields only after AddComponent, and
  // LazyTrackBand draws nothing if it is enabled while its path is null. The caller activates the
  // track when it is complete.
  track->SetActive(false);

  // Silent art or a track without a path gets no band object at all.
  if (art.drawTrackBands && data.path) {
    SceneObject* band = world.Create("Band", track);
    auto* r = band->AddComponent<SpriteRenderer>();
    r->sortingOrder = draw_order::kTrackBand;
    auto* lazy = band->AddComponent<LazyTrackBand>();
    lazy->path = data.path;
    lazy->laneDistance = data.lineChangeDistance;
    // Track numbers start at 1 and colour indices at 0, so track 3 uses index 2.
    lazy->trackIndex = trackNumber - 1;
    lazy->pixelsPerUnit = kBandPixelsPerUnit;
  }
  SceneObject* side = world.Create("SideMarker", track);
  side->transform().localPosition = data.sideMarker;
  SceneObject* top = world.Create("TopMarker", track);
  top->transform().localPosition = data.topMarker;
  world.Create("StatisticsPosition", track)->transform().localPosition = data.statisticsPosition;

  auto* control = track->AddComponent<TrackControl>();
  control->trackNumber = trackNumber;
  control->trSideMarker = &side->transform();
  control->trTopMarker = &top->transform();
  control->startSwapDistance = data.startSwapDistance;
  // Parented to the track, unlike the runner's crash burst, so it shows only while the track is
  // active.
  control->goAddParticle = MakeEffect(world, "AddParticle", track, art.addBurst, kAddShownSeconds);
  control->acAddAudio = art.acAddAudio;
  control->quendle = quendle;
  control->path = data.path;
  control->lineChangeDistance = data.lineChangeDistance;
  control->reverseForward = data.reverseForward;
  control->quendleMenuSpeed = data.quendleMenuSpeed;
  control->opponentStartingPos = data.opponentStartingPos;
  control->opponentStartSpeed = data.opponentStartSpeed;
  control->opponentReverse = data.opponentReverse;
  control->ladder = data.ladder;
  track->AddComponent<PositionTrace>()->track = control;

  for (int k = 0; k < data.opponentCount; ++k) {
    SceneObject* o = world.Create("Opponent" + std::to_string(k + 1), track);
    auto* opponent = MakeMover<OpponentCtrl>(o, data.opponentDuration);
    opponent->pathDriver = o->GetComponent<PathFollower>();
    // Both fields refer to the same tween, and pathDriver above is the follower which that tween
    // moves.
    opponent->tweenPathDriver = opponent->tweenInterpolator;
    opponent->quendleScript = quendle;
    opponent->acFunnySounds = art.acFunnySounds;

    SceneObject* body = world.Create("Body", o);
    // On lane 1, the lane a new opponent counts itself in: one brought in
    // before it ever changed lanes runs on its lane, not on the centre line.
    body->transform().localPosition = {data.lineChangeDistance, 0, 0};
    // Position and turn are split over two objects: this one carries the lane offset, and its
    // "Sprite" child carries the picture and the collider.
    body->transform().localRotation = Quat::Euler(90, 90, 0);
    body->transform().localScale = {kBodyScale, kBodyScale, kBodyScale};
    SceneObject* look = world.Create("Sprite", body);
    // If Euler turns apply z first, then x, then y, this and the body's (90, 90, 0) add up to (90,
    // 180, 0), the turn of the runner's body, so both kinds of picture face the same way.
    look->transform().localRotation = Quat::Euler(0, 0, -90);
    auto* r = look->AddComponent<SpriteRenderer>();
    // Bodies repeat in turn: with three pictures, "Opponent5" has k = 4 and gets picture 1. With
    // none the renderer stays empty, but the opponent still has its collider.
    if (!art.opponentBodies.empty()) r->sprite = art.opponentBodies[static_cast<size_t>(k) % art.opponentBodies.size()];
    r->sortingOrder = draw_order::kOpponent;
    AddBodyCollider(look);
    opponent->trBody = &body->transform();
    control->opponents.push_back(opponent);
  }
  // The entries are zero-based indices into the opponents just created, so a value of 2 means
  // "Opponent3". This has to follow the loop above, and each entry must lie from 0 to
  // opponentCount - 1.
  for (size_t k = 0; k < data.opponentAddPos.size(); ++k)
    control->opponentAddPos.push_back(control->opponents[static_cast<size_t>(data.opponentAddPos[k])]);
  control->addPosDelta = data.addPosDelta;
  return control;
}

SceneObject* BuildSafeAreaCanvas(World& world) {
  SceneObject* canvas = world.Create("Canvas");
  // Wide screens get a reference of their own: 1440 units high holds a
  // 1280-unit dialog, and text is a third bigger than the portrait reference
  // would draw it there.
  canvas->AddComponent<Canvas>()->wideReferenceResolution = {1920, 1440};
  SceneObject* panel = world.Create("SafeArea", canvas);
  auto* rect = panel->AddComponent<RectTransform>();
  // Anchors in opposite corners and no extra size make the panel fill the canvas. The same rect is
  // then handed to the scaler.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  panel->AddComponent<iPhoneXScaler>()->panel = rect;
  return canvas;
}

void BuildRaceScene(World& world, int track, const TrackData& data, const RaceArt& art, bool restartRuns) {
  // Set before the first object is created, so components built below find the chosen track
  // already in place.
  GameManager::Of(world).SelectedTrack = track;
  World::BuildScope scope(world);
  BuildMainCamera(world);
  BuildSoundManager(world);

  SceneObject* sessionObject = world.Create("RaceSession");
  auto* session = sessionObject->AddComponent<RaceSession>();
  session->acSwap = art.acSwap;
  session->restartRuns = restartRuns;

  QuendleScript* quendle = BuildRunner(world, art, session);
  TrackControl* control = BuildTrackObjects(world, data, track, quendle, art);
  // Track 1 goes into slot 0. The track number must be at least 1, because 0 would turn into a
  // huge index after the cast.
  session->trackControls[static_cast<size_t>(track - 1)] = control;
  session->quendle = quendle;

  SceneObject* counter = world.Create("LapCounter");
  // The same point as the track's "StatisticsPosition" child, but the counter is a separate
  // top-level object and does not depend on the track being active.
  counter->transform().localPosition = data.statisticsPosition;
  // Without a badge picture no renderer is added, but the text below is still made because the
  // session keeps a pointer to it.
  if (art.lapBadge) {
    auto* badge = counter->AddComponent<SpriteRenderer>();
    badge->sprite = art.lapBadge;
    badge->sortingOrder = draw_order::kLapBadge;
  }
  auto* text = counter->AddComponent<TextMesh>();
  text->text = "0";
  text->characterSize = kLapCounterSize;
  text->color = art::kInk;  // dark on the light lap badge
  text->sortingOrder = draw_order::kWorldText;
  session->tmRoundsCount = text;

  BuildSafeAreaCanvas(world);
  // Must stay after the session, runner and track are linked: activation is the point where the
  // track's components, the lazy band among them, become enabled.
  control->gameObject().SetActive(true);
}

}  // namespace lapswap
