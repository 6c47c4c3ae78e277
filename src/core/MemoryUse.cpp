#include "core/MemoryUse.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdint>
#include <new>

namespace vostan {

void keepLargeBlocksApart()
{
    // Setting the threshold also stops the allocator from moving it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void adviseLargePages(void* data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr size_t kLargePage = 2 * 1024 * 1024;
    if (bytes < 2 * kLargePage)
        return;
    // Only whole large pages inside the block.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

namespace {

// Below this, the allocator's own blocks are as quick.
constexpr size_t kLargeBlock = size_t(1) << 20;

} // namespace

void* freshPages(size_t size)
{
#ifdef MAP_POPULATE
    if (size >= kLargeBlock) {
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return block;
    }
#endif
    return ::operator new(size);
}

void releasePages(void* block, size_t size) noexcept
{
#ifdef MAP_POPULATE
    if (size >= kLargeBlock) {
        munmap(block, size);
        return;
    }
#endif
    ::operator delete(block);
}

void turnCoreDumpsOff()
{
    prctl(PR_SET_DUMPABLE, 0);
    // Nor a core file where the system is set to dump even such processes.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

} // namespace vostan
