#pragma once
// One row of the grid's cells packed into a single block, so that a large table costs little
// more than its text: a cell count, the end offset of each cell's bytes, a NULL bit per cell,
// then the bytes of all cells one after another.
//
//   [uint32 count][uint32 end[count]][NULL bits, (count + 7) / 8 bytes][bytes of cell 0, 1, ...]
//
// A row holds cells 0 to Size() - 1; a cell past its end reads as an empty text, so an empty
// row (no block at all) is a row of empty texts and slots nobody wrote cost nothing. Writing a
// cell repacks the row (rows are short; writes are single edits). Copies share the block.
//
// The rows one builder makes lie one after another in shared RowBlocks, which grow from one
// row's size to a large page as a builder makes more rows: a loaded table is a few hundred
// allocations, and a row handle is two pointers.
#include "grid/GridCell.h"
#include "grid/RowBlock.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <vector>

class GridRow {
public:
    GridRow() = default;
    GridRow(const GridRow &other);
    GridRow(GridRow &&other) noexcept;
    GridRow &operator=(const GridRow &other);
    GridRow &operator=(GridRow &&other) noexcept;
    ~GridRow();

    int64_t Size() const;
    // The cell's bytes without a copy; valid while the row is unchanged.
    QByteArrayView Bytes(int64_t column) const;
    bool IsNull(int64_t column) const;
    GridCell Cell(int64_t column) const { return GridCell{Bytes(column).toByteArray(), IsNull(column)}; }
    // Stores a cell, growing the row with empty texts up to `column` when needed.
    void SetCell(int64_t column, const GridCell &cell);
    // Moves cell `from` to `to`; the cells between shift by one place.
    void MoveCell(int64_t from, int64_t to);

    // Builds rows cell by cell, left to right, into one block each (the load's hot path). One
    // builder serves many rows: Take ends a row and keeps the working buffers for the next.
    class Builder {
    public:
        Builder() = default;
        Builder(const Builder &) = delete;
        Builder &operator=(const Builder &) = delete;
        ~Builder();

        void Add(QByteArrayView bytes);
        void AddNull();
        GridRow Take();
        // Drops the row begun (its cells so far), as when memory ran out in the middle of it.
        void Discard();

    private:
        // Plain vectors: a row's cells arrive by the million, and their appends must be cheap.
        std::vector<char> texts_;
        std::vector<uint8_t> nulls_;
        std::vector<uint32_t> ends_;
        // The block the next rows are packed into (a reference of its own), and how many
        // bytes of rows the builder has made, which sizes the next block.
        RowBlock *block_ = nullptr;
        size_t made_ = 0;
        char *claim(size_t bytes);
    };

private:
    // Takes over a reference to `block`, which holds the row at `data`.
    GridRow(RowBlock *block, const char *data) : block_(block), data_(data) {}
    uint32_t endOf(int64_t column) const;
    const char *texts() const;

    RowBlock *block_ = nullptr;
    const char *data_ = nullptr; // the row's packed cells in block_; null for an empty row
};
