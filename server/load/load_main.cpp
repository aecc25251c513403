// lapswap-load: a bounded load test of lapswap-server on 127.0.0.1. Clients
// register, take tickets, play each run with the game's own code (so every
// result is a true one) and post it; midway the server is killed with
// SIGKILL and started again on the same database. At the end every result
// the server acknowledged must be on the boards, and none twice.
//   lapswap-load --server PATH --work DIR [--clients N] [--seconds S] [--db URL]
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/assets.h"
#include "engine/random.h"
#include "race/track_data.h"
#include "scenes/run_verifier.h"

using namespace lapswap;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {
struct Server {
  pid_t pid = -1;
  int port = 0;
};

// Forks and runs the server with its standard output on a pipe, then blocks until the address line
// arrives, so a returned Server already listens. Port 0 lets it pick a free port, and the port in
// the result is read back from that line.
Server Start(const std::string& binary, const std::string& db, int port) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    std::string p = std::to_string(port);
    // The rate limits are raised to 100000 a second because all clients share one address and
    // would otherwise be refused with 429.
    execl(binary.c_str(), binary.c_str(), "--db", db.c_str(), "--host", "127.0.0.1", "--port", p.c_str(),
          "--address-rate", "100000", "--player-rate", "100000", static_cast<char*>(nullptr));
    // Reached only when execl fails. The pipe then closes with nothing written, and the parent
    // throws on the empty line.
    _exit(127);
  }
  // The parent must drop its write end, or read would never see the end of the pipe if the child
  // dies before printing a line.
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(out[0]);
  if (line.rfind("http://127.0.0.1:", 0) != 0) throw std::runtime_error("server did not start: " + line);
  return {pid, std::stoi(line.substr(line.rfind(':') + 1))};
}

/// A true run on `track` from `seed`: taps drawn at random until the crash.
json PlayRun(const TrackData& data, int track, uint64_t seed, int* laps) {
  // The taps get a generator of their own, seeded apart from the run but derived from its seed, so
  // one ticket seed gives the same taps each time.
  Random r(seed ^ 0x5eed);
  RunReplay replay;
  // 20000 frames of 1/60 s are about 333 s of play, the longest run this can produce.
  replay.dts.assign(20000, 1.0f / 60);
  replay.events.push_back({185, RunInput::Go, RunSlot::Update});
  for (int64_t f = 200 + r.Range(10, 60); f < 20000; f += r.Range(20, 90))
    replay.events.push_back({f, RunInput::Tap, RunSlot::Input});
  RunVerdict v = VerifyRun(data, track, seed, replay);
  // Played once to find the crash; the run is its frames up to it.
  replay.dts.resize(static_cast<size_t>(v.frames));
  // Events past the cut would name frames that dts no longer has: with v.frames at 900, frames 0
  // to 899 stay. The laps are then taken from the trimmed replay, the one that is sent, because
  // the server accepts a claim only when it equals what its own replay reaches.
  std::erase_if(replay.events, [&](const RunEvent& e) { return e.frame >= v.frames; });
  *laps = VerifyRun(data, track, seed, replay).laps;
  return RunReplayToJson(replay);
}

struct Ack {
  int64_t player;
  int64_t run;
  int laps;
  int track;
};
}  // namespace

int main(int argc, char** argv) {
  std::string serverBinary, work, db;
  int clients = 16;
  double seconds = 20;
  CLI::App app{"Load and kill test of lapswap-server on 127.0.0.1", "lapswap-load"};
  app.add_option("--server", serverBinary)->required();
  app.add_option("--work", work)->required();
  app.add_option("--db", db, "default: sqlite in --work");
  app.add_option("--clients", clients)->check(CLI::Range(1, 256));
  app.add_option("--seconds", seconds)->check(CLI::Range(1.0, 300.0));
  CLI11_PARSE(app, argc, argv);
  // Whatever --work holds is deleted here and again at the end, so it must be a directory of the
  // test's own.
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  if (db.empty()) db = "sqlite:" + work + "/load.db";
  std::array<TrackData, 4> tracks;
  for (int t = 1; t <= 4; ++t) tracks[static_cast<size_t>(t - 1)] = *LoadTrackData(TrackFilePath(AssetDir(), t));

  Server server = Start(serverBinary, db, 0);
  // Kept for the restart: the clients hold this port, so the second server must listen on the same
  // one.
  const int port = server.port;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<double> latencies;
  std::vector<Ack> acks;
  std::atomic<int64_t> requests{0}, failures{0}, verified{0};
  std::map<int64_t, std::string> tokens;

  // One client: it registers, then loops over ticket, play and post until stop is set. The
  // counters are atomic, while latencies, acks and tokens are shared between the threads and need
  // the mutex.
  auto worker = [&](int index) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(10, 0);
    c.set_tcp_nodelay(true);
    auto timed = [&](auto&& send) {
      auto t0 = Clock::now();
      httplib::Result r = send();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      ++requests;
      // No answer and a 5xx both count as failures. They are expected around the kill and do not
      // decide the exit code.
      if (!r || r->status >= 500) ++failures;
      std::lock_guard lock(mutex);
      latencies.push_back(ms);
      return r;
    };
    std::string token;
    int64_t player = 0;
    while (!stop) {
      if (token.empty()) {
        auto r = timed([&] { return c.Post("/v1/players", "{}", "application/json"); });
        if (!r || r->status != 201) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          continue;
        }
        json j = json::parse(r->body);
        token = j["token"];
        player = j["player"];
        std::lock_guard lock(mutex);
        tokens[player] = token;
      }
      httplib::Headers auth{{"Authorization", "Bearer " + token}};
      // Each client stays on one track: index 0 plays track 1, index 3 track 4 and index 5 track
      // 2.
      int track = 1 + (index % 4);
      auto t = timed([&] { return c.Post("/v1/runs", auth, json{{"track", track}}.dump(), "application/json"); });
      if (!t || t->status != 201) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      json ticket = json::parse(t->body);
      int laps = 0;
      json replay = PlayRun(tracks[static_cast<size_t>(track - 1)], track, ticket["seed"].get<uint64_t>(), &laps);
      std::string body = json{{"laps", laps}, {"replay", replay}}.dump();
      std::string path = "/v1/runs/" + std::to_string(ticket["run"].get<int64_t>()) + "/result";
      // A result without an answer is sent again until one comes: the server takes it once.
      for (int attempt = 0; attempt < 100 && !stop; ++attempt) {
        auto r = timed([&] { return c.Post(path, auth, body, "application/json"); });
        if (r && r->status == 200) {
          ++verified;
          std::lock_guard lock(mutex);
          acks.push_back({player, ticket["run"].get<int64_t>(), laps, track});
          break;
        }
        // Any other status below 500 is taken as final and the run is given up; only no answer, a
        // 5xx and 429 are tried again.
        if (r && r->status < 500 && r->status != 429) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  };

  auto started = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i) threads.emplace_back(worker, i);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2));
  kill(server.pid, SIGKILL);
  // Waits until the killed process is gone, so that its port and database are let go before the
  // second start.
  waitpid(server.pid, nullptr, 0);
  size_t acksAtKill;
  {
    std::lock_guard lock(mutex);
    acksAtKill = acks.size();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  server = Start(serverBinary, db, port);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2));
  stop = true;
  // After the joins no worker touches acks, tokens or latencies, so the code below reads them
  // without the mutex.
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - started).count();

  // Every acknowledged result is on the boards: each player's best is the
  // best of their acknowledged runs, and each acknowledged run was counted once.
  httplib::Client c("127.0.0.1", port);
  std::map<std::pair<int64_t, int>, int> bestAcked;
  std::map<int64_t, int> seen;
  int duplicates = 0;
  for (const Ack& a : acks) {
    if (++seen[a.run] > 1) ++duplicates;
    auto& b = bestAcked[{a.player, a.track}];
    b = std::max(b, a.laps);
  }
  int lost = 0;
  for (const auto& [key, laps] : bestAcked) {
    httplib::Headers auth{{"Authorization", "Bearer " + tokens[key.first]}};
    auto r = c.Get(("/v1/leaderboards/lapswap.track" + std::to_string(key.second)).c_str(), auth);
    json j = r && r->status == 200 ? json::parse(r->body) : json();
    // A score above the acknowledged laps is no loss, since a result may have been stored without
    // its answer reaching the client. Only a lower score or a missing entry counts.
    if (!j.is_object() || !j["you"].is_object() || j["you"]["score"].get<int>() < laps) ++lost;
  }
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);

  std::sort(latencies.begin(), latencies.end());
  auto pct = [&](double p) {
    // The index is rounded down in the sorted list: of 200 latencies, p50 takes index 99 and p99
    // index 197.
    return latencies.empty() ? 0 : latencies[static_cast<size_t>(p * (latencies.size() - 1))];
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  json report = {{"clients", clients},
                 {"seconds", elapsed},
                 {"requests", requests.load()},
                 {"requests_per_second", requests.load() / elapsed},
                 {"p50_ms", pct(0.5)},
                 {"p99_ms", pct(0.99)},
                 {"server_errors_or_no_answer", failures.load()},
                 {"verified_results", verified.load()},
                 {"replays_verified_per_second_per_core", verified.load() / elapsed / cores},
                 {"acknowledged_before_kill", acksAtKill},
                 {"acknowledged", acks.size()},
                 {"acknowledged_lost", lost},
                 {"acknowledged_twice", duplicates}};
  std::cout << report.dump(2) << std::endl;
  std::filesystem::remove_all(work);
  return lost == 0 && duplicates == 0 ? 0 : 1;
}
