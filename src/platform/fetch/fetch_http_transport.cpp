/*
 * Sends queued requests one at a time through the page's fetch(). Send starts a request at once if
 * none is under way; otherwise it waits in queue_. The script answers through lapswap_http_answer,
 * which finds the transport by request id in the shared Waiting() map and calls its Answer. Answer
 * starts the next request, then runs the callback of the finished one.
 */
#include "platform/fetch/fetch_http_transport.h"

#include <emscripten.h>

#include <map>

#include "platform/http/make_transport.h"

namespace lapswap {
namespace {

/// The transports waiting for an answer, by the id of their request.
std::map<int, FetchHttpTransport*>& Waiting() {
  static std::map<int, FetchHttpTransport*> waiting;
  return waiting;
}
// Ids start at 1, which leaves 0 free to mean that no request is under way.
int NextId() {
  static int next = 0;
  return ++next;
}

// clang-format off
EM_JS(void, JsFetch, (int id, const char* url, const char* method, const char* body, const char* bearer), {
  var answer = function (status, text) {
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    Module['_lapswap_http_answer'](id, status, copy);
    _free(copy);
  };
  if (typeof fetch !== 'function') {
    // An answer given at once would run the callback inside Send, or inside Answer ahead of the
    // earlier request's callback.
    setTimeout(function () { answer(0, ""); }, 0);
    return;
  }
  var headers = { 'Content-Type': 'application/json' };
  var token = UTF8ToString(bearer);
  if (token) headers['Authorization'] = 'Bearer ' + token;
  var text = UTF8ToString(body);
  fetch(UTF8ToString(url), { method: UTF8ToString(method), headers: headers, body: text ? text : undefined })
    .then(function (response) {
      return response.text().then(function (reply) { answer(response.status, reply); });
    })
    .catch(function () { answer(0, ""); });
});
// clang-format on

}  // namespace

FetchHttpTransport::~FetchHttpTransport() {
  // With the id gone from the map, a late answer finds no transport and is dropped.
  if (inFlight_) Waiting().erase(inFlight_);
  std::deque<std::pair<HttpRequest, Done>> unsent;
  unsent.swap(queue_);
  for (auto& [request, done] : unsent)
    if (done) done(HttpResponse{});
}

void FetchHttpTransport::Send(HttpRequest request, Done done) {
  queue_.emplace_back(std::move(request), std::move(done));
  if (!inFlight_) SendNext();
}

void FetchHttpTransport::SendNext() {
  if (queue_.empty()) return;
  auto [request, done] = std::move(queue_.front());
  queue_.pop_front();
  inFlight_ = NextId();
  inFlightDone_ = std::move(done);
  Waiting()[inFlight_] = this;
  const std::string url = baseUrl_ + request.path;
  // The script converts these strings before it returns, so the pointers need not outlive the
  // call.
  JsFetch(inFlight_, url.c_str(), request.method.c_str(), request.body.c_str(), request.bearer.c_str());
}

void FetchHttpTransport::Answer(int id, HttpResponse response) {
  if (id != inFlight_) return;
  Waiting().erase(id);
  inFlight_ = 0;
  // Moved out first because SendNext stores the next request's callback in the same member.
  Done done = std::move(inFlightDone_);
  // The next request goes out first: `done` may destroy this transport.
  SendNext();
  if (done) done(std::move(response));
}

std::unique_ptr<HttpTransport> MakeHttpTransport(std::string baseUrl) {
  return std::make_unique<FetchHttpTransport>(std::move(baseUrl));
}

}  // namespace lapswap

/// The page's answer to request `id`: its status (0: no answer) and body.
extern "C" EMSCRIPTEN_KEEPALIVE void lapswap_http_answer(int id, int status, const char* body) {
  auto it = lapswap::Waiting().find(id);
  if (it == lapswap::Waiting().end()) return;  // its transport is gone
  it->second->Answer(id, {status, body ? body : ""});
}
