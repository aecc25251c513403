/*
 * Forwards calls to the wrapped client with trace events around them. A call without a completion
 * emits its request event and is then passed on. A call with one goes through Traced, which emits
 * the request at once and returns a completion that emits the outcome before running the caller's
 * own.
 */
#include "services/tracing_game_services.h"

#include <nlohmann/json.hpp>

namespace lapswap {
namespace {
// Takes the fields by value, so the two keys added here do not reach the object that Traced keeps
// for the completion.
void Emit(Trace& trace, const char* operation, const char* phase, nlohmann::json fields = nlohmann::json::object()) {
  fields["operation"] = operation;
  fields["phase"] = phase;
  trace.Emit("service", std::move(fields));
}

// A completion runs on a frame of the world whose trace this is, so the trace
// is there even when the client has gone.
GameServicesClient::Done Traced(Trace& trace, const char* operation, nlohmann::json fields,
                                GameServicesClient::Done done) {
  // Runs before the inner call is made, so the request precedes even a completion that the client
  // runs immediately.
  Emit(trace, operation, "request", fields);
  // The closure's own copy of the fields lets the completion event repeat the request's id and
  // value beside the success.
  return [&trace, operation, fields, done = std::move(done)](bool success) mutable {
    fields["success"] = success;
    Emit(trace, operation, "complete", fields);
    if (done) done(success);
  };
}
}  // namespace

void TracingGameServices::Activate() {
  Emit(trace_, "activate", "request");
  inner_->Activate();
}

void TracingGameServices::SignIn(Done done) {
  inner_->SignIn(Traced(trace_, "signIn", nlohmann::json::object(), std::move(done)));
}

void TracingGameServices::SignOut() {
  Emit(trace_, "signOut", "request");
  inner_->SignOut();
}

void TracingGameServices::LoadScores(std::shared_ptr<LeaderboardQuery> query, Done done) {
  nlohmann::json f = {{"id", query ? query->id : ""}};
  auto traced = Traced(trace_, "loadScores", f, std::move(done));
  // The captured pointer keeps the query alive until its score is read here. The order is request,
  // score (only after a success with an own score), complete, then the caller's completion.
  inner_->LoadScores(query, [&trace = trace_, query, traced = std::move(traced)](bool success) mutable {
    // The own score is known only now; put it in the completion event.
    if (success && query && query->localUserScore)
      trace.Emit("service", {{"operation", "loadScores"},
                             {"phase", "score"},
                             {"id", query->id},
                             {"value", *query->localUserScore}});
    traced(success);
  });
}

void TracingGameServices::ReportScore(int64_t score, const std::string& id, Done done) {
  inner_->ReportScore(score, id, Traced(trace_, "reportScore", {{"id", id}, {"value", score}}, std::move(done)));
}

void TracingGameServices::ReportRun(const RecordedRun& run, Done done) {
  // Shares the operation name of ReportScore, with the laps as the value: 12 laps give 12. The
  // "run" key is present only when the run has a ticket.
  nlohmann::json f = {{"id", TrackLeaderboardId(run.track)}, {"value", run.laps}};
  if (run.ticket) f["run"] = run.ticket->run;
  inner_->ReportRun(run, Traced(trace_, "reportScore", f, std::move(done)));
}

void TracingGameServices::ReportProgress(const std::string& id, double progress, Done done) {
  inner_->ReportProgress(id, progress,
                         Traced(trace_, "reportProgress", {{"id", id}, {"value", progress}}, std::move(done)));
}

void TracingGameServices::ShowLeaderboardUI() {
  Emit(trace_, "showLeaderboards", "request");
  inner_->ShowLeaderboardUI();
}

void TracingGameServices::ShowAchievementsUI() {
  Emit(trace_, "showAchievements", "request");
  inner_->ShowAchievementsUI();
}

}  // namespace lapswap
