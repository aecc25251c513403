// Which achievements a player's verified bests reach: a track's master at 20
// laps and its ninja at 30, and the totals of the four bests at 10 to 50.
#pragma once

#include <string>
#include <vector>

namespace lapswap::server {

/// The achievement identifiers that `bests` (laps by track, index track - 1) reach.
std::vector<std::string> ReachedAchievements(const std::vector<int>& bests);
/// True for an identifier of one of the thirteen achievements.
bool KnownAchievement(const std::string& id);

}  // namespace lapswap::server
