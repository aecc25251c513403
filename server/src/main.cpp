// lapswap-server: the leaderboard service. Every score it keeps was proven
// by playing its run again with the game's own code.
//   lapswap-server [--db sqlite:PATH | --db postgresql://...] [--host ADDR] [--port N] [--threads N] ...
// Prints its address as "http://HOST:PORT" on a line of its own once it listens.
#include <httplib.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <thread>

#include "api.h"
#include "engine/assets.h"
#include "race/track_data.h"
#include "services/service_ids.h"

using namespace lapswap;
using namespace lapswap::server;

int main(int argc, char** argv) {
  std::string db = "sqlite:lapswap-server.db";
  std::string host = "127.0.0.1";
  int port = 0;
  unsigned threads = std::max(4u, std::thread::hardware_concurrency());
  ApiOptions options;
  CLI::App app{"LapSwap leaderboard service: accounts, run tickets, results proven by replay", "lapswap-server"};
  app.add_option("--db", db, "sqlite:PATH (the default, sqlite:lapswap-server.db) or postgresql://...");
  app.add_option("--host", host, "Address to listen on (default 127.0.0.1)");
  app.add_option("--port", port, "Port to listen on; 0 for a free one (the default)")->check(CLI::Range(0, 65535));
  app.add_option("--threads", threads, "Requests served at once")->check(CLI::Range(1u, 1024u));
  app.add_option("--verify-cpu-seconds", options.verifyCpuSeconds, "CPU time one replay may take")
      ->check(CLI::Range(0.01, 600.0));
  app.add_option("--player-rate", options.playerPerSecond, "Requests a second per player (bursts of 3 s)")
      ->check(CLI::Range(0.1, 1e6));
  app.add_option("--address-rate", options.addressPerSecond, "Requests a second per address (bursts of 3 s)")
      ->check(CLI::Range(0.1, 1e6));
  CLI11_PARSE(app, argc, argv);
  options.playerBurst = options.playerPerSecond * 3;
  options.addressBurst = options.addressPerSecond * 3;

  if (Result<void> ids = LoadServiceIds(AssetPath("services.json")); !ids)
    std::cerr << "lapswap-server: " << ids.ErrorMessage() << "\n";
  std::array<TrackData, 4> tracks;
  for (int t = 1; t <= 4; ++t) {
    Result<TrackData> loaded = LoadTrackData(TrackFilePath(AssetDir(), t));
    if (!loaded) {
      std::cerr << "lapswap-server: " << loaded.ErrorMessage() << "\n";
      return 1;
    }
    tracks[static_cast<size_t>(t - 1)] = *loaded;
  }

  std::unique_ptr<SqlDb> database;
  try {
    database = OpenSqlDb(db);
  } catch (const std::exception& e) {
    std::cerr << "lapswap-server: " << e.what() << "\n";
    return 2;
  }
  Store store(*database);
  try {
    store.Migrate();
  } catch (const std::exception& e) {
    std::cerr << "lapswap-server: cannot bring the schema up to date: " << e.what() << "\n";
    return 1;
  }

  // SIGINT and SIGTERM stop the server from a thread of its own.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  httplib::Server server;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_tcp_nodelay(true);
  Api api(store, tracks, options);
  api.Mount(server);
  int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    std::cerr << "lapswap-server: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stops, &signal);
    server.stop();
  });
  std::cout << "http://" << host << ":" << bound << std::endl;
  bool ok = server.listen_after_bind();
  // A stop that came from elsewhere still lets the stopper thread end.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return ok ? 0 : 1;
}
