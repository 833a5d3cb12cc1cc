#pragma once

namespace engine {

// How the process's heap treats memory it frees.
class HeapPolicy {
public:
    // Freed memory stays with the process for its next allocations instead
    // of going back to the system as soon as the top of the heap is free: a
    // race load frees and allocates the same megabytes again, and each page
    // handed back would have to be faulted in again. Blocks of several
    // megabytes still come from the system and go back to it.
    static void keepFreedMemory();

    // Free memory kept at the top of the heap before it goes back.
    static constexpr int kKeptBytes = 32 << 20;
    // Blocks this large or larger are mapped from the system one by one.
    static constexpr int kMappedBlockBytes = 4 << 20;
};

}  // namespace engine
