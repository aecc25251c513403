/*
 * Replays script events as touches, key flags and direct calls on the world. Apply ages the
 * fingers left from the previous call, releases that call's keys, runs the events due now and then
 * copies the fingers into the input. Finger phases and key releases advance once per Apply, not by
 * the clock, so it has to be called exactly once for each frame.
 */
#include "platform/null/script_player.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/world.h"

namespace lapswap {
namespace {
std::string Where(const ScriptEvent& e) { return "input script line " + std::to_string(e.line) + ": "; }

// Only y is flipped: on a screen 960 pixels high, script y 100 becomes 860.
Vec2 ToEnginePixels(const World& world, const ScriptEvent& e) {
  return {e.x, static_cast<float>(world.screen.height) - e.y};
}

Vec2 Centre(const World& world) { return {world.screen.width * 0.5f, world.screen.height * 0.5f}; }
}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

// At most one finger is held, because Down refuses a second. Fingers made by taps have `held`
// false and are not found here, so a move or up cannot disturb them.
ScriptPlayer::Finger* ScriptPlayer::HeldFinger() {
  for (Finger& f : fingers_)
    if (f.held) return &f;
  return nullptr;
}

// Returns the lowest id not in the list: with 0 and 2 present it gives 1. A finger that has ended
// keeps its id until AdvanceFingers erases it, so a new finger on that frame gets another.
int ScriptPlayer::FreeFingerId() const {
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
  return id;
}

// Erasing comes first, so an Ended finger is reported for one frame and then goes. A tap made on
// frame 5 is Began on 5, Ended on 6 and gone on 7. A moved finger falls back to Stationary unless
// another move follows.
void ScriptPlayer::AdvanceFingers() {
  std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
  for (Finger& f : fingers_) {
    if (f.endNext) {
      f.phase = TouchPhase::Ended;
      f.held = false;
    } else {
      f.phase = TouchPhase::Stationary;
    }
  }
}

void ScriptPlayer::TapAt(Vec2 at) { fingers_.push_back({FreeFingerId(), at, TouchPhase::Began, false, true}); }

void ScriptPlayer::ApplyKey(World& world, const KeyEffect& effect) {
  if (effect.tap) TapAt(Centre(world));
  // Or-ing keeps a flag that another key or event has already set for this frame.
  world.input.playKeyDown |= effect.confirm;
  world.input.backKeyUp |= effect.back;
  world.input.fullscreenKeyDown |= effect.fullscreen;
}

void ScriptPlayer::RunEvent(World& world, const ScriptEvent& e) {
  switch (e.action) {
    case ScriptAction::Tap:
      TapAt(Centre(world));
      break;
    case ScriptAction::Touch:
      TapAt(ToEnginePixels(world, e));
      break;
    case ScriptAction::Key:
      if (std::optional<Key> key = KeyByName(e.name)) {
        ApplyKey(world, KeyDown(*key, false));
        keysDown_.push_back(*key);
      }
      break;
    case ScriptAction::Down:
      if (HeldFinger()) {
        Log(Where(e) + "down ignored: a finger is already down");
        break;
      }
      fingers_.push_back({FreeFingerId(), ToEnginePixels(world, e), TouchPhase::Began, true, false});
      break;
    case ScriptAction::Move:
    case ScriptAction::Up: {
      Finger* f = HeldFinger();
      // A held finger with `endNext` set was put down and lifted on this same frame, so later
      // moves and ups on the frame are refused.
      if (!f || f->endNext) {
        Log(Where(e) + (e.action == ScriptAction::Move ? "move" : "up") + " ignored: no finger is down");
        break;
      }
      // The position changes even on the first frame: a down followed by a move on one frame is
      // reported as Began at the move's place.
      f->position = ToEnginePixels(world, e);
      // A finger keeps the phase it began with for its first frame; it moves
      // or lifts on the frames after.
      if (f->phase != TouchPhase::Began)
        f->phase = e.action == ScriptAction::Move ? TouchPhase::Moved : TouchPhase::Ended;
      if (e.action == ScriptAction::Up) {
        // An up on the finger's first frame is put off to the next, so that Began is reported
        // before Ended. Otherwise the finger is already Ended and stops being held at once, which
        // lets another down follow on the same frame.
        if (f->phase == TouchPhase::Began)
          f->endNext = true;
        else
          f->held = false;
      }
      break;
    }
    case ScriptAction::Click: {
      SceneObject* o = world.Find(e.name);
      UiButton* button = o ? o->GetComponent<UiButton>() : nullptr;
      if (!o)
        Log(Where(e) + "click " + e.name + ": no active object of that name");
      else if (!button)
        Log(Where(e) + "click " + e.name + ": the object has no button");
      else if (!button->Click())
        Log(Where(e) + "click " + e.name + ": the button is not interactable");
      break;
    }
    case ScriptAction::Back:
      world.input.backKeyUp = true;
      break;
    case ScriptAction::Pause:
      world.ApplicationPause(true);
      break;
    case ScriptAction::Resume:
      world.ApplicationPause(false);
      break;
    case ScriptAction::Quit:
      world.app.Quit();
      break;
  }
}

void ScriptPlayer::Apply(World& world) {
  // Must run before this frame's events; a new tap would otherwise turn to Ended before its Began
  // was reported.
  AdvanceFingers();
  std::vector<Key> released;
  // The swap empties the list before events run, so keys pressed on this frame wait for the next
  // call to be released.
  released.swap(keysDown_);
  for (Key key : released) ApplyKey(world, KeyUp(key));
  const int64_t frame = world.time.frameCount;
  // Events of frames already past (a script read after the run began) are skipped.
  while (next_ < script_.events.size() && script_.events[next_].frame < frame) ++next_;
  while (next_ < script_.events.size() && script_.events[next_].frame == frame)
    RunEvent(world, script_.events[next_++]);
  for (const Finger& f : fingers_) world.input.touches.push_back({f.id, f.position, f.phase});
}

}  // namespace lapswap
