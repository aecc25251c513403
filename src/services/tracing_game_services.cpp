#include "services/tracing_game_services.h"

#include <nlohmann/json.hpp>

#include "engine/world.h"

namespace lapswap {
namespace {
void Emit(const char* operation, const char* phase, nlohmann::json fields = nlohmann::json::object()) {
  World* w = World::Current();
  if (!w) return;
  fields["operation"] = operation;
  fields["phase"] = phase;
  w->trace.Emit("service", std::move(fields));
}

GameServicesClient::Done Traced(const char* operation, nlohmann::json fields, GameServicesClient::Done done) {
  Emit(operation, "request", fields);
  return [operation, fields, done = std::move(done)](bool success) mutable {
    fields["success"] = success;
    Emit(operation, "complete", fields);
    if (done) done(success);
  };
}
}  // namespace

void TracingGameServices::Activate() {
  Emit("activate", "request");
  inner_->Activate();
}

void TracingGameServices::SignIn(Done done) { inner_->SignIn(Traced("signIn", nlohmann::json::object(), std::move(done))); }

void TracingGameServices::SignOut() {
  Emit("signOut", "request");
  inner_->SignOut();
}

void TracingGameServices::LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) {
  nlohmann::json f = {{"id", query ? query->id : ""}};
  auto traced = Traced("loadScores", f, std::move(done));
  inner_->LoadScores(query, [query, traced = std::move(traced)](bool success) mutable {
    // The own score is known only now; put it in the completion event.
    if (World* w = World::Current(); w && success && query && query->localUserScore)
      w->trace.Emit("service", {{"operation", "loadScores"}, {"phase", "score"}, {"id", query->id},
                                {"value", *query->localUserScore}});
    traced(success);
  });
}

void TracingGameServices::ReportScore(int64_t score, const std::string& id, Done done) {
  inner_->ReportScore(score, id, Traced("reportScore", {{"id", id}, {"value", score}}, std::move(done)));
}

void TracingGameServices::ReportRun(const RecordedRun& run, Done done) {
  nlohmann::json f = {{"id", TrackLeaderboardId(run.track)}, {"value", run.laps}};
  if (run.ticket) f["run"] = run.ticket->run;
  inner_->ReportRun(run, Traced("reportScore", f, std::move(done)));
}

void TracingGameServices::ReportProgress(const std::string& id, double progress, Done done) {
  inner_->ReportProgress(id, progress, Traced("reportProgress", {{"id", id}, {"value", progress}}, std::move(done)));
}

void TracingGameServices::ShowLeaderboardUI() {
  Emit("showLeaderboards", "request");
  inner_->ShowLeaderboardUI();
}

void TracingGameServices::ShowAchievementsUI() {
  Emit("showAchievements", "request");
  inner_->ShowAchievementsUI();
}

}  // namespace lapswap
