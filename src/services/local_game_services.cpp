#include "services/local_game_services.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "core/game_consts.h"
#include "engine/world.h"
#include "services/service_overlay.h"

namespace lapswap {
namespace {
constexpr int kStoreVersion = 1;

std::string UtcNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

struct Named {
  const char* label;
  const std::string* id;
};

std::vector<Named> LeaderboardList() {
  using namespace GameConsts::LeaderBoards;
  return {{"Track 1", &LEAD_TRACK_1}, {"Track 2", &LEAD_TRACK_2}, {"Track 3", &LEAD_TRACK_3},
          {"Track 4", &LEAD_TRACK_4}, {"Total of bests", &LeaderBoardId}};
}

std::vector<Named> AchievementList() {
  using namespace GameConsts::Achievements;
  return {{"Track 1 master (20 laps)", &ACH_TRACK_1_MASTER}, {"Track 2 master (20 laps)", &ACH_TRACK_2_MASTER},
          {"Track 3 master (20 laps)", &ACH_TRACK_3_MASTER}, {"Track 4 master (20 laps)", &ACH_TRACK_4_MASTER},
          {"Track 1 ninja (30 laps)", &ACH_TRACK_1_NINJA},   {"Track 2 ninja (30 laps)", &ACH_TRACK_2_NINJA},
          {"Track 3 ninja (30 laps)", &ACH_TRACK_3_NINJA},   {"Track 4 ninja (30 laps)", &ACH_TRACK_4_NINJA},
          {"10 laps in total", &achievement_10_laps},        {"20 laps in total", &achievement_20_laps},
          {"30 laps in total", &achievement_30_laps},        {"40 laps in total", &achievement_40_laps},
          {"50 laps in total", &achievement_50_laps}};
}
}  // namespace

LocalGameServices::LocalGameServices(std::string storePath) : store_(std::move(storePath), "services") {}

void LocalGameServices::Activate() { ReadStore(); }

void LocalGameServices::ReadStore() {
  leaderboards_.clear();
  achievements_.clear();
  store_.Read([this](const nlohmann::json& j) {
    bool ok = j.is_object() && j.value("version", 0) == kStoreVersion && j.contains("leaderboards") &&
              j["leaderboards"].is_object() && j.contains("achievements") && j["achievements"].is_object();
    if (!ok) return false;
    for (auto& [id, v] : j["leaderboards"].items())
      if (v.is_number_integer()) leaderboards_[id] = v.get<int64_t>();
    for (auto& [id, v] : j["achievements"].items())
      if (v.is_string()) achievements_[id] = v.get<std::string>();
    return true;
  });
}

void LocalGameServices::WriteStore() const {
  store_.Write({{"version", kStoreVersion}, {"leaderboards", leaderboards_}, {"achievements", achievements_}});
}

void LocalGameServices::Later(Done done, bool success) const {
  if (!done) return;
  if (World* w = World::Current()) w->Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::SignIn(Done done) {
  // The local profile needs no account: signing in always succeeds, on a later frame.
  if (World* w = World::Current()) {
    w->Post([this, done = std::move(done)] {
      signedIn_ = true;
      if (done) done(true);
    });
  }
}

void LocalGameServices::SignOut() { signedIn_ = false; }

std::string LocalGameServices::DisplayName() const { return GameConsts::Services::LocalName; }

void LocalGameServices::LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) {
  if (!signedIn_ || !query) return Later(std::move(done), false);
  auto it = leaderboards_.find(query->id);
  query->localUserScore = it != leaderboards_.end() ? std::optional<int64_t>(it->second) : std::nullopt;
  Later(std::move(done), true);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& id, Done done) {
  if (!signedIn_) return Later(std::move(done), false);
  auto it = leaderboards_.find(id);
  if (it == leaderboards_.end() || score > it->second) {
    leaderboards_[id] = score;
    WriteStore();
  }
  Later(std::move(done), true);
}

void LocalGameServices::ReportProgress(const std::string& id, double progress, Done done) {
  if (!signedIn_) return Later(std::move(done), false);
  if (progress >= 100.0 && !achievements_.count(id)) {
    achievements_[id] = UtcNow();
    WriteStore();
  }
  Later(std::move(done), true);
}

void LocalGameServices::ShowLeaderboardUI() {
  World* w = World::Current();
  if (!w || !signedIn_) return;
  std::vector<std::string> lines;
  for (const Named& n : LeaderboardList()) {
    auto it = leaderboards_.find(*n.id);
    lines.push_back(std::string(n.label) + ":  " + (it != leaderboards_.end() ? std::to_string(it->second) : "-"));
  }
  ServiceOverlay::Show(*w, "Leaderboards", lines);
}

void LocalGameServices::ShowAchievementsUI() {
  World* w = World::Current();
  if (!w || !signedIn_) return;
  std::vector<std::string> lines;
  for (const Named& n : AchievementList()) {
    auto it = achievements_.find(*n.id);
    lines.push_back((it != achievements_.end() ? "[x] " : "[ ] ") + std::string(n.label));
  }
  ServiceOverlay::Show(*w, "Achievements", lines);
}

}  // namespace lapswap
