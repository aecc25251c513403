#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "platform/http/make_transport.h"
#include "platform/http/native_http_module.h"

namespace lapswap {
namespace {

using Entry = HttpTransport* (*)(const char*);

/// Answers every request as a server that does not answer: the game plays
/// on offline, its results waiting as they would for a server that is down.
class UnreachableTransport : public HttpTransport {
 public:
  void Send(HttpRequest, Done done) override { done(HttpResponse{}); }
};

Entry LoadEntry() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string failure = "the program's folder is unknown";
  if (!error) {
    const std::filesystem::path folder = program.parent_path();
    for (const std::filesystem::path& path :
         {folder / kNativeHttpModule, folder / ".." / "lib" / "lapswap" / kNativeHttpModule}) {
      if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (auto entry = reinterpret_cast<Entry>(dlsym(module, kNativeHttpEntry))) return entry;
      }
      failure = dlerror();
    }
  }
  Log(std::string("online: cannot load ") + kNativeHttpModule + " (" + failure + "); no server can be reached");
  return nullptr;
}

}  // namespace

std::unique_ptr<HttpTransport> MakeHttpTransport(std::string baseUrl) {
  static const Entry entry = LoadEntry();
  if (!entry) return std::make_unique<UnreachableTransport>();
  return std::unique_ptr<HttpTransport>(entry(baseUrl.c_str()));
}

}  // namespace lapswap
