#include "engine/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Four megabytes in blocks of the sizes a track load uses, written to and freed.
void allocateAndFree() {
    constexpr size_t kBlock = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 16; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), i, kBlock);
    }
}

}  // namespace

// What was freed is written again without being faulted in from the system
// again (it would be 1,024 pages).
TEST(HeapPolicyTest, FreedMemoryIsReusedWithoutNewPageFaults) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own memory";
#endif
    engine::HeapPolicy::keepFreedMemory();
    allocateAndFree();
    const long before = minorFaults();
    allocateAndFree();
    EXPECT_LT(minorFaults() - before, 64);
}
