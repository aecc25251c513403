#include "platform/sdl/large_blocks.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lapswap {

void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting the threshold by hand stops it from rising. A megabyte and up:
  // smaller buffers, reused from the heap at once, keep painting as fast as
  // before (fresh pages cost a fault each), and those are what the big
  // pictures are made of.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

}  // namespace lapswap
