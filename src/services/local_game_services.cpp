/*
 * Keeps the player's scores and achievements in memory and saves them to one file. Activate loads
 * the profile; reports then change store_ and set changed_, and Flush hands the text to the shared
 * file writer only if something changed. Reports change the store during the call, while their
 * callbacks are posted to the world and run later. Loads, reports and both screens need a sign-in
 * first.
 */
#include "services/local_game_services.h"

#include <ctime>
#include <filesystem>

#include "engine/file_util.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "services/service_ids.h"
#include "services/service_overlay.h"

namespace lapswap {
namespace {
constexpr size_t kMaxFileBytes = 1u << 20;

// The text is 20 characters long, so it fits buf with its terminator.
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
  return {{"Track 1", &LEAD_TRACK_1},
          {"Track 2", &LEAD_TRACK_2},
          {"Track 3", &LEAD_TRACK_3},
          {"Track 4", &LEAD_TRACK_4},
          {"Total of bests", &LeaderBoardId}};
}

// Shown from top to bottom in this order. The lap counts in the labels are only text; nothing is
// unlocked by them.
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

LocalGameServices::LocalGameServices(const ServicesContext& context)
    : world_(context.world), file_(std::make_shared<StoredFile>(context.dataDir + "/" + kStoreFile)) {}

void LocalGameServices::Activate() { ReadStore(); }

void LocalGameServices::ReadStore() {
  // A profile handed over by an earlier Flush may still be on its way to disk; reading before it
  // lands would bring back the older one.
  FileWriter::Shared().Wait();
  store_ = {};
  changed_ = false;
  if (!FileExists(file_->path())) return;
  Result<std::string> text = ReadWholeFile(file_->path(), kMaxFileBytes);
  ServicesStore::Reading reading = text ? ServicesStore::Parse(*text) : ServicesStore::Reading{{}, "cannot be read"};
  // Taken over even when a problem is reported, so the entries Parse could read stay in the
  // profile.
  store_ = std::move(reading.store);
  if (reading.problem.empty()) return;
  const bool empty = store_.leaderboards.empty() && store_.achievements.empty();
  const std::string fallback = empty ? "starting with an empty profile" : "the other entries are kept";
  file_->MarkDamaged();
  Result<void> kept = file_->KeepDamagedAside();
  if (kept) {
    Log("services: " + file_->path() + " is damaged (" + reading.problem + "); " + fallback + " (copy kept as " +
        StoredFile::DamagedCopyPath(file_->path(), 0) + ")");
    return;
  }
  // Without a copy the damaged file is the only trace of the profile: keep it.
  Log("services: " + file_->path() + " is damaged (" + reading.problem + ") and cannot be copied aside (" +
      kept.ErrorMessage() + "); " + fallback + ", and the file is not overwritten");
}

void LocalGameServices::Flush() {
  if (!changed_) return;
  // The writer gets the text as it stands now; a later report sets changed_ again and goes out
  // with the next Flush.
  changed_ = false;
  EnsureDirectory(std::filesystem::path(file_->path()).parent_path().string());
  FileWriter::Shared().Replace(file_, store_.Text(), "services: cannot save profile: ");
}

void LocalGameServices::Later(Done done, bool success) const {
  if (!done) return;
  world_.Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::SignIn(Done done) {
  // The local profile needs no account: signing in always succeeds, on a later frame.
  world_.Post([this, done = std::move(done)] {
    signedIn_ = true;
    if (done) done(true);
  });
}

void LocalGameServices::SignOut() { signedIn_ = false; }

std::string LocalGameServices::DisplayName() const { return GameConsts::Services::LocalName; }

void LocalGameServices::LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) {
  if (!signedIn_ || !query) return Later(std::move(done), false);
  auto it = store_.leaderboards.find(query->id);
  // Filled in before done runs. A board with no entry gives nullopt and still counts as a
  // successful load.
  query->localUserScore = it != store_.leaderboards.end() ? std::optional<int64_t>(it->second) : std::nullopt;
  Later(std::move(done), true);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& id, Done done) {
  if (!signedIn_) return Later(std::move(done), false);
  auto it = store_.leaderboards.find(id);
  // Only a higher score replaces the best: after 12, a report of 9 changes nothing but still
  // succeeds, and 15 is stored. A first report is stored whatever its value.
  if (it == store_.leaderboards.end() || score > it->second) {
    store_.leaderboards[id] = score;
    changed_ = true;
  }
  Later(std::move(done), true);
}

void LocalGameServices::ReportProgress(const std::string& id, double progress, Done done) {
  if (!signedIn_) return Later(std::move(done), false);
  // Partial progress such as 50 is answered with success but not kept, and a repeated unlock keeps
  // the first time.
  if (progress >= 100.0 && !store_.achievements.count(id)) {
    store_.achievements[id] = UtcNow();
    changed_ = true;
  }
  Later(std::move(done), true);
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!signedIn_) return;
  std::vector<std::string> lines;
  for (const Named& n : LeaderboardList()) {
    auto it = store_.leaderboards.find(*n.id);
    const bool held = it != store_.leaderboards.end();
    // A board without a score is listed with a dash, so it differs from one with a score of 0.
    lines.push_back(std::string(n.label) + ":  " + (held ? std::to_string(it->second) : "-"));
  }
  ServiceOverlay::Show(world_, "Leaderboards", lines);
}

void LocalGameServices::ShowAchievementsUI() {
  if (!signedIn_) return;
  std::vector<std::string> lines;
  for (const Named& n : AchievementList()) {
    auto it = store_.achievements.find(*n.id);
    lines.push_back((it != store_.achievements.end() ? "[x] " : "[ ] ") + std::string(n.label));
  }
  ServiceOverlay::Show(world_, "Achievements", lines);
}

}  // namespace lapswap
