// Counts the disk syncs of a process, loaded into it with LD_PRELOAD: every
// fsync and fdatasync is passed on and counted, apart for the main thread
// (a sync there makes a frame wait) and the others. At exit the counts are
// written to the file named by $LAPSWAP_FSYNC_COUNT as one JSON line:
//   {"fsyncs": N, "mainThread": M}
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<long> all{0}, onMain{0};

void Count() {
  ++all;
  if (static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid()) ++onMain;
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    const char* path = std::getenv("LAPSWAP_FSYNC_COUNT");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "{\"fsyncs\": %ld, \"mainThread\": %ld}\n", all.load(), onMain.load());
      std::fclose(f);
    }
  }
} report;
}  // namespace

extern "C" int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  Count();
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  static auto real = Next<int (*)(int)>("fdatasync");
  Count();
  return real(fd);
}
