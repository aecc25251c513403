/*
 * Builds the interface pictures (background, panels, buttons, icons, arrows, lights, countdown
 * badges, burst) as sprites painted from code. Most go through UiSprite, whose prepare step sees
 * the size of the whole picture, makes the blurred shadows and shared geometry, and returns a
 * painter that is then run for each strip of rows. A painter composites back to front: shadow,
 * dark ink, face, then marks, so the order of the fills is what makes outlines show. Shapes are
 * given in canvas units and multiplied by the scale, and painters capture by value because they
 * run after the drawing function has returned.
 */
#include "content/ui_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/glyph_strokes.h"
#include "content/palette.h"
#include "content/raster.h"

namespace lapswap::art {
namespace {

constexpr float kPi = 3.14159265f;

/// Pixels per canvas unit of the two big panels: smooth shapes that look the
/// same filtered up, and a third of the start-up cost at kUiScale.
constexpr float kPanelScale = 1.0f;

/// A picture's size at `scale` pixels per canvas unit, with a helper to scale lengths.
struct UiScale {
  // S(1) is the scale itself. The painters keep it in a local S and multiply canvas units by it;
  // nothing is rounded, so shapes may sit on fractional pixels.
  float S(float units) const { return units * scale; }
  Vec2 S(Vec2 units) const { return units * scale; }
  /// A coverage of the whole picture, for a shadow made before its strips.
  Coverage Whole() const { return Coverage(pxW, pxH); }
  // Width, height and scale are filled by position in brace initialisers here and in UiSprite, so
  // their order matters.
  int pxW, pxH;
  float scale;
};

/// A raster (the whole picture or a strip of it) at `scale` pixels per canvas unit.
struct UiRaster : UiScale {
  UiRaster(Raster& raster, float scale) : UiScale{raster.width(), raster.height(), scale}, r(raster) {}
  /// A coverage of the rows the raster holds.
  Coverage Shape() const { return r.Layer(); }
  // Borrowed, not owned: a UiRaster is made for one call of a strip painter and must not outlive
  // the raster it wraps.
  Raster& r;
};

/// Size in pixels of `units` canvas units at `scale`.
int Pixels(float units, float scale) { return static_cast<int>(units * scale); }

/// Insets of `units` canvas units as fractions of a `w` x `h` picture at `scale`.
SpriteInsets InsetsOf(SpriteInsets units, float w, float h, float scale) {
  // Pixels drops the fraction, so the picture can be slightly smaller than w x h units. Dividing
  // by the size it really has keeps the insets exact: 101 units at scale 1.5 give 151 pixels,
  // which is 100.67 units.
  const float wide = static_cast<float>(Pixels(w, scale)) / scale, high = static_cast<float>(Pixels(h, scale)) / scale;
  return {units.left / wide, units.bottom / high, units.right / wide, units.top / high};
}

/// A centred sprite of `w` x `h` canvas units at `scale` pixels per unit,
/// painted when first shown a strip of rows at a time: `prepare` makes its
/// shadows from whole coverages and returns the painter of a strip. Content
/// keeps clear of `insets` canvas units on each side.
using UiStripPainter = std::function<void(UiRaster&)>;
SpritePtr UiSprite(const std::string& name, float w, float h, float scale,
                   std::function<UiStripPainter(const UiScale&)> prepare, SpriteInsets insets = {}) {
  // The size is worked out once here, so the whole coverages used for shadows match the sprite's
  // own pixel size.
  const UiScale whole{Pixels(w, scale), Pixels(h, scale), scale};
  auto paint = [whole, prepare = std::move(prepare)] {
    // The capture calls prepare, so shadows are made once for each run of paint, before the first
    // strip, and then stay alive inside the returned strip painter.
    return [draw = prepare(whole), scale = whole.scale](Raster& r) {
      UiRaster u(r, scale);
      draw(u);
    };
  };
  // The pivot at half the width and height centres the sprite on its position.
  return StripPaintedSprite(name, whole.pxW, whole.pxH, scale, {0.5f, 0.5f}, std::move(paint),
                            InsetsOf(insets, w, h, scale));
}

/// A shadow, blurred from the whole picture's coverage of `shape(coverage)`
/// moved down `dy` canvas units, for the strips to fill.
using ShadowPtr = std::shared_ptr<const Coverage>;
template <class ShapeFn>
ShadowPtr MakeShadow(const UiScale& whole, ShapeFn shape, float dy, float radius) {
  // The blur mixes neighbouring rows, so it needs the whole picture; blurred strip by strip, a
  // shadow would show seams at the strip edges.
  Coverage c = whole.Whole();
  shape(c);
  // Shared because the pointer is captured by painters held in a std::function, which must be
  // copyable: copies then share one full-size coverage. The shift and radius are cut to whole
  // pixels, so a radius of 3 at scale 1.5 blurs by 4.
  return std::make_shared<const Coverage>(
      c.Shadow(0, static_cast<int>(dy * whole.S(1)), static_cast<int>(radius * whole.S(1))));
}

/// The centre and radius of a round button `size` canvas units across.
struct RoundButtonShape {
  // The centre sits 6 units above the middle to leave room below. For size 160 it is (80, 74) with
  // radius 70, so the face ends at 144 and the base, 8 lower, at 152, which leaves 8 units for the
  // shadow's shift of 4 and blur of 4.
  RoundButtonShape(const UiScale& u, float size)
      : c{size * 0.5f * u.S(1), (size * 0.5f - 6) * u.S(1)}, radius((size * 0.5f - 10) * u.S(1)) {}
  void Base(Coverage& base, const UiScale& u) const { base.Circle({c.x, c.y + 8 * u.S(1)}, radius); }
  Vec2 c;
  float radius;
};

/// A round button's drop shadow, for RoundButton.
ShadowPtr RoundButtonShadow(const UiScale& whole, float size) {
  // The size must be the one later given to RoundButton, because both derive the base circle from
  // it and the shadow lines up only if they agree.
  const RoundButtonShape shape(whole, size);
  return MakeShadow(
      whole, [&](Coverage& base) { shape.Base(base, whole); }, 4, 4);
}

/// A round button face of `colour` on a darker base, over `shadow`; returns the face centre.
Vec2 RoundButton(UiRaster& u, float size, Color colour, const Coverage& shadow) {
  const float S = u.S(1);
  const RoundButtonShape shape(u, size);
  const Vec2 c = shape.c;
  const float radius = shape.radius;
  // One layer's coverage at a time, each gone once composited.
  {
    Coverage base = u.Shape();
    shape.Base(base, u);
    u.r.Fill(shadow, kShadow);
    u.r.Fill(base, kInk);
  }
  {
    // The ink disc lies on the centre of the face and is 5 units larger, which leaves an even dark
    // rim; the base filled earlier shows below it as a lip.
    Coverage ink = u.Shape();
    ink.Circle(c, radius);
    u.r.Fill(ink, kInk);
  }
  Coverage face = u.Shape();
  face.Circle(c, radius - 5 * S);
  u.r.FillWith(face, LinearGradient{{0, c.y - radius}, {0, c.y + radius}, Shade(colour, 0.25f), Shade(colour, -0.1f)});
  // Callers place their symbol around this point, not around the middle of the picture, which is 6
  // units lower.
  return c;
}

// Ten corners 36 degrees apart, alternating between the outer and inner radius. The first angle is
// -90 degrees and rows run down, so a tip points up: around (0, 0) with radii 25 and 12 the list
// starts (0, -25), (7.1, -9.7).
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = -kPi / 2 + i * kPi / 5;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return points;
}

/// A rounded cream panel of `w` x `h` canvas units with a teal title strip
/// `strip` units high and a drop shadow. Content keeps clear of the rim and
/// of the rounded corners (the part of a corner's square outside its arc).
SpritePtr TitledPanel(float w, float h, float strip, const std::string& name) {
  constexpr float kSide = 16, kTop = 12, kBottom = 28, kRadius = 64, kRim = 8;
  // How far a rounded corner cuts in along each axis at 45 degrees: 56 * 0.293 is about 16.4
  // units. With side and rim the left inset becomes 16 + 8 + 16.4 = 40.4, and a content
  // rectangle's corner just touches the arc.
  const float corner = (kRadius - kRim) * (1 - 0.70710678f);
  return UiSprite(
      name, w, h, kPanelScale,
      [w, h, strip](const UiScale& whole) -> UiStripPainter {
        // Takes the scale as an argument so the same shape serves the whole picture for the shadow
        // and each strip for the ink; if the two differed, the shadow would no longer fit the
        // panel.
        auto inkShape = [w, h](Coverage& ink, const UiScale& u) {
          ink.RoundRect(u.S(Vec2{kSide, kTop}), u.S(Vec2{w - kSide, h - kBottom}), kRadius * u.S(1));
        };
        // The panel ends 28 units above the picture's lower edge, which holds the shift of 14 and
        // the blur radius of 10.
        ShadowPtr shadow = MakeShadow(
            whole, [&](Coverage& c) { inkShape(c, whole); }, 14, 10);
        return [w, h, strip, inkShape, shadow](UiRaster& u) {
          const float S = u.S(1);
          // Each layer's coverages go once composited.
          {
            Coverage ink = u.Shape();
            inkShape(ink, u);
            u.r.Fill(*shadow, kShadow);
            u.r.Fill(ink, kInk);
          }
          {
            Coverage face = u.Shape(), band = u.Shape();
            face.RoundRect(u.S(Vec2{kSide + kRim, kTop + kRim}), u.S(Vec2{w - kSide - kRim, h - kBottom - kRim}),
                           (kRadius - kRim) * S);
            // The strip height counts from the top of the picture, not of the panel. The face
            // starts at 20, so a strip of 150 shows 130 units of teal, the last 4 of them under
            // the rule.
            band.RoundRect(u.S(Vec2{0, 0}), u.S(Vec2{w, strip}), 0);
            // The band is a plain rectangle over the full width; cutting it with the face gives it
            // the rounded upper corners and keeps it off the rim.
            band.Intersect(face);
            u.r.FillWith(face, LinearGradient{{0, strip * S}, {0, (h - kBottom) * S}, kCream, Shade(kCream, -0.07f)});
            u.r.FillWith(band, LinearGradient{{0, 0}, {0, strip * S}, Shade(kTeal, 0.15f), Shade(kTeal, -0.1f)});
          }
          Coverage rule = u.Shape();
          // Straddles the lower edge of the band, 4 units to each side, and so covers the join
          // between teal and cream. It is filled last for that reason.
          rule.RoundRect(u.S(Vec2{kSide + kRim, strip - 4}), u.S(Vec2{w - kSide - kRim, strip + 4}), 0);
          u.r.Fill(rule, kInk);
        };
      },
      {kSide + kRim + corner, kBottom + kRim + corner, kSide + kRim + corner, kTop + kRim + corner});
}

}  // namespace

SpritePtr DrawBackground() {
  constexpr float kScale = 0.5f;
  const int w = static_cast<int>(1080 * kScale), h = static_cast<int>(1920 * kScale);
  // Goes straight to StripPaintedSprite, as there is no shadow to prepare and no content area to
  // keep clear. Everything below is in pixels of the 540 x 960 picture, not in canvas units.
  return StripPaintedSprite("background", w, h, kScale, {0.5f, 0.5f}, [=] {
    return [=](Raster& r) {
      Coverage all = r.Layer(), dots = r.Layer();
      all.RoundRect({0, 0}, {float(w), float(h)}, 0);
      r.FillWith(all, LinearGradient{{0, 0}, {0, float(h)}, kSkyTop, kSkyBottom});
      // A loose grid of soft dots, shifted every other row.
      for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 8; ++col) {
          // Columns are a seventh of the width apart and odd rows move right by half a step: row
          // 1, column 0 lies at (38.6, 110.8).
          float x = (col + (row % 2) * 0.5f) * w / 7.0f, y = (row + 0.5f) * h / 13.0f;
          // Radii cycle through 9, 14 and 19 pixels along a row.
          dots.Circle({x, y}, 9 + 5 * ((row * 3 + col) % 3));
        }
      }
      r.Fill(dots, Hex(0xFFFFFF, 0.10f));
    };
  });
}

SpritePtr DrawMenuCard() { return TitledPanel(960, 600, 150, "menuCard"); }

SpritePtr DrawDialogPanel() { return TitledPanel(960, 1280, 190, "dialogPanel"); }

SpritePtr DrawResultPanel() { return TitledPanel(760, 470, 110, "resultPanel"); }

SpritePtr DrawButton(ButtonLook look) {
  // Indexed by the value of the look, so the names must keep the order of the ButtonLook
  // enumerators.
  const char* names[] = {"button", "buttonPressed", "buttonDisabled"};
  // A label stays on the face, between the round ends.
  auto baseShape = [](Coverage& base, const UiScale& u) {
    base.RoundRect(u.S(Vec2{8, 20}), u.S(Vec2{552, 152}), 62 * u.S(1));
  };
  return UiSprite(names[static_cast<int>(look)], 560, 160, kUiScale,
                  [look, baseShape](const UiScale& whole) -> UiStripPainter {
                    // Stays null for the pressed look, which is drawn without a shadow; the
                    // painter tests the pointer before it fills.
                    ShadowPtr shadow;
                    if (look != ButtonLook::kPressed)
                      shadow = MakeShadow(
                          whole, [&](Coverage& c) { baseShape(c, whole); }, 4, 3);
                    return [look, baseShape, shadow](UiRaster& u) {
                      const float S = u.S(1);
                      Color colour = look == ButtonLook::kDisabled ? kGrey : kMint;
                      if (look == ButtonLook::kPressed) colour = Shade(colour, -0.15f);
                      // Only the cap moves when pressed; the base stays. The cap's ink ends at 140
                      // units, or 148 when sunk, against the base's 152, so the visible lip
                      // shrinks from 12 units to 4.
                      const float sink = look == ButtonLook::kPressed ? 8 : 0;
                      Coverage base = u.Shape(), ink = u.Shape(), face = u.Shape(), gloss = u.Shape();
                      baseShape(base, u);
                      ink.RoundRect(u.S(Vec2{8, 8 + sink}), u.S(Vec2{552, 140 + sink}), 62 * S);
                      // Inset 6 units from the ink on each side with the corner radius 6 smaller,
                      // so the rim keeps its width round the ends. The label insets below follow
                      // from this face: 14 + 56 = 70 at the sides, 160 - 134 = 26 at the bottom.
                      face.RoundRect(u.S(Vec2{14, 14 + sink}), u.S(Vec2{546, 134 + sink}), 56 * S);
                      gloss.RoundRect(u.S(Vec2{40, 22 + sink}), u.S(Vec2{520, 54 + sink}), 16 * S);
                      if (shadow) u.r.Fill(*shadow, kShadow);
                      u.r.Fill(base, look == ButtonLook::kDisabled ? Shade(kGrey, -0.3f) : kInk);
                      u.r.Fill(ink, look == ButtonLook::kDisabled ? Shade(kGrey, -0.3f) : kInk);
                      u.r.FillWith(face, LinearGradient{{0, (14 + sink) * S},
                                                        {0, (134 + sink) * S},
                                                        Shade(colour, 0.2f),
                                                        Shade(colour, -0.1f)});
                      u.r.Fill(gloss, Hex(0xFFFFFF, look == ButtonLook::kDisabled ? 0.15f : 0.3f));
                    };
                  },
                  {70, 26, 70, 14});
}

SpritePtr DrawPlayButton() {
  return UiSprite("playButton", 360, 360, kUiScale, [](const UiScale& whole) -> UiStripPainter {
    // The shadow is made while this capture is evaluated, once for the picture, and its size must
    // match the 360 given to RoundButton.
    return [shadow = RoundButtonShadow(whole, 360)](UiRaster& u) {
      const float S = u.S(1);
      Vec2 c = RoundButton(u, 360, kCoral, *shadow);
      Coverage triangleInk = u.Shape(), triangle = u.Shape();
      std::vector<Vec2> points = {{c.x - 50 * S, c.y - 75 * S}, {c.x + 80 * S, c.y}, {c.x - 50 * S, c.y + 75 * S}};
      // The average of the three corners lies 6.7 units left of the centre, so this shift makes
      // the triangle look centred on the button.
      for (Vec2& p : points) p.x += 6 * S;
      triangleInk.Polygon(points, 14 * S);
      triangle.Polygon(points, 8 * S);
      u.r.Fill(triangleInk, kInk);
      u.r.Fill(triangle, kCream);
    };
  });
}

SpritePtr DrawIcon(Icon icon) {
  // Both this list and the colours in the painter are indexed by the value of the icon; a new Icon
  // needs an entry in each, in enum order, and a case in the switch.
  const char* names[] = {"iconLeaderboard", "iconAchievements", "iconSettings", "iconCredits", "iconBack"};
  return UiSprite(names[static_cast<int>(icon)], 160, 160, kUiScale, [icon](const UiScale& whole) -> UiStripPainter {
    return [icon, shadow = RoundButtonShadow(whole, 160)](UiRaster& u) {
      const float S = u.S(1);
      const Color colours[] = {kSun, kViolet, kTeal, kOrange, kGrey};
      Vec2 c = RoundButton(u, 160, colours[static_cast<int>(icon)], *shadow);
      Coverage ink = u.Shape(), mark = u.Shape();
      // Draws one shape twice, grown by 5 units into the ink and as it is into the mark, so the
      // outline follows any symbol without separate geometry.
      auto both = [&](auto draw) {
        draw(ink, 5 * S);
        draw(mark, 0.0f);
      };
      switch (icon) {
        case Icon::kLeaderboard:
          both([&](Coverage& cv, float grow) {
            const float heights[] = {34, 56, 22};
            for (int i = 0; i < 3; ++i) {
              // Bars are 20 units wide at a pitch of 26 and share a baseline 28 below the centre.
              // The gaps of 6 are narrower than two outlines of 5, so the ink closes them.
              float x = c.x + (i - 1) * 26 * S;
              cv.RoundRect({x - 10 * S - grow, c.y + 28 * S - heights[i] * S - grow},
                           {x + 10 * S + grow, c.y + 28 * S + grow}, 3 * S + grow);
            }
          });
          break;
        case Icon::kAchievements:
          both([&](Coverage& cv, float grow) { cv.Polygon(StarPoints(c, 38 * S, 16 * S), 3 * S + grow); });
          break;
        case Icon::kSettings:
          both([&](Coverage& cv, float grow) {
            // Eight teeth at 45 degree steps start inside the disc of radius 26, so they join it,
            // and reach 32 + 7 = 39 units from the centre.
            for (int i = 0; i < 8; ++i) {
              float a = i * kPi / 4;
              Vec2 dir{std::cos(a), std::sin(a)};
              cv.Capsule(c + dir * (22 * S), c + dir * (32 * S), 7 * S + grow);
            }
            cv.Circle(c, 26 * S + grow);
          });
          {
            // The hole is cut from the cream only, so the solid ink beneath shows through. The
            // braces confine these coverages, since later case labels may not jump past their
            // initialisation.
            Coverage hole = u.Shape();
            hole.Circle(c, 10 * S);
            mark.Subtract(hole);
            Coverage holeInk = u.Shape();
            // Starts one pixel inside the hole to cover its soft edge and widens the dark centre
            // from 10 to 14 units. It has to be filled after the cream, which is why this case
            // does its own fills and returns.
            holeInk.Ring(c, 10 * S - 1, 10 * S + 4 * S);
            u.r.Fill(ink, kInk);
            u.r.Fill(mark, kCream);
            u.r.Fill(holeInk, kInk);
            return;
          }
        case Icon::kCredits:
          both([&](Coverage& cv, float grow) {
            cv.Circle({c.x, c.y - 26 * S}, 9 * S + grow);
            cv.Capsule({c.x, c.y - 4 * S}, {c.x, c.y + 32 * S}, 8 * S + grow);
          });
          break;
        case Icon::kBack:
          both([&](Coverage& cv, float grow) {
            cv.Polyline({{c.x + 2 * S, c.y - 28 * S}, {c.x - 26 * S, c.y}, {c.x + 2 * S, c.y + 28 * S}}, 8 * S + grow,
                        false);
            cv.Capsule({c.x - 24 * S, c.y}, {c.x + 30 * S, c.y}, 8 * S + grow);
          });
          break;
      }
      u.r.Fill(ink, kInk);
      u.r.Fill(mark, kCream);
    };
  });
}

SpritePtr DrawArrow(bool right) {
  return UiSprite(right ? "arrowRight" : "arrowLeft", 120, 160, kUiScale, [right](const UiScale& whole) -> UiStripPainter {
    const float S = whole.S(1);
    // Mirrors the x offsets about the middle of the 120 unit width: the tip is at 94 for right and
    // at 26 for left. The corners run clockwise for one and anticlockwise for the other.
    const float dir = right ? 1 : -1;
    const Vec2 c{60 * S, 76 * S};
    const std::vector<Vec2> points = {{c.x - dir * 28 * S, c.y - 52 * S},
                                      {c.x + dir * 34 * S, c.y},
                                      {c.x - dir * 28 * S, c.y + 52 * S}};
    ShadowPtr shadow = MakeShadow(
        whole, [&](Coverage& ink) { ink.Polygon(points, 16 * S); }, 5, 3);
    return [S, c, points, shadow](UiRaster& u) {
      Coverage ink = u.Shape(), face = u.Shape();
      ink.Polygon(points, 16 * S);
      face.Polygon(points, 9 * S);
      u.r.Fill(*shadow, kShadow);
      u.r.Fill(ink, kInk);
      u.r.FillWith(face, LinearGradient{{0, c.y - 52 * S}, {0, c.y + 52 * S}, Shade(kSun, 0.2f), Shade(kSun, -0.1f)});
    };
  });
}

SpritePtr DrawLight(bool on) {
  return UiSprite(on ? "lightOn" : "lightOff", 40, 40, kUiScale, [on](const UiScale&) -> UiStripPainter {
    return [on](UiRaster& u) {
      const float S = u.S(1);
      Vec2 c{20 * S, 20 * S};
      Coverage ink = u.Shape(), face = u.Shape();
      ink.Circle(c, 17 * S);
      face.Circle(c, 13 * S);
      u.r.Fill(ink, kInk);
      if (on) {
        // The gradient's centre is 4 units up and left of the light's, which puts the bright spot
        // off centre.
        u.r.FillWith(face, RadialGradient{{c.x - 4 * S, c.y - 4 * S}, 16 * S, kCream, kSun});
      } else {
        u.r.Fill(face, Shade(kGrey, -0.2f));
      }
    };
  });
}

SpritePtr DrawTapHint() {
  return UiSprite("tapHint", 200, 200, kUiScale, [](const UiScale& whole) -> UiStripPainter {
    const float S = whole.S(1);
    const Vec2 tip{100 * S, 70 * S};
    // The half width is in canvas units, as the scale is applied inside. Shadow and ink both pass
    // 22 and so coincide; the cream at 16 leaves a 6 unit outline.
    auto fingerShape = [S, tip](Coverage& finger, float halfWidth) {
      finger.Capsule({tip.x + 4 * S, tip.y + 8 * S}, {tip.x + 34 * S, tip.y + 110 * S}, halfWidth * S);
    };
    ShadowPtr shadow = MakeShadow(
        whole, [&](Coverage& c) { fingerShape(c, 22); }, 4, 3);
    return [S, tip, fingerShape, shadow](UiRaster& u) {
      Coverage ripples = u.Shape(), fingerInk = u.Shape(), finger = u.Shape();
      ripples.Ring(tip, 22 * S, 28 * S);
      ripples.Ring(tip, 42 * S, 47 * S);
      fingerShape(fingerInk, 22);
      fingerShape(finger, 16);
      // The ripples go first so that the finger and its shadow cover them around the tip.
      u.r.Fill(ripples, Hex(0xFFFFFF, 0.8f));
      u.r.Fill(*shadow, kShadow);
      u.r.Fill(fingerInk, kInk);
      u.r.Fill(finger, kCream);
    };
  });
}

SpritePtr DrawCountdown(int step) {
  // Steps 0 to 3 stand for 3, 2, 1 and GO. Clamping keeps the three table lookups by step in
  // range, so -1 draws the 3 and 9 draws GO.
  step = std::clamp(step, 0, 3);
  const char* names[] = {"countdown3", "countdown2", "countdown1", "countdownGo"};
  return UiSprite(names[step], 400, 400, kUiScale, [step](const UiScale& whole) -> UiStripPainter {
    const float S = whole.S(1);
    const Vec2 c{200 * S, 194 * S};
    const char* texts[] = {"3", "2", "1", "GO"};
    float width = 0;
    // Laid out once in the prepare step, with the strokes then copied into the glyph shape, so
    // strips don't repeat it.
    const std::vector<Stroke> strokes = TextStrokes(texts[step], &width);
    // Glyphs are 1.4 tall; a digit fills about half the badge, GO fits its width.
    const float scale = std::min(170.0f / 1.4f, 250.0f / std::max(width, 1e-3f)) * S;
    // The height limit gives 121.4 units per glyph unit and wins up to a text width of about 2.06;
    // a width of 2.5 would give 100 instead. The lower bound on the width avoids dividing by zero,
    // and the origin is set back by half the width and half the height of 1.4.
    const Vec2 origin{c.x - width * scale * 0.5f, c.y - 0.7f * scale};
    // The glyphs' strokes, at `grow` pixels beyond their own half width.
    auto glyphShape = [strokes, origin, scale](Coverage& glyph, float grow) {
      for (const Stroke& s : strokes) {
        std::vector<Vec2> points;
        for (Vec2 p : s) points.push_back(origin + p * scale);
        glyph.Polyline(points, 0.15f * scale + grow, false);
      }
    };
    ShadowPtr inkShadow = MakeShadow(
        whole, [&](Coverage& ink) { ink.Circle(c, 180 * S); }, 8, 6);
    // The glyph has its own shadow, cast on the face, so it is filled after the face and before
    // the glyph's ink. It uses the same 7 units of growth as that ink.
    ShadowPtr glyphShadow = MakeShadow(
        whole, [&](Coverage& glyph) { glyphShape(glyph, 7 * S); }, 6, 2);
    return [step, S, c, glyphShape, inkShadow, glyphShadow](UiRaster& u) {
      Color colour = kCountdownColours[step];
      Coverage ink = u.Shape(), face = u.Shape();
      ink.Circle(c, 180 * S);
      face.Circle(c, 168 * S);
      u.r.Fill(*inkShadow, kShadow);
      u.r.Fill(ink, kInk);
      u.r.FillWith(face,
                   RadialGradient{{c.x - 50 * S, c.y - 60 * S}, 220 * S, Shade(colour, 0.3f), Shade(colour, -0.1f)});
      Coverage glyphInk = u.Shape(), glyph = u.Shape();
      glyphShape(glyphInk, 7 * S);
      glyphShape(glyph, 0);
      u.r.Fill(*glyphShadow, kShadow);
      u.r.Fill(glyphInk, kInk);
      u.r.Fill(glyph, kCream);
    };
  });
}

SpritePtr DrawNewBestBurst() {
  // At scale 1 a canvas unit is a pixel, so the star sizes and rounding below are written without
  // S. They would not follow a change of scale, while the lengths taken from pxW would.
  return UiSprite("newBestBurst", 720, 720, 1.0f, [](const UiScale&) -> UiStripPainter {
    return [](UiRaster& u) {
      const Vec2 c{u.pxW * 0.5f, u.pxH * 0.5f};
      Coverage rays = u.Shape(), hole = u.Shape();
      constexpr int kRays = 16;
      constexpr float kRayHalfAngle = 0.07f;
      for (int i = 0; i < kRays; ++i) {
        float a = i * 2 * kPi / kRays;
        // Long and short rays alternate, 360 and 302 pixels on the 720 pixel picture, so the long
        // ones just reach the edge.
        float outer = (i % 2 == 0 ? 0.50f : 0.42f) * u.pxW;
        rays.Polygon({c,
                      {c.x + outer * std::cos(a - kRayHalfAngle), c.y + outer * std::sin(a - kRayHalfAngle)},
                      {c.x + outer * std::cos(a + kRayHalfAngle), c.y + outer * std::sin(a + kRayHalfAngle)}},
                     2);
      }
      hole.Circle(c, 0.20f * u.pxW);
      // The rays all start at the centre; removing a disc of 144 pixels radius leaves the middle
      // empty.
      rays.Subtract(hole);
      u.r.FillWith(rays, RadialGradient{c, 0.5f * u.pxW, Hex(0xFFE08A), Hex(0xFFC93C, 0.45f)});
      const std::array<Color, 4> confetti = {kCoral, kMint, kTeal, kPink};
      for (int i = 0; i < 12; ++i) {
        // Stars stand 30 degrees apart from 15 degrees on, alternately 259 and 216 pixels from the
        // centre; the four colours repeat three times round the ring.
        float a = i * 2 * kPi / 12 + kPi / 12;
        float radius = (i % 2 == 0 ? 0.36f : 0.30f) * u.pxW;
        Vec2 p{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
        Coverage star = u.Shape(), starInk = u.Shape();
        starInk.Polygon(StarPoints(p, 25, 12), 2);
        star.Polygon(StarPoints(p, 22, 10));
        u.r.Fill(starInk, kInk);
        u.r.Fill(star, confetti[static_cast<size_t>(i) % confetti.size()]);
      }
    };
  });
}

}  // namespace lapswap::art
