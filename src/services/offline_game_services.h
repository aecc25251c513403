// The client of a player without an account: every sign-in fails (on a later
// frame), nothing is ever signed in, reports are dropped.
#pragma once

#include "services/game_services_client.h"
#include "services/services_context.h"

namespace lapswap {

class OfflineGameServices : public GameServicesClient {
 public:
  explicit OfflineGameServices(const ServicesContext& context) : world_(context.world) {}

  void Activate() override {}
  bool IsSignedIn() const override { return false; }
  void SignIn(Done done) override;
  void SignOut() override {}
  void LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ShowLeaderboardUI() override {}
  void ShowAchievementsUI() override {}

 private:
  void Fail(Done done) const;

  World& world_;
};

}  // namespace lapswap
