/*
 * Appends values to a growing byte vector in the layout that ByteReader takes apart.
 */
#include "data/nrbf/byte_writer.h"

namespace lapswap::nrbf {

void ByteWriter::WriteI32(std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) mBytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::WriteLengthPrefixedString(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // The body runs at least once, so an empty text still writes its length byte 0.
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    mBytes.push_back(b);
  } while (length != 0);
  mBytes.insert(mBytes.end(), text.begin(), text.end());
}

}  // namespace lapswap::nrbf
