/*
 * Splits a share of one equally among the playing sources of each mix group, four sources getting
 * 0.25 each, and looks a source's share up.
 */
#include "engine/mix_groups.h"

#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/world.h"

namespace lapswap {

// Shares need the final member counts, hence two passes. Keys are plain pointers, so the result
// must not outlive the sources.
std::unordered_map<const AudioSource*, float> MixGroupShares(const World& world) {
  std::unordered_map<std::string, std::vector<const AudioSource*>> groups;
  for (SceneObject* o : world.objects())
    for (AudioSource* source : o->GetComponents<AudioSource>())
      if (source->isPlaying() && !source->clip->mixGroup.empty()) groups[source->clip->mixGroup].push_back(source);
  std::unordered_map<const AudioSource*, float> shares;
  for (const auto& [group, members] : groups)
    for (const AudioSource* source : members) shares[source] = 1.0f / static_cast<float>(members.size());
  return shares;
}

// A source without an entry gets 1.
float ShareOf(const std::unordered_map<const AudioSource*, float>& shares, const AudioSource* source) {
  auto it = shares.find(source);
  return it == shares.end() ? 1.0f : it->second;
}

}  // namespace lapswap
