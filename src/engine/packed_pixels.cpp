#include "engine/packed_pixels.h"

#include <algorithm>

namespace lapswap {
namespace {

constexpr uint32_t kLiteral = 0x80000000u;
constexpr size_t kMaxRun = kLiteral - 1;
/// Equal words from which a run is worth its two words.
constexpr size_t kShortestRun = 3;

}  // namespace

PackedPixels::PackedPixels(const std::vector<uint32_t>& pixels, int width)
    : width_(static_cast<size_t>(std::max(1, width))), count_(pixels.size()) {
  // Differences wrap around: adding the word above back gives the pixel exactly.
  auto delta = [&](size_t i) { return i < width_ ? pixels[i] : pixels[i] - pixels[i - width_]; };
  size_t literalStart = 0, i = 0;
  auto flushLiterals = [&](size_t end) {
    while (literalStart < end) {
      size_t n = std::min(end - literalStart, kMaxRun);
      words_.push_back(kLiteral | static_cast<uint32_t>(n));
      for (size_t k = literalStart; k < literalStart + n; ++k) words_.push_back(delta(k));
      literalStart += n;
    }
  };
  while (i < count_) {
    const uint32_t d = delta(i);
    size_t end = i + 1;
    while (end < count_ && end - i < kMaxRun && delta(end) == d) ++end;
    if (end - i >= kShortestRun) {
      flushLiterals(i);
      words_.push_back(static_cast<uint32_t>(end - i));
      words_.push_back(d);
      literalStart = end;
    }
    i = end;
  }
  flushLiterals(count_);
  words_.shrink_to_fit();
}

std::vector<uint32_t> PackedPixels::Unpack() const {
  std::vector<uint32_t> pixels(count_);
  size_t out = 0;
  for (size_t w = 0; w < words_.size() && out < count_;) {
    const uint32_t header = words_[w++];
    if (header & kLiteral) {
      size_t n = std::min<size_t>(header & ~kLiteral, words_.size() - w);
      std::copy_n(&words_[w], std::min(n, count_ - out), &pixels[out]);
      out += n;
      w += n;
    } else if (w < words_.size()) {
      std::fill_n(&pixels[out], std::min<size_t>(header, count_ - out), words_[w++]);
      out += header;
    }
  }
  for (size_t i = width_; i < count_; ++i) pixels[i] += pixels[i - width_];
  return pixels;
}

}  // namespace lapswap
