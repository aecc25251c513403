/*
 * Talks to a leaderboard server in JSON over HTTP, with an account and a queue kept per server
 * address. Call sends each request and brings its answer back to the game's thread. Refill fetches
 * run tickets ahead of time, TakeRunTicket gives one to a starting run, ReportRun puts the
 * finished run in the outbox, and Flush sends the outbox one entry at a time. Account and queue
 * changes are saved as they happen. Activate comes before SignIn, because it replaces both maps
 * with what the files hold.
 */
#include "services/online_game_services.h"

#include "engine/log.h"
#include "engine/world.h"
#include "services/service_ids.h"
#include "services/service_overlay.h"

namespace lapswap {
namespace {
using nlohmann::json;
constexpr int kBoardRows = 10;

// Bad JSON, or a body that is no object, becomes an empty object, so callers can test for keys at
// once.
json Parse(const HttpResponse& r) {
  json j = json::parse(r.body, nullptr, false);
  return j.is_object() ? j : json::object();
}

// Ids may come as a number or as text: 42 and "42" both give "42", anything else an empty string.
// Unsigned is tried first, since values above the int64_t range would not survive the second
// branch.
std::string IdText(const json& v) {
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return v.is_string() ? v.get<std::string>() : "";
}

/// The answer closes an outbox entry: accepted, refused for good, or the ticket is gone.
bool Settles(int status) { return status == 200 || status == 400 || status == 404 || status == 409 || status == 422; }

// Without a name the player is shown by the first six characters of the id: rank 3, player
// 123456789 and score 57 give "#3  player 123456  57".
std::string EntryLine(const json& e) {
  std::string name = e.contains("name") && e["name"].is_string()
                         ? e["name"].get<std::string>()
                         : "player " + IdText(e.value("player", json())).substr(0, 6);
  return "#" + std::to_string(e.value("rank", 0)) + "  " + name + "  " + std::to_string(e.value("score", 0));
}
}  // namespace

// The account file holds the token and so gets mode 0600; the queue file keeps JsonStore's
// default.
OnlineGameServices::OnlineGameServices(const ServicesContext& context, std::unique_ptr<HttpTransport> transport,
                                       std::string serverUrl)
    : world_(context.world),
      transport_(std::move(transport)),
      url_(std::move(serverUrl)),
      accountFile_(context.dataDir + "/" + kAccountFile, "online", 0600),
      queueFile_(context.dataDir + "/" + kQueueFile, "online") {}

// Clearing alive_ first makes answers still waiting in the post box find false and leave this
// client alone.
OnlineGameServices::~OnlineGameServices() {
  *alive_ = false;
  // The transport ends its worker before the rest of this client goes.
  transport_.reset();
}

// Both maps are cleared first, so a missing or refused file leaves them empty. A reader that
// returns false makes JsonStore treat its file as damaged.
void OnlineGameServices::Activate() {
  accounts_.clear();
  queues_.clear();
  accountFile_.Read([this](const json& j) {
    Result<OnlineAccounts> read = OnlineAccountsFromJson(j);
    if (read) accounts_ = *std::move(read);
    return read.Ok();
  });
  queueFile_.Read([this](const json& j) {
    Result<OnlineQueues> read = OnlineQueuesFromJson(j);
    if (read) queues_ = *std::move(read);
    return read.Ok();
  });
}

std::string OnlineGameServices::DisplayName() const { return GameConsts::Services::OnlineName; }

// A null body is sent as no body, while json::object() is sent as "{}". The token is looked up at
// this moment, so a change of account affects later requests only.
void OnlineGameServices::Call(const std::string& method, const std::string& path, const json& body, Then then) {
  HttpRequest request{method, path, body.is_null() ? std::string() : body.dump(), ""};
  if (auto it = accounts_.find(url_); it != accounts_.end()) request.bearer = it->second.token;
  std::weak_ptr<bool> alive = alive_;
  // The answer comes on the transport's worker: it reaches this client only
  // through the world's post box, on the game's thread.
  transport_->Send(std::move(request), [box = world_.postBox(), alive, then = std::move(then)](HttpResponse r) {
    box->Post([alive, then, r = std::move(r)] {
      if (auto a = alive.lock(); a && *a) then(r);
    });
  });
}

void OnlineGameServices::Later(Done done, bool success) const {
  if (!done) return;
  world_.Post([done = std::move(done), success] { done(success); });
}

// Gives this server's queue, emptying it first when it belongs to another player: with 7 stored
// and 9 as the current account, the old tickets and results go and player becomes 9. Player 0
// stands for no account.
OnlineQueue& OnlineGameServices::Queue() {
  OnlineQueue& q = queues_[url_];
  int64_t player = hasAccount() ? accounts_[url_].player : 0;
  if (q.player != player) {
    // Tickets and results of another account cannot be used by this one.
    if (q.player != 0 && !q.outbox.empty())
      Log("online: dropping " + std::to_string(q.outbox.size()) + " results of an account that is gone");
    q = OnlineQueue{};
    q.player = player;
  }
  return q;
}

void OnlineGameServices::SaveAccounts() { accountFile_.Write(OnlineAccountsToJson(accounts_)); }

// Erasing a queue of player 0 also ends any reference Queue gave to it.
void OnlineGameServices::SaveQueues() {
  std::erase_if(queues_, [](const auto& entry) { return entry.second.player == 0; });
  queueFile_.Write(OnlineQueuesToJson(queues_));
}

// Checks a kept account at the server, or makes one when there is none. signingIn_ stays set when
// the check leads on to MakeAccount, so another SignIn meanwhile fails.
void OnlineGameServices::SignIn(Done done) {
  if (signingIn_) return Later(std::move(done), false);
  signingIn_ = true;
  if (!hasAccount()) return MakeAccount(std::move(done));
  Call("GET", "/v1/players/me", nullptr, [this, done = std::move(done)](const HttpResponse& r) mutable {
    if (r.status == 401) {
      // The account is gone at the server: a new one takes its place.
      accounts_.erase(url_);
      SaveAccounts();
      return MakeAccount(std::move(done));
    }
    // Signed in with the kept token, also while the server does not answer:
    // runs then take spare tickets and results wait in the outbox.
    signingIn_ = false;
    signedIn_ = true;
    if (done) done(true);
    Refill();
    Flush();
  });
}

// Signs in only on a 201 with a text token and an integer player. signingIn_ is cleared on failure
// too, so SignIn can be tried again.
void OnlineGameServices::MakeAccount(Done done) {
  Call("POST", "/v1/players", json::object(), [this, done = std::move(done)](const HttpResponse& r) {
    signingIn_ = false;
    json j = Parse(r);
    if (r.status != 201 || !j.contains("token") || !j["token"].is_string() || !j.contains("player") ||
        !j["player"].is_number_integer()) {
      if (done) done(false);
      return;
    }
    accounts_[url_] = {j["player"].get<int64_t>(), j["token"].get<std::string>()};
    SaveAccounts();
    signedIn_ = true;
    if (done) done(true);
    Refill();
  });
}

void OnlineGameServices::SignOut() { signedIn_ = false; }

void OnlineGameServices::LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) {
  if (!signedIn_ || !query) return Later(std::move(done), false);
  Call("GET", "/v1/leaderboards/" + query->id + "?limit=1", nullptr, [query, done](const HttpResponse& r) {
    json j = Parse(r);
    if (r.status != 200) {
      if (done) done(false);
      return;
    }
    const json& you = j.contains("you") ? j["you"] : json();
    // A player without a score is a successful load with nullopt; only a status other than 200
    // fails.
    query->localUserScore = you.is_object() && you.contains("score") && you["score"].is_number_integer()
                                ? std::optional<int64_t>(you["score"].get<int64_t>())
                                : std::nullopt;
    if (done) done(true);
  });
}

// Sends nothing, as laps reach the server with their replay through ReportRun. Only the total's
// board is answered with success, and only when signed in.
void OnlineGameServices::ReportScore(int64_t, const std::string& id, Done done) {
  Later(std::move(done), signedIn_ && id == GameConsts::LeaderBoards::LeaderBoardId);
}

void OnlineGameServices::ReportProgress(const std::string& id, double progress, Done done) {
  // Unlike the local client, which answers partial progress with success, this one fails it.
  if (!signedIn_ || progress < 100.0) return Later(std::move(done), false);
  Call("POST", "/v1/achievements/" + id, json::object(), [done](const HttpResponse& r) {
    if (done) done(r.status == 200);
  });
}

// Hands out a ticket fetched earlier, so a run can start without waiting for the server. With none
// left for the track, this run gets nothing and Refill asks for later ones.
std::optional<RunTicket> OnlineGameServices::TakeRunTicket(int track) {
  if (!signedIn_ || !hasAccount()) return std::nullopt;
  OnlineQueue& q = Queue();
  auto it = std::find_if(q.tickets.begin(), q.tickets.end(), [&](const SpareTicket& t) { return t.track == track; });
  std::optional<RunTicket> ticket;
  if (it != q.tickets.end()) {
    ticket = RunTicket{it->run, it->seed};
    // Removed and saved before it is returned, so that it is not given out again after a restart.
    q.tickets.erase(it);
    SaveQueues();
  }
  Refill();
  Flush();
  return ticket;
}

// Success means that the result was queued, not that the server accepted it. A run without a
// ticket is refused, since the ticket's run id is what its result is sent under.
void OnlineGameServices::ReportRun(const RecordedRun& run, Done done) {
  if (!signedIn_ || !run.ticket || !hasAccount()) return Later(std::move(done), false);
  // Kept in the data folder before it is sent: a result the server has not
  // answered survives the game's end and goes out later.
  Queue().outbox.push_back({run.ticket->run, run.track, run.laps, run.replay});
  SaveQueues();
  Flush();
  Later(std::move(done), true);
}

// Asks for one ticket at a time, for the first track that is short, and each ticket received
// starts the next request. Were kSpareTickets 2 and the tracks held 2, 1, 0 and 2, the requests
// would be for tracks 2, 3 and 3. A failed request ends the chain until another call.
void OnlineGameServices::Refill() {
  if (refilling_ || !hasAccount()) return;
  OnlineQueue& q = Queue();
  for (int track = 1; track <= 4; ++track) {
    size_t have = std::count_if(q.tickets.begin(), q.tickets.end(),
                                [&](const SpareTicket& t) { return t.track == track; });
    if (have >= kSpareTickets) continue;
    refilling_ = true;
    Call("POST", "/v1/runs", {{"track", track}}, [this, track](const HttpResponse& r) {
      refilling_ = false;
      json j = Parse(r);
      if (r.status != 201 || !j.contains("seed") || !j["seed"].is_number_unsigned() ||
          IdText(j.value("run", json())).empty())
        return;
      Queue().tickets.push_back({IdText(j["run"]), j["seed"].get<uint64_t>(), track});
      SaveQueues();
      Refill();
      Flush();
    });
    return;
  }
}

// Sends the oldest result and, once it is settled, the next. With A and B waiting, 200 for A
// removes it and sends B; if B then gets status 0, it stays until another call.
void OnlineGameServices::Flush() {
  if (flushing_ || !hasAccount()) return;
  OnlineQueue& q = Queue();
  if (q.outbox.empty()) return;
  flushing_ = true;
  const OutboxEntry& e = q.outbox.front();
  const std::string run = e.run;
  Call("POST", "/v1/runs/" + run + "/result", {{"laps", e.laps}, {"replay", RunReplayToJson(e.replay)}},
       [this, run](const HttpResponse& r) {
         flushing_ = false;
         if (!Settles(r.status)) return;  // no answer yet: the result waits for the next chance
         OnlineQueue& queue = Queue();
         if (r.status != 200) {
           json j = Parse(r);
           Log("online: the server did not take run " + run + ": " + j.value("error", std::to_string(r.status)));
         }
         // Removed by run id, not from the front, because the queue may have been emptied for
         // another account meanwhile.
         std::erase_if(queue.outbox, [&](const OutboxEntry& entry) { return entry.run == run; });
         SaveQueues();
         Flush();
       });
}

// Looks the queue up without Queue(), which could create or empty it.
size_t OnlineGameServices::outboxSize() const {
  auto it = queues_.find(url_);
  return it == queues_.end() ? 0 : it->second.outbox.size();
}

size_t OnlineGameServices::spareTickets(int track) const {
  auto it = queues_.find(url_);
  if (it == queues_.end()) return 0;
  return std::count_if(it->second.tickets.begin(), it->second.tickets.end(),
                       [&](const SpareTicket& t) { return t.track == track; });
}

void OnlineGameServices::SetPlayerName(std::optional<std::string> name, Done done) {
  if (!hasAccount()) return Later(std::move(done), false);
  Call("PATCH", "/v1/players/me", {{"name", name ? json(*name) : json(nullptr)}}, [done](const HttpResponse& r) {
    if (done) done(r.status == 200);
  });
}

void OnlineGameServices::DeleteAccount(Done done) {
  if (!hasAccount()) return Later(std::move(done), false);
  Call("DELETE", "/v1/players/me", nullptr, [this, done](const HttpResponse& r) {
    // A 401 counts as gone too, since the server refuses the token. Any other status keeps the
    // account and its unsent results.
    bool gone = r.status == 204 || r.status == 401;
    if (gone) {
      accounts_.erase(url_);
      queues_.erase(url_);
      SaveAccounts();
      SaveQueues();
      signedIn_ = false;
    }
    if (done) done(gone);
  });
}

void OnlineGameServices::ShowLeaderboardUI() {
  if (!signedIn_) return;
  using namespace GameConsts::LeaderBoards;
  struct Board {
    const char* label;
    std::string id;
  };
  auto boards = std::make_shared<std::vector<Board>>(std::vector<Board>{{"Total of bests", LeaderBoardId},
                                                                        {"Track 1", LEAD_TRACK_1},
                                                                        {"Track 2", LEAD_TRACK_2},
                                                                        {"Track 3", LEAD_TRACK_3},
                                                                        {"Track 4", LEAD_TRACK_4}});
  // One slot per board, so that each answer lands at its own index; the callbacks share this state
  // until the last has run.
  auto answers = std::make_shared<std::vector<json>>(boards->size());
  auto left = std::make_shared<size_t>(boards->size());
  for (size_t i = 0; i < boards->size(); ++i) {
    Call("GET", "/v1/leaderboards/" + (*boards)[i].id + "?limit=" + std::to_string(kBoardRows), nullptr,
         [this, boards, answers, left, i](const HttpResponse& r) {
           (*answers)[i] = r.status == 200 ? Parse(r) : json();
           // Failed requests count down too, so the overlay opens once, after the last of the five
           // answers.
           if (--*left > 0) return;
           // The top ten of the total, then the player's own place on every board.
           std::vector<std::string> lines;
           const json& total = (*answers)[0];
           if (total.is_object() && total.contains("entries") && total["entries"].is_array())
             for (const json& e : total["entries"]) lines.push_back(EntryLine(e));
           if (lines.empty()) lines.push_back("No verified runs yet");
           for (size_t b = 0; b < boards->size(); ++b) {
             const json& a = (*answers)[b];
             std::string place = "-";
             // Parse gives at least an empty object, so null marks a failed request, while "-"
             // marks a board where the player has no place.
             if (a.is_null())
               place = "offline";
             else if (a.contains("you") && a["you"].is_object())
               place = "#" + std::to_string(a["you"].value("rank", 0)) + "  (" +
                       std::to_string(a["you"].value("score", 0)) + ")";
             lines.push_back(std::string((*boards)[b].label) + " - you: " + place);
           }
           ServiceOverlay::Show(world_, "Leaderboards", lines);
         });
  }
}

void OnlineGameServices::ShowAchievementsUI() {
  if (!signedIn_) return;
  Call("GET", "/v1/achievements", nullptr, [this](const HttpResponse& r) {
    json j = Parse(r);
    std::vector<std::string> lines;
    if (r.status != 200 || !j.contains("achievements") || !j["achievements"].is_array()) {
      lines.push_back("The server does not answer");
    } else {
      // Entries without a text id are skipped, and the unlock time is cut to its first 10
      // characters.
      for (const json& a : j["achievements"])
        if (a.is_object() && a.contains("id") && a["id"].is_string())
          lines.push_back("[x] " + a["id"].get<std::string>() + "  " +
                          a.value("unlocked", std::string()).substr(0, 10));
      if (lines.empty()) lines.push_back("None unlocked yet");
    }
    ServiceOverlay::Show(world_, "Achievements", lines);
  });
}

}  // namespace lapswap
