#include "platform/memory/BlockPool.h"

#include "platform/memory/FreeMemory.h"
#include "platform/memory/MemoryBudget.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace platform::BlockPool {

namespace {

std::mutex keptMutex;
std::vector<void *> kept; // guarded by keptMutex

// Under an address-space limit no block is kept: a kept block's address space is what a
// thread's stack or the rest of the program may need.
bool addressSpaceLimited()
{
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

size_t keptLimit()
{
    static const size_t limit = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageBytes = sysconf(_SC_PAGESIZE);
        const size_t machine = pages > 0 && pageBytes > 0 ? size_t(pages) * size_t(pageBytes) : size_t(1) << 33;
        return machine / 8 / kBlockBytes;
    }();
    return limit;
}

// A large page needs an aligned address: map twice the size and cut off both ends.
void *mapBlock()
{
    const size_t span = 2 * kBlockBytes;
    void *mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(mapped);
    auto *block =
        reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(start) + kBlockBytes - 1) & ~uintptr_t(kBlockBytes - 1));
    if (block > start)
        munmap(start, size_t(block - start));
    char *end = block + kBlockBytes;
    if (start + span > end)
        munmap(end, size_t(start + span - end));
    madvise(block, kBlockBytes, MADV_HUGEPAGE);
    return block;
}

void *takeBlock()
{
    {
        const std::lock_guard<std::mutex> lock(keptMutex);
        if (!kept.empty()) {
            void *block = kept.back();
            kept.pop_back();
            return block;
        }
    }
    return mapBlock();
}

} // namespace

// Blocks in use are rows' memory (charged to the memory budget); kept ones are not.
void *Take()
{
    void *block = takeBlock();
    MemoryBudget::Charge(int64_t(kBlockBytes));
    return block;
}

void Give(void *block)
{
    MemoryBudget::Release(int64_t(kBlockBytes));
    if (!GivingMemoryBack()) {
        // The system may take the pages back if it runs short; until then the next load reuses
        // them as they are.
        madvise(block, kBlockBytes, MADV_FREE);
        const std::lock_guard<std::mutex> lock(keptMutex);
        if (kept.size() < keptLimit() && !addressSpaceLimited()) {
            kept.push_back(block);
            return;
        }
    }
    munmap(block, kBlockBytes);
}

void Empty()
{
    std::vector<void *> blocks;
    {
        const std::lock_guard<std::mutex> lock(keptMutex);
        blocks.swap(kept);
    }
    for (void *block : blocks)
        munmap(block, kBlockBytes);
}

size_t KeptBlocks()
{
    const std::lock_guard<std::mutex> lock(keptMutex);
    return kept.size();
}

} // namespace platform::BlockPool
