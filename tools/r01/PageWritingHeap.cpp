#include "r01/PageWritingHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace r01tool {

void keepFreedMemoryForNextPages()
{
#if defined(__GLIBC__)
    constexpr int kMiB = 1024 * 1024;
    // Blocks below 32 MiB come from the heap, which is trimmed only past 256 MiB free at its top
    // and grows 16 MiB at a time.
    mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
    mallopt(M_TRIM_THRESHOLD, 256 * kMiB);
    mallopt(M_TOP_PAD, 16 * kMiB);
#endif
}

} // namespace r01tool
