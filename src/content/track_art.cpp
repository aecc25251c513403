#include "content/track_art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/palette.h"
#include "content/raster.h"

namespace lapswap::art {
namespace {

const TrackColours& ColoursOf(int trackIndex) {
  return kTrackColours[std::clamp(trackIndex, 0, static_cast<int>(kTrackColours.size()) - 1)];
}

/// Coverage of a band edge at `inside` pixels from it (positive inside), faded over one pixel.
float Edge(float inside) { return Clamp01(inside + 0.5f); }

/// Which of two alternating stripes of `period` pixels holds `position`, and
/// how much of the pixel is that stripe's (half on a boundary).
struct Stripe {
  bool even;
  float weight;
};
Stripe StripeAt(float position, float period) {
  float u = position / period;
  float cell = std::floor(u);
  float frac = u - cell;
  return {static_cast<long>(cell) % 2 == 0, Edge(std::min(frac, 1 - frac) * period)};
}

/// The path's polyline in pixels, keeping only points at least `spacing`
/// pixels apart: the dense samples of the path are far finer than a pixel, and
/// every kept chord costs a pass over its neighbourhood.
template <class ToPixels>
std::vector<Vec2> Thinned(const TrackPath& path, ToPixels toPixels, float spacing) {
  std::vector<Vec2> points;
  for (Vec3 p : path.Polyline()) {
    Vec2 q = toPixels(p);
    if (points.empty() || (q - points.back()).Length() >= spacing) points.push_back(q);
  }
  // The loop closes back on the first point; drop a last point crowding it.
  if (points.size() > 3 && (points.back() - points.front()).Length() < spacing) points.pop_back();
  return points;
}

/// The nearest point of the path for every pixel within reach of it, over
/// the rows [top, top + height) of the picture: the signed distance across the
/// band (pixels, positive to the left of travel) and the distance along the
/// path (pixels) at that nearest point.
struct PathField {
  int width, top, height;
  std::vector<float> across;  ///< 1e18 where nothing is in reach (its square still fits a float)
  std::vector<float> along;
};

/// Rows of the band measured at a time: the field of a whole band would be
/// twice the size of its pixels.
constexpr int kFieldRows = 128;

/// Calls `visit(x, y)` for every pixel centre inside the convex quad `q`
/// (corners in order) on the rows [rowBegin, rowEnd), row by row; cheaper than
/// scanning its bounding box when the quad is long and thin and lies at an angle.
template <class Visit>
void ForEachPixelInQuad(const Vec2 (&q)[4], int width, int rowBegin, int rowEnd, Visit visit) {
  float minY = q[0].y, maxY = q[0].y;
  for (const Vec2& p : q) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  // Orientation of the corners, so every edge's inside is on the same side.
  float turn = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
  float sign = turn >= 0 ? 1.0f : -1.0f;
  int y0 = std::max(rowBegin, static_cast<int>(std::floor(minY)));
  int y1 = std::min(rowEnd, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y < y1; ++y) {
    float py = y + 0.5f, lo = 0, hi = static_cast<float>(width);
    for (int e = 0; e < 4; ++e) {
      Vec2 a = q[e], b = q[(e + 1) % 4];
      // Inside when sign * cross(b - a, p - a) >= 0, linear in p.x.
      float kx = -sign * (b.y - a.y), c = sign * ((b.x - a.x) * (py - a.y) + (b.y - a.y) * a.x);
      if (kx > 0)
        lo = std::max(lo, -c / kx);
      else if (kx < 0)
        hi = std::min(hi, -c / kx);
      else if (c < 0)
        hi = lo;
    }
    int x0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f))),
        x1 = std::min(width, static_cast<int>(std::floor(hi - 0.5f)) + 1);
    for (int x = x0; x < x1; ++x) visit(x, y);
  }
}

PathField MeasurePath(const std::vector<Vec2>& points, float reach, int width, int top, int height) {
  PathField f{width, top, height, std::vector<float>(static_cast<size_t>(width) * height, 1e18f),
              std::vector<float>(static_cast<size_t>(width) * height, 0.0f)};
  float walked = 0;
  const size_t n = points.size();
  auto direction = [&](size_t i) {
    return (points[(i + 1) % n] - points[i]) * (1 / std::max(1e-6f, (points[(i + 1) % n] - points[i]).Length()));
  };
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % n];
    Vec2 ab = b - a;
    float len = ab.Length();
    if (len <= 0) continue;
    Vec2 dir = ab * (1 / len);
    Vec2 normal{-dir.y, dir.x};
    // Each chord measures the pixels beside it, reaching a little past its
    // ends by as much as the path turns there, so the outer side of a bend
    // leaves no gap between neighbouring chords.
    auto sine = [&](Vec2 other) { return std::fabs(dir.x * other.y - dir.y * other.x); };
    float turn = std::max(sine(direction((i + n - 1) % n)), sine(direction((i + 1) % n)));
    float ext = std::min(reach, reach * turn * 1.2f) + 2;
    Vec2 start = a - dir * ext, end = b + dir * ext;
    Vec2 quad[4] = {start + normal * (reach + 1), end + normal * (reach + 1), end - normal * (reach + 1),
                    start - normal * (reach + 1)};
    ForEachPixelInQuad(quad, width, top, top + height, [&](int x, int y) {
      Vec2 ap = Vec2{x + 0.5f, y + 0.5f} - a;
      float t = Clamp(ap.x * dir.x + ap.y * dir.y, 0, len);
      Vec2 off = ap - dir * t;
      float d2 = off.x * off.x + off.y * off.y;
      size_t k = static_cast<size_t>(y - top) * width + x;
      if (d2 < f.across[k] * f.across[k]) {
        float d = std::sqrt(d2);
        // Picture rows run down, so the left of travel is a negative cross product here.
        float side = dir.x * off.y - dir.y * off.x;
        f.across[k] = side <= 0 ? d : -d;
        f.along[k] = walked + t;
      }
    });
    walked += len;
  }
  return f;
}

/// The track-select card of `points` (the path fitted into a picture `n`
/// pixels a side) in `colours`, painted a strip of rows at a time.
std::vector<uint32_t> PaintTrackPicture(int n, const TrackColours& colours, const std::vector<Vec2>& points) {
  auto cardInkShape = [n](Coverage& c) { c.RoundRect({12, 8}, {n - 12.0f, n - 20.0f}, 72); };
  auto outlineShape = [&points](Coverage& c) { c.Polyline(points, 38, true); };
  // The shadows blur across rows: each is made whole from its layer's shape first.
  auto shadowOf = [n](auto shape, int dy, int radius) {
    Coverage whole(n, n);
    shape(whole);
    return whole.Shadow(0, dy, radius);
  };
  const Coverage cardShadow = shadowOf(cardInkShape, 10, 8);
  const Coverage outlineShadow = shadowOf(outlineShape, 6, 4);
  return PaintInStrips(n, n, [&](Raster& r) {
    {
      Coverage cardInk = r.Layer();
      cardInkShape(cardInk);
      r.Fill(cardShadow, kShadow);
      r.Fill(cardInk, kInk);
    }
    {
      Coverage card = r.Layer();
      card.RoundRect({22, 18}, {n - 22.0f, n - 30.0f}, 62);
      r.FillWith(card,
                 LinearGradient{{0, 18}, {0, n - 30.0f}, Shade(colours.kerbB, 0.55f), Shade(colours.kerbB, 0.25f)});
    }
    {
      Coverage outline = r.Layer();
      outlineShape(outline);
      r.Fill(outlineShadow, kShadow);
      r.Fill(outline, kInk);
    }
    {
      Coverage road = r.Layer();
      road.Polyline(points, 30, true);
      r.Fill(road, colours.road);
    }
    {
      Coverage divider = r.Layer();
      // Dashes: every other stretch of about 24 pixels along the loop.
      std::vector<Vec2> dash;
      float walked = 0;
      for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        bool on = static_cast<int>(walked / 24) % 2 == 0;
        if (on) {
          dash.push_back(a);
        } else if (!dash.empty()) {
          dash.push_back(a);
          divider.Polyline(dash, 3.5f, false);
          dash.clear();
        }
        walked += (b - a).Length();
      }
      if (!dash.empty()) divider.Polyline(dash, 3.5f, false);
      r.Fill(divider, colours.marking);
    }
    // Start marker: a flag-like dot at distance 0.
    Coverage startInk = r.Layer();
    startInk.Circle(points.front(), 26);
    r.Fill(startInk, kInk);
    Coverage start = r.Layer();
    start.Circle(points.front(), 19);
    r.Fill(start, kCheckLight);
  });
}

}  // namespace

SpritePtr DrawTrackBand(const TrackPath& path, float laneDistance, int trackIndex, float pixelsPerUnit) {
  const TrackColours& colours = ColoursOf(trackIndex);
  Rect bounds = path.BoundsXY();
  const float d = std::max(laneDistance, 1e-3f);
  const float halfBand = BandHalfWidth(d);
  const float shadowUnits = 0.6f * d;
  const float marginUnits = halfBand + shadowUnits;
  float widthUnits = bounds.width + 2 * marginUnits, heightUnits = bounds.height + 2 * marginUnits;
  float ppu = std::max(1.0f, pixelsPerUnit);
  ppu = std::min(ppu, kMaxBandPixels / std::max(widthUnits, heightUnits));
  const int w = std::max(1, static_cast<int>(std::ceil(widthUnits * ppu)));
  const int h = std::max(1, static_cast<int>(std::ceil(heightUnits * ppu)));
  auto toPixels = [&](Vec3 p) {
    return Vec2{(p.x - bounds.x + marginUnits) * ppu, (bounds.y + bounds.height - p.y + marginUnits) * ppu};
  };
  std::vector<Vec2> points = Thinned(path, toPixels, 6.0f);

  const float band = halfBand * ppu, kerb = 0.2f * d * ppu, shadow = shadowUnits * ppu;
  const float loop = path.TotalLength() * ppu;
  const float dash = 0.9f * d * ppu, gap = 0.7f * d * ppu, divider = 0.07f * d * ppu;
  const float edgeLine = 0.06f * d * ppu;
  const float stripe = 0.8f * d * ppu;
  // The start strip: two rows of squares across the band, centred on distance 0.
  const float cell = StartStripHalfLength(d) * ppu;

  auto sprite = std::make_shared<Sprite>();
  sprite->name = "trackBand" + std::to_string(trackIndex + 1);
  sprite->width = w;
  sprite->height = h;
  sprite->pixelsPerUnit = ppu;
  // Where world (0, 0) falls, as a fraction of the size from the bottom-left.
  sprite->pivot = {(marginUnits - bounds.x) * ppu / w, (marginUnits - bounds.y) * ppu / h};
  // Painted when first shown: the measuring of every pixel's place on the
  // path is most of the cost, so it is done then too. A pixel's colour
  // depends on nothing but its place, so rows paint alike alone or together.
  sprite->paintRows = [=, points = std::move(points)](int first, int count) {
    first = std::clamp(first, 0, h);
    count = std::clamp(count, 0, h - first);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * count, 0);
    PathField field{};
    auto pack = [](Color c, float a) {
      auto channel = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
      return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(a) << 24;
    };
    const int end = first + count;
    for (int y = first; y < end; ++y) {
      if ((y - first) % kFieldRows == 0)
        field = MeasurePath(points, band + shadow, w, y, std::min(kFieldRows, end - y));
      for (int x = 0; x < w; ++x) {
        size_t k = static_cast<size_t>(y - first) * w + x;
        size_t f = static_cast<size_t>(y - field.top) * w + x;
        float across = field.across[f];
        float dist = std::fabs(across);
        if (dist > band + shadow) {
          pixels[k] = pack(kShadow, 0);
          continue;
        }
        float s = field.along[f];
        Color c = colours.road;
        // Lanes read as two slightly different shades of the road.
        c = Mix(c, Shade(colours.road, across > 0 ? 0.06f : -0.04f), Edge(dist - 0.5f));
        // Kerb stripes along both edges.
        float kerbCover = Edge(dist - (band - kerb));
        Stripe kerbStripe = StripeAt(s, stripe);
        Color kerbOwn = kerbStripe.even ? colours.kerbA : colours.kerbB;
        Color kerbOther = kerbStripe.even ? colours.kerbB : colours.kerbA;
        c = Mix(c, Mix(kerbOther, kerbOwn, kerbStripe.weight), kerbCover);
        // Thin edge lines inside the kerbs.
        float lineCentre = band - kerb - 2 * edgeLine;
        c = Mix(c, colours.marking, Edge(edgeLine - std::fabs(dist - lineCentre)) * 0.8f);
        // Dashed divider on the path itself.
        float phase = s - std::floor(s / (dash + gap)) * (dash + gap);
        float dashCover = Edge(std::min(phase, dash - phase)) * Edge(divider - dist);
        c = Mix(c, colours.marking, dashCover);
        // Start line: checkered rows at distance 0 of the loop.
        float fromStart = s < loop * 0.5f ? s : s - loop;
        if (std::fabs(fromStart) < cell + 1 && dist < band - kerb) {
          Stripe col = StripeAt(across + band, cell);
          bool light = col.even == (fromStart < 0);
          Color own = light ? kCheckLight : kCheckDark, other = light ? kCheckDark : kCheckLight;
          // Soft across the column edges and across the row edge at distance 0.
          Color check = Mix(other, own, col.weight);
          Color flipped = Mix(own, other, col.weight);
          check = Mix(flipped, check, Edge(std::fabs(fromStart)));
          c = Mix(c, check, Edge(cell - std::fabs(fromStart)) * Edge(band - kerb - dist));
        }
        float bandCover = Edge(band - dist);
        if (bandCover >= 1) {
          pixels[k] = pack(c, 1);
          continue;
        }
        // Soft shadow outside the band, under its anti-aliased edge.
        float t = Clamp01((dist - band) / shadow);
        float shadowAlpha = kShadow.a * 0.6f * (1 - t) * (1 - t);
        float alpha = bandCover + shadowAlpha * (1 - bandCover);
        Color mixed = alpha > 0 ? Mix(kShadow, c, bandCover / alpha) : c;
        pixels[k] = pack(mixed, alpha);
      }
    }
    return pixels;
  };
  sprite->paint = [rows = sprite->paintRows, h] { return rows(0, h); };
  return sprite;
}

SpritePtr DrawTrackPicture(const TrackPath& path, int trackIndex) {
  constexpr float kScale = 1.5f;
  constexpr int n = static_cast<int>(480 * kScale);
  const TrackColours& colours = ColoursOf(trackIndex);
  Rect bounds = path.BoundsXY();
  const float inner = n - 2 * 110.0f;
  float fit = inner / std::max({bounds.width, bounds.height, 1e-3f});
  Vec2 centre{n * 0.5f, (n - 12) * 0.5f};
  std::vector<Vec2> points = Thinned(
      path,
      [&](Vec3 p) {
        return Vec2{centre.x + (p.x - bounds.x - bounds.width * 0.5f) * fit,
                    centre.y - (p.y - bounds.y - bounds.height * 0.5f) * fit};
      },
      6.0f);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "trackPicture" + std::to_string(trackIndex + 1);
  sprite->width = sprite->height = n;
  sprite->pixelsPerUnit = kScale;
  sprite->paint = [&colours, points = std::move(points)] { return PaintTrackPicture(n, colours, points); };
  return sprite;
}

}  // namespace lapswap::art
