// Where two frames' command lists say the picture changed.
#include "platform/sdl/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace lapswap {
namespace {

// One fill for each rectangle, in one colour over one background, so two lists differ only in
// their fills and, where given, their size.
DrawList List(std::vector<SDL_FRect> fills, int width = 100, int height = 100) {
  DrawList l;
  l.Clear(width, height, {10, 20, 30, 255});
  for (const SDL_FRect& f : fills) l.commands.push_back(DrawCommand::Fill(f, {200, 0, 0, 255}));
  return l;
}

// A single damage rectangle must hold all of r; being covered by two together does not count.
bool Covers(const std::vector<SDL_Rect>& rects, SDL_Rect r) {
  for (const SDL_Rect& d : rects)
    if (r.x >= d.x && r.y >= d.y && r.x + r.w <= d.x + d.w && r.y + r.h <= d.y + d.h) return true;
  return false;
}

TEST(FindDamage, NothingWhereNothingChanged) {
  auto damage = FindDamage(List({{10, 10, 5, 5}}), List({{10, 10, 5, 5}}));
  // An empty list means nothing to redraw, while no value at all means the whole screen.
  ASSERT_TRUE(damage);
  EXPECT_TRUE(damage->empty());
}

TEST(FindDamage, AMovedCommandDamagesItsOldAndNewPlaces) {
  auto damage = FindDamage(List({{0, 0, 100, 100}, {10, 10, 4, 4}}), List({{0, 0, 100, 100}, {60.5f, 70, 4, 4}}));
  ASSERT_TRUE(damage);
  EXPECT_EQ(damage->size(), 2u);
  EXPECT_TRUE(Covers(*damage, {10, 10, 4, 4}));
  // The fill spans x from 60.5 to 64.5, which touches pixel columns 60 to 64, so the damage is 5
  // wide.
  EXPECT_TRUE(Covers(*damage, {60, 70, 5, 4}));
}

TEST(FindDamage, CommandsThatCameOrWentDamageTheirPlaces) {
  auto damage = FindDamage(List({{10, 10, 4, 4}, {30, 30, 4, 4}}), List({{10, 10, 4, 4}}));
  ASSERT_TRUE(damage);
  ASSERT_EQ(damage->size(), 1u);
  EXPECT_TRUE(Covers(*damage, {30, 30, 4, 4}));
  EXPECT_FALSE(Covers(*damage, {10, 10, 4, 4}));
  damage = FindDamage(List({}), List({{50, 50, 4, 4}}));
  ASSERT_TRUE(damage);
  EXPECT_TRUE(Covers(*damage, {50, 50, 4, 4}));
}

TEST(FindDamage, DamageStaysOnTheScreenAndApart) {
  std::vector<SDL_FRect> before, after;
  for (int i = 0; i < 20; ++i) {
    // These end at y = -1, above the screen, while the squares at y = 97 lie on it.
    before.push_back({i * 5.0f, -3, 2, 2});
    after.push_back({i * 5.0f, 97, 2, 2});
  }
  auto damage = FindDamage(List(before), List(after));
  ASSERT_TRUE(damage);
  EXPECT_LE(damage->size(), kMaxDamageRects);
  for (size_t i = 0; i < damage->size(); ++i) {
    const SDL_Rect& r = (*damage)[i];
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 100 && r.y + r.h <= 100);
    // Where two rectangles overlapped, the shared pixels would be redrawn twice.
    for (size_t j = i + 1; j < damage->size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&r, &(*damage)[j]));
  }
}

TEST(FindDamage, WholeScreenForAnotherSizeBackgroundOrTooMuchChange) {
  EXPECT_FALSE(FindDamage(List({}, 100, 100), List({}, 100, 120)));
  DrawList other = List({});
  other.background.g = 99;
  EXPECT_FALSE(FindDamage(List({}), other));
  // The larger fill alone covers 8100 of the 10000 pixels.
  EXPECT_FALSE(FindDamage(List({{0, 0, 10, 10}}), List({{0, 0, 90, 90}})));
  // A list that Clear never set up cannot serve as the earlier frame.
  EXPECT_FALSE(FindDamage(DrawList{}, List({})));
}

}  // namespace
}  // namespace lapswap
