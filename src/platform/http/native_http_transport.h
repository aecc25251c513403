// The native transport of the online services: a worker thread of its own
// makes each request in turn over HTTP or HTTPS (cpp-httplib), so the game's
// frames never wait for the network.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Client;
}

#include "services/http_transport.h"

namespace lapswap {

class NativeHttpTransport : public HttpTransport {
 public:
  /// `baseUrl` is "http://HOST:PORT" or "https://HOST[/PREFIX]".
  explicit NativeHttpTransport(std::string baseUrl);
  /// Stops the worker, cutting short a request under way; requests not yet
  /// made are answered with status 0. No thread of ours outlives it.
  ~NativeHttpTransport() override;

  void Send(HttpRequest request, Done done) override;

 private:
  void Work();

  std::string origin_, prefix_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<HttpRequest, Done>> queue_;
  bool stopping_ = false;
  httplib::Client* active_ = nullptr;  // the worker's client while it runs, under mutex_
  std::thread worker_;
};

}  // namespace lapswap
