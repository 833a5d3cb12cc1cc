#include "engine/HeapPolicy.h"

// Any C library header says which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// An allocator that takes no such limits (the address sanitizer's, one other
// than the C library's) leaves freed memory to go back as it did.
void HeapPolicy::keepFreedMemory() {
#if defined(__GLIBC__)
    // Setting either also stops the allocator moving both limits by itself.
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

}  // namespace engine
