/*
 * Turns text into pen strokes by building each character at x = 0 from fixed points and arcs, then
 * shifting it right by the advances and gaps of those before it.
 */
#include "content/glyph_strokes.h"

#include <cmath>

namespace lapswap::art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGap = 0.28f;  ///< space between characters

/// Arc from `from` to `to` degrees (y down, so 90 is the bottom), appended to `stroke`.
void Arc(Stroke& stroke, Vec2 c, float r, float from, float to) {
  // Both ends are included and steps are under 6 degrees: a full circle takes 61 steps, so 62
  // points. The extra 1 also keeps the division by `steps` valid when the angles are equal.
  int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 6)) + 1;
  for (int i = 0; i <= steps; ++i) {
    float a = (from + (to - from) * i / steps) * kPi / 180;
    stroke.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

/// Strokes of one character and its advance.
std::vector<Stroke> Glyph(char ch, float* advance) {
  std::vector<Stroke> strokes;
  Stroke s;
  switch (ch) {
    case '1':
      *advance = 0.75f;
      strokes.push_back({{0.1f, 0.3f}, {0.45f, 0.0f}, {0.45f, 1.4f}});
      break;
    case '2':
      *advance = 1.0f;
      Arc(s, {0.5f, 0.4f}, 0.38f, 195, 380);
      s.push_back({0.1f, 1.4f});
      s.push_back({0.95f, 1.4f});
      strokes.push_back(s);
      break;
    case '3':
      *advance = 1.0f;
      Arc(s, {0.5f, 0.36f}, 0.34f, 200, 450);
      strokes.push_back(s);
      s.clear();
      Arc(s, {0.5f, 1.02f}, 0.38f, 270, 520);
      strokes.push_back(s);
      break;
    case 'G':
      *advance = 1.3f;
      // Falling angles run anticlockwise on screen, over the top and round the left to 10 degrees
      // below the right middle, where the bar turns inwards.
      Arc(s, {0.65f, 0.7f}, 0.65f, -40, -350);
      s.push_back({1.29f, 0.74f});
      s.push_back({0.78f, 0.74f});
      strokes.push_back(s);
      break;
    case 'O':
      *advance = 1.3f;
      Arc(s, {0.65f, 0.7f}, 0.65f, 0, 360);
      strokes.push_back(s);
      break;
    default:
      *advance = 0;
      break;
  }
  return strokes;
}

}  // namespace

std::vector<Stroke> TextStrokes(const std::string& text, float* width) {
  std::vector<Stroke> all;
  float x = 0;
  for (char ch : text) {
    float advance = 0;
    for (Stroke s : Glyph(ch, &advance)) {
      for (Vec2& p : s) p.x += x;
      all.push_back(std::move(s));
    }
    // A skipped character adds no gap either. "GO" ends with x at 3.16, and dropping the last gap
    // gives a width of 2.88.
    if (advance > 0) x += advance + kGap;
  }
  *width = x > 0 ? x - kGap : 0;
  return all;
}

}  // namespace lapswap::art
