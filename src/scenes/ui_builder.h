// Small builders for the canvas pieces both front-end scenes are made of:
// anchored rectangles, panels, labels and buttons (canvas units are
// reference pixels of the 1080x1920 canvas).
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/sprite.h"

namespace lapswap {

class SceneObject;
class UiButton;
class UiText;
class World;

namespace ui {

/// Where a rectangle sits in its parent: anchor (both corners at one point),
/// pivot at that anchor, offset from it and size.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};
};

/// A rectangle stretched over the whole parent.
SceneObject* Stretch(World& world, const std::string& name, SceneObject* parent);
/// A rectangle at `place`.
SceneObject* Rect(World& world, const std::string& name, SceneObject* parent, const Place& place);
/// A picture (or a flat rectangle of `color` without a sprite) at `place`.
SceneObject* Image(World& world, const std::string& name, SceneObject* parent, const Place& place, SpritePtr sprite,
                   Color color = {});
/// A label filling `place`.
UiText* Text(World& world, const std::string& name, SceneObject* parent, const Place& place, const std::string& text,
             float fontSize, Color color, bool bold = true);
/// A button (picture, click handler) with an optional label centred on the
/// part of the picture its content insets leave.
UiButton* Button(World& world, const std::string& name, SceneObject* parent, const Place& place, SpritePtr sprite,
                 const std::string& label, std::function<void()> onClick);
/// Gives `o` (made with one of the above) the place `wide` on wide screens,
/// scaled by `scale`; it keeps the place it was made with on narrow ones.
void Wide(SceneObject* o, const Place& wide, float scale = 1);
/// The label of a button made by Button (nullptr without one).
UiText* LabelOf(UiButton* button);

}  // namespace ui
}  // namespace lapswap
