// Wraps a services client and traces every request and completion as a
// "service" event (operation, phase "request" or "complete", success, id, value).
#pragma once

#include <memory>

#include "services/game_services_client.h"
#include "services/services_context.h"

namespace lapswap {

class TracingGameServices : public GameServicesClient {
 public:
  /// Traces into the trace of the context's world.
  TracingGameServices(const ServicesContext& context, std::unique_ptr<GameServicesClient> inner)
      : trace_(context.world.trace), inner_(std::move(inner)) {}

  GameServicesClient& inner() { return *inner_; }

  void Activate() override;
  bool IsSignedIn() const override { return inner_->IsSignedIn(); }
  void SignIn(Done done) override;
  void SignOut() override;
  void LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  std::optional<RunTicket> TakeRunTicket(int track) override { return inner_->TakeRunTicket(track); }
  /// Traced as the report of the run's lap count to its track's leaderboard.
  void ReportRun(const RecordedRun& run, Done done) override;
  std::string DisplayName() const override { return inner_->DisplayName(); }
  /// Not traced: keeping the reports is the service's own business.
  void Flush() override { inner_->Flush(); }

 private:
  Trace& trace_;
  std::unique_ptr<GameServicesClient> inner_;
};

}  // namespace lapswap
