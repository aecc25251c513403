/*
 * Builds canvas objects in layers: Rect makes a child with a RectTransform, Image and Text add
 * their component to a Rect, and Button adds a click handler to an Image and a child label. Wide
 * adds a second placement to an object that already has its first.
 */
#include "scenes/ui_builder.h"

#include "content/palette.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "startup/orientation_place.h"

namespace lapswap::ui {
namespace {
constexpr float kButtonLabelSize = 56;
}

SceneObject* Stretch(World& world, const std::string& name, SceneObject* parent) {
  SceneObject* o = world.Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  return o;
}

SceneObject* Rect(World& world, const std::string& name, SceneObject* parent, const Place& place) {
  SceneObject* o = world.Create(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->anchorMin = r->anchorMax = place.anchor;
  // With the pivot on the anchor, the offset is measured from the matching edge: anchor {0.5, 1}
  // and offset {0, -38} put the top edge 38 units below the parent's top.
  r->pivot = place.anchor;
  r->anchoredPosition = place.offset;
  r->sizeDelta = place.size;
  return o;
}

SceneObject* Image(World& world, const std::string& name, SceneObject* parent, const Place& place, SpritePtr sprite,
                   Color color) {
  SceneObject* o = Rect(world, name, parent, place);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = std::move(sprite);
  image->color = color;
  return o;
}

UiText* Text(World& world, const std::string& name, SceneObject* parent, const Place& place, const std::string& text,
             float fontSize, Color color, bool bold) {
  SceneObject* o = Rect(world, name, parent, place);
  auto* t = o->AddComponent<UiText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

UiButton* Button(World& world, const std::string& name, SceneObject* parent, const Place& place, SpritePtr sprite,
                 const std::string& label, std::function<void()> onClick) {
  // Read before the sprite is moved into Image below.
  SpriteInsets in = sprite ? sprite->contentInsets : SpriteInsets{};
  SceneObject* o = Image(world, name, parent, place, std::move(sprite));
  auto* button = o->AddComponent<UiButton>();
  button->onClick = std::move(onClick);
  if (!label.empty()) {
    // Insets are fractions of the button's size: at 400x100 with a bottom inset of 0.1 and no
    // others, the label is 90 high and sits 5 units above the centre.
    Vec2 size{place.size.x * (1 - in.left - in.right), place.size.y * (1 - in.bottom - in.top)};
    Vec2 offset{place.size.x * (in.left - in.right) * 0.5f, place.size.y * (in.bottom - in.top) * 0.5f};
    Text(world, "Label", o, {{0.5f, 0.5f}, offset, size}, label, kButtonLabelSize, art::kCream);
  }
  return button;
}

void Wide(SceneObject* o, const Place& wide, float scale) {
  auto* rect = o->GetComponent<RectTransform>();
  auto* place = o->AddComponent<OrientationPlace>();
  // Copies the rectangle as it is now, so finish the narrow place before calling Wide.
  place->narrow = RectPlacement::Of(*rect);
  place->wide.anchorMin = place->wide.anchorMax = place->wide.pivot = wide.anchor;
  place->wide.anchoredPosition = wide.offset;
  place->wide.sizeDelta = wide.size;
  place->wide.scale = scale;
}

UiText* LabelOf(UiButton* button) {
  // Finds the child by the name Button gives it, so the two strings must stay equal.
  SceneObject* label = button ? button->gameObject().FindChild("Label") : nullptr;
  return label ? label->GetComponent<UiText>() : nullptr;
}

}  // namespace lapswap::ui
