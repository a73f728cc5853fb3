#include "platform/memory/FreeMemory.h"

#include "platform/memory/BlockPool.h"

#include <malloc.h>

#include <atomic>

namespace platform {

namespace {

constexpr int kMb = 1024 * 1024;
std::atomic<bool> givingBack{false};

} // namespace

void GiveBackFreedMemory()
{
    givingBack = true;
    // Large blocks come straight from the system and go straight back; freed memory over twice
    // that at the end of a thread's share goes back as it is freed.
    mallopt(M_MMAP_THRESHOLD, 4 * kMb);
    mallopt(M_TRIM_THRESHOLD, 8 * kMb);
    malloc_trim(0);
    BlockPool::Empty();
}

bool GivingMemoryBack() { return givingBack; }

void ReturnFreeMemory()
{
    // A grid emptied in any way (no table, another table, a search with fewer rows) gives its
    // memory back at once: kept blocks and freed pages still count as the program's own.
    malloc_trim(0);
    BlockPool::Empty();
    if (!givingBack.exchange(false))
        return;
    // The library's own limits once large blocks have come and gone: loads reuse the memory.
    mallopt(M_MMAP_THRESHOLD, 32 * kMb);
    mallopt(M_TRIM_THRESHOLD, 64 * kMb);
}

} // namespace platform
