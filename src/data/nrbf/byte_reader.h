// Bounds-checked little-endian cursor over the bytes of a stream. Every read
// either succeeds completely or returns false and leaves the cursor unusable
// for further meaning (the caller stops).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lapswap::nrbf {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : mBytes(bytes) {}

  bool ReadU8(std::uint8_t& out);
  bool ReadI32(std::int32_t& out);
  /// Takes `count` raw bytes; fails when fewer remain.
  bool ReadBytes(std::size_t count, std::span<const std::uint8_t>& out);
  /// A string whose byte length comes first as a 7-bit variable-length
  /// integer of at most five bytes. Fails on a malformed length, a length
  /// beyond the remaining bytes or beyond `maxBytes`.
  bool ReadLengthPrefixedString(std::size_t maxBytes, std::string& out);

  std::size_t Offset() const { return mOffset; }
  std::size_t Remaining() const { return mBytes.size() - mOffset; }

 private:
  std::span<const std::uint8_t> mBytes;
  std::size_t mOffset = 0;
};

}  // namespace lapswap::nrbf
