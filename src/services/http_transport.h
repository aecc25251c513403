// How the online services reach their server: one request at a time in the
// order sent, each answered once. Natively a worker thread makes the
// requests (platform/http); the browser build answers them with fetch. The
// answer may come on any thread: the services hand it to the game's thread.
#pragma once

#include <functional>
#include <string>

namespace lapswap {

struct HttpRequest {
  std::string method;  ///< "GET", "POST", "PATCH", "DELETE"
  std::string path;    ///< below the server's address: "/v1/runs"
  std::string body;    ///< JSON, or empty
  std::string bearer;  ///< the player's token, or empty; never logged
};

struct HttpResponse {
  int status = 0;  ///< 0 when the server did not answer
  std::string body;
};

class HttpTransport {
 public:
  using Done = std::function<void(HttpResponse)>;
  virtual ~HttpTransport() = default;
  /// Sends `request`; `done` is called once with the answer, in send order.
  virtual void Send(HttpRequest request, Done done) = 0;
};

}  // namespace lapswap
