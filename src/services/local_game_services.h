// The default services client: one local player profile kept in the data
// folder ("services.json"): per leaderboard the best reported score, per
// achievement whether and when it was unlocked. Reports change the profile in
// memory; Flush hands the changed profile to the file writer, which replaces
// the file atomically, so a run's many reports make one write. Its two
// screens are overlays drawn over the game, closed by a tap or the back key.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/stored_file.h"
#include "services/game_services_client.h"
#include "services/services_context.h"
#include "services/services_store.h"

namespace lapswap {

class LocalGameServices : public GameServicesClient {
 public:
  /// The profile file in the data folder.
  static constexpr const char* kStoreFile = "services.json";

  /// The profile is kStoreFile in the context's data folder (ServicesStore); a
  /// missing one reads as empty. It is read at Activate, once the writes
  /// handed to the file writer have ended. A damaged one is logged in one line
  /// and kept aside at once (StoredFile); what of it can be read is kept, the
  /// rest left out. When the copy fails, the damaged file is left as it is
  /// and nothing is written over it.
  explicit LocalGameServices(const ServicesContext& context);

  void Activate() override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(Done done) override;
  void SignOut() override;
  void LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  std::string DisplayName() const override;
  void Flush() override;

  const std::map<std::string, int64_t>& leaderboards() const { return store_.leaderboards; }
  /// Achievement id -> time of unlocking (UTC, ISO 8601).
  const std::map<std::string, std::string>& achievements() const { return store_.achievements; }

 private:
  void ReadStore();
  void Later(Done done, bool success) const;

  World& world_;
  std::shared_ptr<StoredFile> file_;
  bool signedIn_ = false;
  ServicesStore store_;
  /// The profile in memory differs from what was last handed to the writer.
  bool changed_ = false;
};

}  // namespace lapswap
