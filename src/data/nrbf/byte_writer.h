// Little-endian byte sink for writing a stream.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace lapswap::nrbf {

class ByteWriter {
 public:
  void WriteU8(std::uint8_t value) { mBytes.push_back(value); }
  void WriteI32(std::int32_t value);
  /// The byte length as a 7-bit variable-length integer, then the bytes.
  void WriteLengthPrefixedString(std::string_view text);

  const std::vector<std::uint8_t>& Bytes() const { return mBytes; }
  std::vector<std::uint8_t> Take() { return std::move(mBytes); }

 private:
  std::vector<std::uint8_t> mBytes;
};

}  // namespace lapswap::nrbf
