#include "services/offline_game_services.h"

#include "engine/world.h"

namespace lapswap {
namespace {
// Completions come on a later frame, as from a real service.
void Fail(GameServicesClient::Done done) {
  if (!done) return;
  if (World* w = World::Current()) w->Post([done = std::move(done)] { done(false); });
}
}  // namespace

void OfflineGameServices::SignIn(Done done) { Fail(std::move(done)); }
void OfflineGameServices::LoadScores(std::shared_ptr<LeaderboardQuery>, Done done) { Fail(std::move(done)); }
void OfflineGameServices::ReportScore(int64_t, const std::string&, Done done) { Fail(std::move(done)); }
void OfflineGameServices::ReportProgress(const std::string&, double, Done done) { Fail(std::move(done)); }

}  // namespace lapswap
