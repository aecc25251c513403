// Sprite textures: one not drawn for a while, or any at a new scene, goes
// when its pixels pack small and comes back from them without painting,
// drawing the same; one that does not pack small stays; a picture painted a
// strip of rows at a time, or handed over packed, draws as the same picture
// given whole. Drawn by
// SDL's software renderer.
#include "platform/sdl/sprite_texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace lapswap {
namespace {

constexpr int kSize = 64;

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, 3 * kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Canvas() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::vector<uint32_t> Draw(SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    return Pixels();
  }
  std::vector<uint32_t> Pixels() const {
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->w) * surface->h};
  }
};

/// A painted sprite of `height` rows whose painter counts its calls.
std::shared_ptr<Sprite> Painted(int height, std::vector<uint32_t> pixels, int& paints) {
  auto s = std::make_shared<Sprite>();
  s->width = kSize;
  s->height = height;
  s->paint = [pixels, &paints] {
    ++paints;
    return pixels;
  };
  return s;
}

std::vector<uint32_t> Gradient(int height) {
  std::vector<uint32_t> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kSize; ++x) px.push_back(x < 4 ? 0u : 0xFF000000u | static_cast<uint32_t>(y * 3) << 8 | 0x50);
  return px;
}

/// Two sprites on a canvas, each counting its paints: a flat gradient, which
/// packs small, and noise, which does not.
struct FlatAndGrainy : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(canvas.renderer);
    std::mt19937 random(3);
    std::vector<uint32_t> noise(kSize * kSize);
    for (uint32_t& p : noise) p = random() | 0xFF000000u;
    flat = Painted(kSize, Gradient(kSize), flatPaints);
    grainy = Painted(kSize, noise, noisePaints);
  }
  Canvas canvas;
  int flatPaints = 0, noisePaints = 0;
  std::shared_ptr<Sprite> flat, grainy;
};

TEST_F(FlatAndGrainy, AnIdleTextureGoesAndComesBackFromItsPackedPixelsWithoutPainting) {
  SpriteTextureCache cache(canvas.renderer);
  const std::vector<uint32_t> flatFirst = canvas.Draw(cache.Get(flat));
  const std::vector<uint32_t> grainyFirst = canvas.Draw(cache.Get(grainy));
  for (uint64_t frame = 0; frame <= SpriteTextureCache::kIdleFrames + 1; ++frame) cache.DropUnused();
  EXPECT_EQ(canvas.Draw(cache.Get(flat)), flatFirst);
  EXPECT_EQ(canvas.Draw(cache.Get(grainy)), grainyFirst);
  // Neither was painted again: the flat one came back packed, the grainy one never went.
  EXPECT_EQ(flatPaints, 1);
  EXPECT_EQ(noisePaints, 1);
}

TEST_F(FlatAndGrainy, ANewSceneLetsPackedTexturesGoAtOnceAndKeepsTheOthers) {
  SpriteTextureCache cache(canvas.renderer);
  const std::vector<uint32_t> flatFirst = canvas.Draw(cache.Get(flat));
  SDL_Texture* grainyTexture = cache.Get(grainy);
  cache.DropPacked();
  SDL_RenderPresent(canvas.renderer);
  EXPECT_EQ(canvas.Pixels(), flatFirst) << "letting textures go leaves the picture as it was";
  EXPECT_EQ(canvas.Draw(cache.Get(flat)), flatFirst);
  EXPECT_EQ(cache.Get(grainy), grainyTexture);
  EXPECT_EQ(flatPaints, 1);
  EXPECT_EQ(noisePaints, 1);
}

TEST(SpriteTextureCache, APicturePaintedInStripsDrawsAsTheSamePictureWhole) {
  Canvas canvas;
  ASSERT_TRUE(canvas.renderer);
  const int height = 3 * kSize;  // several strips, the last one short
  const std::vector<uint32_t> pixels = Gradient(height);
  auto whole = std::make_shared<Sprite>();
  whole->width = kSize;
  whole->height = height;
  whole->pixels = pixels;
  auto strips = std::make_shared<Sprite>();
  strips->width = kSize;
  strips->height = height;
  strips->paintRows = [pixels](int first, int count) {
    return std::vector<uint32_t>(pixels.begin() + first * kSize, pixels.begin() + (first + count) * kSize);
  };
  strips->paint = [pixels] { return pixels; };

  SpriteTextureCache cache(canvas.renderer);
  EXPECT_EQ(canvas.Draw(cache.Get(strips)), canvas.Draw(cache.Get(whole)));
}

TEST_F(FlatAndGrainy, PixelsHandedOverPackedDrawAsPaintedAndComeBackWithoutBeingHandedOverAgain) {
  auto packed = std::make_shared<Sprite>(*flat);
  packed->id = Sprite::NextId();
  int handovers = 0;
  packed->paintPacked = [&handovers] {
    ++handovers;
    return PackedPixels(Gradient(kSize), kSize);
  };
  SpriteTextureCache cache(canvas.renderer);
  const std::vector<uint32_t> painted = canvas.Draw(cache.Get(flat));
  EXPECT_EQ(canvas.Draw(cache.Get(packed)), painted);
  for (uint64_t frame = 0; frame <= SpriteTextureCache::kIdleFrames + 1; ++frame) cache.DropUnused();
  EXPECT_EQ(canvas.Draw(cache.Get(packed)), painted);
  EXPECT_EQ(handovers, 1);
  EXPECT_EQ(flatPaints, 1) << "only the sprite without packed pixels was painted";
  EXPECT_TRUE(packed->pixels.empty()) << "the packed pixels were never unpacked whole";
}

}  // namespace
}  // namespace lapswap
