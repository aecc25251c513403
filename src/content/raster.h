// A small anti-aliased 2D rasteriser for our own art. Shapes are written into a
// Coverage (the covered fraction of every pixel, from signed distances, so an
// edge fades over one pixel) and composited onto a Raster with a colour or a
// paint function. Pixel coordinates: x right, y down, (0, 0) the top-left
// corner of the top-left pixel; pixel centres sit at +0.5.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace lapswap::art {

/// Pixel-space bounds, half-open: [x0, x1) x [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class Coverage {
 public:
  Coverage(int width, int height);
  /// Only the rows [top, top + rows) of a width x height picture: shapes
  /// land on those rows alone, each pixel as it would on the whole picture.
  Coverage(int width, int height, int top, int rows);

  int width() const { return width_; }
  int height() const { return height_; }
  float At(int x, int y) const { return y < top_ || y >= top_ + rows_ ? 0.0f : cover_[Index(x, y)]; }
  /// The pixels that may be non-zero.
  PixelBox Dirty() const { return dirty_; }

  // Each shape is added as a union (the larger coverage wins).
  void Circle(Vec2 centre, float radius);
  /// Ellipse with semi-axes `radii`; the edge is exact enough for the small eyes and shadows it draws.
  void Ellipse(Vec2 centre, Vec2 radii);
  /// Rectangle from `min` to `max` with corners rounded by `radius`.
  void RoundRect(Vec2 min, Vec2 max, float radius);
  /// A segment with round ends: every point within `radius` of the segment a-b.
  void Capsule(Vec2 a, Vec2 b, float radius);
  /// Filled polygon (non-zero winding), its outline grown by `rounding` for soft corners.
  void Polygon(const std::vector<Vec2>& points, float rounding = 0);
  /// Stroke of `halfWidth` along `points` with round joins and caps.
  void Polyline(const std::vector<Vec2>& points, float halfWidth, bool closed);
  /// Ring between radii `inner` and `outer`.
  void Ring(Vec2 centre, float inner, float outer);

  /// Keeps only what `mask` also covers (product of the two).
  void Intersect(const Coverage& mask);
  /// Removes what `mask` covers.
  void Subtract(const Coverage& mask);
  /// A copy moved by whole pixels and blurred with three box passes of
  /// `radius` pixels. The blur runs across rows: make it from a whole picture.
  Coverage Shadow(int dx, int dy, int radius) const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y - top_) * width_ + x; }
  PixelBox Clip(float minX, float minY, float maxX, float maxY) const;
  void Grow(const PixelBox& box);
  /// Writes max(coverage, 0.5 - distance) over `box`; `distance(x, y)` is signed, negative inside.
  template <class DistanceFn>
  void Stamp(const PixelBox& box, DistanceFn distance);

  int width_, height_;
  int top_, rows_;  ///< the rows held
  std::vector<float> cover_;
  PixelBox dirty_;
};

/// Premultiplied float RGBA picture that shapes are composited onto.
class Raster {
 public:
  Raster(int width, int height);
  /// Only the rows [top, top + rows) of a width x height picture (see PaintInStrips).
  Raster(int width, int height, int top, int rows);

  int width() const { return width_; }
  int height() const { return height_; }
  /// A coverage of the rows this raster holds.
  Coverage Layer() const { return Coverage(width_, height_, top_, rows_); }

  /// Composites `color` (straight alpha) over the picture where `shape` covers it.
  void Fill(const Coverage& shape, Color color);
  /// Same, with the colour taken per pixel centre from `paint(Vec2) -> Color`.
  template <class PaintFn>
  void FillWith(const Coverage& shape, PaintFn paint);
  /// Straight-alpha colour at a pixel.
  Color At(int x, int y) const;

  /// The picture as a sprite; fully transparent pixels take the colour of a
  /// neighbour so filtering draws no dark fringe.
  SpritePtr ToSprite(const std::string& name, float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f},
                     SpriteInsets contentInsets = {}) const;
  /// The picture as sprite pixels (Sprite::pixels), with the same bled edges.
  std::vector<uint32_t> ToPixels() const;
  /// Rows [first, end) of ToPixels() into `pixels` (the whole picture's):
  /// the raster holds the rows beside them too, where there are any, as the
  /// edges bleed from them.
  void WriteRows(std::vector<uint32_t>& pixels, int first, int end) const;

 private:
  void Over(size_t i, Color c, float coverage);
  size_t Index(int x, int y) const { return static_cast<size_t>(y - top_) * width_ + x; }

  int width_, height_;
  int top_, rows_;           ///< the rows held
  std::vector<float> rgba_;  ///< premultiplied
};

/// The pixels of a width x height picture painted a strip of rows at a time
/// by `draw`, which paints every layer onto the strip's raster (coverages from
/// Raster::Layer(); shadows made beforehand from whole coverages). The same
/// pixels as painting it whole, holding a strip's floats instead of the
/// whole picture's.
std::vector<uint32_t> PaintInStrips(int width, int height, const std::function<void(Raster&)>& draw);

/// A sprite of `width` x `height` pixels that `draw` paints, into a
/// transparent raster of that size, when its pixels are first asked for.
SpritePtr PaintedSprite(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                        std::function<void(Raster&)> draw, SpriteInsets contentInsets = {});

/// A sprite painted a strip of rows at a time when its pixels are first asked
/// for: `prepare` makes what needs the whole picture (shadows, blurred from
/// whole coverages) and returns the painter of a strip (see PaintInStrips).
/// The pixels of painting it whole, without its floats ever held whole.
SpritePtr StripPaintedSprite(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                             std::function<std::function<void(Raster&)>()> prepare, SpriteInsets contentInsets = {});

/// Colour from 0xRRGGBB, opaque unless `alpha` is given.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
/// Linear mix of two colours, t = 0 gives `a`.
inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
/// Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
inline Color Shade(Color c, float amount) {
  Color toward = amount > 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return Mix(c, toward, amount > 0 ? amount : -amount);
}

/// Paint that runs from colour `ca` at `a` to `cb` at `b`, constant beyond the ends.
struct LinearGradient {
  Vec2 a, b;
  Color ca, cb;
  Color operator()(Vec2 p) const {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    return Mix(ca, cb, Clamp01(t));
  }
};

/// Paint from `inner` at `centre` to `outer` at `radius` and beyond.
struct RadialGradient {
  Vec2 centre;
  float radius;
  Color inner, outer;
  Color operator()(Vec2 p) const { return Mix(inner, outer, Clamp01((p - centre).Length() / radius)); }
};

template <class PaintFn>
void Raster::FillWith(const Coverage& shape, PaintFn paint) {
  PixelBox b = shape.Dirty();
  const int y0 = std::max(b.y0, top_), y1 = std::min(b.y1, top_ + rows_);
  for (int y = y0; y < y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      float c = shape.At(x, y);
      if (c > 0) Over(Index(x, y), paint(Vec2{x + 0.5f, y + 0.5f}), c);
    }
  }
}

}  // namespace lapswap::art
