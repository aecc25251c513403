/*
 * Keeps rendered texts in a recency list with an index of iterators into it. Get moves a hit to
 * the front, or renders a miss and inserts it; it frees no texture, so the list can outgrow the
 * capacity until Trim cuts it from the back.
 */
#include "platform/sdl/text_texture_cache.h"

#include "engine/ui_text.h"
#include "platform/sdl/text_lines.h"

namespace lapswap {
namespace {
int WrappedAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

TextTextureCache::~TextTextureCache() { Clear(); }

TextTexture TextTextureCache::Get(const std::string& text, int pointSize, bool bold, int wrapWidth, TextAlign align) {
  if (text.empty()) return {};
  if (wrapWidth < 0) wrapWidth = 0;
  // The text comes last, so a '/' or '|' inside it cannot be taken for a field's end: 24 points,
  // bold, wrap 300 starts with "24b300/".
  std::string key = std::to_string(pointSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
                    std::to_string(static_cast<int>(align)) + "|" + text;
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing moves the node without invalidating the iterator in index_.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->value;
  }

  TextTexture made;
  TTF_Font* font = fonts_->Face(bold, pointSize);
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  // Lines break where BreakLines says (the layout check measures the same);
  // SDL_ttf only follows the '\n's.
  std::string lines = BreakLines(font, text, wrapWidth);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (surface) {
    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    made.width = surface->w;
    made.height = surface->h;
    SDL_FreeSurface(surface);
    if (made.texture) {
      // Counts successful textures, so one made at a freed texture's address still gets a new
      // number.
      made.serial = ++made_;
      SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    }
  }
  // Failures are cached as well, so a bad string is not re-rendered every frame.
  lru_.push_front({key, made});
  index_[key] = lru_.begin();
  return made;
}

void TextTextureCache::Clear() {
  for (Entry& e : lru_)
    if (e.value.texture) SDL_DestroyTexture(e.value.texture);
  lru_.clear();
  index_.clear();
}

void TextTextureCache::Trim() {
  while (lru_.size() > kCapacity) {
    Entry& last = lru_.back();
    if (last.value.texture) SDL_DestroyTexture(last.value.texture);
    // `last` refers into the list node, so its key must be used before pop_back destroys it.
    index_.erase(last.key);
    lru_.pop_back();
  }
}

}  // namespace lapswap
