/*
 * Maps and unmaps private anonymous memory, keeping no record of sizes.
 */
#include "platform/memory/MappedAllocator.h"

#include <sys/mman.h>

namespace platform {

void *MapPages(size_t bytes)
{
    void *pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, which is not null.
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return pages;
}

// `bytes` must match the size given to MapPages: too small a value leaves tail pages mapped.
void UnmapPages(void *pages, size_t bytes) { munmap(pages, bytes); }

} // namespace platform
