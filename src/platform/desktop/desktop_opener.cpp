#include "platform/desktop/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/log.h"

extern char** environ;

namespace lapswap {

void LaunchDesktopOpener(const std::string& url) {
  // posix_spawnp with an argument vector: the address is never seen by a shell.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log("link: cannot start xdg-open");
    return;
  }
  // Reap it later without blocking the frame loop.
  int status;
  waitpid(pid, &status, WNOHANG);
}

}  // namespace lapswap
