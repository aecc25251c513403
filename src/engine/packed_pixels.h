// A picture kept small while nothing needs its pixels: every pixel is stored
// as its difference from the one above it, and the differences as runs. Our
// pictures are mostly flat colours and vertical gradients, so a row is often
// one long run of the same difference; a 960 x 1280 panel packs into some
// 60 KB instead of 4.7 MB. Noise packs into a little more than its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lapswap {

class PackedPixels {
 public:
  PackedPixels() = default;
  /// Packs `pixels`, rows of `width` words each (a partial last row is kept as it is).
  PackedPixels(const std::vector<uint32_t>& pixels, int width);

  /// The pixels as they were packed.
  std::vector<uint32_t> Unpack() const;
  /// How many pixels were packed.
  size_t size() const { return count_; }
  /// Whether nothing was packed (an empty picture packs into nothing too).
  bool empty() const { return count_ == 0; }
  /// What the packed form holds, in bytes.
  size_t bytes() const { return words_.size() * sizeof(uint32_t); }

  /// Reads the pixels back in order, a few rows at a time, so that a big
  /// picture is used without ever being whole. Reads `packed`, which must
  /// outlive it.
  class Reader {
   public:
    explicit Reader(const PackedPixels& packed) : packed_(&packed) {}
    /// The next `count` pixels, fewer at the end.
    std::vector<uint32_t> Next(size_t count);

   private:
    const PackedPixels* packed_;
    size_t word_ = 0;       ///< the next word to read
    size_t read_ = 0;       ///< pixels read so far
    size_t runLeft_ = 0;    ///< pixels left in the run begun
    bool literal_ = false;  ///< whether that run's words follow one by one
    uint32_t repeated_ = 0;
    /// The last `width_` pixels read, the row above the next one.
    std::vector<uint32_t> above_;
  };

 private:
  size_t width_ = 0;
  size_t count_ = 0;  ///< pixels
  /// Runs: a header word, then either one word repeated (header = its count)
  /// or kLiteral | n followed by n words as they are.
  std::vector<uint32_t> words_;
};

}  // namespace lapswap
