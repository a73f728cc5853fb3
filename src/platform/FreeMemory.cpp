#include "platform/FreeMemory.h"

#include <malloc.h>

namespace platform {

void KeepLittleFreeMemory()
{
    static const bool settled = [] {
        // Large blocks come straight from the system and go straight back; freed memory over
        // twice that at the end of a thread's memory goes back as it is freed.
        constexpr int kLargeBlock = 4 * 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, kLargeBlock);
        mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock);
        return true;
    }();
    (void)settled;
}

void ReturnFreeMemory() { malloc_trim(0); }

} // namespace platform
