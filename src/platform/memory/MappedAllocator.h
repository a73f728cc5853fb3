#pragma once
// An allocator for large scratch buffers of work done on threads of their own (a sort's keys):
// from kMappedBytes up, a buffer is mapped straight from the system and unmapped when freed, so
// it goes back at once. From the C library such a buffer would end at the top of that thread's
// share of the library's memory, where malloc_trim never reaches (it trims the main share's top
// only), and stay with the process for good. Smaller buffers come from the C library.
#include <cstddef>
#include <new>

namespace platform {

constexpr size_t kMappedBytes = size_t(256) * 1024;

// Pages of at least `bytes`, zeroed; throws std::bad_alloc when the system has none.
void *MapPages(size_t bytes);
void UnmapPages(void *pages, size_t bytes);

template <class T> class MappedAllocator {
public:
    using value_type = T;
    MappedAllocator() = default;
    template <class U> MappedAllocator(const MappedAllocator<U> &) noexcept {}

    T *allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        return static_cast<T *>(bytes >= kMappedBytes ? MapPages(bytes) : ::operator new(bytes));
    }
    void deallocate(T *at, size_t count) noexcept
    {
        const size_t bytes = count * sizeof(T);
        if (bytes >= kMappedBytes)
            UnmapPages(at, bytes);
        else
            ::operator delete(at);
    }
    template <class U> bool operator==(const MappedAllocator<U> &) const noexcept { return true; }
};

} // namespace platform
