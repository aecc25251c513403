// The game's one palette: bright, flat colours with a dark ink for outlines and
// faces and a warm cream for panels and highlights. Every picture draws from here.
#pragma once

#include <array>

#include "content/raster.h"

namespace lapswap::art {

inline constexpr Color kInk = Hex(0x2B2D42);    ///< outlines, pupils, text on light panels
inline constexpr Color kCream = Hex(0xFFF8E7);  ///< panels, eye whites, highlights
inline constexpr Color kShadow = Hex(0x1B1C2E, 0.45f);
inline constexpr Color kSkyTop = Hex(0x8FD8FF);     ///< backdrop, top
inline constexpr Color kSkyBottom = Hex(0x5B7CFA);  ///< backdrop, bottom
inline constexpr Color kSun = Hex(0xFFC93C);        ///< the player's runner, lap badge accent
inline constexpr Color kCoral = Hex(0xFF6B6B);
inline constexpr Color kMint = Hex(0x3DDC97);
inline constexpr Color kViolet = Hex(0x9B5DE5);
inline constexpr Color kOrange = Hex(0xFF9F1C);
inline constexpr Color kPink = Hex(0xF15BB5);
inline constexpr Color kTeal = Hex(0x00BBF9);
inline constexpr Color kIndigo = Hex(0x4361EE);
inline constexpr Color kGrey = Hex(0xB8BCC8);       ///< disabled controls
inline constexpr Color kCheckDark = Hex(0x2B2D42);  ///< start line squares
inline constexpr Color kCheckLight = Hex(0xFFFFFF);

/// Opponent body colours, all distinct from the runner's kSun.
inline constexpr std::array<Color, 6> kOpponentColours = {kCoral, kMint, kViolet, kIndigo, kPink, kTeal};

/// Colours of one track: road surface, the kerb stripe pair and the lane markings.
struct TrackColours {
  Color road, kerbA, kerbB, marking;
};
inline constexpr std::array<TrackColours, 4> kTrackColours = {{
    {Hex(0x3D5A80), kCream, kTeal, kCream},    // 1: slate blue
    {Hex(0x6D3B6E), kCream, kPink, kCream},    // 2: plum
    {Hex(0x2D6A4F), kCream, kMint, kCream},    // 3: forest
    {Hex(0x8C3F35), kCream, kOrange, kCream},  // 4: brick
}};

/// Accent of each countdown picture: 3, 2, 1, GO.
inline constexpr std::array<Color, 4> kCountdownColours = {kCoral, kOrange, kSun, kMint};

}  // namespace lapswap::art
