/*
 * Draws antialiased shapes in two stages: a Coverage collects how much of each pixel is covered,
 * then a Raster blends colours through it and converts its floats to packed sprite pixels. The
 * shape methods hand a signed distance to Stamp, which also widens the dirty box that Intersect,
 * Subtract and Shadow work from. Both types can hold a strip of rows while keeping whole-picture
 * coordinates, which lets PaintInStrips paint a tall picture with little memory. A sprite either
 * gets its pixels at once from ToSprite or carries a paint function that draws when called.
 */
#include "content/raster.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace lapswap::art {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Distance from `p` to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  Vec2 ap = p - a;
  float len2 = Dot(ab, ab);
  // Clamping keeps the nearest point between the ends. A segment of zero length uses `a`, so a
  // capsule with equal ends becomes a circle.
  float t = len2 > 0 ? Clamp01(Dot(ap, ab) / len2) : 0;
  return (ap - ab * t).Length();
}

/// One pass of a running-sum box blur of `radius` along a row of `n` values.
void BoxRow(float* row, int n, int radius, std::vector<float>& scratch) {
  // The sums need the unblurred values after `row` has been overwritten, hence the copy.
  scratch.assign(row, row + n);
  float sum = 0;
  // The divisor stays the full box width near the ends, so values beyond the row count as zero and
  // edges fade. With radius 1, {0, 0, 1, 0, 0} becomes {0, 1/3, 1/3, 1/3, 0}.
  const float norm = 1.0f / (2 * radius + 1);
  for (int i = 0; i <= std::min(radius, n - 1); ++i) sum += scratch[i];
  for (int i = 0; i < n; ++i) {
    row[i] = sum * norm;
    // Moving the window one place drops one value and takes in another, so the cost per pixel
    // doesn't grow with the radius.
    int out = i - radius, in = i + radius + 1;
    if (out >= 0) sum -= scratch[out];
    if (in < n) sum += scratch[in];
  }
}

/// Columns of a box blurred down at a time: each column sums on its own, so a
/// few of them need a copy only as tall as the box, not the whole box.
constexpr int kBlurColumns = 64;

/// The same blur down the columns of `box` in `cover` (row length `stride`),
/// summing a strip of columns at a time so memory is read in order.
void BoxColumns(std::vector<float>& cover, int stride, const PixelBox& box, int radius, std::vector<float>& scratch) {
  const int h = box.y1 - box.y0;
  const float norm = 1.0f / (2 * radius + 1);
  for (int left = box.x0; left < box.x1; left += kBlurColumns) {
    const int w = std::min(kBlurColumns, box.x1 - left);
    scratch.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      // Copies the strip before its columns are overwritten, for the same reason as in BoxRow.
      // `box` counts rows from the start of `cover`, not from the top of the picture.
      std::copy_n(&cover[static_cast<size_t>(box.y0 + y) * stride + left], w, &scratch[static_cast<size_t>(y) * w]);
    }
    float sum[kBlurColumns] = {};
    for (int y = 0; y <= std::min(radius, h - 1); ++y) {
      for (int x = 0; x < w; ++x) sum[x] += scratch[static_cast<size_t>(y) * w + x];
    }
    for (int y = 0; y < h; ++y) {
      float* out = &cover[static_cast<size_t>(box.y0 + y) * stride + left];
      for (int x = 0; x < w; ++x) out[x] = sum[x] * norm;
      int leaving = y - radius, entering = y + radius + 1;
      if (leaving >= 0) {
        for (int x = 0; x < w; ++x) sum[x] -= scratch[static_cast<size_t>(leaving) * w + x];
      }
      if (entering < h) {
        for (int x = 0; x < w; ++x) sum[x] += scratch[static_cast<size_t>(entering) * w + x];
      }
    }
  }
}

/// A sprite of that size and placing, its pixels still to be set or painted.
std::shared_ptr<Sprite> SpriteWithoutPixels(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                                            SpriteInsets contentInsets) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->contentInsets = contentInsets;
  sprite->width = width;
  sprite->height = height;
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace

Coverage::Coverage(int width, int height) : Coverage(width, height, 0, std::max(1, height)) {}

// Later values are clamped against earlier ones, so the members must be declared in this order. At
// least one row is held even when `top` or `rows` is out of range.
Coverage::Coverage(int width, int height, int top, int rows)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      top_(std::clamp(top, 0, height_ - 1)),
      rows_(std::clamp(rows, 1, height_ - top_)),
      cover_(static_cast<size_t>(width_) * rows_, 0.0f) {
  // An inside-out box stands for "nothing drawn": the first Grow's minimums and maximums replace
  // it with that shape's own box.
  dirty_ = {width_, height_, 0, 0};
}

// The extra pixel on every side leaves room for the soft edge. The upper bounds are exclusive, and
// a shape outside the held rows gives an empty box.
PixelBox Coverage::Clip(float minX, float minY, float maxX, float maxY) const {
  PixelBox b;
  b.x0 = std::max(0, static_cast<int>(std::floor(minX - 1)));
  b.y0 = std::max(top_, static_cast<int>(std::floor(minY - 1)));
  b.x1 = std::min(width_, static_cast<int>(std::ceil(maxX + 1)));
  b.y1 = std::min(top_ + rows_, static_cast<int>(std::ceil(maxY + 1)));
  return b;
}

// Pixels outside the dirty box have zero coverage, which is what lets the mask and shadow methods
// skip them.
void Coverage::Grow(const PixelBox& box) {
  if (box.Empty()) return;
  dirty_.x0 = std::min(dirty_.x0, box.x0);
  dirty_.y0 = std::min(dirty_.y0, box.y0);
  dirty_.x1 = std::max(dirty_.x1, box.x1);
  dirty_.y1 = std::max(dirty_.y1, box.y1);
}

// `distance` is in pixels, negative inside the shape, and is taken at pixel centres. Coverage
// falls from 1 at -0.5 through 0.5 on the outline to 0 at +0.5. Keeping the larger value instead
// of adding makes overlapping shapes a union, so the joints of a polyline show no seams.
template <class DistanceFn>
void Coverage::Stamp(const PixelBox& box, DistanceFn distance) {
  if (box.Empty()) return;
  Grow(box);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      float c = Clamp01(0.5f - distance(Vec2{x + 0.5f, y + 0.5f}));
      float& cell = cover_[Index(x, y)];
      cell = std::max(cell, c);
    }
  }
}

void Coverage::Circle(Vec2 centre, float radius) {
  Stamp(Clip(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius),
        [&](Vec2 p) { return (p - centre).Length() - radius; });
}

void Coverage::Ellipse(Vec2 centre, Vec2 radii) {
  // Scaling by the smaller radius turns the unit-circle distance into approximate pixels, exact
  // for a circle. With radii 20 and 10, a point 1 pixel past the long end measures 0.5, so the
  // edge is softer there than at the short end.
  float minR = std::max(1e-3f, std::min(radii.x, radii.y));
  Stamp(Clip(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y), [&](Vec2 p) {
    Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.Length() - 1) * minR;
  });
}

void Coverage::RoundRect(Vec2 min, Vec2 max, float radius) {
  Vec2 centre = (min + max) * 0.5f;
  Vec2 half = (max - min) * 0.5f;
  // A radius above half the shorter side would turn the shape inside out; the cap gives a pill
  // instead.
  radius = std::min({radius, half.x, half.y});
  Stamp(Clip(min.x, min.y, max.x, max.y), [&](Vec2 p) {
    // Distances are taken from the rectangle shrunk by `radius`, then the radius is subtracted
    // again. `outside` rounds the corners, and the negative term covers the interior: the centre
    // of a 20 x 20 square with radius 4 gives 0 - 6 - 4 = -10.
    float qx = std::fabs(p.x - centre.x) - half.x + radius;
    float qy = std::fabs(p.y - centre.y) - half.y + radius;
    float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  });
}

void Coverage::Capsule(Vec2 a, Vec2 b, float radius) {
  Stamp(Clip(std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
             std::max(a.y, b.y) + radius),
        [&](Vec2 p) { return SegmentDistance(p, a, b) - radius; });
}

void Coverage::Polygon(const std::vector<Vec2>& points, float rounding) {
  if (points.size() < 3) return;
  float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
  for (Vec2 p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  const size_t n = points.size();
  Stamp(Clip(minX - rounding, minY - rounding, maxX + rounding, maxY + rounding), [&](Vec2 p) {
    float best = 1e30f;
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = points[i], b = points[(i + 1) % n];
      best = std::min(best, SegmentDistance(p, a, b));
      float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
      // Each edge takes in one end's y and leaves out the other's, so a ray through a shared
      // corner isn't counted twice and level edges don't count. Points may run either way round,
      // and a self-crossing outline stays filled wherever its winding isn't zero.
      if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
      if (a.y > p.y && b.y <= p.y && side < 0) --winding;
    }
    // Subtracting `rounding` pushes the outline outwards by that much, which also rounds its outer
    // corners.
    return (winding != 0 ? -best : best) - rounding;
  });
}

void Coverage::Polyline(const std::vector<Vec2>& points, float halfWidth, bool closed) {
  if (points.empty()) return;
  // A single point has no segment to draw, so it becomes a dot as wide as the line.
  if (points.size() == 1) {
    Circle(points[0], halfWidth);
    return;
  }
  size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments; ++i) Capsule(points[i], points[(i + 1) % points.size()], halfWidth);
}

void Coverage::Ring(Vec2 centre, float inner, float outer) {
  // Measures from the circle midway through the band: inner 10 and outer 14 give mid 12 and half
  // 2, so radii 10 and 14 both come out as 0, the outline.
  float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
  Stamp(Clip(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer),
        [&](Vec2 p) { return std::fabs((p - centre).Length() - mid) - half; });
}

void Coverage::Intersect(const Coverage& mask) {
  for (int y = dirty_.y0; y < dirty_.y1; ++y) {
    for (int x = dirty_.x0; x < dirty_.x1; ++x) {
      // A mask smaller than this picture counts as empty beyond its size, so the shape is cut away
      // there.
      bool inside = x < mask.width_ && y < mask.height_;
      cover_[Index(x, y)] *= inside ? mask.At(x, y) : 0;
    }
  }
}

void Coverage::Subtract(const Coverage& mask) {
  // Beyond the mask's size there is nothing to take away, so the loops stop there. Inside it the
  // coverages multiply: 0.8 under a mask of 0.25 leaves 0.6.
  for (int y = dirty_.y0; y < std::min(dirty_.y1, mask.height_); ++y) {
    for (int x = dirty_.x0; x < std::min(dirty_.x1, mask.width_); ++x) {
      cover_[Index(x, y)] *= 1 - mask.At(x, y);
    }
  }
}

Coverage Coverage::Shadow(int dx, int dy, int radius) const {
  Coverage out(width_, height_, top_, rows_);
  if (dirty_.Empty()) return out;
  // Each of the three blur passes spreads the shape by `radius`, so the box needs three times that
  // on every side.
  int spread = 3 * radius;
  PixelBox b{std::max(0, dirty_.x0 + dx - spread), std::max(top_, dirty_.y0 + dy - spread),
             std::min(width_, dirty_.x1 + dx + spread), std::min(top_ + rows_, dirty_.y1 + dy + spread)};
  if (b.Empty()) return out;
  for (int y = b.y0; y < b.y1; ++y) {
    for (int x = b.x0; x < b.x1; ++x) {
      // Walks the destination and looks back to the source, so pixels whose source lies off the
      // picture stay at zero.
      int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) out.cover_[Index(x, y)] = At(sx, sy);
    }
  }
  out.dirty_ = b;
  if (radius <= 0) return out;
  std::vector<float> scratch;
  // Three box blurs in a row come close to a Gaussian, without the flat, boxy look of one.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = b.y0; y < b.y1; ++y) BoxRow(&out.cover_[out.Index(b.x0, y)], b.x1 - b.x0, radius, scratch);
    // BoxColumns indexes the held rows from 0 while `b` counts picture rows: in a strip starting
    // at row 64, picture row 70 is held row 6.
    PixelBox held{b.x0, b.y0 - top_, b.x1, b.y1 - top_};
    BoxColumns(out.cover_, width_, held, radius, scratch);
  }
  return out;
}

Raster::Raster(int width, int height) : Raster(width, height, 0, std::max(1, height)) {}

Raster::Raster(int width, int height, int top, int rows)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      top_(std::clamp(top, 0, height_ - 1)),
      rows_(std::clamp(rows, 1, height_ - top_)),
      rgba_(static_cast<size_t>(width_) * rows_ * 4, 0.0f) {}

// Pixels are kept with colour already multiplied by alpha, so layers blend in drawing order with
// one formula. White at half coverage over a clear pixel stores 0.5 in all four channels.
void Raster::Over(size_t i, Color c, float coverage) {
  float a = Clamp01(c.a * coverage);
  float* px = &rgba_[i * 4];
  float keep = 1 - a;
  px[0] = c.r * a + px[0] * keep;
  px[1] = c.g * a + px[1] * keep;
  px[2] = c.b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

void Raster::Fill(const Coverage& shape, Color color) {
  FillWith(shape, [&](Vec2) { return color; });
}

Color Raster::At(int x, int y) const {
  const float* px = &rgba_[Index(x, y) * 4];
  // Dividing by alpha restores the straight colour that sprites use, so that half-covered white
  // reads as white again. A clear pixel returns early to avoid dividing zero by zero.
  if (px[3] <= 0) return {0, 0, 0, 0};
  return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

SpritePtr Raster::ToSprite(const std::string& name, float pixelsPerUnit, Vec2 pivot, SpriteInsets contentInsets) const {
  auto sprite = SpriteWithoutPixels(name, width_, height_, pixelsPerUnit, pivot, contentInsets);
  sprite->pixels = ToPixels();
  return sprite;
}

SpritePtr PaintedSprite(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                        std::function<void(Raster&)> draw, SpriteInsets contentInsets) {
  auto sprite = SpriteWithoutPixels(std::move(name), width, height, pixelsPerUnit, pivot, contentInsets);
  // The lambda owns copies of everything it uses because it runs after this call returns. The
  // float raster, 16 bytes a pixel, exists just while it paints.
  sprite->paint = [width, height, draw = std::move(draw)] {
    Raster r(width, height);
    draw(r);
    return r.ToPixels();
  };
  return sprite;
}

SpritePtr StripPaintedSprite(std::string name, int width, int height, float pixelsPerUnit, Vec2 pivot,
                             std::function<std::function<void(Raster&)>()> prepare, SpriteInsets contentInsets) {
  auto sprite = SpriteWithoutPixels(std::move(name), width, height, pixelsPerUnit, pivot, contentInsets);
  // `prepare` runs once per paint and the function it returns runs once per strip, so work shared
  // by the strips belongs in `prepare`.
  sprite->paint = [width, height, prepare = std::move(prepare)] { return PaintInStrips(width, height, prepare()); };
  return sprite;
}

std::vector<uint32_t> Raster::ToPixels() const {
  // The result has the whole picture's size even when this raster holds a strip; rows outside the
  // strip stay clear.
  std::vector<uint32_t> px(static_cast<size_t>(width_) * height_);
  WriteRows(px, top_, top_ + rows_);
  return px;
}

void Raster::WriteRows(std::vector<uint32_t>& px, int first, int end) const {
  auto channel = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
  // The row below is written too, as a source for this one's edges; it is
  // written again, the same, when its own rows are.
  const int converted = std::min({end + 1, height_, top_ + rows_});
  for (int y = first; y < converted; ++y) {
    for (int x = 0; x < width_; ++x) {
      Color c = At(x, y);
      px[static_cast<size_t>(y) * width_ + x] = channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 |
                                                channel(c.a) << 24;
    }
  }
  // Colour bleeding into the transparent border: a transparent pixel beside a
  // visible one takes its colour, so a bilinear sample across an edge mixes
  // with the shape's own colour, not black. Only visible pixels are sources,
  // so one pass reads and writes the same picture (and rows bled before
  // serve as well as their own colours).
  for (int y = first; y < end; ++y) {
    for (int x = 0; x < width_; ++x) {
      size_t i = static_cast<size_t>(y) * width_ + x;
      // Zero means no alpha and no colour yet, so a pixel that has already taken a colour is left
      // alone.
      if (px[i] != 0) continue;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        uint32_t n = px[static_cast<size_t>(ny) * width_ + nx];
        if ((n >> 24) != 0) {
          // The alpha stays 0, so the pixel remains invisible: beside 0xFF3366CC it becomes
          // 0x003366CC. The first visible neighbour wins, in the order right, left, below, above.
          px[i] = n & 0xFFFFFF;
          break;
        }
      }
    }
  }
}

/// Rows of a picture painted at a time by PaintInStrips.
constexpr int kPaintStripRows = 64;

// `draw` is called once for each strip with whole-picture coordinates, so it must draw the same
// picture every time and keep no state that changes between calls. At 1080 x 1920 a strip's floats
// take about 1.1 MB, against 33 MB for the whole picture.
std::vector<uint32_t> PaintInStrips(int width, int height, const std::function<void(Raster&)>& draw) {
  const int w = std::max(1, width), h = std::max(1, height);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // Strips must go from top to bottom, since a strip's first row may take colours from the
  // finished row above it. A height of 130 gives strips starting at 0, 64 and 128 that hold 65, 65
  // and 2 rows.
  for (int y = 0; y < h; y += kPaintStripRows) {
    const int end = std::min(h, y + kPaintStripRows);
    // The strip and the row below it, whose colours its edges may take.
    Raster strip(w, h, y, std::min(h, end + 1) - y);
    draw(strip);
    strip.WriteRows(pixels, y, end);
  }
  return pixels;
}

}  // namespace lapswap::art
