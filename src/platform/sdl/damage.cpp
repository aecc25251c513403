/*
 * Compares two draw lists index by index and gathers the bounds of the commands that differ, old
 * place and new. AddRect keeps the gathered rectangles clipped and apart; FindDamage then limits
 * their number and their total area, and gives up in favour of a whole redraw when too much has
 * changed.
 */
#include "platform/sdl/damage.h"

#include <cstdint>

namespace lapswap {
namespace {

int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

// Adds `r`, merging it with every rectangle it touches until none do.
void AddRect(std::vector<SDL_Rect>& rects, SDL_Rect r, const SDL_Rect& screen) {
  // Clips to the screen; a rectangle wholly outside it adds nothing.
  if (!SDL_IntersectRect(&r, &screen, &r)) return;
  for (size_t i = 0; i < rects.size();) {
    // Growing by one pixel merges neighbours that share only an edge: one covering x 0 to 9 joins
    // one starting at 10, but not one starting at 11.
    SDL_Rect grown{rects[i].x - 1, rects[i].y - 1, rects[i].w + 2, rects[i].h + 2};
    if (SDL_HasIntersection(&grown, &r)) {
      SDL_UnionRect(&rects[i], &r, &r);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
      // The union may reach rectangles already passed, so the scan starts again. Each merge
      // removes one entry, so it ends.
      i = 0;
    } else {
      ++i;
    }
  }
  rects.push_back(r);
}

}  // namespace

std::optional<std::vector<SDL_Rect>> FindDamage(const DrawList& last, const DrawList& now) {
  if (last.width != now.width || last.height != now.height || last.width <= 0 || last.height <= 0) return {};
  if (last.background.r != now.background.r || last.background.g != now.background.g ||
      last.background.b != now.background.b)
    return {};
  const SDL_Rect screen{0, 0, now.width, now.height};
  std::vector<SDL_Rect> rects;
  const size_t both = std::min(last.commands.size(), now.commands.size());
  for (size_t i = 0; i < both; ++i) {
    if (now.commands[i].SameAs(last.commands[i])) continue;
    AddRect(rects, last.commands[i].bounds, screen);
    AddRect(rects, now.commands[i].bounds, screen);
  }
  for (size_t i = both; i < last.commands.size(); ++i) AddRect(rects, last.commands[i].bounds, screen);
  for (size_t i = both; i < now.commands.size(); ++i) AddRect(rects, now.commands[i].bounds, screen);
  if (rects.size() > kMaxDamageRects) {
    SDL_Rect all = rects[0];
    for (const SDL_Rect& r : rects) SDL_UnionRect(&all, &r, &all);
    rects.assign(1, all);
  }
  // Summed after the merge above, since one rectangle around them all can be far larger than its
  // parts. No pixel is counted twice because the rectangles do not overlap. On a 540 by 960
  // screen, more than 259200 pixels means a whole redraw.
  int64_t area = 0;
  for (const SDL_Rect& r : rects) area += Area(r);
  if (static_cast<double>(area) > kMaxDamageShare * static_cast<double>(Area(screen))) return {};
  return rects;
}

}  // namespace lapswap
