/*
 * Maps a track to its leaderboard id and gives clients their default ways to report a run and to
 * name themselves.
 */
#include "services/game_services_client.h"

#include "services/service_ids.h"

namespace lapswap {

const std::string& TrackLeaderboardId(int track) {
  using namespace GameConsts::LeaderBoards;
  static const std::string* ids[] = {&LEAD_TRACK_1, &LEAD_TRACK_2, &LEAD_TRACK_3, &LEAD_TRACK_4};
  // Track 1 is ids[0] and track 4 is ids[3].
  return *ids[track - 1];
}

void GameServicesClient::ReportRun(const RecordedRun& run, Done done) {
  ReportScore(run.laps, TrackLeaderboardId(run.track), std::move(done));
}

std::string GameServicesClient::DisplayName() const { return GameConsts::Services::OnlineName; }

}  // namespace lapswap
