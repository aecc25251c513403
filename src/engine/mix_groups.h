// Sounds of one mix group (AudioClip::mixGroup) count as one voice in the
// mix: while n of them play, each plays at 1/n of its volume, so however many
// sound at once, together they peak no higher than the loudest one alone. A
// crowd of small sounds (every opponent changing lane) then never grows over
// the one sound that matters (the player's own).
#pragma once

#include <unordered_map>

namespace lapswap {

class AudioSource;
class World;

/// For every source of `world` playing a clip of a group, the share of its
/// volume it gets in the mix: 1/n while n playing sources have clips of that
/// group. Sources without a group, or not playing, are absent (share 1).
std::unordered_map<const AudioSource*, float> MixGroupShares(const World& world);

/// The share of `source` in `shares` (1 when it is absent).
float ShareOf(const std::unordered_map<const AudioSource*, float>& shares, const AudioSource* source);

}  // namespace lapswap
