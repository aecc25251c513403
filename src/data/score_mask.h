// How scores are held so that neither memory nor the save file shows them in
// plain form: stored word = (value + offset) XOR mask, wrapping in 32 bits,
// and the constants of the legacy score's two check values and of the
// per-track checksum. Changing any constant makes every existing save file's
// scores read as tampered, so they are fixed for good.
#pragma once

#include <cstdint>

namespace lapswap::score_mask {

inline constexpr std::uint32_t kMask = 0x5A3C96E1u;
inline constexpr std::uint32_t kLegacyOffset = 0x6B7A8998u;
inline constexpr std::uint32_t kTrackOffset = 0x1F2E3D4Cu;

inline constexpr std::uint32_t kCheck1Offset = 0x2468ACE1u;
inline constexpr std::uint32_t kCheck1Mask = 0x13579BDFu;
inline constexpr std::uint32_t kCheck2Offset = 0x7E1D3C5Bu;
inline constexpr std::uint32_t kCheck2Mask = 0x48C2F0A7u;

inline constexpr std::uint32_t kChecksumMultiplier = 0x9E3779B1u;
inline constexpr std::uint32_t kChecksumAddend = 0x7F4A7C15u;
inline constexpr std::uint32_t kChecksumMask = 0x2C1B3A49u;

constexpr std::int32_t Mask(std::int32_t value, std::uint32_t offset) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) + offset) ^ kMask);
}

constexpr std::int32_t Unmask(std::int32_t stored, std::uint32_t offset) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(stored) ^ kMask) - offset);
}

/// (value - offset) XOR mask, as both check values of the legacy score are made.
constexpr std::int32_t CheckValue(std::int32_t value, std::uint32_t offset, std::uint32_t mask) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) - offset) ^ mask);
}

}  // namespace lapswap::score_mask
