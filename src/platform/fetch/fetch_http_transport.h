// The browser's transport of the online services: the page's fetch(), one
// request at a time in send order. The answer arrives between frames on the
// page's one thread. Without fetch (the command line under node) every
// request is answered with status 0, as by a server that is not there.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "services/http_transport.h"

namespace lapswap {

class FetchHttpTransport : public HttpTransport {
 public:
  explicit FetchHttpTransport(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}
  /// Requests not yet sent are answered with status 0; the answer of one
  /// under way is dropped.
  ~FetchHttpTransport() override;

  void Send(HttpRequest request, Done done) override;
  /// The answer of the request under way (called by the page's script).
  void Answer(int id, HttpResponse response);

 private:
  void SendNext();

  std::string baseUrl_;
  std::deque<std::pair<HttpRequest, Done>> queue_;
  int inFlight_ = 0;  // id of the request under way; 0 when none
  Done inFlightDone_;
};

}  // namespace lapswap
