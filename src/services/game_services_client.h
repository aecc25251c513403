// What the game needs of an online leaderboard and achievement service.
// Completion callbacks always arrive on the main thread, on a later frame
// than the request, never inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/recorded_run.h"

namespace lapswap {

/// A query of one leaderboard; after a successful load it offers the local
/// user's own score, or nothing when the user has none.
struct LeaderboardQuery {
  std::string id;
  std::optional<int64_t> localUserScore;
};

class GameServicesClient {
 public:
  using Done = std::function<void(bool success)>;
  virtual ~GameServicesClient() = default;

  /// Configures the client with its defaults and makes it the active service.
  virtual void Activate() = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(Done done) = 0;
  virtual void SignOut() = 0;
  virtual void LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  /// A ticket for the run about to start on `track`, or nothing: the run then stays
  /// local, its randomness seeded by the game itself.
  virtual std::optional<RunTicket> TakeRunTicket(int track) {
    (void)track;
    return std::nullopt;
  }
  /// Reports a run that ended, with what proves its laps, to the leaderboard
  /// of its track; a service that needs no proof takes the lap count alone.
  virtual void ReportRun(const RecordedRun& run, Done done);
  /// The name the game shows for the service ("LapSwap Online").
  virtual std::string DisplayName() const;
  /// Keeps what the reports since the last call changed, all at once: called
  /// when a run ends, when the game is paused and when it quits. A service
  /// that keeps every report as it comes needs nothing here.
  virtual void Flush() {}
};

/// The leaderboard identifier of track 1 to 4.
const std::string& TrackLeaderboardId(int track);

}  // namespace lapswap
