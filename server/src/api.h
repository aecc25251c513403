// The HTTP API of the leaderboard service (JSON bodies; errors as
// {"error": "..."} with a 4xx status):
//   POST   /v1/players                 -> 201 {"player", "token", "name"}
//   GET    /v1/players/me              -> {"player", "name"}
//   PATCH  /v1/players/me {"name"}     -> {"player", "name"}
//   DELETE /v1/players/me              -> 204, the account and its scores gone
//   POST   /v1/runs {"track": 1..4}    -> 201 {"run", "seed"}
//   POST   /v1/runs/ID/result {"laps", "replay"}
//                                      -> {"accepted": true, "laps"} or 422 {"error", "accepted": false, "laps"}
//   GET    /v1/leaderboards/ID?limit=N -> {"entries": [{"rank", "player", "name", "score"}], "you": {...} | null}
//   GET    /v1/achievements            -> {"achievements": [{"id", "unlocked"}]}
//   POST   /v1/achievements/ID         -> {"id", "unlocked"} or 422 while the verified bests fall short
//   GET    /healthz                    -> {"ok": true, "schema": N}
// Every call but the first two sends "Authorization: Bearer TOKEN".
#pragma once

#include <array>
#include <memory>

#include "data/run_replay.h"
#include "race/track_data.h"
#include "rate_limiter.h"
#include "store.h"

namespace httplib {
class Server;
}

namespace lapswap::server {

struct ApiOptions {
  size_t maxBodyBytes = 1 << 20;
  int maxOpenTickets = 20;
  double verifyCpuSeconds = 2;
  double playerPerSecond = 20, playerBurst = 60;
  double addressPerSecond = 100, addressBurst = 300;
  RunReplayLimits replayLimits;
};

class Api {
 public:
  Api(Store& store, std::array<TrackData, 4> tracks, ApiOptions options);
  /// Adds the routes, the body cap, the rate limits and the error bodies to `server`.
  void Mount(httplib::Server& server);

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace lapswap::server
