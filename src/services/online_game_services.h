// The services client of a LapSwap leaderboard server (lapswap-server): an
// account made at the first sign-in, whose token is kept in the data folder
// where only the player may read it (it survives signing out, so signing in
// again is the same account); run tickets taken while online, a few spare
// per track, so a run started offline still has one; and an outbox of
// finished runs that waits in the data folder until the server has answered
// each of them, so a result is never lost and never counted twice.
// Requests go through a transport; their answers are handled on the game's
// thread, on a later frame, through the world's post box.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "services/game_services_client.h"
#include "services/http_transport.h"
#include "services/json_store.h"
#include "services/online_store.h"
#include "services/services_context.h"

namespace lapswap {

class OnlineGameServices : public GameServicesClient {
 public:
  /// Unused tickets kept per track.
  static constexpr size_t kSpareTickets = 2;
  /// The files in the data folder: the account (readable by the player alone) and the queues.
  static constexpr const char* kAccountFile = "online-account.json";
  static constexpr const char* kQueueFile = "online.json";

  /// Keeps its files in the context's data folder.
  OnlineGameServices(const ServicesContext& context, std::unique_ptr<HttpTransport> transport, std::string serverUrl);
  ~OnlineGameServices() override;

  void Activate() override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(Done done) override;
  void SignOut() override;
  void LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) override;
  /// The server keeps the boards from verified runs alone: a bare score is
  /// not sent (the total board follows the verified bests by itself).
  void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  std::optional<RunTicket> TakeRunTicket(int track) override;
  /// Puts a run played on a ticket in the outbox and sends what is waiting;
  /// a run without a ticket stays local.
  void ReportRun(const RecordedRun& run, Done done) override;
  std::string DisplayName() const override;

  /// The name shown on the boards: 1 to 16 printable characters, or none.
  void SetPlayerName(std::optional<std::string> name, Done done);
  /// Removes the account and its scores at the server, then its token here.
  void DeleteAccount(Done done);

  size_t outboxSize() const;
  size_t spareTickets(int track) const;
  bool hasAccount() const { return accounts_.count(url_) != 0; }

 private:
  using Then = std::function<void(const HttpResponse&)>;
  void Call(const std::string& method, const std::string& path, const nlohmann::json& body, Then then);
  void Later(Done done, bool success) const;
  void MakeAccount(Done done);
  void SaveAccounts();
  void SaveQueues();
  OnlineQueue& Queue();
  /// Tickets and results go out whenever the server may be reachable.
  void Refill();
  void Flush() override;

  World& world_;
  std::unique_ptr<HttpTransport> transport_;
  std::string url_;
  JsonStore accountFile_, queueFile_;
  OnlineAccounts accounts_;
  OnlineQueues queues_;
  bool signedIn_ = false;
  bool signingIn_ = false;
  bool flushing_ = false;
  bool refilling_ = false;
  // Answers that arrive after this client is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lapswap
