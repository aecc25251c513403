// A services client for tests: every request is recorded and its completion
// is held until the test releases it, in any order, with success or failure.
#pragma once

#include <optional>
#include <vector>

#include "services/game_services_client.h"

namespace lapswap {

class ScriptedGameServices : public GameServicesClient {
 public:
  struct Request {
    std::string operation;  ///< "signIn", "loadScores", "reportScore", "reportProgress", "showLeaderboards", ...
    std::string id;         ///< leaderboard or achievement identifier
    double value = 0;       ///< score or progress
    std::shared_ptr<LeaderboardQuery> query;
    Done done;
  };

  bool signedIn = false;
  int activations = 0;
  int flushes = 0;
  /// Every request in order, released or not.
  std::vector<Request> log;
  /// Requests whose completion is still held.
  std::vector<Request> pending;

  /// Completes pending request `index` (a sign-in also sets `signedIn`); a
  /// load may first be given the local user's score.
  void Complete(size_t index, bool success, std::optional<int64_t> localScore = std::nullopt);
  /// Index of the first pending request of `operation` (and `id` when given), or -1.
  int Find(const std::string& operation, const std::string& id = "") const;

  void Activate() override { ++activations; }
  bool IsSignedIn() const override { return signedIn; }
  void SignIn(Done done) override;
  void SignOut() override;
  void LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void Flush() override { ++flushes; }

 private:
  void Hold(Request r);
};

}  // namespace lapswap
