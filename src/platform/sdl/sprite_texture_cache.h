// GPU copies of sprites, made on first use and kept while the sprite lives.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/sprite.h"

namespace lapswap {

class SpriteTextureCache {
 public:
  explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;
  ~SpriteTextureCache();

  /// The texture of `sprite` (blended, linear filtering), or nullptr for an
  /// empty or malformed sprite. Owned by the cache.
  SDL_Texture* Get(const SpritePtr& sprite);
  /// Frees the textures of sprites nobody holds any more.
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace lapswap
