/*
 * Translates keys into the effects they have on the game. Taps, confirmation and fullscreen come
 * from a press, while going back comes from a release, so the two functions must be fed separate
 * events.
 */
#include "engine/key_map.h"

namespace lapswap {

KeyEffect KeyDown(Key key, bool alt) {
  KeyEffect e;
  switch (key) {
    case Key::Return:
    case Key::KeypadEnter:
      // Alt+Enter switches fullscreen only; without this branch it would also confirm and tap.
      if (alt) {
        e.fullscreen = true;
      } else {
        e.confirm = true;
        e.tap = true;
      }
      break;
    case Key::PadA:
    case Key::PadStart:
      e.confirm = true;
      e.tap = true;
      break;
    case Key::Space:
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
      e.tap = true;
      break;
    case Key::F11:
      e.fullscreen = true;
      break;
    // These keys act in KeyUp, so pressing them sets nothing here.
    case Key::Escape:
    case Key::Backspace:
    case Key::AndroidBack:
    case Key::PadB:
      break;
  }
  return e;
}

KeyEffect KeyUp(Key key) {
  KeyEffect e;
  e.back = key == Key::Escape || key == Key::Backspace || key == Key::AndroidBack || key == Key::PadB;
  return e;
}

std::optional<Key> KeyByName(std::string_view name) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNames[] = {{"return", Key::Return},       {"space", Key::Space}, {"escape", Key::Escape},
                                     {"backspace", Key::Backspace}, {"f11", Key::F11},     {"up", Key::Up},
                                     {"down", Key::Down},           {"left", Key::Left},   {"right", Key::Right}};
  // The match is exact and case-sensitive: "return" is found, "Return" is not. Keypad Enter, the
  // controller buttons and the Android back key have no name here.
  for (const Named& n : kNames)
    if (n.name == name) return n.key;
  return std::nullopt;
}

}  // namespace lapswap
