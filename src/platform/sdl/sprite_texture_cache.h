// GPU copies of sprites, made on first use and kept while the sprite lives.
// A sprite drawn much smaller than its pixels gets a copy halved as often as
// needed (box-filtered), so its edges stay smooth with plain linear or even
// nearest sampling.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"

namespace lapswap {

class SpriteTextureCache {
 public:
  explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;
  ~SpriteTextureCache();

  /// The texture of `sprite` for drawing at `pixelScale` screen pixels per
  /// sprite pixel (blended, linear filtering), or nullptr for an empty or
  /// malformed sprite. Owned by the cache.
  SDL_Texture* Get(const SpritePtr& sprite, float pixelScale = 1);
  /// Frees the textures of sprites nobody holds any more.
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<const Sprite> sprite;
    std::vector<SDL_Texture*> levels;  // level n is halved n times; nullptr: not made yet
    bool broken = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace lapswap
