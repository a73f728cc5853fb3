#pragma once
// What one pass over many rows (a sort's keys, its comparisons of long texts) holds of a large
// table's rows whose pages live in a file (platform/SpilledBlocks): the last few stretches of
// kStretchBytes it read. The pass tells it each row before reading it, and the pages of the
// stretch it read longest ago go from the process once it reads another, so that however many
// rows the pass reads, and in whatever order, it maps a few hundred kilobytes of them. Rows in
// memory of the process's own are left as they are. One thread.
#include <array>
#include <cstddef>
#include <cstdint>

class GridRow;

class RowPages {
public:
    static constexpr size_t kStretchBytes = size_t(64) * 1024;

    // While a window made `holdingPass` lives, its thread's reads of rows are the pass's own,
    // which tell the watcher of the rows' file nothing (it would let go, over and over, what the
    // pass holds and lets go itself).
    explicit RowPages(bool holdingPass = true);
    RowPages(const RowPages &) = delete;
    RowPages &operator=(const RowPages &) = delete;
    ~RowPages();

    void Reading(const GridRow &row);
    // Lets the pages of every stretch held go (the pass has ended).
    void LetGoAll();
    // Whether this thread reads rows within a pass that holds its pages itself.
    static bool InPass();

private:
    // Two for a row that ends in the next stretch, two for the two rows a comparison reads.
    static constexpr size_t kHeld = 4;
    std::array<uintptr_t, kHeld> held_{};
    size_t oldest_ = 0;
    bool holdingPass_;
};
