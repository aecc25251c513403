/*
 * Turns the world into an ordered draw list each frame, then paints either the whole list or just
 * the rectangles where it differs from the previous one. Canvas commands are placed behind the
 * world's, so they paint on top. list_ and lastList_ trade places at the start of a frame, which
 * gives the damage search and the still layer two frames to compare. Textures come from the sprite
 * and text caches, which are trimmed after painting because the commands still draw with them.
 */
#include "platform/sdl/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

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
#include "platform/sdl/damage.h"

namespace lapswap {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5, hence 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The look of a button's own image: darker while held, greyed when it cannot be used.
Color ButtonTint(Color c, const UiButton* button) {
  if (!button || !button->isActiveAndEnabled()) return c;
  // Tested before `pressed`, so a button that cannot be used looks grey even while held. Pure red
  // has a grey of 0.3: its red becomes (0.35 + 0.195) * 0.85, about 0.46, its green and blue about
  // 0.17, and its alpha 0.6.
  if (!button->interactable) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto mix = [grey](float v) { return 0.35f * v + 0.65f * grey; };
    return {mix(c.r) * 0.85f, mix(c.g) * 0.85f, mix(c.b) * 0.85f, c.a * 0.6f};
  }
  if (button->pressed) return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
  return c;
}

// Maps world units to SDL pixels (origin top-left) for the main camera.
struct View {
  const Camera* camera = nullptr;
  float screenHeight = 0;
  float unitsPerPixel = 0;

  SDL_FPoint ToPixels(Vec2 world) const {
    Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    // Screen points count up from the bottom and SDL counts down from the top, so y is flipped
    // here and the placement maths can stay in world axes.
    return {s.x, screenHeight - s.y};
  }
};

// The corners of a textured quad of `size` world units with its pivot at
// `placement.center`, turned, scaled and mirrored as the placement says.
// `flipX` mirrors the picture about the pivot.
void PlaceQuad(SDL_Vertex (&v)[4], const View& view, const ScreenPlacement& placement, Vec2 size, Vec2 pivot,
               bool flipX, SDL_Color color) {
  float rad = placement.angleDegrees * kDegToRad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // The signs act on offsets measured from the pivot and before the turn, so mirroring leaves the
  // pivot in place and follows the object's own axes.
  float sx = placement.scaleX * (flipX ? -1.0f : 1.0f);
  float sy = placement.scaleY * (placement.mirrored ? -1.0f : 1.0f);
  // Corners in texture order: top-left, top-right, bottom-right, bottom-left.
  const float us[4] = {0, 1, 1, 0};
  const float vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    // Scale comes first, then the turn, then the move to the centre. For a 2x1 quad with a central
    // pivot and unit scale, the top-left corner is at (-1, 0.5); turned by 90 degrees it lands at
    // (-0.5, -1) from the centre.
    float lx = (us[i] - pivot.x) * size.x * sx;
    // Texture rows run downwards while world y runs upwards, hence 1 - vs.
    float ly = ((1 - vs[i]) - pivot.y) * size.y * sy;
    Vec2 w{placement.center.x + lx * cs - ly * sn, placement.center.y + lx * sn + ly * cs};
    v[i].position = view.ToPixels(w);
    v[i].color = color;
    v[i].tex_coord = {us[i], vs[i]};
  }
}

// One thing to draw in the world: exactly one of `sprite` and `text` is set, and ListWorldSpace
// branches on which.
struct WorldItem {
  int sortingOrder;
  size_t sequence;
  SpriteRenderer* sprite;
  TextMesh* text;
};

// Lists a parent before its children, so children paint over it. An inactive object cuts off its
// whole subtree.
void CollectCanvasTree(SceneObject* o, std::vector<SceneObject*>& out) {
  if (!o->activeInHierarchy()) return;
  out.push_back(o);
  for (SceneObject* c : o->children()) CollectCanvasTree(c, out);
}

// Screen rectangle (origin bottom-left) to SDL's (origin top-left).
SDL_FRect ToSdlRect(Rect r, float screenHeight) { return {r.x, screenHeight - (r.y + r.height), r.width, r.height}; }

}  // namespace

WorldRenderer::WorldRenderer(SDL_Renderer* renderer, FontSet& fonts, bool keepStillLayer)
    : renderer_(renderer),
      keepStillLayer_(keepStillLayer),
      fonts_(&fonts),
      sprites_(renderer),
      texts_(renderer, fonts),
      layer_(renderer) {}

DrawnArea WorldRenderer::Draw(World& world, bool targetHoldsLastFrame) {
  // Done before anything is listed, so the old scene's textures are gone by the time the new scene
  // asks for its own.
  if (world.scenesLoaded() != drawnScene_) {
    drawnScene_ = world.scenesLoaded();
    sprites_.DropPacked();
    texts_.Clear();
  }
  // Without a camera the background is black and the canvases alone are drawn.
  Camera* camera = Camera::main(world);
  Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // Keeps the previous frame's commands as lastList_; the list cleared next is the one from the
  // frame before that.
  std::swap(list_, lastList_);
  list_.Clear(width, height, {ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255});
  // The canvases are listed first, then put after the world: a new scene's
  // screen pictures are painted before its track band's texture is made, so
  // their painting never sits beside that, the largest texture.
  ListCanvases(world);
  // canvasCommands_ is empty at this point, so the swap also leaves list_ empty for the world's
  // commands. The clear below restores that for the next frame.
  canvasCommands_.swap(list_.commands);
  if (camera) ListWorldSpace(world);
  // Must be taken between the two groups: it marks where world commands end, and the still layer
  // looks no further.
  list_.worldCount = list_.commands.size();
  std::move(canvasCommands_.begin(), canvasCommands_.end(), std::back_inserter(list_.commands));
  canvasCommands_.clear();

  DrawnArea drawn;
  std::optional<std::vector<SDL_Rect>> damage;
  // No result means the difference cannot be drawn in parts, and the frame is painted whole. An
  // empty set of rectangles is a result too: nothing is painted then.
  if (targetHoldsLastFrame) damage = FindDamage(lastList_, list_);
  if (damage) {
    drawn.all = false;
    drawn.rects = std::move(*damage);
    DrawRects(drawn.rects);
  } else {
    DrawAll();
  }
  sprites_.DropUnused();
  texts_.Trim();
  return drawn;
}

void WorldRenderer::DrawAll() {
  const SDL_Color& bg = list_.background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Drawing goes on after the commands the layer covered: if it returns 40, commands[40] is the
  // next one. The clear above is what shows behind the commands when it returns 0.
  size_t first = keepStillLayer_ ? layer_.Draw(list_, lastList_) : 0;
  for (size_t i = first; i < list_.commands.size(); ++i) list_.commands[i].Execute(renderer_);
}

// Rebuilds each rectangle from an opaque background upwards, running the commands that touch it in
// list order, so blending comes out as in a whole frame. The clip keeps translucent commands from
// being blended a second time onto pixels outside the rectangle. Rectangles that overlap do no
// harm, because each starts from the background again.
void WorldRenderer::DrawRects(const std::vector<SDL_Rect>& rects) {
  const SDL_Color& bg = list_.background;
  for (const SDL_Rect& rect : rects) {
    // SDL's clear would ignore the clip: the background is filled instead.
    SDL_RenderSetClipRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawCommand& c : list_.commands)
      if (SDL_HasIntersection(&c.bounds, &rect)) c.Execute(renderer_);
  }
  // The clip is renderer state and would otherwise cut off whatever is drawn next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void WorldRenderer::ListWorldSpace(World& world) {
  View view{Camera::main(world), static_cast<float>(world.screen.height), 0};
  view.unitsPerPixel = view.camera->UnitsPerPixel();
  // Sprite scales are divided by this value below, so zero must not get through.
  if (view.unitsPerPixel <= 0) return;

  std::vector<WorldItem> items;
  size_t sequence = 0;
  for (SceneObject* o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      ++sequence;
      if (!c->isActiveAndEnabled()) continue;
      // Fully transparent items are left out here, before a texture is made for them.
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->sprite && s->color.a > 0)
        items.push_back({s->sortingOrder, sequence, s, nullptr});
      else if (auto* t = dynamic_cast<TextMesh*>(c.get()); t && !t->text.empty() && t->color.a > 0)
        items.push_back({t->sortingOrder, sequence, nullptr, t});
    }
  }
  // Stable, so items with the same sortingOrder keep the order of their objects and components,
  // and do not swap from frame to frame.
  std::stable_sort(items.begin(), items.end(),
                   [](const WorldItem& a, const WorldItem& b) { return a.sortingOrder < b.sortingOrder; });

  for (const WorldItem& item : items) {
    if (item.sprite) {
      const SpriteRenderer& s = *item.sprite;
      ScreenPlacement placement = ProjectToScreen(s.transform());
      // Screen pixels per sprite pixel, along the more shrunken axis. At scale 1, with 100 pixels
      // per unit and 0.02 units per screen pixel, it is 1 / (100 * 0.02) = 0.5, so the cache is
      // asked for a picture drawn at half size.
      float pixelScale = std::min(placement.scaleX, placement.scaleY) / (s.sprite->pixelsPerUnit * view.unitsPerPixel);
      SDL_Texture* texture = sprites_.Get(s.sprite, pixelScale);
      if (!texture) continue;
      SDL_Vertex corners[4];
      PlaceQuad(corners, view, placement, s.sprite->worldSize(), s.sprite->pivot, s.flipX, ToSdl(s.color));
      DrawCommand& quad = list_.commands.emplace_back(DrawCommand::Quad(texture, corners));
      // Marks the quad as a sprite for the still layer, whose run ends at the first command
      // without one, such as a text.
      quad.sprite = s.sprite;
    } else {
      const TextMesh& t = *item.text;
      ScreenPlacement placement = ProjectToScreen(t.transform());
      // Rendered at the size it appears on screen, then drawn 1:1 in pixels.
      float linePixels = WorldTextLinePixels(t, *view.camera);
      // Less than a pixel high there is nothing to read, so no font size is looked up.
      if (linePixels < 1) continue;
      TextTexture tex = texts_.Get(t.text, fonts_->PointSizeForLineHeight(linePixels), t.bold,
                                   WorldTextWrapWidth(t, *view.camera), TextAlign::Center);
      if (!tex.texture) continue;
      // Text stays readable: no mirror, only the turn of the object.
      placement.scaleX = placement.scaleY = 1;
      placement.mirrored = false;
      // Texture pixels are turned into world units because PlaceQuad turns them back: 200 pixels
      // at 0.02 units each make 4 units, which cover 200 screen pixels again.
      Vec2 size{tex.width * view.unitsPerPixel, tex.height * view.unitsPerPixel};
      SDL_Vertex corners[4];
      PlaceQuad(corners, view, placement, size, {0.5f, 0.5f}, false, ToSdl(t.color));
      // A new texture can get the address of a freed one; the serial tells the two apart when
      // frames are compared.
      list_.commands.emplace_back(DrawCommand::Quad(tex.texture, corners)).textSerial = tex.serial;
    }
  }
}

// Lists the canvases found on root objects, lowest sortingOrder first, and within each the objects
// parent first. An object's image is listed before its label, so the label lies on top.
void WorldRenderer::ListCanvases(World& world) {
  std::vector<Canvas*> canvases;
  for (SceneObject* root : world.roots())
    if (auto* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

  const float screenHeight = static_cast<float>(world.screen.height);
  std::vector<SceneObject*> tree;
  for (Canvas* canvas : canvases) {
    tree.clear();
    CollectCanvasTree(&canvas->gameObject(), tree);
    for (SceneObject* o : tree) {
      auto* rt = o->GetComponent<RectTransform>();
      // Skips this object alone: its children are already in `tree` and still get their turn.
      if (!rt) continue;
      Rect rect = rt->ScreenRect();
      if (auto* image = o->GetComponent<UiImage>(); image && image->enabled()) {
        SDL_Color color = ToSdl(ButtonTint(image->color, o->GetComponent<UiButton>()));
        SDL_FRect dst = ToSdlRect(rect, screenHeight);
        const Sprite* sprite = image->sprite.get();
        if (sprite && sprite->width > 0 && sprite->height > 0 && image->preserveAspect) {
          // The smaller ratio makes the whole picture fit, centred in the rectangle. A 200x100
          // sprite in 300x300 gets k = min(1.5, 3) = 1.5, so it is drawn 300x150, 75 pixels below
          // the top.
          float k = std::min(dst.w / sprite->width, dst.h / sprite->height);
          float w = sprite->width * k, h = sprite->height * k;
          dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
        }
        bool sized = sprite && sprite->width > 0 && sprite->height > 0;
        float pixelScale = sized ? std::min(dst.w / sprite->width, dst.h / sprite->height) : 1;
        // An enveloping picture fills the rectangle and loses what sticks out, so the larger ratio
        // is its true scale: 3 for a 200x100 sprite in 300x300. The smaller one, 1.5, would
        // understate the size it is drawn at.
        if (sized && image->envelope) pixelScale = std::max(dst.w / sprite->width, dst.h / sprite->height);
        SDL_Texture* texture = sprites_.Get(image->sprite, pixelScale);
        if (texture) {
          SDL_Rect crop{0, 0, 0, 0};
          if (sized && image->envelope && dst.w > 0 && dst.h > 0) {
            // The middle of the picture with the rectangle's shape.
            int tw = 0, th = 0;
            // The cache may hand out a halved copy, so the crop is measured in the texture's own
            // pixels and not the sprite's.
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            float picture = static_cast<float>(sprite->width) / sprite->height, frame = dst.w / dst.h;
            // At most one of the two fractions is below 1, so one direction is cropped. For a
            // 200x100 texture in a square, picture is 2 and frame 1: fx = 0.5 and fy = 1, which
            // gives a crop 100 wide and 100 high, starting at x 50.
            float fx = std::min(1.0f, frame / picture), fy = std::min(1.0f, picture / frame);
            crop = {static_cast<int>(std::lround(tw * (1 - fx) * 0.5f)),
                    static_cast<int>(std::lround(th * (1 - fy) * 0.5f)),
                    std::max(1, static_cast<int>(std::lround(tw * fx))),
                    std::max(1, static_cast<int>(std::lround(th * fy)))};
          }
          // A crop width of 0 stands for the whole texture; a real crop is at least 1 wide, so the
          // two cannot be confused.
          DrawCommand& copy =
              list_.commands.emplace_back(DrawCommand::Copy(texture, crop.w > 0 ? &crop : nullptr, dst, color));
          copy.sprite = image->sprite;
        } else if (!image->sprite && color.a > 0) {
          // An image without a sprite is a plain coloured rectangle. One whose sprite yields no
          // texture draws nothing, instead of a block of colour.
          list_.commands.push_back(DrawCommand::Fill(dst, color));
        }
      }
      if (auto* label = o->GetComponent<UiText>(); label && label->enabled() && label->color.a > 0) {
        // Tags go before the cache is asked, so they are neither drawn nor measured, and texts
        // that differ in tags alone can share a texture.
        std::string plain = UiText::StripTags(label->text);
        TextTexture tex = texts_.Get(plain, UiTextPointSize(*label), label->bold, UiTextWrapWidth(*label),
                                     label->alignment);
        if (!tex.texture) continue;
        SDL_FRect box = ToSdlRect(rect, screenHeight);
        // This places the text block in its box; how shorter lines sit within the block is already
        // settled in the texture by the same alignment.
        float x = box.x + (box.w - tex.width) * 0.5f;
        if (label->alignment == TextAlign::Left) x = box.x;
        if (label->alignment == TextAlign::Right) x = box.x + box.w - tex.width;
        // Centred vertically even when too tall: a 60-pixel text in a 40-pixel box starts 10
        // pixels above it and ends 10 below.
        SDL_FRect dst{x, box.y + (box.h - tex.height) * 0.5f, static_cast<float>(tex.width),
                      static_cast<float>(tex.height)};
        list_.commands.emplace_back(DrawCommand::Copy(tex.texture, nullptr, dst, ToSdl(label->color))).textSerial =
            tex.serial;
      }
    }
  }
}

}  // namespace lapswap
