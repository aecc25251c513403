/*
 * A services client that answers nothing by itself. Requests pass through Hold into the log and,
 * when they carry a callback, into the pending list; a test then picks one with Find and finishes
 * it with Complete. Signing out and the two UI calls are logged without waiting.
 */
#include "services/scripted_game_services.h"

namespace lapswap {

void ScriptedGameServices::Hold(Request r) {
  log.push_back(r);
  if (r.done) pending.push_back(std::move(r));
}

void ScriptedGameServices::Complete(size_t index, bool success, std::optional<int64_t> localScore) {
  if (index >= pending.size()) return;
  // Taken out of the list before its callback runs, because the callback may make new requests
  // that grow pending. Later entries move down: after Complete(0), the former index 1 is 0.
  Request r = std::move(pending[index]);
  pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
  if (r.operation == "signIn" && success) signedIn = true;
  if (r.query) r.query->localUserScore = localScore;
  r.done(success);
}

int ScriptedGameServices::Find(const std::string& operation, const std::string& id) const {
  for (size_t i = 0; i < pending.size(); ++i)
    if (pending[i].operation == operation && (id.empty() || pending[i].id == id)) return static_cast<int>(i);
  // Passed on to Complete, -1 becomes the largest size_t and is ignored as out of range.
  return -1;
}

void ScriptedGameServices::SignIn(Done done) { Hold({"signIn", "", 0, nullptr, std::move(done)}); }
void ScriptedGameServices::SignOut() {
  signedIn = false;
  log.push_back({"signOut", "", 0, nullptr, nullptr});
}
void ScriptedGameServices::LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) {
  Hold({"loadScores", query ? query->id : "", 0, query, std::move(done)});
}
void ScriptedGameServices::ReportScore(int64_t score, const std::string& id, Done done) {
  Hold({"reportScore", id, static_cast<double>(score), nullptr, std::move(done)});
}
void ScriptedGameServices::ReportProgress(const std::string& id, double progress, Done done) {
  Hold({"reportProgress", id, progress, nullptr, std::move(done)});
}
void ScriptedGameServices::ShowLeaderboardUI() { log.push_back({"showLeaderboards", "", 0, nullptr, nullptr}); }
void ScriptedGameServices::ShowAchievementsUI() { log.push_back({"showAchievements", "", 0, nullptr, nullptr}); }

}  // namespace lapswap
