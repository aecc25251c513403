#include "content/circle_sprite.h"

#include <algorithm>
#include <memory>

#include "content/pixel_color.h"

namespace lapswap {
namespace {
/// Samples per pixel side for the rim coverage (4 x 4 = 16 levels).
constexpr int kSubsamples = 4;
}  // namespace

SpritePtr MakeCircleSprite(const CircleSpriteDef& def) {
  auto sprite = std::make_shared<Sprite>();
  const int n = std::max(1, def.diameterPx);
  sprite->name = def.name;
  sprite->width = n;
  sprite->height = n;
  sprite->pixelsPerUnit = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 100;
  sprite->pixels.resize(static_cast<size_t>(n) * n);
  const float r = n * 0.5f;
  const float r2 = r * r;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          float dx = x + (sx + 0.5f) / kSubsamples - r;
          float dy = y + (sy + 0.5f) / kSubsamples - r;
          if (dx * dx + dy * dy <= r2) ++inside;
        }
      }
      float coverage = static_cast<float>(inside) / (kSubsamples * kSubsamples);
      // Outside pixels keep the colour at zero alpha, so filtering draws no dark fringe.
      sprite->pixels[static_cast<size_t>(y) * n + x] = PackPixel(def.color, coverage);
    }
  }
  return sprite;
}

SpritePtr MakeCircleSprite(int diameterPx, Color color) {
  CircleSpriteDef def;
  def.diameterPx = diameterPx;
  def.color = color;
  return MakeCircleSprite(def);
}

}  // namespace lapswap
