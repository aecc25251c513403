#include "engine/packed_pixels.h"

#include <algorithm>
#include <cstddef>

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

std::vector<uint32_t> PackedPixels::Unpack() const { return Reader(*this).Next(count_); }

std::vector<uint32_t> PackedPixels::Reader::Next(size_t count) {
  const PackedPixels& p = *packed_;
  const std::vector<uint32_t>& words = p.words_;
  const size_t n = std::min(count, p.count_ - read_);
  std::vector<uint32_t> out(n);
  // The differences first, a run at a time; a run may go on into the next read.
  for (size_t filled = 0; filled < n;) {
    if (runLeft_ == 0) {
      if (word_ >= words.size()) break;  // what the words do not cover stays 0
      const uint32_t header = words[word_++];
      literal_ = (header & kLiteral) != 0;
      runLeft_ = literal_ ? std::min<size_t>(header & ~kLiteral, words.size() - word_) : header;
      if (!literal_) {
        if (word_ >= words.size()) break;
        repeated_ = words[word_++];
      }
      continue;
    }
    const size_t take = std::min(runLeft_, n - filled);
    if (literal_) {
      std::copy_n(&words[word_], take, &out[filled]);
      word_ += take;
    } else {
      std::fill_n(&out[filled], take, repeated_);
    }
    filled += take;
    runLeft_ -= take;
  }
  // Then each pixel from the one above it: in the rows read before while
  // those are near, in this read after.
  const size_t width = p.width_;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = read_ + i;
    if (at < width) continue;
    out[i] += i >= width ? out[i - width] : above_[above_.size() + i - width];
  }
  read_ += n;
  if (n >= width) {
    above_.assign(out.end() - static_cast<std::ptrdiff_t>(width), out.end());
  } else {
    above_.insert(above_.end(), out.begin(), out.end());
    if (above_.size() > width) above_.erase(above_.begin(), above_.end() - static_cast<std::ptrdiff_t>(width));
  }
  return out;
}

}  // namespace lapswap
