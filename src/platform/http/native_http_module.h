// The native transport lives in a module of its own, loaded the first time a
// game goes online: cpp-httplib sets OpenSSL up as soon as it is loaded, some
// 4 MB of tables that a game which never goes online would carry all along.
// The module sits beside the program (a build folder) or in ../lib/lapswap
// from it (an installed game).
#pragma once

#include "services/http_transport.h"

namespace lapswap {

inline constexpr char kNativeHttpModule[] = "liblapswap_http_native.so";
inline constexpr char kNativeHttpEntry[] = "LapswapNativeHttpTransport";

}  // namespace lapswap

/// The module's one entry point: a transport to `baseUrl`, owned by the caller.
extern "C" lapswap::HttpTransport* LapswapNativeHttpTransport(const char* baseUrl);
