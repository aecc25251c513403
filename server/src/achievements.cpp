/*
 * Turns a player's best laps per track into the achievement identifiers they reach, and tells
 * whether a string is such an identifier. Both functions read the same table, so an identifier
 * added there is also known to the other.
 */
#include "achievements.h"

#include <algorithm>
#include <numeric>

#include "services/service_ids.h"

namespace lapswap::server {
namespace {
constexpr int kMasterLaps = 20;
constexpr int kNinjaLaps = 30;
constexpr int kTotalStep = 10;

struct Ids {
  std::vector<const std::string*> masters, ninjas, totals;
};

// Order carries meaning: masters and ninjas are indexed by track - 1, and totals[k] needs (k + 1)
// * 10 laps.
Ids AllIds() {
  using namespace GameConsts::Achievements;
  return {{&ACH_TRACK_1_MASTER, &ACH_TRACK_2_MASTER, &ACH_TRACK_3_MASTER, &ACH_TRACK_4_MASTER},
          {&ACH_TRACK_1_NINJA, &ACH_TRACK_2_NINJA, &ACH_TRACK_3_NINJA, &ACH_TRACK_4_NINJA},
          {&achievement_10_laps, &achievement_20_laps, &achievement_30_laps, &achievement_40_laps,
           &achievement_50_laps}};
}
}  // namespace

std::vector<std::string> ReachedAchievements(const std::vector<int>& bests) {
  Ids ids = AllIds();
  std::vector<std::string> out;
  for (size_t i = 0; i < bests.size() && i < ids.masters.size(); ++i) {
    if (bests[i] >= kMasterLaps) out.push_back(*ids.masters[i]);
    if (bests[i] >= kNinjaLaps) out.push_back(*ids.ninjas[i]);
  }
  // Bests of {22, 5, 0, 31} sum to 58, which gives all five totals besides masters 1 and 4 and
  // ninja 4.
  int total = std::accumulate(bests.begin(), bests.end(), 0);
  for (size_t k = 0; k < ids.totals.size(); ++k)
    if (total >= kTotalStep * static_cast<int>(k + 1)) out.push_back(*ids.totals[k]);
  return out;
}

bool KnownAchievement(const std::string& id) {
  Ids ids = AllIds();
  for (const auto* group : {&ids.masters, &ids.ninjas, &ids.totals})
    if (std::any_of(group->begin(), group->end(), [&](const std::string* s) { return *s == id; })) return true;
  return false;
}

}  // namespace lapswap::server
