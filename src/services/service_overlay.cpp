/*
 * Shows a titled list of text lines over the game and holds back touch and back-key input until
 * the player dismisses it. Show replaces an overlay that is already up, builds the objects and
 * adds the component last. OnEnable installs the world's input filter, which calls Close on a tap
 * or Back; Close and OnDisable remove it.
 */
#include "services/service_overlay.h"

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"

namespace lapswap {
namespace {
SceneObject* AddRect(World& w, SceneObject* parent, const char* name, Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size) {
  SceneObject* o = w.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = aMin;
  rt->anchorMax = aMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}
}  // namespace

ServiceOverlay* ServiceOverlay::Show(World& world, const std::string& title, const std::vector<std::string>& lines) {
  if (SceneObject* old = world.Find(kObjectName)) {
    // OnDisable clears whatever input filter is set, so the old overlay's must run before the new
    // OnEnable; run later, it would remove the new overlay's filter.
    old->SetActive(false);
    world.Destroy(old);
  }
  World::BuildScope scope(world);
  SceneObject* root = world.Create(kObjectName);
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 1000;
  SceneObject* dim = AddRect(world, root, "Dim", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  dim->AddComponent<UiImage>()->color = {0.05f, 0.06f, 0.12f, 0.88f};
  SceneObject* heading = AddRect(world, root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -220}, {960, 120});
  auto* t = heading->AddComponent<UiText>();
  t->text = title;
  t->fontSize = 72;
  t->bold = true;
  t->color = {1, 0.85f, 0.3f, 1};
  float y = -360;
  for (const std::string& line : lines) {
    SceneObject* row = AddRect(world, root, "Line", {0.5f, 1}, {0.5f, 1}, {0, y}, {960, 80});
    auto* text = row->AddComponent<UiText>();
    text->text = line;
    text->fontSize = 44;
    text->alignment = TextAlign::Left;
    // Rows are 80 high and 86 apart, leaving a gap of 6: the first three sit at -360, -446 and
    // -532.
    y -= 86;
  }
  SceneObject* hint = AddRect(world, root, "Hint", {0.5f, 0}, {0.5f, 0}, {0, 140}, {960, 80});
  auto* h = hint->AddComponent<UiText>();
  h->text = "Tap or press Back to close";
  h->fontSize = 40;
  h->color = {0.8f, 0.85f, 1, 1};
  return root->AddComponent<ServiceOverlay>();
}

void ServiceOverlay::OnEnable() {
  world().inputFilter = [this](Input& in) {
    bool tapped = false;
    // Just a touch that begins counts, so a finger already down when the overlay opens does not
    // close it by moving or lifting.
    for (const Touch& touch : in.touches) tapped |= touch.phase == TouchPhase::Began;
    bool close = tapped || in.backKeyUp;
    // The overlay is modal: the game sees none of this input.
    in.touches.clear();
    in.backKeyUp = false;
    // Stays the last step, since Close clears the very filter that is running; the captured
    // pointer must not be used after it.
    if (close) Close();
  };
}

void ServiceOverlay::OnDisable() {
  if (world().inputFilter) world().inputFilter = nullptr;
}

void ServiceOverlay::Close() {
  // Makes a second call harmless, so the object is handed to Destroy once from here.
  if (closing_) return;
  closing_ = true;
  world().inputFilter = nullptr;
  world().Destroy(&gameObject());
}

}  // namespace lapswap
