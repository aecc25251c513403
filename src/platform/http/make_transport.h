// The online services' transport of this platform: natively cpp-httplib on a
// worker thread (native_http_transport.h), in a browser page its fetch()
// (platform/fetch/). Each build links one of them.
#pragma once

#include <memory>
#include <string>

#include "services/http_transport.h"

namespace lapswap {

/// A transport to the server at `baseUrl` ("http://HOST:PORT" or "https://HOST[/PREFIX]").
std::unique_ptr<HttpTransport> MakeHttpTransport(std::string baseUrl);

}  // namespace lapswap
