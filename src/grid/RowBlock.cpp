#include "grid/RowBlock.h"

#include "platform/memory/BlockPool.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/memory/SpilledBlocks.h"

#include <bit>
#include <cstdlib>
#include <new>

size_t RowBlock::LargestCapacity() { return platform::BlockPool::kBlockBytes - sizeof(RowBlock); }

RowBlock *RowBlock::Make(size_t capacity)
{
    // Each block takes the power of two that holds it, at an address aligned to it. Past a small
    // size it is a whole pool block: an aligned block of the C library that large is fresh
    // memory of its own, faulted in 4 KB at a time, where a pool block comes by the large page.
    constexpr size_t kLargestSmall = size_t(64) * 1024;
    size_t size = std::bit_ceil(sizeof(RowBlock) + capacity);
    if (size > kLargestSmall && size <= platform::BlockPool::kBlockBytes)
        size = platform::BlockPool::kBlockBytes;
    const auto shift = unsigned(std::countr_zero(size));
    if (size == platform::BlockPool::kBlockBytes) {
        // A large table's rows: in a file of the process's own where one can be had.
        if (void *spilled = platform::SpilledBlocks::Take())
            return new (spilled) RowBlock(LargestCapacity(), shift, Source::Spilled);
        return new (platform::BlockPool::Take()) RowBlock(LargestCapacity(), shift, Source::Pool);
    }
    void *memory = std::aligned_alloc(size, size);
    if (memory == nullptr)
        throw std::bad_alloc();
    // Pool blocks are charged by the pool; these are charged here, as rows' memory.
    platform::MemoryBudget::Charge(int64_t(size));
    return new (memory) RowBlock(size - sizeof(RowBlock), shift, Source::Library);
}

char *RowBlock::Claim(size_t bytes)
{
    if (bytes > capacity_ - used_)
        return nullptr;
    char *at = data() + used_;
    used_ += bytes;
    return at;
}

void RowBlock::Unref()
{
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const Source source = source_;
    const size_t capacity = capacity_;
    this->~RowBlock();
    if (source == Source::Spilled) {
        platform::SpilledBlocks::Give(this);
    } else if (source == Source::Pool) {
        platform::BlockPool::Give(this);
    } else {
        std::free(this);
        platform::MemoryBudget::Release(int64_t(sizeof(RowBlock) + capacity));
    }
}
