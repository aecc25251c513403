#include "content/app_icon.h"

#include "content/palette.h"
#include "content/raster.h"

namespace lapswap::art {
namespace {
/// The dark ring's width as a share of the disc's radius.
constexpr float kRingShare = 0.28f;
/// The disc's radius in a full-bleed icon: inside the middle 80 % that maskable icons keep.
constexpr float kFullBleedRadiusShare = 0.36f;
}  // namespace

SpritePtr DrawAppIcon(int size, bool fullBleed) {
  const float s = static_cast<float>(size);
  const Vec2 centre{s * 0.5f, s * 0.5f};
  Raster picture(size, size);
  if (fullBleed) {
    Coverage ground(size, size);
    ground.RoundRect({0, 0}, {s, s}, 0);
    picture.FillWith(ground, LinearGradient{{0, 0}, {0, s}, kSkyTop, kSkyBottom});
  }
  const float radius = fullBleed ? s * kFullBleedRadiusShare : s * 0.5f - s / 64;
  Coverage disc(size, size), body(size, size);
  disc.Circle(centre, radius);
  body.Circle(centre, radius * (1 - kRingShare));
  picture.Fill(disc, kInk);
  picture.Fill(body, kSun);
  return picture.ToSprite(fullBleed ? "AppIconFullBleed" : "AppIcon", 100);
}

}  // namespace lapswap::art
