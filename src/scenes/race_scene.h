// The pieces of a race, shared by the "Home" scene and the race-only scene of
// `lapswap --race N`, and the race-only scene itself.
//
// Object layout (names are those given to World::Create):
//   "Main Camera"   Camera (tag "MainCamera", centred on the origin) + CameraExtensions
//   "SoundManager"  AudioManager, child "SoundVoice" (the voice template, an AudioSource)
//   "Quendle"       the runner: PathFollower (up = screen normal), QuendleScript,
//                   ProgressTween (Loop; OnLap / OnArriveAtBeginning bound), Rigidbody2D
//     "Body"        rest rotation (90°, 180°, 0): SpriteRenderer, CircleCollider2D, Animator
//   "CrashParticle" burst shown where the runner crashed (inactive until then)
//   "TrackN"        TrackControl, PositionTrace (inactive unless selected), children:
//     "Band"  "SideMarker"  "TopMarker"  "StatisticsPosition"  "AddParticle"
//     "OpponentK"   PathFollower, OpponentCtrl, ProgressTween
//       "Body"      rest rotation (90°, 90°, 0)
//         "Sprite"  turned (0, 0, -90) so the face leads: SpriteRenderer, CircleCollider2D
//   "LapCounter"    TextMesh on a badge, at the track's statistics position
//   "Canvas"        Canvas, child "SafeArea" (RectTransform + iPhoneXScaler)
#pragma once

#include "scenes/race_art.h"

namespace lapswap {

class AudioManager;
class QuendleScript;
class RaceHost;
class SceneObject;
class TrackControl;
class World;
struct TrackData;

/// Seconds of one runner lap at speed 1 (the runner's tween duration, shared by every track).
inline constexpr float kRunnerDuration = 1.6f;
/// Runner and opponent body diameter in world units; the collider is a little smaller.
inline constexpr float kBodyScale = 0.8f;
inline constexpr float kBodyColliderRadius = 0.42f;  // in body units (0.336 world)

/// "Main Camera" with its CameraExtensions (create it before the tracks).
SceneObject* BuildMainCamera(World& world);
/// "SoundManager" at the root with a five-voice pool; returns its manager.
AudioManager* BuildSoundManager(World& world);
/// "Quendle" (active) and its crash burst; `host` receives laps and the run's end.
QuendleScript* BuildRunner(World& world, const RaceArt& art, RaceHost* host);
/// "TrackN" (inactive: activating it sets the runner up on it) with its markers,
/// band, entry sparkle and `data.opponentCount` opponents; returns its controller.
TrackControl* BuildTrackObjects(World& world, const TrackData& data, int trackNumber, QuendleScript* quendle,
                                const RaceArt& art);
/// "Canvas" with its "SafeArea" panel kept inside the screen's safe area.
SceneObject* BuildSafeAreaCanvas(World& world);

/// The race-only scene for track `track` (1 to 4): every piece above, the lap
/// counter and a RaceSession that starts a run at once. The selected track is
/// set on the game manager. With `restartRuns` false the app quits after the first run.
void BuildRaceScene(World& world, int track, const TrackData& data, const RaceArt& art, bool restartRuns);

}  // namespace lapswap
