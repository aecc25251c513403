// Big buffers (pictures being painted, texture storage inside the software
// GL driver) are made and freed in bursts while screens change. glibc's
// allocator raises its mmap threshold after the first big free, after which
// such buffers land in the heap and their pages stay with the process once
// freed. Keeping the threshold fixed gives every big buffer pages of its own,
// handed back to the system when it is freed.
#pragma once

namespace lapswap {

/// Call once, before the window's content is painted. Does nothing where the
/// allocator is not glibc's.
void ReturnLargeBlocksWhenFreed();

}  // namespace lapswap
