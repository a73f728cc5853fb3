#include "grid/RowBlock.h"

#include "platform/BlockPool.h"
#include "platform/MemoryBudget.h"

#include <cstdlib>
#include <new>

size_t RowBlock::LargestCapacity() { return platform::BlockPool::kBlockBytes - sizeof(RowBlock); }

RowBlock *RowBlock::Make(size_t capacity)
{
    // Blocks near the large-page size are whole pool blocks; the rest are sized as asked.
    const bool pooled = capacity <= LargestCapacity() && capacity > LargestCapacity() / 2;
    if (pooled)
        return new (platform::BlockPool::Take()) RowBlock(LargestCapacity(), true);
    void *memory = std::malloc(sizeof(RowBlock) + capacity);
    if (memory == nullptr)
        throw std::bad_alloc();
    // Pool blocks are charged by the pool; these are charged here, as rows' memory.
    platform::MemoryBudget::Charge(int64_t(sizeof(RowBlock) + capacity));
    return new (memory) RowBlock(capacity, false);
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
    const bool pooled = pooled_;
    const size_t capacity = capacity_;
    this->~RowBlock();
    if (pooled) {
        platform::BlockPool::Give(this);
    } else {
        std::free(this);
        platform::MemoryBudget::Release(int64_t(sizeof(RowBlock) + capacity));
    }
}
