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
#include "grid/GridCell.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <vector>

class GridRow {
public:
    GridRow() = default;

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
        void Add(QByteArrayView bytes);
        void AddNull();
        GridRow Take();

    private:
        // Plain vectors: a row's cells arrive by the million, and their appends must be cheap.
        std::vector<char> texts_;
        std::vector<uint8_t> nulls_;
        std::vector<uint32_t> ends_;
    };

private:
    explicit GridRow(QByteArray block) : block_(std::move(block)) {}
    uint32_t endOf(int64_t column) const;
    const char *texts() const;

    QByteArray block_;
};
