#include "services/offline_game_services.h"

namespace lapswap {

// Completions come on a later frame, as from a real service.
void OfflineGameServices::Fail(Done done) const {
  if (done) world_.Post([done = std::move(done)] { done(false); });
}

void OfflineGameServices::SignIn(Done done) { Fail(std::move(done)); }
void OfflineGameServices::LoadScores(std::shared_ptr<LeaderboardQuery>, Done done) { Fail(std::move(done)); }
void OfflineGameServices::ReportScore(int64_t, const std::string&, Done done) { Fail(std::move(done)); }
void OfflineGameServices::ReportProgress(const std::string&, double, Done done) { Fail(std::move(done)); }

}  // namespace lapswap
