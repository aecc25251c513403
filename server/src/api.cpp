/*
 * Serves the leaderboard's HTTP calls on top of a Store. A request first passes the address limit,
 * then its route; the handlers that act for a player authenticate before anything else, which also
 * applies the player limit. Handlers check their input and throw a Refusal for a 4xx answer, which
 * the route wrapper turns into JSON, while other exceptions reach the server's exception handler.
 * A run goes through two calls: one hands out a ticket with a seed, the other replays the posted
 * inputs from that seed and closes the ticket with the verdict.
 */
#include "api.h"

#include <httplib.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "achievements.h"
#include "scenes/run_verifier.h"
#include "secret.h"
#include "services/service_ids.h"

namespace lapswap::server {
namespace {
using httplib::Request;
using httplib::Response;
using nlohmann::json;

constexpr int kMaxLimit = 100;
constexpr int kDefaultLimit = 10;
constexpr size_t kMaxNameLength = 16;
constexpr int kMaxLaps = 1000000;

/// An answer that is not a 2xx: the status and its message.
struct Refusal {
  int status;
  std::string message;
  // Further fields for the body. Refuse writes "error" over them, so that key is always the
  // message.
  json extra = json::object();
};

void Send(Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Refuse(Response& res, const Refusal& r) {
  json body = r.extra;
  body["error"] = r.message;
  Send(res, r.status, body);
}

// Accepts a decimal integer only if it fills the whole text: "12" gives 12, while "12a", " 12", ""
// and a value beyond 64 bits give nothing.
std::optional<int64_t> Whole(const std::string& text) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

/// The request's JSON object; an empty body reads as {} when `emptyIsObject`.
json BodyObject(const Request& req, bool emptyIsObject = false) {
  if (req.body.empty() && emptyIsObject) return json::object();
  // With exceptions switched off, bad JSON comes back as a discarded value, so it ends as a 400
  // here and not as a 500 in the exception handler.
  json j = json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw Refusal{400, "the body must be a JSON object"};
  return j;
}

/// A display name: 1 to 16 printable ASCII characters, or null to clear it.
std::optional<std::string> NameFrom(const json& body) {
  if (!body.contains("name") || body["name"].is_null()) return std::nullopt;
  if (!body["name"].is_string()) throw Refusal{400, "\"name\" must be a string or null"};
  std::string name = body["name"].get<std::string>();
  if (name.empty() || name.size() > kMaxNameLength) throw Refusal{400, "\"name\" must be 1 to 16 characters"};
  // Bytes are checked one by one, so any UTF-8 character beyond ASCII is refused: its bytes are
  // 0x80 or higher.
  for (unsigned char c : name)
    if (c < 0x20 || c > 0x7e) throw Refusal{400, "\"name\" must be printable characters"};
  return name;
}

json NameJson(const std::optional<std::string>& name) { return name ? json(*name) : json(nullptr); }

/// Track 1..4 of a board identifier, 0 for the total; nothing for an unknown one.
std::optional<int> BoardTrack(const std::string& id) {
  using namespace GameConsts::LeaderBoards;
  if (id == LeaderBoardId) return 0;
  const std::string* tracks[] = {&LEAD_TRACK_1, &LEAD_TRACK_2, &LEAD_TRACK_3, &LEAD_TRACK_4};
  for (int t = 0; t < 4; ++t)
    if (id == *tracks[t]) return t + 1;
  return std::nullopt;
}

// The laps sent back are those the replay reached, not those the client claimed.
json Verdict(const RunTicketRow& run) {
  if (run.status == "accepted") return {{"accepted", true}, {"laps", run.laps}};
  return {{"accepted", false}, {"laps", run.laps}};
}

std::string RejectionMessage(const RunTicketRow& run) {
  return "the replay reaches " + std::to_string(run.laps) + " laps, not " + std::to_string(run.claimed);
}
}  // namespace

struct Api::Impl {
  // Held by reference, so the store must outlive this object and every server it is mounted on.
  Store& store;
  std::array<TrackData, 4> tracks;
  ApiOptions options;
  RateLimiter perPlayer, perAddress;

  Impl(Store& s, std::array<TrackData, 4> t, ApiOptions o)
      : store(s),
        tracks(std::move(t)),
        options(o),
        perPlayer(o.playerPerSecond, o.playerBurst),
        perAddress(o.addressPerSecond, o.addressBurst) {}

  // Finds the player behind the bearer token, or throws 401. The player's rate allowance is spent
  // only after the token has matched, so requests with a wrong token cannot use it up.
  Player Authenticate(const Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.rfind(prefix, 0) != 0) throw Refusal{401, "send Authorization: Bearer TOKEN"};
    const std::string token = header.substr(prefix.size());
    const std::string key = TokenKey(token);
    auto found = key.empty() ? std::nullopt : store.FindByTokenKey(key);
    // The hash is compared whether or not the key was found, in constant time.
    const std::string hash = Sha256Hex(token);
    // For an unknown key the hash is compared with dashes of the same length, which no hex digest
    // can equal.
    bool match = ConstantTimeEqual(hash, found ? found->second : std::string(hash.size(), '-'));
    if (!found || !match) throw Refusal{401, "unknown token"};
    if (!perPlayer.Allow("player:" + std::to_string(found->first.id)))
      throw Refusal{429, "too many requests for this player"};
    return found->first;
  }

  void CreatePlayer(const Request& req, Response& res) {
    json body = BodyObject(req, true);
    std::optional<std::string> name = NameFrom(body);
    Token token = NewToken();
    // The store gets only the lookup key and a hash of the token. The full token is sent in this
    // one answer and cannot be read back later.
    int64_t id = store.CreatePlayer(token.key, Sha256Hex(token.full), name);
    Send(res, 201, {{"player", id}, {"token", token.full}, {"name", NameJson(name)}});
  }

  void GetMe(const Request& req, Response& res) {
    Player p = Authenticate(req);
    Send(res, 200, {{"player", p.id}, {"name", NameJson(p.name)}});
  }

  void PatchMe(const Request& req, Response& res) {
    Player p = Authenticate(req);
    json body = BodyObject(req);
    // NameFrom treats a missing name like null, so without this check a body of {} would clear the
    // player's name.
    if (!body.contains("name")) throw Refusal{400, "send {\"name\": NAME or null}"};
    std::optional<std::string> name = NameFrom(body);
    store.RenamePlayer(p.id, name);
    Send(res, 200, {{"player", p.id}, {"name", NameJson(name)}});
  }

  void DeleteMe(const Request& req, Response& res) {
    Player p = Authenticate(req);
    store.DeletePlayer(p.id);
    res.status = 204;
  }

  void CreateRun(const Request& req, Response& res) {
    Player p = Authenticate(req);
    json body = BodyObject(req);
    if (!body.contains("track") || !body["track"].is_number_integer()) throw Refusal{400, "\"track\" must be 1 to 4"};
    int64_t track = body["track"].get<int64_t>();
    if (track < 1 || track > 4) throw Refusal{400, "\"track\" must be 1 to 4"};
    auto run = store.CreateRun(p.id, static_cast<int>(track), options.maxOpenTickets);
    if (!run)
      throw Refusal{429, "this player holds " + std::to_string(options.maxOpenTickets) + " unused runs already"};
    Send(res, 201, {{"run", run->id}, {"seed", run->seed}});
  }

  // Closes a ticket with a verdict. The cheap checks come first, then the ticket's state, and only
  // an open ticket pays for a replay. The same result may be posted again and is then answered
  // from the stored row.
  void PostResult(const Request& req, Response& res) {
    Player p = Authenticate(req);
    auto runId = Whole(req.matches[1]);
    if (!runId) throw Refusal{404, "no such run"};
    json body = BodyObject(req);
    if (!body.contains("laps") || !body["laps"].is_number_integer())
      throw Refusal{400, "\"laps\" must be a whole number"};
    int64_t laps = body["laps"].get<int64_t>();
    // This bound also keeps the later cast of laps to int from overflowing.
    if (laps < 0 || laps > kMaxLaps) throw Refusal{400, "\"laps\" out of range"};
    if (!body.contains("replay")) throw Refusal{400, "\"replay\" is missing"};
    auto run = store.GetRun(*runId);
    // Another player's run gets the same 404 as a missing one, so the answer does not reveal that
    // it exists.
    if (!run || run->player != p.id) throw Refusal{404, "no such run"};

    // The digest is taken over the parsed values written out again with sorted keys, so spacing,
    // key order and extra body fields do not make a repeated result look different.
    const std::string digest = Sha256Hex(json{{"laps", laps}, {"replay", body["replay"]}}.dump());
    if (run->status != "open") return Answer(res, *run, digest);

    // A replay that cannot be read is refused before Judge is called, so the ticket stays open and
    // can still take a proper result.
    Result<RunReplay> replay = RunReplayFromJson(body["replay"], options.replayLimits);
    if (!replay) throw Refusal{400, replay.ErrorMessage()};
    VerifyLimits limits;
    limits.cpuSeconds = options.verifyCpuSeconds;
    RunVerdict verdict = VerifyRun(tracks[static_cast<size_t>(run->track - 1)], run->track,
                                   static_cast<uint64_t>(run->seed), *replay, limits);
    // The claim must match exactly: a replay that reaches 7 laps is rejected for a claim of 6 as
    // well as for one of 8.
    const bool accepted = verdict.valid && verdict.laps == laps;
    RunTicketRow closed;
    JudgeOutcome outcome = store.Judge(p.id, run->id, accepted, static_cast<int>(laps), verdict.laps, digest, &closed);
    if (outcome == JudgeOutcome::NotFound) throw Refusal{404, "no such run"};
    // The ticket was open when read above, but another request may have closed it during the
    // replay. Judge has the last word, and this request is then answered from the closed row.
    if (outcome != JudgeOutcome::Stored) return Answer(res, closed, digest);
    if (accepted) return Send(res, 200, Verdict(closed));
    std::string why = verdict.valid ? RejectionMessage(closed) : verdict.error;
    Refuse(res, {422, why, Verdict(closed)});
  }

  /// The answer to a result for a ticket already closed: the same as the
  /// first time for the same result, a conflict for another.
  void Answer(Response& res, const RunTicketRow& run, const std::string& digest) {
    // A closed ticket keeps its first result, so a client that lost the answer can repeat the
    // post, but cannot try other laps or inputs.
    if (run.digest != digest) throw Refusal{409, "this run has a different result already"};
    if (run.status == "accepted") return Send(res, 200, Verdict(run));
    Refuse(res, {422, RejectionMessage(run), Verdict(run)});
  }

  void GetBoard(const Request& req, Response& res) {
    Player p = Authenticate(req);
    auto track = BoardTrack(req.matches[1]);
    if (!track) throw Refusal{404, "no such leaderboard"};
    int limit = kDefaultLimit;
    if (req.has_param("limit")) {
      auto n = Whole(req.get_param_value("limit"));
      if (!n || *n < 1 || *n > kMaxLimit) throw Refusal{400, "\"limit\" must be 1 to 100"};
      limit = static_cast<int>(*n);
    }
    json entries = json::array();
    for (const BoardEntry& e : store.Board(*track, limit))
      entries.push_back({{"rank", e.rank}, {"player", e.player}, {"name", NameJson(e.name)}, {"score", e.score}});
    // The caller's own rank is looked up apart from the entries, so it is given even when it lies
    // beyond the limit, and is null when there is none.
    auto mine = store.RankOf(*track, p.id);
    json you = mine ? json{{"rank", mine->rank}, {"score", mine->score}} : json(nullptr);
    Send(res, 200, {{"id", std::string(req.matches[1])}, {"entries", entries}, {"you", you}});
  }

  void GetAchievements(const Request& req, Response& res) {
    Player p = Authenticate(req);
    json list = json::array();
    for (const Achievement& a : store.Achievements(p.id)) list.push_back({{"id", a.id}, {"unlocked", IsoTime(a.atMs)}});
    Send(res, 200, {{"achievements", list}});
  }

  void PostAchievement(const Request& req, Response& res) {
    Player p = Authenticate(req);
    const std::string id = req.matches[1];
    if (!KnownAchievement(id)) throw Refusal{404, "no such achievement"};
    if (!store.Grant(p.id, id)) throw Refusal{422, "the verified scores do not reach " + id};
    // Read back from the store so that the answer carries the stored unlock time.
    for (const Achievement& a : store.Achievements(p.id))
      if (a.id == id) return Send(res, 200, {{"id", a.id}, {"unlocked", IsoTime(a.atMs)}});
    Send(res, 200, {{"id", id}});
  }

  void Health(const Request&, Response& res) {
    if (!store.Healthy()) return Refuse(res, {503, "the database does not answer"});
    Send(res, 200, {{"ok", true}, {"schema", store.SchemaVersion()}});
  }
};

Api::Api(Store& store, std::array<TrackData, 4> tracks, ApiOptions options)
    : impl_(std::make_shared<Impl>(store, std::move(tracks), options)) {}

void Api::Mount(httplib::Server& server) {
  // The handlers below hold this shared pointer, so they stay valid even if the Api object goes
  // before the server.
  auto impl = impl_;
  using Method = void (Impl::*)(const Request&, Response&);
  // Wraps a member function as a server handler. Only Refusal is caught here; anything else passes
  // on to the exception handler set below.
  auto route = [impl](Method m) {
    return [impl, m](const Request& req, Response& res) {
      try {
        ((*impl).*m)(req, res);
      } catch (const Refusal& r) {
        Refuse(res, r);
      }
    };
  };
  server.set_payload_max_length(impl->options.maxBodyBytes);
  // Runs before routing, so a refused address costs no token lookup or database work. Unhandled
  // lets the request go on to its route.
  server.set_pre_routing_handler([impl](const Request& req, Response& res) {
    if (impl->perAddress.Allow("address:" + req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Retry-After", "1");
    Refuse(res, {429, "too many requests from this address"});
    return httplib::Server::HandlerResponse::Handled;
  });
  server.Post("/v1/players", route(&Impl::CreatePlayer));
  server.Get("/v1/players/me", route(&Impl::GetMe));
  server.Patch("/v1/players/me", route(&Impl::PatchMe));
  server.Delete("/v1/players/me", route(&Impl::DeleteMe));
  server.Post("/v1/runs", route(&Impl::CreateRun));
  // At most 16 digits, so the identifier always fits in an int64_t.
  server.Post(R"(/v1/runs/(\d{1,16})/result)", route(&Impl::PostResult));
  server.Get(R"(/v1/leaderboards/([A-Za-z0-9._-]{1,64}))", route(&Impl::GetBoard));
  server.Get("/v1/achievements", route(&Impl::GetAchievements));
  server.Post(R"(/v1/achievements/([A-Za-z0-9._-]{1,64}))", route(&Impl::PostAchievement));
  server.Get("/healthz", route(&Impl::Health));
  // Called for error statuses. A body already set by Refuse is kept; only answers the library made
  // itself, such as an unmatched path, get a JSON message here.
  server.set_error_handler([](const Request&, Response& res) {
    if (!res.body.empty()) return;
    const char* why = res.status == 404   ? "no such resource"
                      : res.status == 413 ? "the request body is too large"
                      : res.status == 405 ? "method not allowed"
                                          : "bad request";
    Refuse(res, {res.status, why});
  });
  // The client gets a fixed message and never the exception's own text, which may hold SQL or
  // connection details. A database error becomes 503, so clients can tell it from a fault that a
  // retry may not cure.
  server.set_exception_handler([](const Request&, Response& res, std::exception_ptr ep) {
    std::string why = "internal error";
    try {
      std::rethrow_exception(ep);
    } catch (const SqlError&) {
      res.status = 503;
      why = "the database does not answer";
    } catch (...) {
      res.status = 500;
    }
    Refuse(res, {res.status, why});
  });
}

}  // namespace lapswap::server
