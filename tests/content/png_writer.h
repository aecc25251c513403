// A tiny PNG writer for looking at our sprites from tests: stored (uncompressed)
// deflate blocks with the crc32 and adler32 checks the format needs.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sprite.h"

namespace lapswap::testing {

// CRC-32 taken bit by bit from the low end. Passing an earlier result as `crc` continues it,
// because the inversion on entry undoes the one on return.
inline uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

/// Writes `sprite` as an RGBA PNG; returns false when the file cannot be written.
inline bool WritePng(const Sprite& sprite, const std::string& path) {
  // PNG stores its integers with the highest byte first.
  auto be32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  std::vector<uint8_t> raw;
  for (int y = 0; y < sprite.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < sprite.width; ++x) {
      uint32_t p = sprite.Pixels()[static_cast<size_t>(y) * sprite.width + x];
      // Red is in the lowest byte, so going upwards writes R, G, B, A.
      for (int s = 0; s < 32; s += 8) raw.push_back(static_cast<uint8_t>(p >> s));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  // A stored block holds at most 65535 bytes: 100000 bytes become blocks of 65535 and 34465, the
  // second marked as last. Testing for zero gives an empty picture one empty block.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    size_t len = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + len >= raw.size() ? 1 : 0);
    z.push_back(len & 0xFF), z.push_back(len >> 8);
    // The length is followed by its complement, both low byte first, unlike the PNG fields.
    z.push_back(~len & 0xFF), z.push_back((~len >> 8) & 0xFF);
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + len);
    if (raw.empty()) break;
  }
  be32(z, (b << 16) | a);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    be32(png, static_cast<uint32_t>(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length.
    be32(png, Crc32(&png[start], png.size() - start));
  };
  std::vector<uint8_t> header;
  be32(header, sprite.width);
  be32(header, sprite.height);
  // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
  // and no interlacing.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", header);
  chunk("IDAT", z);
  chunk("IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace lapswap::testing
