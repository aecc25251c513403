/*
 * Builds the start scene with its camera, StartUp component, sound, music and a canvas holding the
 * terms dialog, and registers the builders of the two scenes. TOSControl sits on the gate and is
 * linked to StartUp and to the dialog. The two document buttons call TOS on the dialog, while the
 * agree button calls TOSControl.
 */
#include "scenes/loader_scene.h"

#include "content/content.h"
#include "content/palette.h"
#include "core/game_consts.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_event_system.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "scenes/front_end_pieces.h"
#include "scenes/home_scene.h"
#include "scenes/race_scene.h"
#include "scenes/ui_builder.h"
#include "startup/start_up.h"
#include "startup/tos_control.h"
#include "ui/tos.h"

namespace lapswap {

void BuildLoaderScene(World& world) {
  const Content& content = Content::Get();
  // Lives until the function returns, so all the objects below are created within it.
  World::BuildScope scope(world);
  SceneObject* cameraObject = world.Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  cameraObject->AddComponent<Camera>()->backgroundColor = art::kSkyBottom;
  auto* startUp = world.Create("StartUp")->AddComponent<StartUp>();
  BuildSoundManager(world);
  BuildMusic(world, content.acMenu);

  SceneObject* canvas = BuildSafeAreaCanvas(world);
  // The name must match the child made by BuildSafeAreaCanvas, because the title, the backdrop and
  // the gate are all parented to it.
  SceneObject* safeArea = canvas->FindChild("SafeArea");
  auto* backdrop = ui::Stretch(world, "Backdrop", safeArea)->AddComponent<UiImage>();
  backdrop->sprite = content.background;
  backdrop->envelope = true;
  UiText* title = ui::Text(world, "Title", safeArea, {{0.5f, 1}, {0, -160}, {900, 180}}, "LapSwap", 150, art::kCream);
  // A wide screen is too low for both at full size: the title moves up, the panel shrinks a little.
  ui::Wide(&title->gameObject(), {{0.5f, 1}, {0, -24}, {900, 180}});

  SceneObject* gate = ui::Stretch(world, "TOSGate", safeArea);
  auto* control = gate->AddComponent<TOSControl>();
  control->startUp = startUp;
  SceneObject* dialog = ui::Stretch(world, "TOSDialog", gate);
  auto* tos = dialog->AddComponent<TOS>();
  SceneObject* panel = ui::Image(world, "Panel", dialog, {{0.5f, 0.5f}, {0, -60}, {960, 1280}}, content.dialogPanel);
  ui::Wide(panel, {{0.5f, 0.5f}, {0, -96}, {960, 1280}}, 0.85f);
  ui::Text(world, "Title", panel, {{0.5f, 1}, {0, -36}, {800, 130}}, "WELCOME", 76, art::kCream);
  const char* lines[] = {"Before you play, please read", "our terms of service and", "our privacy policy.",
                         "By tapping I AGREE you", "accept both."};
  // The five lines land at -220, -295, -370, -445 and -520. Steps of 75 with boxes 70 high leave 5
  // units between them, and the last line stays above the first button at -640.
  float y = -220;
  for (const char* line : lines) {
    ui::Text(world, "Line", panel, {{0.5f, 1}, {0, y}, {880, 70}}, line, 50, art::kInk, false);
    y -= 75;
  }
  UiButton* terms = ui::Button(world, "OpenTos", panel, {{0.5f, 1}, {0, -640}, {720, 150}}, content.button,
                               "TERMS OF SERVICE", [tos] { tos->OpenTos(); });
  ui::LabelOf(terms)->fontSize = 46;
  UiButton* privacy = ui::Button(world, "OpenPrivacy", panel, {{0.5f, 1}, {0, -810}, {720, 150}}, content.button,
                                 "PRIVACY POLICY", [tos] { tos->OpenPrivacy(); });
  ui::LabelOf(privacy)->fontSize = 46;
  ui::Button(world, "Agree", panel, {{0.5f, 1}, {0, -1040}, {640, 170}}, content.button, "I AGREE",
             [control] { control->Agree(); });
  // Only the dialog is hidden. The gate above it stays active, so TOSControl is not switched off
  // along with the dialog it holds a pointer to.
  dialog->SetActive(false);
  control->goTOSDialog = dialog;
  world.Create("EventSystem")->AddComponent<UiEventSystem>();
}

// Hands over the builder functions without calling them. Both names must be registered before
// either scene can be loaded by name.
void RegisterGameScenes(World& world) {
  world.RegisterScene(GameConsts::Skenes::Loader, BuildLoaderScene);
  world.RegisterScene(GameConsts::Skenes::MainMenu, BuildHomeScene);
}

}  // namespace lapswap
