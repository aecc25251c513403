#include "platform/sdl/sprite_texture_cache.h"

#include <algorithm>
#include <cmath>

namespace lapswap {
namespace {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> data;  // bytes R, G, B, A
};

// Half the size, each pixel the average of up to four; colour is weighted by
// alpha so transparent pixels do not darken the rims.
Pixels Halve(const Pixels& in) {
  Pixels out;
  out.width = std::max(1, (in.width + 1) / 2);
  out.height = std::max(1, (in.height + 1) / 2);
  out.data.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          int sx = std::min(in.width - 1, x * 2 + dx), sy = std::min(in.height - 1, y * 2 + dy);
          uint32_t p = in.data[static_cast<size_t>(sy) * in.width + sx];
          float pa = static_cast<float>(p >> 24);
          r += static_cast<float>(p & 0xFF) * pa;
          g += static_cast<float>((p >> 8) & 0xFF) * pa;
          b += static_cast<float>((p >> 16) & 0xFF) * pa;
          a += pa;
          ++n;
        }
      }
      uint32_t q = 0;
      if (a > 0) {
        auto channel = [a](float v) { return static_cast<uint32_t>(std::lround(std::min(255.0f, v / a))); };
        q = channel(r) | channel(g) << 8 | channel(b) << 16 | static_cast<uint32_t>(std::lround(a / n)) << 24;
      }
      out.data[static_cast<size_t>(y) * out.width + x] = q;
    }
  }
  return out;
}

// The sprite's pixels for a texture: painted ones are moved out, as the
// texture holds the picture from now on (they are painted again if another
// size is needed); pixels set at once stay with the sprite.
std::vector<uint32_t> PixelsToUpload(const Sprite& sprite) {
  if (!sprite.paint) return sprite.Pixels();
  sprite.Pixels();
  std::vector<uint32_t> taken;
  taken.swap(sprite.pixels);
  return taken;
}

// Pixels that wait packed already go to the texture a strip at a time and
// stay packed for it, rather than being unpacked whole and packed again.
bool UploadsPacked(const Sprite& sprite) { return sprite.paintPacked && sprite.pixels.empty(); }

SDL_Texture* Upload(SDL_Renderer* renderer, const Pixels& p) {
  // Bytes R, G, B, A in memory: SDL's RGBA32 (ABGR8888 on little-endian).
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
  if (!t) return nullptr;
  if (SDL_UpdateTexture(t, nullptr, p.data.data(), p.width * 4) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

/// Rows of a picture painted or unpacked a strip at a time that are made
/// and uploaded at once: its whole pixels never sit beside its texture.
constexpr int kStripRows = 128;

/// A texture of `width` x `height` filled from `rows(first, count)`, in order.
template <typename Rows>
SDL_Texture* UploadInStrips(SDL_Renderer* renderer, int width, int height, Rows&& rows) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  for (int y = 0; y < height; y += kStripRows) {
    const int count = std::min(kStripRows, height - y);
    std::vector<uint32_t> strip = rows(y, count);
    const SDL_Rect area{0, y, width, count};
    if (strip.size() != static_cast<size_t>(width) * static_cast<size_t>(count) ||
        SDL_UpdateTexture(t, &area, strip.data(), width * 4) != 0) {
      SDL_DestroyTexture(t);
      return nullptr;
    }
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// How often to halve for a drawing at `pixelScale`: until at most one halving
// of the remaining reduction is left to the sampler.
int LevelFor(float pixelScale, int width, int height) {
  if (!(pixelScale > 0) || pixelScale >= 0.5f) return 0;
  int level = static_cast<int>(std::floor(std::log2(1.0f / pixelScale)));
  int maxLevel = static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(width, height)))));
  return std::clamp(level, 0, maxLevel);
}

// Packed pixels are kept only where they save most of the texture's memory:
// a picture of fine detail (a track's band) keeps its texture instead.
bool PacksSmall(const PackedPixels& packed) { return packed.bytes() * 8 <= packed.size() * sizeof(uint32_t); }

PackedPixels PackIfSmall(const Pixels& p) {
  PackedPixels packed(p.data, p.width);
  if (!PacksSmall(packed)) return {};
  return packed;
}

}  // namespace

void SpriteTextureCache::DestroyTextures(std::vector<Level>& levels) {
  for (Level& l : levels)
    if (l.texture) SDL_DestroyTexture(l.texture);
}

SpriteTextureCache::~SpriteTextureCache() {
  for (auto& [id, e] : entries_) DestroyTextures(e.levels);
  if (clearPixel_) SDL_DestroyTexture(clearPixel_);
}

SDL_Texture* SpriteTextureCache::Get(const SpritePtr& sprite, float pixelScale) {
  if (!sprite) return nullptr;
  Entry& e = entries_[sprite->id];
  if (e.broken) return nullptr;
  if (e.levels.empty()) {
    e.sprite = sprite;
    const size_t expected = static_cast<size_t>(std::max(0, sprite->width)) *
                            static_cast<size_t>(std::max(0, sprite->height));
    // A malformed sprite is remembered, so it is not retried every frame.
    // A picture painted in strips, or handed over packed, is checked strip by
    // strip as it is uploaded.
    e.broken = sprite->width <= 0 || sprite->height <= 0 ||
               (!sprite->paintRows && !UploadsPacked(*sprite) && sprite->Pixels().size() != expected);
    if (e.broken) return nullptr;
  }
  const size_t level = static_cast<size_t>(LevelFor(pixelScale, sprite->width, sprite->height));
  if (e.levels.size() <= level) e.levels.resize(level + 1);
  Level& l = e.levels[level];
  l.lastDrawn = frame_;
  if (l.texture) return l.texture;
  if (!l.packed.empty()) {
    l.texture = Upload(renderer_, {l.width, l.height, l.packed.Unpack()});
    return l.texture;
  }
  if (level == 0 && sprite->paintRows && sprite->pixels.empty()) {
    l.width = sprite->width;
    l.height = sprite->height;
    l.texture = UploadInStrips(renderer_, sprite->width, sprite->height, sprite->paintRows);
    if (!l.texture) e.broken = true;
    return l.texture;
  }
  if (level == 0 && UploadsPacked(*sprite)) {
    PackedPixels packed = sprite->paintPacked();
    PackedPixels::Reader reader(packed);
    const size_t width = static_cast<size_t>(sprite->width);
    l.width = sprite->width;
    l.height = sprite->height;
    l.texture = UploadInStrips(renderer_, sprite->width, sprite->height,
                               [&](int, int count) { return reader.Next(width * static_cast<size_t>(count)); });
    if (packed.size() != width * static_cast<size_t>(sprite->height) || !l.texture) {
      if (l.texture) SDL_DestroyTexture(l.texture);
      l.texture = nullptr;
      e.broken = true;
      return nullptr;
    }
    if (PacksSmall(packed)) l.packed = std::move(packed);
    return l.texture;
  }
  Pixels p{sprite->width, sprite->height, PixelsToUpload(*sprite)};
  for (size_t i = 0; i < level; ++i) p = Halve(p);
  l.packed = PackIfSmall(p);
  l.width = p.width;
  l.height = p.height;
  l.texture = Upload(renderer_, p);
  if (!l.texture && level == 0) e.broken = true;
  return l.texture;
}

void SpriteTextureCache::DropPacked() {
  bool dropped = false;
  for (auto& [id, e] : entries_) {
    for (Level& l : e.levels) {
      if (l.texture && !l.packed.empty()) {
        SDL_DestroyTexture(l.texture);
        l.texture = nullptr;
        dropped = true;
      }
    }
  }
  if (dropped) LetDriverFreeDestroyed();
}

void SpriteTextureCache::LetDriverFreeDestroyed() {
  // A software GL driver keeps the storage of the textures it drew with last
  // until it draws with another: a clear pixel drawn over the top-left one
  // with a texture of its own, which leaves every pixel as it was, lets them
  // go now rather than after the next frame's pictures are made.
  if (!clearPixel_) {
    const uint32_t clear = 0;
    clearPixel_ = Upload(renderer_, {1, 1, {clear}});
    if (!clearPixel_) return;
  }
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_RenderCopy(renderer_, clearPixel_, nullptr, &corner);
  SDL_RenderFlush(renderer_);
}

void SpriteTextureCache::DropUnused() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.sprite.expired()) {
      DestroyTextures(it->second.levels);
      it = entries_.erase(it);
      continue;
    }
    for (Level& l : it->second.levels) {
      if (l.texture && !l.packed.empty() && frame_ - l.lastDrawn > kIdleFrames) {
        SDL_DestroyTexture(l.texture);
        l.texture = nullptr;
      }
    }
    ++it;
  }
}

}  // namespace lapswap
