/*
 * Each Draw function gives PaintedSprite a pixel size, a pixels-per-unit figure and a lambda that
 * does the painting. The lambda gathers shapes in Coverage masks and then fills them onto the
 * Raster one after another, so a later fill covers an earlier one. Dark outlines come from this
 * order: a larger ink shape goes down first and a smaller coloured one on top leaves its rim
 * showing. Most positions and radii are fractions of the canvas or of a unit and scale with it,
 * while rim widths are mostly plain pixels and do not.
 */
#include "content/world_art.h"

#include <cmath>
#include <vector>

#include "content/palette.h"

namespace lapswap::art {
namespace {

constexpr float kPi = 3.14159265f;

/// Points of a star: `tips` outer points at `outer`, inner corners at `inner`, the first tip at `turn` radians.
std::vector<Vec2> Star(Vec2 c, int tips, float outer, float inner, float turn) {
  std::vector<Vec2> points;
  for (int i = 0; i < tips * 2; ++i) {
    // Even indices are tips and odd ones inner corners, so the outline alternates between the two
    // radii. With 12 tips this makes 24 points, 15 degrees apart.
    float r = i % 2 == 0 ? outer : inner;
    float a = turn + i * kPi / tips;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return points;
}

/// Points along an arc (angles in radians, y down so pi/2 is the bottom).
std::vector<Vec2> Arc(Vec2 c, float r, float from, float to, int steps) {
  std::vector<Vec2> points;
  // The end is inclusive, so 12 steps give 13 points and the last lies at `to`. `steps` must be at
  // least 1, since zero would divide by zero.
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * i / steps;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return points;
}

}  // namespace

SpritePtr DrawBody(Color colour, bool frowning, const std::string& name) {
  constexpr int n = 192;  // pixels per unit; a body is 1 unit across
  const float u = n;
  const Vec2 c{n * 0.5f, n * 0.5f};
  return PaintedSprite(name, n, n, u, {0.5f, 0.5f}, [=](Raster& r) {
    int w = r.width(), h = r.height();

    // Tuft at the back (picture +y is up, so the back is the top of the image).
    Coverage tuftInk(w, h), tuft(w, h);
    // The middle strand (side 0) stands upright. The outer two lean away from it and end 0.03
    // units lower, which rounds off the tuft.
    for (float side : {-1.0f, 0.0f, 1.0f}) {
      Vec2 root{c.x + side * 0.07f * u, c.y - 0.33f * u};
      Vec2 tip{c.x + side * 0.13f * u, c.y - 0.47f * u + std::fabs(side) * 0.03f * u};
      tuftInk.Capsule(root, tip, 0.05f * u);
      tuft.Capsule(root, tip, 0.05f * u - 4);
    }
    Coverage disc(w, h);
    disc.Circle(c, 0.40f * u);
    r.Fill(disc.Shadow(0, 3, 5), kShadow);
    // The tuft is painted before the disc, whose radius of 0.40 units hides the roots at 0.33, so
    // the strands seem to grow from behind the body.
    r.Fill(tuftInk, kInk);
    r.Fill(tuft, Shade(colour, -0.18f));
    r.Fill(disc, kInk);
    Coverage body(w, h);
    // At 192 pixels per unit the ink disc has a radius of 76.8 pixels and this one 71.8, which
    // leaves a 5 pixel outline.
    body.Circle(c, 0.40f * u - 5);
    r.FillWith(
        body, RadialGradient{{c.x - 0.12f * u, c.y - 0.14f * u}, 0.5f * u, Shade(colour, 0.3f), Shade(colour, -0.04f)});
    // Sheen on the upper left.
    Coverage sheen(w, h);
    sheen.Ellipse({c.x - 0.17f * u, c.y - 0.17f * u}, {0.08f * u, 0.05f * u});
    r.Fill(sheen, Hex(0xFFFFFF, 0.45f));

    // Cheeks, eyes and mouth sit on the front half (the lower half of the image).
    Coverage cheeks(w, h);
    cheeks.Ellipse({c.x - 0.25f * u, c.y + 0.21f * u}, {0.06f * u, 0.04f * u});
    cheeks.Ellipse({c.x + 0.25f * u, c.y + 0.21f * u}, {0.06f * u, 0.04f * u});
    r.Fill(cheeks, Hex(0xFF5A7A, 0.45f));
    // `side` mirrors the eye about the middle. Rim, white, pupil and glint must be filled in this
    // order, as each lies on the one before.
    for (float side : {-1.0f, 1.0f}) {
      Vec2 eye{c.x + side * 0.14f * u, c.y + 0.10f * u};
      Coverage rim(w, h), white(w, h), pupil(w, h), glint(w, h);
      rim.Ellipse(eye, {0.095f * u + 3, 0.115f * u + 3});
      white.Ellipse(eye, {0.095f * u, 0.115f * u});
      // The pupil sits below the eye's centre, so the gaze follows the way the body faces.
      pupil.Circle({eye.x + side * 0.01f * u, eye.y + 0.045f * u}, 0.052f * u);
      // This offset leaves out `side` on purpose of symmetry: both glints fall to the left of
      // their eye, as if lit from one direction.
      glint.Circle({eye.x - 0.015f * u, eye.y + 0.02f * u}, 0.018f * u);
      r.Fill(rim, kInk);
      r.Fill(white, kCream);
      r.Fill(pupil, kInk);
      r.Fill(glint, kCream);
      if (frowning) {
        Coverage brow(w, h);
        // The end nearer the middle of the face is 0.05 units lower than the outer end, and this
        // slope makes the frown.
        brow.Capsule({eye.x - side * 0.08f * u, eye.y - 0.10f * u}, {eye.x + side * 0.07f * u, eye.y - 0.15f * u},
                     0.022f * u);
        r.Fill(brow, kInk);
      }
    }
    Coverage mouth(w, h);
    // The angles run through pi/2, the bottom of the circle, so the middle of the line hangs lower
    // than its ends and reads as a smile.
    mouth.Polyline(Arc({c.x, c.y + 0.22f * u}, 0.07f * u, 0.2f * kPi, 0.8f * kPi, 12), 0.018f * u, false);
    r.Fill(mouth, kInk);
  });
}

SpritePtr DrawCrashBurst() {
  constexpr int n = 320;
  constexpr float kUnits = 2.4f;
  const Vec2 c{n * 0.5f, n * 0.5f};
  return PaintedSprite("crashBurst", n, n, n / kUnits, {0.5f, 0.5f}, [=](Raster& r) {
    Coverage outerInk(n, n), outer(n, n), inner(n, n), core(n, n), bits(n, n), bitsInk(n, n);
    // Starting at -pi/2 points the first tip straight up, because y grows downwards.
    outerInk.Polygon(Star(c, 12, 0.44f * n, 0.27f * n, -kPi / 2), 6);
    outer.Polygon(Star(c, 12, 0.44f * n, 0.27f * n, -kPi / 2));
    // Nine tips turned by 0.3 radians keep the inner star from lining up with the twelve of the
    // outer one.
    inner.Polygon(Star(c, 9, 0.30f * n, 0.18f * n, -kPi / 2 + 0.3f), 2);
    core.Circle(c, 0.10f * n);
    for (int i = 0; i < 8; ++i) {
      // The half step of pi/8 puts the bits at 22.5, 67.5 degrees and so on, clear of the axes
      // where the star has tips.
      float a = i * kPi / 4 + kPi / 8;
      Vec2 p{c.x + 0.45f * n * std::cos(a), c.y + 0.45f * n * std::sin(a)};
      bitsInk.Circle(p, 0.03f * n + 3);
      bits.Circle(p, 0.03f * n);
    }
    r.Fill(outerInk.Shadow(0, 4, 6), kShadow);
    r.Fill(bitsInk, kInk);
    r.Fill(bits, kCoral);
    r.Fill(outerInk, kInk);
    r.FillWith(outer, RadialGradient{c, 0.44f * n, kSun, kCoral});
    r.FillWith(inner, RadialGradient{c, 0.30f * n, kCream, kOrange});
    r.Fill(core, kCream);
  });
}

SpritePtr DrawAddBurst() {
  constexpr int n = 256;
  constexpr float kUnits = 1.6f;
  const Vec2 c{n * 0.5f, n * 0.5f};
  return PaintedSprite("addBurst", n, n, n / kUnits, {0.5f, 0.5f}, [=](Raster& r) {
    Coverage glow(n, n), ring(n, n), sparks(n, n), sparksInk(n, n);
    glow.Ring(c, 0.26f * n, 0.40f * n);
    ring.Ring(c, 0.31f * n, 0.36f * n);
    for (int i = 0; i < 6; ++i) {
      float a = i * kPi / 3 - kPi / 2;
      // Even sparks are large and far out, odd ones small and close in. The large ones reach 0.40
      // + 0.08 = 0.48 of the width, which leaves about 5 of the 256 pixels at the edge for their
      // ink.
      float radius = (i % 2 == 0 ? 0.40f : 0.30f) * n;
      Vec2 p{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
      float size = (i % 2 == 0 ? 0.08f : 0.055f) * n;
      sparksInk.Polygon(Star(p, 4, size, size * 0.35f, 0), 3);
      sparks.Polygon(Star(p, 4, size, size * 0.35f, 0));
    }
    r.Fill(glow.Shadow(0, 0, 6), Hex(0xFFFFFF, 0.55f));
    r.Fill(ring, kCream);
    r.Fill(sparksInk, kInk);
    r.Fill(sparks, kSun);
  });
}

SpritePtr DrawStartLine() {
  constexpr int kCell = 32;
  // Using the pixel width as pixels per unit makes the strip exactly one unit wide: 256 pixels
  // across, and 64 pixels high for 0.25 units.
  return PaintedSprite("startLine", 8 * kCell, 2 * kCell, 8.0f * kCell, {0.5f, 0.5f}, [](Raster& r) {
    Coverage light(r.width(), r.height()), dark(r.width(), r.height());
    for (int row = 0; row < 2; ++row) {
      // An even sum of row and column is light, so neighbours differ both along a row and between
      // the rows.
      for (int col = 0; col < 8; ++col) {
        Vec2 min{float(col * kCell), float(row * kCell)};
        ((row + col) % 2 == 0 ? light : dark).RoundRect(min, min + Vec2{kCell, kCell}, 0);
      }
    }
    r.Fill(light, kCheckLight);
    r.Fill(dark, kCheckDark);
  });
}

SpritePtr DrawLapBadge() {
  constexpr float kPpu = 160;
  // This comes to 384 x 224 pixels; the insets below are in these pixels and do not follow a
  // change of kPpu.
  const int w = static_cast<int>(2.4f * kPpu), h = static_cast<int>(1.4f * kPpu);
  return PaintedSprite("lapBadge", w, h, kPpu, {0.5f, 0.5f}, [=](Raster& r) {
    Coverage ink(w, h), face(w, h), band(w, h);
    // The three plates nest, each inset further with a smaller corner radius. The bottom margin is
    // 6 pixels larger than the top one, which leaves room for the shadow.
    ink.RoundRect({10, 8}, {w - 10.0f, h - 14.0f}, 56);
    face.RoundRect({18, 16}, {w - 18.0f, h - 22.0f}, 48);
    band.RoundRect({30, 28}, {w - 30.0f, h - 34.0f}, 38);
    r.Fill(ink.Shadow(0, 6, 5), kShadow);
    r.Fill(ink, kInk);
    r.Fill(face, kSun);
    r.FillWith(band, LinearGradient{{0, 28}, {0, h - 34.0f}, kCream, Shade(kCream, -0.06f)});
  });
}

SpritePtr DrawRunnerMarker() {
  constexpr int n = 256;
  constexpr float kUnits = 1.6f;
  const Vec2 c{n * 0.5f, n * 0.5f};
  return PaintedSprite("runnerMarker", n, n, n / kUnits, {0.5f, 0.5f}, [=](Raster& r) {
    Coverage glow(n, n), ink(n, n), ring(n, n), ticksInk(n, n), ticks(n, n);
    glow.Circle(c, 0.40f * n);
    // The ink ring is 0.015 of the width larger on both sides than the gold one, a dark edge of
    // about 3.8 pixels.
    ink.Ring(c, 0.33f * n, 0.43f * n);
    ring.Ring(c, 0.345f * n, 0.415f * n);
    for (int i = 0; i < 4; ++i) {
      float a = i * kPi / 2 + kPi / 4;
      Vec2 dir{std::cos(a), std::sin(a)};
      ticksInk.Capsule(c + dir * (0.40f * n), c + dir * (0.48f * n), 0.035f * n + 3);
      ticks.Capsule(c + dir * (0.40f * n), c + dir * (0.48f * n), 0.035f * n);
    }
    r.Fill(glow, Hex(0xFFF8E7, 0.30f));
    // Both ink masks go down before either gold one, so the ticks join the ring without a dark
    // line across the joint.
    r.Fill(ink, kInk);
    r.Fill(ticksInk, kInk);
    r.Fill(ring, kSun);
    r.Fill(ticks, kSun);
  });
}

}  // namespace lapswap::art
