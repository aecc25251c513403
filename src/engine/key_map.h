// What each key of a keyboard or game controller does in the game: the one
// mapping that the window's events and the input scripts' "key NAME" lines
// both go through, so a key pressed headless acts as it does in a window.
#pragma once

#include <optional>
#include <string_view>

namespace lapswap {

enum class Key {
  Return,
  KeypadEnter,
  Space,
  Escape,
  Backspace,
  AndroidBack,
  F11,
  Up,
  Down,
  Left,
  Right,
  PadA,
  PadB,
  PadStart
};

/// The effects of one key press or release.
struct KeyEffect {
  bool tap = false;         ///< a tap at the screen centre (down now, up on the next frame)
  bool confirm = false;     ///< Input::playKeyDown: play from the menu, agree to the terms
  bool back = false;        ///< Input::backKeyUp
  bool fullscreen = false;  ///< Input::fullscreenKeyDown
};

/// What pressing `key` does; `alt` is whether an Alt key is held (Alt+Enter switches fullscreen only).
KeyEffect KeyDown(Key key, bool alt);
/// What releasing `key` does (the back key acts on release).
KeyEffect KeyUp(Key key);

/// The key an input script names: return, space, escape, backspace, f11, up,
/// down, left or right; nothing for any other name.
std::optional<Key> KeyByName(std::string_view name);

}  // namespace lapswap
