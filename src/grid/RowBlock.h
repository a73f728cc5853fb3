#pragma once
// Memory that many grid rows share: rows built one after another are packed into one block, so
// a table of millions of rows costs a few hundred large allocations, not one per row, and
// letting go of it frees blocks, not rows. Each row holds a reference to its block; the block
// goes when the last one is let go (on any thread). A block only ever grows at its free end,
// by the one builder that made it, and what it holds is never written again.
//
// Small blocks come from the C library; those of the large-page size from a file of the
// process's own (platform::SpilledBlocks), so that a large table's rows are not the process's
// memory, or from platform::BlockPool where no such file can be had.
// Every block starts at a multiple of a power of two at least its size, so a row's address
// with the low bits cleared is its block: a row needs no pointer to it.
#include <atomic>
#include <cstddef>
#include <cstdint>

class RowBlock {
public:
    // The most a block holds when it is not made for one larger row.
    static size_t LargestCapacity();

    // A block with room for `capacity` bytes at least, referenced once (by the caller).
    static RowBlock *Make(size_t capacity);
    // The block that holds `data`, given its AlignmentShift.
    static RowBlock *Holding(const char *data, unsigned shift)
    {
        return reinterpret_cast<RowBlock *>(reinterpret_cast<uintptr_t>(data) & ~((uintptr_t(1) << shift) - 1));
    }
    // The exponent of the power of two the block is aligned to and fits in.
    unsigned AlignmentShift() const { return shift_; }
    // The next `bytes` of the free end, or nullptr when they do not fit.
    char *Claim(size_t bytes);
    // Where the next Claim starts, and whether `bytes` still fit there.
    const char *FreeEnd() const { return reinterpret_cast<const char *>(this + 1) + used_; }
    bool Fits(size_t bytes) const { return bytes <= capacity_ - used_; }
    size_t Capacity() const { return capacity_; }

    // Whether the block's pages live in a file of the process's own (platform::SpilledBlocks).
    bool Spilled() const { return source_ == Source::Spilled; }

    void Ref(int64_t count = 1) { refs_.fetch_add(count, std::memory_order_relaxed); }
    // Frees the block when this was its last reference.
    void Unref();

private:
    // Where the block's memory came from, and so goes back to.
    enum class Source : uint8_t { Library, Pool, Spilled };
    RowBlock(size_t capacity, unsigned shift, Source source) : capacity_(capacity), shift_(shift), source_(source) {}
    char *data() { return reinterpret_cast<char *>(this + 1); }

    std::atomic<int64_t> refs_{1};
    size_t capacity_;
    size_t used_ = 0;
    unsigned shift_;
    Source source_;
};
