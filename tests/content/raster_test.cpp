#include "content/raster.h"

#include <gtest/gtest.h>

namespace lapswap::art {
namespace {

TEST(RasterTest, CircleIsSolidInsideEmptyOutsideAndSoftOnItsEdge) {
  Coverage c(64, 64);
  c.Circle({32, 32}, 20);
  EXPECT_FLOAT_EQ(c.At(32, 32), 1.0f);
  EXPECT_FLOAT_EQ(c.At(2, 2), 0.0f);
  // The pixel whose centre lies on the rim is half covered.
  EXPECT_NEAR(c.At(51, 32), 1.0f, 0.01f);  // centre 51.5 is 19.5 from the middle
  EXPECT_NEAR(c.At(52, 32), 0.0f, 0.01f);  // centre 52.5 is 20.5 away
  Coverage rim(64, 64);
  rim.Circle({32.5f, 32}, 20);  // now the pixel centre 52.5 sits exactly on the rim
  EXPECT_NEAR(rim.At(52, 32), 0.5f, 0.01f);
}

TEST(RasterTest, PolygonFillsByWindingAndRoundingGrowsIt) {
  Coverage square(40, 40), grown(40, 40);
  std::vector<Vec2> points = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  square.Polygon(points);
  grown.Polygon(points, 4);
  EXPECT_FLOAT_EQ(square.At(20, 20), 1.0f);
  EXPECT_FLOAT_EQ(square.At(32, 20), 0.0f);
  EXPECT_FLOAT_EQ(grown.At(32, 20), 1.0f);
}

TEST(RasterTest, ShadowBlurKeepsTheAmountOfCoverage) {
  Coverage c(80, 80);
  c.RoundRect({30, 30}, {50, 50}, 0);
  Coverage s = c.Shadow(3, 5, 4);
  float before = 0, after = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) before += c.At(x, y), after += s.At(x, y);
  }
  EXPECT_NEAR(after, before, before * 0.01f);
  EXPECT_LT(s.At(33, 35), 1.0f);   // the corner has softened
  EXPECT_GT(s.At(43, 45), 0.95f);  // the middle, moved by (3, 5), is still full
}

TEST(RasterTest, SpritePixelsAreRgbaBytesWithStraightAlphaAndBledEdges) {
  int paints = 0;
  SpritePtr s = PaintedSprite("red", 8, 8, 4, {0.5f, 0.5f}, [&paints](Raster& r) {
    ++paints;
    Coverage c(8, 8);
    c.RoundRect({0, 0}, {4, 8}, 0);
    r.Fill(c, Color{1, 0, 0, 0.5f});
  });
  EXPECT_FLOAT_EQ(s->worldSize().x, 2.0f);
  EXPECT_EQ(paints, 0) << "nothing is painted before the pixels are asked for";
  EXPECT_EQ(s->Pixels()[0], 0x80u << 24 | 0xFFu);  // R = 255, alpha 128, straight
  EXPECT_EQ(s->Pixels()[4], 0x000000FFu);          // transparent beside it, coloured red
  EXPECT_EQ(s->Pixels()[5], 0x00000000u);          // further away: untouched
  EXPECT_EQ(paints, 1);
  const std::vector<uint32_t> first = s->Pixels();
  s->ReleasePixels();
  EXPECT_TRUE(s->pixels.empty());
  EXPECT_EQ(s->Pixels(), first) << "painted again, the same";
  EXPECT_EQ(paints, 2);
}

// A picture painted a strip at a time is the picture painted whole, to the
// bit: shapes across strip edges, a shadow made whole beforehand, a gradient,
// a shape cut by a mask and edges bled across the strips.
TEST(RasterTest, PaintingInStripsGivesThePixelsOfPaintingWhole) {
  const struct { int width, height; } sizes[] = {{90, 150}, {37, 64}, {50, 20}, {1, 130}};
  for (const auto& size : sizes) {
    const int w = size.width, h = size.height;
    Coverage shape(w, h);
    shape.RoundRect({3, 5}, {w - 4.0f, h - 7.0f}, 11);
    const Coverage shadow = shape.Shadow(1, 4, 3);
    auto draw = [&](Raster& r) {
      Coverage card = r.Layer(), ring = r.Layer(), cut = r.Layer(), mask = r.Layer();
      card.RoundRect({3, 5}, {w - 4.0f, h - 7.0f}, 11);
      ring.Ring({w * 0.5f, h * 0.45f}, 6, 14.5f);
      cut.Polygon({{0, 60}, {float(w), 70}, {float(w), 90}, {0, 80}}, 1.5f);
      ring.Subtract(cut);
      mask.Ellipse({w * 0.5f, h * 0.5f}, {w * 0.6f, h * 0.45f});
      card.Intersect(mask);
      r.Fill(shadow, Hex(0x000000, 0.4f));
      r.FillWith(card, LinearGradient{{0, 0}, {0, float(h)}, Hex(0xFF8040), Hex(0x2040FF, 0.7f)});
      r.Fill(ring, Hex(0x30C060, 0.8f));
    };
    Raster whole(w, h);
    draw(whole);
    EXPECT_EQ(PaintInStrips(w, h, draw), whole.ToPixels()) << w << "x" << h;
    SpritePtr sprite = StripPaintedSprite("card", w, h, 1, {0.5f, 0.5f}, [&] { return std::function(draw); });
    EXPECT_EQ(sprite->Pixels(), whole.ToPixels()) << "as a sprite, " << w << "x" << h;
  }
  // Edges that meet the strips' own: the transparent rows beside them take
  // their colour from the next strip and from the one before.
  auto bar = [](Raster& r) {
    Coverage c = r.Layer();
    c.RoundRect({5, 64.5f}, {30, 127.5f}, 0);
    r.Fill(c, Hex(0x40A0E0));
  };
  Raster whole(40, 200);
  bar(whole);
  EXPECT_EQ(PaintInStrips(40, 200, bar), whole.ToPixels());
}

}  // namespace
}  // namespace lapswap::art
