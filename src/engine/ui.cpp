// RectTransform layout, the canvas scale, buttons and the UI event system.
#include <algorithm>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace lapswap {
namespace {
// The search starts at the object itself, so a canvas's own object finds that canvas. Null means
// no canvas up to the root, which the layout code takes as scale 1.
Canvas* CanvasOf(const SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

// Product of the local scales of the object's ancestors below its canvas.
Vec2 InheritedScale(const SceneObject& o) {
  Vec2 s{1, 1};
  for (const SceneObject* p = o.parent(); p && !p->GetComponent<Canvas>(); p = p->parent()) {
    s.x *= p->transform().localScale.x;
    s.y *= p->transform().localScale.y;
  }
  return s;
}

// Buttons in drawing order: depth first, parents before children, siblings in order.
void CollectButtons(SceneObject* o, std::vector<UiButton*>& out) {
  // An inactive object prunes its whole subtree.
  if (!o->activeInHierarchy()) return;
  if (auto* b = o->GetComponent<UiButton>(); b && b->enabled()) out.push_back(b);
  for (SceneObject* c : o->children()) CollectButtons(c, out);
}
}  // namespace

bool Canvas::Wide() const {
  const Screen& s = world().screen;
  // A reference size that is not positive switches the wide layout off.
  if (wideReferenceResolution.x <= 0 || wideReferenceResolution.y <= 0 || s.height <= 0) return false;
  return static_cast<float>(s.width) >= wideAspect * static_cast<float>(s.height);
}

float Canvas::ScaleFactor() const {
  const Screen& s = world().screen;
  Vec2 reference = Wide() ? wideReferenceResolution : referenceResolution;
  if (reference.x <= 0 || reference.y <= 0) return 1;
  // The smaller ratio keeps the whole reference area on screen: 1600x900 against a reference of
  // 800x600 gives min(2, 1.5) = 1.5.
  return std::min(s.width / reference.x, s.height / reference.y);
}

Rect Canvas::ScreenRect() const {
  const Screen& s = world().screen;
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Recurses with ScreenRect up the parents, computed afresh on each call. Only the direct parent
// counts: one with neither component makes the whole screen the reference, even below a canvas.
Rect RectTransform::ParentScreenRect() const {
  SceneObject* p = gameObject().parent();
  if (p) {
    if (auto* rt = p->GetComponent<RectTransform>()) return rt->ScreenRect();
    if (auto* c = p->GetComponent<Canvas>()) return c->ScreenRect();
  }
  const Screen& s = world().screen;
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect RectTransform::ScreenRect() const {
  Rect p = ParentScreenRect();
  Canvas* canvas = CanvasOf(&gameObject());
  float k = canvas ? canvas->ScaleFactor() : 1;
  // Offsets and sizes are in the parent's units, which its own scale (and its
  // ancestors') stretches.
  Vec2 inherited = InheritedScale(gameObject());
  float kx = k * inherited.x, ky = k * inherited.y;
  Vec3 scale = transform().localScale;
  float minX = p.x + p.width * anchorMin.x, maxX = p.x + p.width * anchorMax.x;
  float minY = p.y + p.height * anchorMin.y, maxY = p.y + p.height * anchorMax.y;
  // The anchor span comes from the parent's screen rect and is already in pixels, so only
  // sizeDelta takes kx. With a parent 400 wide at x 0, both anchors 0.5, sizeDelta 100, kx 2 and
  // own scale 1, the span is 0 and w is 200.
  float w = (maxX - minX + sizeDelta.x * kx) * scale.x;
  float h = (maxY - minY + sizeDelta.y * ky) * scale.y;
  // The pivot point does not depend on the object's own scale, so scaling grows the rect around
  // its pivot. Continuing the example, pivot 0.5 and anchoredPosition 10 give px = 220 and a left
  // edge of 120.
  float px = minX + (maxX - minX) * pivot.x + anchoredPosition.x * kx;
  float py = minY + (maxY - minY) * pivot.y + anchoredPosition.y * ky;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Vec2 RectTransform::UnitScale() const {
  Canvas* canvas = CanvasOf(&gameObject());
  float k = canvas ? canvas->ScaleFactor() : 1;
  Vec2 inherited = InheritedScale(gameObject());
  Vec3 own = transform().localScale;
  // Unlike kx and ky in ScreenRect, this includes the object's own scale.
  return {k * inherited.x * own.x, k * inherited.y * own.y};
}

// Drops only b and color tags, opening or closing; other text in angle brackets stays: "<b>Hi</b>
// <3" becomes "Hi <3".
std::string UiText::StripTags(const std::string& rich) {
  std::string out;
  for (size_t i = 0; i < rich.size(); ++i) {
    if (rich[i] == '<') {
      size_t close = rich.find('>', i);
      std::string_view tag(rich.data() + i + 1, close == std::string::npos ? 0 : close - i - 1);
      bool known = tag == "b" || tag == "/b" || tag == "/color" || tag.rfind("color=", 0) == 0;
      if (close != std::string::npos && known) {
        i = close;
        continue;
      }
    }
    // An unrecognised '<' is copied alone and scanning resumes right behind it, so a real tag
    // further on is still found.
    out += rich[i];
  }
  return out;
}

// True means the click was accepted, even when no handler is set.
bool UiButton::Click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  if (onClick) onClick();
  return true;
}

UiButton* UiEventSystem::ButtonAt(Vec2 point) const {
  std::vector<UiButton*> buttons;
  for (SceneObject* r : world().roots())
    if (r->GetComponent<Canvas>()) CollectButtons(r, buttons);
  // Walks backwards through drawing order, so the button drawn last wins where several overlap.
  // One that is not interactable is passed over and lets the button beneath it be hit.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    auto* rt = (*it)->gameObject().GetComponent<RectTransform>();
    if (!rt || !(*it)->interactable) continue;
    Rect r = rt->ScreenRect();
    if (point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height) return *it;
  }
  return nullptr;
}

void UiEventSystem::Update() {
  const Input& in = world().input;
  // A pressed button that went away cancels the press.
  UiButton* pressed = pressed_.Get();
  if (pressed && !pressed->isActiveAndEnabled()) {
    pressed->pressed = false;
    pressed = nullptr;
  }
  UiButton* hovered = hovered_.Get();
  if (hovered && !hovered->isActiveAndEnabled()) hovered = nullptr;
  // Stored before any handler runs.
  pressed_ = pressed;
  hovered_ = hovered;
  if (in.touchCount() >= 1) {
    const Touch& t = in.touches[0];
    if (t.phase == TouchPhase::Began) {
      if (pressed) pressed->pressed = false;
      pressed = ButtonAt(t.position);
      pressed_ = pressed;
      if (pressed) pressed->pressed = true;
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      pressed_ = {};
      if (pressed) {
        pressed->pressed = false;
        // A click needs the touch to end over the button it began on; sliding off or a cancelled
        // touch only releases it. The press is already cleared when the handler runs.
        if (t.phase == TouchPhase::Ended && ButtonAt(t.position) == pressed) pressed->Click();
      }
    }
  }
  // Looked up after the click, so hover follows whatever layout its handler left. Without a
  // pointer this is null, and the hovered button gets its exit.
  UiButton* over = in.hasPointer ? ButtonAt(in.pointer) : nullptr;
  if (over != hovered) {
    if (hovered) {
      hovered->hovered = false;
      if (hovered->onPointerExit) hovered->onPointerExit();
    }
    hovered_ = over;
    if (over) {
      over->hovered = true;
      if (over->onPointerEnter) over->onPointerEnter();
    }
  }
}

}  // namespace lapswap
