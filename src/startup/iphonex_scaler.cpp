/*
 * Compares the world's safe area with the last one applied on each Update and, when they differ,
 * turns it into panel anchors.
 */
#include "startup/iphonex_scaler.h"

#include <cstdio>
#include <string>

#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace lapswap {
namespace {
std::string RectText(Rect r) {
  char text[128];
  std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
  return text;
}
}  // namespace

void iPhoneXScaler::Awake() { Log("safeArea: " + RectText(world().screen.safeArea)); }

void iPhoneXScaler::Update() {
  Rect area = world().screen.safeArea;
  if (!(area == lastSafeArea)) ApplySafeArea(area);
}

void iPhoneXScaler::ApplySafeArea(Rect area) {
  if (!panel) return;
  float w = static_cast<float>(world().screen.width);
  float h = static_cast<float>(world().screen.height);
  if (w <= 0 || h <= 0) return;
  // On a 1000 by 2000 screen, the area (0, 100, 1000, 1800) gives the anchors (0, 0.05) and (1,
  // 0.95).
  panel->anchorMin = {area.x / w, area.y / h};
  panel->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
  // Recorded only once the anchors are set, so Update tries again while there is no panel or
  // screen size.
  lastSafeArea = area;
}

Rect iPhoneXScaler::GetSafeArea() const {
  return {0, 0, static_cast<float>(world().screen.width), static_cast<float>(world().screen.height)};
}

}  // namespace lapswap
