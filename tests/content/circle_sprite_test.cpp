/*
 * Makes circle sprites with an even, an odd and a zero diameter and reads their packed pixels
 * directly, row by row, with alpha in the top byte.
 */
#include "content/circle_sprite.h"

#include <gtest/gtest.h>

namespace lapswap {
namespace {

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }

TEST(CircleSprite, OpaqueInsideClearOutsideSoftOnTheRim) {
  SpritePtr s = MakeCircleSprite(32, {1, 0, 0, 1});
  ASSERT_EQ(s->width, 32);
  ASSERT_EQ(s->height, 32);
  ASSERT_EQ(s->pixels.size(), 32u * 32u);
  auto at = [&](int x, int y) { return s->pixels[static_cast<size_t>(y) * 32 + x]; };
  EXPECT_EQ(at(16, 16), 0xFF0000FFu);  // R in the lowest byte
  EXPECT_EQ(Alpha(at(0, 0)), 0u);
  EXPECT_EQ(at(0, 0) & 0xFFFFFFu, 0x0000FFu);  // colour kept under zero alpha
  int partial = 0;
  // Each comparison adds 0 or 1, so this counts the pixels that are neither clear nor opaque.
  for (uint32_t p : s->pixels) partial += Alpha(p) > 0 && Alpha(p) < 255;
  EXPECT_GT(partial, 0);
  // 32 pixels at 100 to the unit.
  EXPECT_FLOAT_EQ(s->worldSize().x, 0.32f);
}

TEST(CircleSprite, IsSymmetricAndKeepsTheColoursAlpha) {
  SpritePtr s = MakeCircleSprite(9, {0, 1, 0, 0.5f});
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(s->pixels[y * 9 + x], s->pixels[y * 9 + (8 - x)]);
      EXPECT_EQ(s->pixels[y * 9 + x], s->pixels[(8 - y) * 9 + x]);
    }
  // The middle of a 9 pixel circle is (4, 4); 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(Alpha(s->pixels[4 * 9 + 4]), 128u);
}

TEST(CircleSprite, DegenerateSizesStillGiveAPicture) {
  CircleSpriteDef def;
  def.diameterPx = 0;
  def.pixelsPerUnit = -5;
  SpritePtr s = MakeCircleSprite(def);
  // A zero diameter becomes one pixel, and a negative density falls back to 100.
  EXPECT_EQ(s->width, 1);
  EXPECT_EQ(s->pixels.size(), 1u);
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
}

}  // namespace
}  // namespace lapswap
