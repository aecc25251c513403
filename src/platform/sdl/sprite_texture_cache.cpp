#include "platform/sdl/sprite_texture_cache.h"

namespace lapswap {

SpriteTextureCache::~SpriteTextureCache() {
  for (auto& [id, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SpriteTextureCache::Get(const SpritePtr& sprite) {
  if (!sprite) return nullptr;
  if (auto it = entries_.find(sprite->id); it != entries_.end()) return it->second.texture;
  Entry entry{sprite, nullptr};
  const size_t expected = static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height);
  if (sprite->width > 0 && sprite->height > 0 && sprite->pixels.size() == expected) {
    // Pixels are bytes R, G, B, A in memory: ABGR8888 as a little-endian word.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       sprite->width, sprite->height);
    if (t && SDL_UpdateTexture(t, nullptr, sprite->pixels.data(), sprite->width * 4) == 0) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      entry.texture = t;
    } else if (t) {
      SDL_DestroyTexture(t);
    }
  }
  // A failed sprite is remembered too, so it is not retried every frame.
  entries_.emplace(sprite->id, entry);
  return entry.texture;
}

void SpriteTextureCache::DropUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lapswap
