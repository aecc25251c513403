// Packed pictures come back exactly as they were, whatever their content,
// whole or a piece at a time, and the flat colours and gradients our art is
// made of pack into a small part of their size.
#include "engine/packed_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace lapswap {
namespace {

struct Picture {
  std::string name;
  int width;
  std::vector<uint32_t> pixels;
};

std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // A transparent rim around a face whose colour steps down the rows.
      bool rim = x < 3 || x >= width - 3;
      px.push_back(rim ? 0x00203040u : 0xFF000000u | static_cast<uint32_t>(y / 4) << 8 | 0x40);
    }
  return px;
}

std::vector<uint32_t> Noise(size_t n) {
  std::mt19937 random(7);
  std::vector<uint32_t> px(n);
  for (uint32_t& p : px) p = random();
  return px;
}

TEST(PackedPixels, UnpacksToThePixelsPacked) {
  std::vector<uint32_t> steps;  // runs of every length around the shortest packed one, and words that wrap
  for (uint32_t k = 0; k < 40; ++k) steps.insert(steps.end(), k % 6, k % 2 ? 0xFFFFFFFFu : k * 0x01010101u);
  const Picture pictures[] = {
      {"empty", 4, {}},
      {"one pixel", 1, {0x12345678u}},
      {"one column", 1, Noise(50)},
      {"a partial last row", 7, Noise(7 * 5 + 3)},
      {"noise", 33, Noise(33 * 17)},
      {"steps", 9, steps},
      {"gradient", 120, Gradient(120, 90)},
  };
  for (const Picture& p : pictures) {
    PackedPixels packed(p.pixels, p.width);
    EXPECT_EQ(packed.Unpack(), p.pixels) << p.name;
    EXPECT_EQ(packed.empty(), p.pixels.empty()) << p.name;
    // Read back in pieces shorter than a row, of a few rows, and cutting runs.
    for (size_t piece : {size_t{1}, size_t{5}, static_cast<size_t>(p.width) * 3 + 2}) {
      PackedPixels::Reader reader(packed);
      std::vector<uint32_t> read;
      for (std::vector<uint32_t> next; !(next = reader.Next(piece)).empty();)
        read.insert(read.end(), next.begin(), next.end());
      EXPECT_EQ(read, p.pixels) << p.name << " read " << piece << " at a time";
    }
  }
}

TEST(PackedPixels, FlatColoursAndGradientsPackSmall) {
  std::vector<uint32_t> gradient = Gradient(960, 640);
  EXPECT_LT(PackedPixels(gradient, 960).bytes() * 100, gradient.size() * sizeof(uint32_t));
  std::vector<uint32_t> noise = Noise(960 * 64);
  EXPECT_LT(PackedPixels(noise, 960).bytes(), noise.size() * sizeof(uint32_t) * 101 / 100);
}

}  // namespace
}  // namespace lapswap
