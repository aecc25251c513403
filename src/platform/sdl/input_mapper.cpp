/*
 * Collects SDL events between frames and turns them into one frame's touches, key flags and
 * pointer. HandleEvent only records: left-button presses, releases and taps go into a queue,
 * fingers into a map, keys into one-shot flags. BuildFrame then moves the pointer contact and each
 * finger on by at most one phase, so a full queue takes several frames to drain. Positions are
 * drawable pixels with y pointing up, which makes SetViewport a precondition for mapping events
 * correctly.
 */
#include "platform/sdl/input_mapper.h"

#include <algorithm>
#include <optional>

namespace lapswap {
namespace {
std::optional<Key> KeyOfScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_KP_ENTER:
      return Key::KeypadEnter;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_AC_BACK:
      return Key::AndroidBack;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

std::optional<Key> KeyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::PadB;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::PadStart;
    default:
      return std::nullopt;
  }
}
}  // namespace

// Flags are or-ed in, so a later key of the same frame cannot clear an earlier one; BuildFrame
// resets them. A tap is queued without a position because BuildPointerTouch places it at the
// centre when it begins.
void InputMapper::Apply(const KeyEffect& effect) {
  if (effect.tap) Queue(PressKind::Tap, {});
  playKeyDown_ |= effect.confirm;
  backKeyUp_ |= effect.back;
  fullscreenKeyDown_ |= effect.fullscreen;
}

// Sizes are kept at 1 or more, and a window size of 0 gives scale 1 instead of a division by zero.
// A window 270 wide with a drawable 540 wide gives scale 2.
void InputMapper::SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / windowWidth : 1;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / windowHeight : 1;
}

// SDL counts y downwards from the top, so it is flipped: with scale 2 and a drawable 960 high,
// window point (10, 100) becomes (20, 760).
Vec2 InputMapper::MousePixels(float x, float y) const { return {x * scaleX_, drawableHeight_ - y * scaleY_}; }

void InputMapper::Queue(PressKind kind, Vec2 position) {
  if (presses_.size() < kMaxQueuedPresses) presses_.push_back({kind, position});
}

void InputMapper::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, reported on its own
      mouse_ = MousePixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      mouseInside_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_ = MousePixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Queue(e.type == SDL_MOUSEBUTTONDOWN ? PressKind::MouseDown : PressKind::MouseUp, mouse_);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
      break;
    case SDL_KEYDOWN:
      // A held key repeats its down event; only the first one may count, or holding it would tap
      // again and again.
      if (e.key.repeat) break;
      if (std::optional<Key> key = KeyOfScancode(e.key.keysym.scancode))
        Apply(KeyDown(*key, (e.key.keysym.mod & KMOD_ALT) != 0));
      break;
    case SDL_KEYUP:
      if (std::optional<Key> key = KeyOfScancode(e.key.keysym.scancode)) Apply(KeyUp(*key));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (std::optional<Key> key = KeyOfButton(e.cbutton.button)) Apply(KeyDown(*key, false));
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (std::optional<Key> key = KeyOfButton(e.cbutton.button)) Apply(KeyUp(*key));
      break;
    case SDL_FINGERDOWN: {
      Finger f;
      f.id = FreeId();
      // Finger coordinates are fractions of the window, so they need no scale: (0.5, 0.25) on 540
      // x 960 becomes (270, 720).
      f.position = f.reported = {e.tfinger.x * drawableWidth_, (1 - e.tfinger.y) * drawableHeight_};
      fingers_[e.tfinger.fingerId] = f;
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        it->second.position = {e.tfinger.x * drawableWidth_, (1 - e.tfinger.y) * drawableHeight_};
        // Only marked here: the entry must stay until BuildFingerTouches has reported its Began
        // and then its Ended.
        if (e.type == SDL_FINGERUP) it->second.up = true;
      }
      break;
    default:
      break;
  }
}

// Returns the smallest id held by neither the pointer contact nor a finger: with the contact on 0
// and a finger on 1, it is 2. contactId_ keeps its old value after a contact ends, hence the test
// of contact_.
int InputMapper::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = contact_ != ContactKind::None && contactId_ == id;
    for (const auto& [key, f] : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

void InputMapper::CancelAll() {
  presses_.clear();
  // Contacts are not dropped here, since the next BuildFrame still has to report them as Canceled.
  cancelPending_ = true;
}

Input InputMapper::BuildFrame() {
  Input in;
  // The pointer goes first: fingers ending in this frame still hold their ids while a new press
  // picks one, so two touches of a frame never share an id.
  BuildPointerTouch(in);
  BuildFingerTouches(in);
  std::sort(in.touches.begin(), in.touches.end(),
            [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  // Both builders read this flag, so it is cleared only after them.
  cancelPending_ = false;
  in.backKeyUp = backKeyUp_;
  backKeyUp_ = false;
  in.playKeyDown = playKeyDown_;
  playKeyDown_ = false;
  in.fullscreenKeyDown = fullscreenKeyDown_;
  fullscreenKeyDown_ = false;
  in.hasPointer = mouseInside_;
  in.pointer = mouse_;
  return in;
}

void InputMapper::BuildPointerTouch(Input& in) {
  if (contact_ != ContactKind::None && cancelPending_) {
    in.touches.push_back({contactId_, contactReported_, TouchPhase::Canceled});
    contact_ = ContactKind::None;
    return;
  }
  // A tap has no release to wait for; it ends in the frame after its Began.
  if (contact_ == ContactKind::Tap) {
    in.touches.push_back({contactId_, contactReported_, TouchPhase::Ended});
    contact_ = ContactKind::None;
    return;
  }
  if (contact_ == ContactKind::Mouse) {
    // The release may wait behind taps queued while the button was held.
    auto up = std::find_if(presses_.begin(), presses_.end(),
                           [](const Press& p) { return p.kind == PressKind::MouseUp; });
    if (up != presses_.end()) {
      in.touches.push_back({contactId_, up->position, TouchPhase::Ended});
      // Taps queued ahead of the release stay: from Tap, MouseUp the contact ends now and the tap
      // begins next frame.
      presses_.erase(up);
      contact_ = ContactKind::None;
    } else {
      bool moved = !(mouse_ == contactReported_);
      contactReported_ = mouse_;
      in.touches.push_back({contactId_, mouse_, moved ? TouchPhase::Moved : TouchPhase::Stationary});
    }
    return;
  }
  while (!presses_.empty()) {
    Press p = presses_.front();
    presses_.pop_front();
    if (p.kind == PressKind::MouseUp) continue;  // its press began outside the window
    contactId_ = FreeId();
    contact_ = p.kind == PressKind::Tap ? ContactKind::Tap : ContactKind::Mouse;
    contactReported_ = p.kind == PressKind::Tap ? Centre() : p.position;
    in.touches.push_back({contactId_, contactReported_, TouchPhase::Began});
    return;
  }
}

void InputMapper::BuildFingerTouches(Input& in) {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Finger& f = it->second;
    if (cancelPending_) {
      // A finger whose Began was never reported vanishes silently, so no Canceled arrives without
      // a Began.
      if (f.beganReported) in.touches.push_back({f.id, f.reported, TouchPhase::Canceled});
      it = fingers_.erase(it);
      continue;
    }
    // Tested before `up`, so a finger down and up between two frames still gives Began now and
    // Ended in the next.
    if (!f.beganReported) {
      f.beganReported = true;
      f.reported = f.position;
      in.touches.push_back({f.id, f.position, TouchPhase::Began});
    } else if (f.up) {
      in.touches.push_back({f.id, f.position, TouchPhase::Ended});
      it = fingers_.erase(it);
      continue;
    } else {
      bool moved = !(f.position == f.reported);
      f.reported = f.position;
      in.touches.push_back({f.id, f.position, moved ? TouchPhase::Moved : TouchPhase::Stationary});
    }
    ++it;
  }
}

}  // namespace lapswap
