#pragma once
// How the host program's heap treats freed memory.  The benchmarks use it too, so that they
// measure the program users run.
#include <malloc.h>

namespace host {

// With the allocator's defaults, freeing a large block at the top of the heap hands the memory
// back to the system and the next allocation asks for it again: a system call, fresh pages to
// fault in, and a flush of every processor's page mappings.  Typing into a long line does that at
// every character (one copy of the line freed, the next allocated), and each scan of the
// explorer's tree pays it for the nodes the last scan dropped.  Freed memory up to 64 MB stays
// with the program instead.
inline void KeepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace host
