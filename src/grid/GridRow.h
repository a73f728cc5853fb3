#pragma once
// One row of the grid's cells packed into a single block, each value in its own type, so that a
// large table costs about what its file holds: a REAL as its 8 bytes, an integer in the few
// bytes it needs, a text as its bytes once, NULL as nothing but its tag.
//
//   [varint header][varint tag of cell 0, 1, ...][payload of cell 0, 1, ...]
//
// The header is the count of cells kept, times two, plus one when one more cell follows them
// that repeats cell 0 (the row id in its hidden slot, which so costs nothing).
//
// A tag says what a cell is and how many payload bytes it has: 0 NULL, 1 a REAL (8 bytes),
// 2 to 9 an integer of 1 to 8 bytes (little-endian, sign-extended), 10 to 16 a REAL of a whole
// value kept as that integer in 1 to 7 bytes (as SQLite's file keeps it), 17 the same value as
// cell 0 (no payload: a row id in its hidden slot as well), 18 to 21 a Boolean column's text
// "True", "False", "1" or "0" (no payload), 22 the same text as the same column of a row shortly
// before in the block (2 bytes: how many bytes before this row that row starts), 23 a REAL that
// a float holds exactly (4 bytes: 0.5, 162.25, infinity), 24 + 2n a text of n bytes, 25 + 2n a
// BLOB of n bytes (shown as a BLOB whatever its bytes, as SQLite typed it). A load's
// columns repeat their texts (a city, a date, a status): a repeat costs its reference, as it
// would in a dictionary, and needs no table beside the rows.
// A number's text is made when it is asked for (CellBytes): an integer's digits, a REAL as its
// one text ("0.1", "1.0", "1.0e+20", "-0.0"), which reads back as the very same double. That
// text is what shows; the value itself (sorts, sums, writes) is the number, which Real() and
// Cell() give.
//
// A row holds cells 0 to Size() - 1; a cell past its end reads as an empty text, so an empty
// row (no block at all) is a row of empty texts and slots nobody wrote cost nothing. Writing a
// cell repacks the row (rows are short; writes are single edits). Copies share the block.
//
// The rows one builder makes lie one after another in shared RowBlocks, which grow from one
// row's size to a large page as a builder makes more rows: a loaded table is a few hundred
// allocations. A row handle is one word, the row's address in its block: every block is aligned
// to a power of two at least its size, whose exponent the word's top byte keeps, so the block is
// the address with its low bits cleared (no per-row pointer to it).
#include "grid/CellBytes.h"
#include "grid/GridCell.h"
#include "grid/RowBlock.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <memory>
#include <vector>

class GridRow {
public:
    // What a cell holds.
    enum class Type { Null, Integer, Real, Text, Blob };

    GridRow() = default;
    GridRow(const GridRow &other);
    GridRow(GridRow &&other) noexcept;
    GridRow &operator=(const GridRow &other);
    GridRow &operator=(GridRow &&other) noexcept;
    ~GridRow();

    int64_t Size() const;
    // What the row takes in a grid or result list: its packed cells and its handle (the blocks'
    // own headers and unused ends are not counted). A load counts its rows against the memory
    // budget by this.
    int64_t HeldBytes() const;
    // The cell's text: a text's or BLOB's bytes without a copy (valid while the row is
    // unchanged), a number's text made in the CellBytes.
    CellBytes Bytes(int64_t column) const;
    bool IsNull(int64_t column) const;
    Type TypeOf(int64_t column) const;
    // A number cell's value (0 for other cells).
    int64_t Integer(int64_t column) const;
    double Real(int64_t column) const;
    // The cell as a value: its text, NULL flag, and a number's own value.
    GridCell Cell(int64_t column) const;
    // Stores a cell (a REAL as its number), growing the row with empty texts up to `column` when
    // needed.
    void SetCell(int64_t column, const GridCell &cell);
    // Moves cell `from` to `to`; the cells between shift by one place.
    void MoveCell(int64_t from, int64_t to);

    // A second handle on `row`'s block that has not added its reference: the caller adds them
    // for many rows at once (AddReferences), which many threads copying rows would otherwise
    // contend for, one row at a time.
    static GridRow Unreferenced(const GridRow &row) { return GridRow(row.word_); }
    // Where the row's packed cells begin (nullptr for an empty row).
    const void *Address() const { return data(); }
    RowBlock *Block() const { return word_ == 0 ? nullptr : RowBlock::Holding(data(), unsigned(word_ >> kShiftBit)); }
    static void AddReferences(RowBlock *block, int64_t count) { block->Ref(count); }

    // A REAL's one text, the shortest that reads back as the same double ("1261.3999999999999",
    // "1.0", "1.0e+20", "-0.0"); written into `text`, its length returned.
    static size_t RealText(double value, char *text, size_t size);

    // Builds rows cell by cell, left to right, into one block each (the load's hot path). One
    // builder serves many rows: Take ends a row and keeps the working buffers for the next.
    class Builder {
    public:
        Builder() = default;
        Builder(const Builder &) = delete;
        Builder &operator=(const Builder &) = delete;
        ~Builder();

        void Add(QByteArrayView bytes);
        // A BLOB: its bytes, marked as a BLOB.
        void AddBlob(QByteArrayView bytes);
        void AddNull();
        void AddInteger(int64_t value);
        void AddReal(double value);
        // A Boolean column's text, "True"/"False" (`asWords`) or "1"/"0": a text cell whose
        // bytes are its tag alone, made when asked for.
        void AddBoolean(bool value, bool asWords);
        // A cell as a value: NULL, a number in its own type, a BLOB, else its bytes as a text.
        void AddCell(const GridCell &cell);
        // Another row's cell as it is, in its own type.
        void AddCellOf(const GridRow &row, int64_t column);
        // Another row's cells 0 to `count` - 1 as they are, read in one pass over its tags (a
        // cell found on its own walks them all from the row's start).
        void AddCellsOf(const GridRow &row, int64_t count);
        // Another row's cells 0 to order.size() - 1 in the order `order` names them (a permutation
        // of them), read in one pass over its tags.
        void AddCellsInOrder(const GridRow &row, const std::vector<int64_t> &order);
        // Another row's cells with `cell` in place of cell `column`, the row grown with empty
        // texts up to it when needed.
        void AddCellsWith(const GridRow &row, int64_t column, const GridCell &cell);
        GridRow Take();
        // Drops the row begun (its cells so far), as when memory ran out in the middle of it.
        void Discard();

    private:
        // A text stored whole in a row of the builder's block, which later cells of its column
        // may refer to; found by its bytes' hash and column.
        struct Shared {
            const char *row = nullptr;
            const char *text = nullptr;
            uint32_t size = 0;
            uint32_t column = 0;
        };
        // A text of the row being built, to enter once the row has its place.
        struct Pending {
            size_t slot;
            size_t offset; // in payload_
            uint32_t size;
            uint32_t column;
        };
        static constexpr size_t kSharedSlots = 4096;
        void addTag(uint64_t tag);
        void addCell(uint64_t tag, const char *payload, size_t bytes);
        bool addShared(QByteArrayView bytes, size_t &slot);
        // Writes the row's shared texts out whole, when the row does not fit where they were
        // measured from.
        void unshare();
        void enterShared(const char *row, size_t payloadStart);
        // Plain vectors: a row's cells arrive by the million, and their appends must be cheap.
        std::vector<uint8_t> tags_;
        std::vector<char> payload_;
        uint32_t count_ = 0;
        uint64_t first_ = 0; // cell 0's tag
        uint64_t last_ = 0;  // the last cell's
        // The block the next rows are packed into (a reference of its own), and how many
        // bytes of rows the builder has made, which sizes the next block.
        RowBlock *block_ = nullptr;
        size_t made_ = 0;
        // Only for rows in whole pool blocks (a load's), made on first use; emptied with each
        // new block, since a reference never leaves its block.
        std::unique_ptr<Shared[]> shared_;
        std::vector<Pending> pending_;
        bool refers_ = false; // the row being built refers to an earlier one
        char *claim(size_t bytes);
    };

private:
    static constexpr unsigned kShiftBit = 56; // above every user-space address
    static constexpr uintptr_t kAddressBits = (uintptr_t(1) << kShiftBit) - 1;
    // Takes over a reference to the block that holds the row at `data`.
    GridRow(const RowBlock &block, const char *data)
        : word_(reinterpret_cast<uintptr_t>(data) | uintptr_t(block.AlignmentShift()) << kShiftBit)
    {
    }
    explicit GridRow(uintptr_t word) : word_(word) {}
    const char *data() const { return reinterpret_cast<const char *>(word_ & kAddressBits); }
    // The tag of a cell and where its payload starts; an empty text's tag past the end.
    struct Found {
        uint64_t tag = 24;
        const char *payload = nullptr;
    };
    Found find(int64_t column) const { return word_ == 0 ? Found{} : findIn(data(), column); }
    static Found findIn(const char *row, int64_t column);
    // `visit(column, found)` for the cells 0 to `count` - 1, in one pass over the row's tags.
    template <class Visit> void forEachCell(int64_t count, Visit &&visit) const;

    uintptr_t word_ = 0; // the row's packed cells and its block's alignment; 0 for an empty row
};
