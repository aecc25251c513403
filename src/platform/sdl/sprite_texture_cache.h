// GPU copies of sprites, made on first use and kept while the sprite lives.
// A sprite drawn much smaller than its pixels gets a copy halved as often as
// needed (box-filtered), so its edges stay smooth with plain linear or even
// nearest sampling. A copy not drawn for a while goes (a software GL driver
// keeps every texture in the process's memory) when its pixels pack small:
// they are kept packed and made into a texture again, without painting,
// when the sprite is drawn again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/packed_pixels.h"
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
  /// Call once a frame is drawn: frees the textures of sprites nobody holds
  /// any more, and those not drawn for kIdleFrames that were packed.
  void DropUnused();
  /// Lets every texture whose pixels are kept packed go now, for a new
  /// scene: the old scene's pictures no longer sit beside the new one's while
  /// those are made, and what the new scene shows again comes back from its
  /// packed pixels.
  void DropPacked();

  /// Frames a packed texture stays undrawn before it goes: a second at 60
  /// frames a second, so a screen shown again soon finds its pictures.
  static constexpr uint64_t kIdleFrames = 60;

 private:
  struct Level {
    SDL_Texture* texture = nullptr;  // nullptr: not made yet, or let go
    PackedPixels packed;             // the texture's pixels; empty where they do not pack small
    int width = 0, height = 0;       // the texture's
    uint64_t lastDrawn = 0;          // frame
  };
  static void DestroyTextures(std::vector<Level>& levels);
  void LetDriverFreeDestroyed();
  struct Entry {
    std::weak_ptr<const Sprite> sprite;
    std::vector<Level> levels;  // level n is halved n times
    bool broken = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
  SDL_Texture* clearPixel_ = nullptr;  ///< one transparent pixel, made when first needed
};

}  // namespace lapswap
