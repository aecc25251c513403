// Turns SDL events into the engine's per-frame Input: the mouse's left button,
// the keyboard's tap keys and a game controller's buttons share one pointer
// contact (so they never make two touches at once), touch-screen fingers are
// touches of their own, and what each key does comes from engine/key_map.h. Each contact changes phase at most once per
// frame: a click inside one frame is Began in it and Ended in the next.
#pragma once

#include <SDL.h>

#include <deque>
#include <map>

#include "engine/input.h"
#include "engine/key_map.h"

namespace lapswap {

class InputMapper {
 public:
  /// The window's size in its own coordinates and its drawable size in pixels.
  void SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  /// Takes note of one event; events that are not input are ignored.
  void HandleEvent(const SDL_Event& event);
  /// The input of the coming frame, built fresh.
  Input BuildFrame();
  /// Cancels every held contact and forgets queued presses (focus lost).
  void CancelAll();

  /// Most presses kept waiting for the pointer contact; later ones are dropped.
  static constexpr size_t kMaxQueuedPresses = 8;

 private:
  enum class PressKind { MouseDown, MouseUp, Tap };
  struct Press {
    PressKind kind;
    Vec2 position;
  };
  enum class ContactKind { None, Mouse, Tap };
  struct Finger {
    int id = 0;
    Vec2 position;
    Vec2 reported;
    bool beganReported = false;
    bool up = false;
  };

  Vec2 MousePixels(float x, float y) const;
  void Apply(const KeyEffect& effect);
  Vec2 Centre() const { return {drawableWidth_ * 0.5f, drawableHeight_ * 0.5f}; }
  void Queue(PressKind kind, Vec2 position);
  int FreeId() const;
  void BuildPointerTouch(Input& in);
  void BuildFingerTouches(Input& in);

  float scaleX_ = 1, scaleY_ = 1;
  int drawableWidth_ = 540, drawableHeight_ = 960;

  std::deque<Press> presses_;
  ContactKind contact_ = ContactKind::None;
  int contactId_ = 0;
  Vec2 contactReported_;
  bool cancelPending_ = false;

  Vec2 mouse_;
  bool mouseInside_ = false;
  bool backKeyUp_ = false;
  bool playKeyDown_ = false;
  bool fullscreenKeyDown_ = false;
  std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace lapswap
