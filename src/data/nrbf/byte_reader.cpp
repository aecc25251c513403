/*
 * Decodes integers, raw spans and length-prefixed strings, checking how many bytes remain before
 * it takes them.
 */
#include "data/nrbf/byte_reader.h"

namespace lapswap::nrbf {

bool ByteReader::ReadU8(std::uint8_t& out) {
  if (Remaining() < 1) return false;
  out = mBytes[mOffset++];
  return true;
}

bool ByteReader::ReadI32(std::int32_t& out) {
  if (Remaining() < 4) return false;
  std::uint32_t v = 0;
  // Starts at the highest byte: 2C 01 00 00 becomes 0x0000012C, which is 300.
  for (int i = 3; i >= 0; --i) v = (v << 8) | mBytes[mOffset + static_cast<std::size_t>(i)];
  mOffset += 4;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ByteReader::ReadBytes(std::size_t count, std::span<const std::uint8_t>& out) {
  if (Remaining() < count) return false;
  // The span points into the stream's bytes and is no copy.
  out = mBytes.subspan(mOffset, count);
  mOffset += count;
  return true;
}

bool ByteReader::ReadLengthPrefixedString(std::size_t maxBytes, std::string& out) {
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    std::uint8_t b = 0;
    if (!ReadU8(b)) return false;
    // The fifth byte may only carry the top bits of a 31-bit length.
    if (i == 4 && b > 0x07) return false;
    // Each byte adds seven bits, lowest first: AC 02 gives 44 + (2 << 7) = 300.
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
    if (i == 4) return false;
  }
  if (length > maxBytes || length > Remaining()) return false;
  std::span<const std::uint8_t> raw;
  if (!ReadBytes(length, raw)) return false;
  out.assign(raw.begin(), raw.end());
  return true;
}

}  // namespace lapswap::nrbf
