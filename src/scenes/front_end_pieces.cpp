/*
 * Builds the front end's shared pieces as objects with components wired together, leaving the
 * running to those components. BuildDialog returns the parts of a hidden dialog; DialogBackButton
 * then takes that Dialog and measures the same panel, and AddTouchTwin can double the button it
 * returns. A dialog's motion is split in two: DialogSlide holds the way in, while the Animator's
 * closing clip moves the panel out and ends with the event AnimDeactive names.
 */
#include "scenes/front_end_pieces.h"

#include <memory>

#include "audio/game_music_manager_script.h"
#include "audio/game_music_script.h"
#include "content/palette.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "scenes/ui_builder.h"
#include "ui/anim_deactive.h"
#include "ui/dialog_slide.h"
#include "ui/dialog_trace.h"
#include "ui/gui_base.h"
#include "ui/slide_anchor.h"
#include "ui/touch_twin.h"

namespace lapswap {
namespace {
/// Local units above its rest the panel starts from: beyond the top of the 1920-unit canvas.
constexpr float kSlideStartY = 19.2f;
/// The close animation drops the panel this far, in this time.
constexpr float kCloseDrop = 19.2f;
constexpr float kCloseSeconds = 0.3f;
constexpr Color kBackdrop{0.05f, 0.06f, 0.12f, 0.6f};
/// The back button's side, and the room between it and the title.
constexpr float kBackSize = 130;
constexpr float kTitleRoom = 16;
constexpr float kTitleSize = 76;

/// Canvas units the panel's rim keeps from its top and right edges.
Vec2 RimOf(const SpritePtr& panel, Vec2 panelSize) {
  // The insets are fractions of the panel's size: a right inset of 0.05 on a 960-unit panel gives
  // a 48-unit rim.
  SpriteInsets in = panel ? panel->contentInsets : SpriteInsets{};
  return {panelSize.x * in.right, panelSize.y * in.top};
}

// The clip keeps `panel` as a raw pointer, so the panel must live as long as the controller; the
// Animator holding it sits on the panel's parent.
std::shared_ptr<const AnimatorController> CloseController(SceneObject* panel) {
  auto controller = std::make_shared<AnimatorController>();
  controller->defaultState = "Shown";
  controller->states["Shown"] = nullptr;
  auto close = std::make_shared<AnimationClip>();
  close->name = "CloseDialog";
  close->length = kCloseSeconds;
  close->events.push_back({kCloseSeconds, AnimDeactive::kCloseEvent});
  // Falls away with growing speed from wherever the panel is.
  close->sample = [panel, startY = std::make_shared<float>(0)](SceneObject&, float t) {
    Vec3& p = panel->transform().localPosition;
    // The start height is taken afresh at t = 0 of each close. It sits behind a shared_ptr because
    // a lambda that isn't mutable can't change its own captured copies.
    if (t == 0) *startY = p.y;
    p.y = *startY - kCloseDrop * t * t;
  };
  controller->states["Closing"] = close;
  AnimatorTransition closing;
  closing.from = "*";
  closing.to = "Closing";
  closing.trigger = AnimDeactive::kCloseTrigger;
  controller->transitions.push_back(closing);
  return controller;
}
}  // namespace

GameMusicManagerScript* BuildMusic(World& world, const AudioClipPtr& sceneMusic) {
  SceneObject* music = world.Create("GameMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->loop = true;
  music->AddComponent<GameMusicScript>()->m_AudioSource = source;
  auto* manager = world.Create("MusicManager")->AddComponent<GameMusicManagerScript>();
  // The clip goes to the manager as a request; the AudioSource above gets none here.
  manager->NewMusic = sceneMusic;
  return manager;
}

Dialog BuildDialog(World& world, const std::string& name, SceneObject* parent, Vec2 panelSize, const std::string& title,
                   const SpritePtr& panelSprite, const AudioClipPtr& slideAudio) {
  Dialog d;
  d.root = ui::Stretch(world, name, parent);
  d.root->AddComponent<UiImage>()->color = kBackdrop;
  // A button without an action: taps on the backdrop reach nothing below.
  d.root->AddComponent<UiButton>();
  d.panel = ui::Image(world, "Panel", d.root, {{0.5f, 0.5f}, {0, 0}, panelSize}, panelSprite);
  d.panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  d.panel->AddComponent<SlideAnchor>()->canvasUnitsPerUnit = kDialogUnits;
  Vec2 rim = RimOf(panelSprite, panelSize);
  // Room for a back button is taken off both ends, though a dialog may have only one, so the title
  // stays centred. A 960-unit panel with no rim leaves 960 - 2 * (130 + 16) = 668 units.
  float titleWidth = panelSize.x - 2 * (rim.x + kBackSize + kTitleRoom);
  d.title = ui::Text(world, "Title", d.panel, {{0.5f, 1}, {0, -rim.y}, {titleWidth, kBackSize}}, title, kTitleSize,
                     art::kCream);

  auto* slide = d.root->AddComponent<DialogSlide>();
  slide->goObjToMove = d.panel;
  slide->startPos = {0, kSlideStartY, 0};
  // The drop turns from canvas units into the panel's local units: -40 / 100 = -0.4.
  slide->endPos = {0, -kDialogDrop / kDialogUnits, 0};
  slide->slideAudio = slideAudio;
  d.root->AddComponent<Animator>()->controller = CloseController(d.panel);
  d.root->AddComponent<AnimDeactive>();
  d.root->AddComponent<DialogTrace>();
  d.root->SetActive(false);
  return d;
}

UiButton* DialogBackButton(World& world, const Dialog& dialog, const std::string& name, const SpritePtr& icon,
                           std::function<void()> onClick) {
  auto* image = dialog.panel->GetComponent<UiImage>();
  auto* rect = dialog.panel->GetComponent<RectTransform>();
  // The rim is worked out again from the panel's own sprite and size, so the button lands in the
  // end that BuildDialog kept free of the title.
  Vec2 rim = RimOf(image ? image->sprite : nullptr, rect->sizeDelta);
  return ui::Button(world, name, dialog.panel, {{1, 1}, {-rim.x, -rim.y}, {kBackSize, kBackSize}}, icon, "",
                    std::move(onClick));
}

SceneObject* AddTouchTwin(World& world, UiButton* control, const std::string& name) {
  // Being a child of the control's object ties the twin to that object in the hierarchy.
  SceneObject* o = world.Create(name, &control->gameObject());
  o->tag = GUIBase::kButtonTag;
  o->layer = kUiLayer;
  o->AddComponent<BoxCollider2D>();
  auto* twin = o->AddComponent<TouchTwin>();
  twin->control = control->gameObject().GetComponent<RectTransform>();
  twin->button = control;
  return o;
}

}  // namespace lapswap
