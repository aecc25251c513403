/*
 * Builds the result label as a tree of canvas objects: a root with the RunResult component, the
 * burst and the panel beneath it, and three labels in the panel. RunResult is given the pieces it
 * works on.
 */
#include "scenes/run_result_display.h"

#include "content/content.h"
#include "content/palette.h"
#include "engine/object.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "scenes/ui_builder.h"
#include "ui/run_result.h"

namespace lapswap {

RunResult* BuildRunResultDisplay(World& world, SceneObject* safeArea, const Content& content) {
  SceneObject* root = ui::Rect(world, "RunResult", safeArea, {{0.5f, 0.5f}, {0, 80}, {760, 470}});
  auto* result = root->AddComponent<RunResult>();
  // At 980 square around the same centre as the 760x470 panel, the rays reach 110 units past its
  // sides and 255 above and below.
  SceneObject* burst = ui::Image(world, "Burst", root, {{0.5f, 0.5f}, {0, 0}, {980, 980}}, content.newBestBurst);
  SceneObject* panel = ui::Image(world, "Panel", root, {{0.5f, 0.5f}, {0, 0}, {760, 470}}, content.resultPanel);
  result->imgBurst = burst->GetComponent<UiImage>();
  result->imgPanel = panel->GetComponent<UiImage>();
  result->tmpTitle = ui::Text(world, "Title", panel, {{0.5f, 1}, {0, -38}, {600, 66}}, "RUN OVER", 50, art::kCream);
  result->tmpLaps = ui::Text(world, "Laps", panel, {{0.5f, 0.5f}, {0, -15}, {660, 180}}, "", 130, art::kInk);
  result->tmpBest = ui::Text(world, "Best", panel, {{0.5f, 0}, {0, 50}, {660, 80}}, "", 60, art::kInk);
  result->newBestColor = art::kCoral;
  result->acNewBest = content.acNewBest;
  root->SetActive(false);
  return result;
}

}  // namespace lapswap
