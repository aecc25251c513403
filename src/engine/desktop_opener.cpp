#include "engine/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "engine/log.h"

extern char** environ;

namespace lapswap {

bool DesktopOpener::Open(const std::string& url) {
  // posix_spawnp with an argument vector: the address is never seen by a shell.
  std::string program = program_;
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log("link: cannot start " + program_);
    return false;
  }
  running_.push_back(pid);
  return true;
}

size_t DesktopOpener::ReapFinished() {
  // Only our own children are waited for, by their ids: other child processes
  // of the program are left to whoever started them.
  std::erase_if(running_, [](pid_t pid) {
    int status;
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
  return running_.size();
}

}  // namespace lapswap
