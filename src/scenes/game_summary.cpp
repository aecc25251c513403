/*
 * Reads the live world into the summary's JSON: run fields come from the GameManager, scores from
 * the player data behind its preferences, so both must exist before the call.
 */
#include "scenes/game_summary.h"

#include "core/game_manager.h"
#include "engine/world.h"

namespace lapswap {

void AddGameSummary(World& world, nlohmann::json& summary) {
  summary["scene"] = world.activeSceneName();
  GameManager& gm = GameManager::Of(world);
  summary["state"] = GameStateName(gm.gameState);
  summary["selectedTrack"] = gm.SelectedTrack;
  summary["laps"] = gm.laps;
  const PlayerData& player = *gm.gamePrefs->Player;
  nlohmann::json bests = nlohmann::json::array();
  // Tracks count from 0 here, so the array keeps track order.
  for (int i = 0; i < PlayerData::kTrackCount; ++i) bests.push_back(player.GetTrackScore(i));
  summary["bests"] = bests;
  summary["total"] = player.TotalScore();
}

}  // namespace lapswap
