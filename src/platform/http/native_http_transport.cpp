/*
 * Makes requests on one worker thread, in the order they were sent. Send queues a request under
 * mutex_ and wakes the worker; Work takes one job at a time and runs its callback on the worker's
 * thread. The destructor stops and joins the worker, then answers what is left in the queue on its
 * own thread.
 */
#include "platform/http/native_http_transport.h"

#include <httplib.h>

#include "platform/http/native_http_module.h"

namespace lapswap {
namespace {
constexpr time_t kConnectSeconds = 3;
constexpr time_t kReadSeconds = 15;
}  // namespace

NativeHttpTransport::NativeHttpTransport(std::string baseUrl) {
  // "scheme://host[:port]" is the origin; anything after it prefixes every path.
  size_t schemeEnd = baseUrl.find("://");
  size_t slash = schemeEnd == std::string::npos ? std::string::npos : baseUrl.find('/', schemeEnd + 3);
  origin_ = slash == std::string::npos ? baseUrl : baseUrl.substr(0, slash);
  prefix_ = slash == std::string::npos ? "" : baseUrl.substr(slash);
  while (!prefix_.empty() && prefix_.back() == '/') prefix_.pop_back();
  // Started last, since Work reads origin_ and the prefix.
  worker_ = std::thread([this] { Work(); });
}

NativeHttpTransport::~NativeHttpTransport() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // A request under way may wait for its time-outs: its socket is closed now.
    if (active_) active_->stop();
  }
  wake_.notify_all();
  worker_.join();
  for (auto& [request, done] : queue_) done(HttpResponse{});
}

void NativeHttpTransport::Send(HttpRequest request, Done done) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(std::move(request), std::move(done));
  }
  wake_.notify_one();
}

void NativeHttpTransport::Work() {
  httplib::Client client(origin_);
  client.set_connection_timeout(kConnectSeconds, 0);
  client.set_read_timeout(kReadSeconds, 0);
  client.set_write_timeout(kReadSeconds, 0);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  {
    std::lock_guard lock(mutex_);
    active_ = &client;
  }
  // Declared after client and so destroyed before it: active_ is cleared while the client still
  // exists, and the destructor cannot stop a dead one.
  struct Release {
    NativeHttpTransport* self;
    ~Release() {
      std::lock_guard lock(self->mutex_);
      self->active_ = nullptr;
    }
  } release{this};
  for (;;) {
    std::pair<HttpRequest, Done> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Jobs still queued are left for the destructor to answer.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    const HttpRequest& r = job.first;
    httplib::Headers headers;
    if (!r.bearer.empty()) headers.emplace("Authorization", "Bearer " + r.bearer);
    const std::string path = prefix_ + r.path;
    const char* type = "application/json";
    httplib::Result result = r.method == "GET"     ? client.Get(path.c_str(), headers)
                             : r.method == "POST"  ? client.Post(path.c_str(), headers, r.body, type)
                             : r.method == "PATCH" ? client.Patch(path.c_str(), headers, r.body, type)
                                                   : client.Delete(path.c_str(), headers, r.body, type);
    // Without a result this stays a default response, like that of an unsent request.
    HttpResponse response;
    if (result) {
      response.status = result->status;
      response.body = result->body;
    }
    // Called without holding mutex_, so the callback may call Send.
    job.second(std::move(response));
  }
}

}  // namespace lapswap

extern "C" lapswap::HttpTransport* LapswapNativeHttpTransport(const char* baseUrl) {
  return new lapswap::NativeHttpTransport(baseUrl ? baseUrl : "");
}
