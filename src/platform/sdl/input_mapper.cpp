#include "platform/sdl/input_mapper.h"

#include <algorithm>

namespace lapswap {

void InputMapper::SetViewport(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / windowWidth : 1;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / windowHeight : 1;
}

Vec2 InputMapper::MousePixels(float x, float y) const {
  return {x * scaleX_, drawableHeight_ - y * scaleY_};
}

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
      if (e.key.repeat) break;
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          if (e.key.keysym.mod & KMOD_ALT) break;  // Alt+Enter is the fullscreen switch
          playKeyDown_ = true;
          [[fallthrough]];
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
          Queue(PressKind::Tap, {});
          break;
        default:
          break;
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
        backKeyUp_ = true;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) playKeyDown_ = true;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        Queue(PressKind::Tap, {});
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) backKeyUp_ = true;
      break;
    case SDL_FINGERDOWN: {
      Finger f;
      f.id = FreeId();
      f.position = f.reported = {e.tfinger.x * drawableWidth_, (1 - e.tfinger.y) * drawableHeight_};
      fingers_[e.tfinger.fingerId] = f;
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        it->second.position = {e.tfinger.x * drawableWidth_, (1 - e.tfinger.y) * drawableHeight_};
        if (e.type == SDL_FINGERUP) it->second.up = true;
      }
      break;
    default:
      break;
  }
}

int InputMapper::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = contact_ != ContactKind::None && contactId_ == id;
    for (const auto& [key, f] : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

void InputMapper::CancelAll() {
  presses_.clear();
  cancelPending_ = true;
}

Input InputMapper::BuildFrame() {
  Input in;
  BuildPointerTouch(in);
  BuildFingerTouches(in);
  std::sort(in.touches.begin(), in.touches.end(),
            [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  cancelPending_ = false;
  in.backKeyUp = backKeyUp_;
  backKeyUp_ = false;
  in.playKeyDown = playKeyDown_;
  playKeyDown_ = false;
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
  if (contact_ == ContactKind::Tap) {
    in.touches.push_back({contactId_, contactReported_, TouchPhase::Ended});
    contact_ = ContactKind::None;
    return;
  }
  if (contact_ == ContactKind::Mouse) {
    // The release may wait behind taps queued while the button was held.
    auto up = std::find_if(presses_.begin(), presses_.end(), [](const Press& p) { return p.kind == PressKind::MouseUp; });
    if (up != presses_.end()) {
      in.touches.push_back({contactId_, up->position, TouchPhase::Ended});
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
      if (f.beganReported) in.touches.push_back({f.id, f.reported, TouchPhase::Canceled});
      it = fingers_.erase(it);
      continue;
    }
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
