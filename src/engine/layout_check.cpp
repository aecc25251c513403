/*
 * Turns the world into a flat list of elements with pixel rectangles, then runs geometric rules
 * over that list and returns the faults. Collector gives out rising order numbers, world texts
 * first and canvases after them by sorting order, and marks the modal layer once the walk is over,
 * because a later full-screen button replaces an earlier one. Checker reads the finished list by
 * reference, so the list has to outlive it and stay unchanged. Rectangles keep a bottom-left
 * origin throughout; Report flips them as it records a problem.
 */
#include "engine/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/screen_placement.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/text_metrics.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace lapswap {
namespace {
/// Pixels of give: measured sizes are whole pixels, boxes are not.
constexpr float kSlack = 0.5f;
/// A flat picture at least this opaque hides what it is drawn over.
constexpr float kOpaqueAlpha = 0.5f;

enum class Kind { Text, Control, Picture };

// One object can yield a picture, a control and a text, all sharing one order number. For a
// picture or control, hasBox stays false and points stays 0.
struct Element {
  SceneObject* object = nullptr;
  Kind kind = Kind::Picture;
  size_t order = 0;
  Rect rect;     ///< a text's drawn extent; a control's or picture's rectangle
  Rect content;  ///< a picture's part that content may use
  bool hasBox = false;
  Rect box;  ///< the box a text must fit
  int points = 0;
  std::string text;
  bool world = false;
  bool fullScreen = false;
  bool opaque = false;
  bool covered = false;  ///< drawn before the topmost modal layer
  bool modal = false;    ///< the modal layer or drawn after it
  /// The rectangle the keep-outs test: a world text's backdrop counts with it.
  Rect Footprint() const;
};

float Right(const Rect& r) { return r.x + r.width; }
float Top(const Rect& r) { return r.y + r.height; }

Rect Union(const Rect& a, const Rect& b) {
  float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(Right(a), Right(b)) - x, std::max(Top(a), Top(b)) - y};
}

Element MakeElement(SceneObject* o, Kind kind, size_t order, const Rect& rect) {
  Element e;
  e.object = o;
  e.kind = kind;
  e.order = order;
  e.rect = e.content = rect;
  return e;
}

// Without a box, or for a UI text, this is the plain rectangle; the box of a UI text is its layout
// area, which may be far larger than what is drawn.
Rect Element::Footprint() const { return world && hasBox ? Union(rect, box) : rect; }

// The shared part must exceed the slack on both axes, so boxes that merely touch do not count.
// With one ending at x = 100 and the next starting at 99.6, the 0.4 px in common is ignored.
bool Overlap(const Rect& a, const Rect& b) {
  return std::min(Right(a), Right(b)) - std::max(a.x, b.x) > kSlack &&
         std::min(Top(a), Top(b)) - std::max(a.y, b.y) > kSlack;
}

// The slack applies to each side separately, so an inner rectangle may stick out by up to half a
// pixel at every edge and still pass.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && Right(inner) <= Right(outer) + kSlack &&
         Top(inner) <= Top(outer) + kSlack;
}

// Insets are fractions of the rectangle's size, not pixels: a width of 200 with left 0.1 and right
// 0.2 moves x by 20 and leaves a width of 140.
Rect Inset(const Rect& r, const SpriteInsets& in) {
  return {r.x + r.width * in.left, r.y + r.height * in.bottom, r.width * (1 - in.left - in.right),
          r.height * (1 - in.bottom - in.top)};
}

// Strict: the walk starts at the parent of `b`, so an object is not its own ancestor and callers
// test for equality themselves.
bool IsAncestor(const SceneObject* a, const SceneObject* b) {
  for (const SceneObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

std::string PathOf(const SceneObject* o) {
  std::string path = o->name();
  for (const SceneObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

/// Places a measured extent in its box as the renderer does: centred
/// vertically, along the line by the alignment.
Rect PlaceExtent(const TextExtent& e, const Rect& box, TextAlign align) {
  // An extent larger than its box gives a negative margin and hangs out evenly: 120 px centred in
  // a box of 100 at x = 10 starts at x = 0.
  float x = box.x + (box.width - e.width) * 0.5f;
  if (align == TextAlign::Left) x = box.x;
  if (align == TextAlign::Right) x = Right(box) - e.width;
  return {x, box.y + (box.height - e.height) * 0.5f, e.width, e.height};
}

class Collector {
 public:
  Collector(World& world, TextMetrics& metrics) : world_(world), metrics_(metrics) {}

  // Good for one call, since the list is moved out at the end. World texts come first so that
  // their orders are below those of all UI pictures, which CheckCuts relies on to see them as
  // drawn underneath.
  std::vector<Element> Collect() {
    if (Camera* camera = Camera::main(world_)) CollectWorldTexts(*camera);
    std::vector<Canvas*> canvases;
    for (SceneObject* root : world_.roots())
      if (auto* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvases.push_back(c);
    // The stable sort keeps canvases of equal sorting order in the order of the world's roots, so
    // the order numbers are repeatable.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases) CollectCanvas(&canvas->gameObject());
    MarkModalLayer();
    return std::move(elements_);
  }

 private:
  bool FullScreen(const Rect& r) const {
    const Screen& s = world_.screen;
    return Inside({0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, r);
  }

  void CollectWorldTexts(const Camera& camera) {
    float unitsPerPixel = camera.UnitsPerPixel();
    // The backdrop's size is divided by this value further down.
    if (unitsPerPixel <= 0) return;
    for (SceneObject* o : world_.objects()) {
      if (!o->activeInHierarchy()) continue;
      auto* t = o->GetComponent<TextMesh>();
      if (!t || !t->isActiveAndEnabled() || t->text.empty() || t->color.a <= 0) continue;
      float linePixels = WorldTextLinePixels(*t, camera);
      if (linePixels < 1) continue;
      Element e = MakeElement(o, Kind::Text, order_++, {});
      e.world = true;
      e.text = t->text;
      e.points = metrics_.PointSizeForLineHeight(linePixels);
      TextExtent extent = metrics_.Measure(t->text, e.points, t->bold, WorldTextWrapWidth(*t, camera));
      Vec3 c = camera.WorldToScreenPoint(t->transform().position());
      e.rect = {c.x - extent.width * 0.5f, c.y - extent.height * 0.5f, extent.width, extent.height};
      // The picture on the same object is the text's backdrop, and its box.
      if (auto* backdrop = o->GetComponent<SpriteRenderer>();
          backdrop && backdrop->isActiveAndEnabled() && backdrop->sprite) {
        // World size times scale over units per pixel gives pixels: a size of 2 at scale 1.5 with
        // 0.01 units per pixel is 300 px. The pivot then shifts the box, so 0.5 centres it on the
        // text's position.
        ScreenPlacement p = ProjectToScreen(backdrop->transform());
        Vec2 size = backdrop->sprite->worldSize();
        float w = size.x * p.scaleX / unitsPerPixel, h = size.y * p.scaleY / unitsPerPixel;
        Vec2 pivot = backdrop->sprite->pivot;
        e.hasBox = true;
        e.box = Inset({c.x - w * pivot.x, c.y - h * pivot.y, w, h}, backdrop->sprite->contentInsets);
      }
      elements_.push_back(e);
    }
  }

  void CollectCanvas(SceneObject* o) {
    // An inactive object ends the walk for its whole subtree. Parents are added before their
    // children, which gives children the higher order, while an object without a RectTransform
    // adds nothing but is still walked through.
    if (!o->activeInHierarchy()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) Add(o, *rt);
    for (SceneObject* child : o->children()) CollectCanvas(child);
  }

  void Add(SceneObject* o, const RectTransform& rt) {
    Rect rect = rt.ScreenRect();
    // Taken once per object, before the components are looked at, so a dialog backdrop's picture
    // and button have the same order and fall on the same side of the modal boundary.
    size_t order = order_++;
    if (auto* image = o->GetComponent<UiImage>(); image && image->enabled() && (image->sprite || image->color.a > 0)) {
      Element e = MakeElement(o, Kind::Picture, order, rect);
      if (image->sprite) e.content = Inset(rect, image->sprite->contentInsets);
      e.fullScreen = FullScreen(rect);
      e.opaque = image->sprite != nullptr || image->color.a >= kOpaqueAlpha;
      elements_.push_back(e);
    }
    if (auto* button = o->GetComponent<UiButton>(); button && button->enabled()) {
      Element e = MakeElement(o, Kind::Control, order, rect);
      e.fullScreen = FullScreen(rect);
      // Orders only rise during the walk, so overwriting leaves the topmost such button. One that
      // is not interactable does not start a modal layer.
      if (e.fullScreen && button->interactable) modalOrder_ = order;
      elements_.push_back(e);
    }
    if (auto* label = o->GetComponent<UiText>(); label && label->enabled() && label->color.a > 0) {
      // Measured and quoted without tags; a label made of tags alone draws nothing and is left
      // out.
      std::string plain = UiText::StripTags(label->text);
      if (plain.empty()) return;
      Element e = MakeElement(o, Kind::Text, order, rect);
      e.text = plain;
      e.points = UiTextPointSize(*label);
      e.hasBox = true;
      e.box = rect;
      // From here `rect` is the drawn extent while `box` keeps the layout rectangle, and CheckText
      // compares the two.
      e.rect = PlaceExtent(metrics_.Measure(plain, e.points, label->bold, UiTextWrapWidth(*label)), rect,
                           label->alignment);
      elements_.push_back(e);
    }
  }

  // With the modal button at order 5, elements up to 4 are covered and those from 5 on are modal.
  // Without such a button both flags stay false, so nothing is skipped as covered and the
  // keep-outs apply to the whole screen.
  void MarkModalLayer() {
    if (!modalOrder_) return;
    for (Element& e : elements_) {
      e.covered = e.order < *modalOrder_;
      e.modal = !e.covered;
    }
  }

  World& world_;
  TextMetrics& metrics_;
  std::vector<Element> elements_;
  size_t order_ = 0;
  std::optional<size_t> modalOrder_;
};

class Checker {
 public:
  Checker(const World& world, const std::vector<Element>& elements, const LayoutCheckOptions& options)
      : world_(world), elements_(elements), options_(options) {}

  std::vector<LayoutProblem> Run() {
    for (const Element& e : elements_) {
      // Comes before the skip below, so the fit and size of a text under a dialog are checked as
      // well.
      if (e.kind == Kind::Text) CheckText(e);
      if (e.covered || e.fullScreen) continue;
      if (e.kind != Kind::Picture) CheckSafeArea(e);
      if (!e.world) CheckOnPicture(e);
      if (!e.modal) CheckKeepOuts(e);
    }
    CheckOverlaps();
    CheckCuts();
    return std::move(problems_);
  }

 private:
  void Report(const char* rule, const Element& e, const Element* other, std::string detail) {
    Report(rule, e, other ? PathOf(other->object) : "", std::move(detail));
  }
  // The first report of a rule, object and other wins; later ones are dropped together with their
  // rectangle and detail.
  void Report(const std::string& rule, const Element& e, std::string other, std::string detail) {
    std::string object = PathOf(e.object);
    // A button is a picture and a control: one fault, one report.
    for (const LayoutProblem& p : problems_)
      if (p.rule == rule && p.object == object && p.other == other) return;
    const Rect& r = e.rect;
    // Flips y to a top-left origin: on a screen 1920 high, a rectangle at y = 100 with height 50
    // is reported at 1920 - 150 = 1770.
    Rect shown{r.x, static_cast<float>(world_.screen.height) - Top(r), r.width, r.height};
    problems_.push_back({rule, std::move(object), std::move(other), shown, std::move(detail)});
  }
  std::string Quoted(const Element& e) const { return "\"" + e.text + "\""; }

  void CheckText(const Element& e) {
    if (e.hasBox && (e.rect.width > e.box.width + kSlack || e.rect.height > e.box.height + kSlack))
      Report("text-fits", e, nullptr,
             Quoted(e) + " is " + Number(e.rect.width) + " x " + Number(e.rect.height) + " px in a box of " +
                 Number(e.box.width) + " x " + Number(e.box.height));
    if (static_cast<float>(e.points) < options_.minTextPixels)
      Report("text-size", e, nullptr,
             Quoted(e) + " is drawn at " + std::to_string(e.points) + " px, below " + Number(options_.minTextPixels));
  }

  void CheckSafeArea(const Element& e) {
    if (!Inside(e.rect, world_.screen.safeArea)) Report("safe-area", e, nullptr, "reaches outside the safe area");
  }

  /// Inside the part of the nearest picture under it (an ancestor's) that content may use.
  void CheckOnPicture(const Element& e) {
    // Starts at the parent, so a picture on the element's own object is not its limit. The nearest
    // ancestor with a collected picture decides alone, and a full-screen one sets no limit.
    for (const SceneObject* p = e.object->parent(); p; p = p->parent()) {
      for (const Element& picture : elements_) {
        if (picture.object != p || picture.kind != Kind::Picture) continue;
        if (picture.fullScreen) return;
        if (!Inside(e.rect, picture.content))
          Report("on-picture", e, &picture, "reaches beyond the picture it sits on");
        return;
      }
    }
  }

  void CheckKeepOuts(const Element& e) {
    for (const KeepOut& k : options_.keepOuts) {
      if (k.textsOnly && e.kind != Kind::Text) continue;
      // Calling an empty std::function would throw, so a keep-out without a test is passed over.
      if (k.enters && k.enters(e.Footprint())) Report(k.rule, e, k.name, "is over " + k.name);
    }
  }

  /// Texts and controls, neither under a dialog nor a backdrop, do not overlap
  /// unless one is inside the other in the hierarchy (a button's label).
  void CheckOverlaps() {
    std::vector<const Element*> shown;
    for (const Element& e : elements_)
      if (e.kind != Kind::Picture && !e.covered && !e.fullScreen) shown.push_back(&e);
    // Each pair is visited once. The list is in drawing order, so `b` is the one drawn later and
    // is reported as the object at fault.
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Element& a = *shown[i];
        const Element& b = *shown[j];
        if (a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
        if (Overlap(a.rect, b.rect)) Report("overlap", b, &a, "overlaps " + PathOf(a.object));
      }
    }
  }

  /// A text is either clear of every picture drawn over it or wholly under
  /// one's opaque part (and then not seen at all): never cut by a picture's edge.
  void CheckCuts() {
    for (const Element& text : elements_) {
      if (text.kind != Kind::Text) continue;
      std::vector<const Element*> cutters;
      bool hidden = false;
      for (const Element& p : elements_) {
        // Equal orders are skipped too, which keeps a picture on the text's own object from
        // counting as drawn over it.
        if (p.kind != Kind::Picture || p.order <= text.order || !p.opaque || p.fullScreen) continue;
        if (IsAncestor(text.object, p.object) || !Overlap(text.rect, p.rect)) continue;
        // Cutters are gathered rather than reported at once, because a later picture may hide the
        // text entirely and then none of them matters.
        if (Inside(text.rect, p.content)) {
          hidden = true;
          break;
        }
        cutters.push_back(&p);
      }
      if (hidden) continue;
      for (const Element* p : cutters)
        Report("cut", text, p, Quoted(text) + " is partly hidden under " + PathOf(p->object));
    }
  }

  const World& world_;
  const std::vector<Element>& elements_;
  const LayoutCheckOptions& options_;
  std::vector<LayoutProblem> problems_;
};
}  // namespace

// The list is a local that lives until Run returns, as Checker holds references to it and to the
// options.
std::vector<LayoutProblem> CheckLayout(World& world, TextMetrics& metrics, const LayoutCheckOptions& options) {
  std::vector<Element> elements = Collector(world, metrics).Collect();
  return Checker(world, elements, options).Run();
}

nlohmann::json LayoutProblemsJson(const std::vector<LayoutProblem>& problems) {
  nlohmann::json list = nlohmann::json::array();
  // Rounds to tenths: 12.34 becomes 123.4, then 123, then 12.3.
  auto round = [](float v) { return std::round(v * 10) / 10; };
  for (const LayoutProblem& p : problems) {
    nlohmann::json o{{"rule", p.rule}, {"object", p.object}};
    if (!p.other.empty()) o["other"] = p.other;
    o["rect"] = {round(p.rect.x), round(p.rect.y), round(p.rect.width), round(p.rect.height)};
    o["detail"] = p.detail;
    list.push_back(o);
  }
  return list;
}

}  // namespace lapswap
