#pragma once
// The cells a row held when it became the edit row, kept so that an edit can be reverted. It
// keeps the row's packed cells themselves (a second handle on its block, no copy) and makes a
// cell's text only when that text is read: a press on a row with a 10 MB value costs nothing,
// and a revert puts back each untouched cell as it was, in its own type (a BLOB its bytes).
//
// It reads as the array of texts the owners index (`reversionrow[c]`, Ubound, Redim, Clear):
// slots count from 0; a slot past the kept cells, or one written, holds its own text; an index
// outside raises OutOfBoundsException.
#include "grid/CellCodec.h"
#include "grid/GridCell.h"
#include "grid/GridRow.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

class ReversionRow {
public:
    ReversionRow() = default;
    // `ubound` + 1 empty texts.
    explicit ReversionRow(int64_t ubound) { Redim(ubound); }

    // Keeps `row`'s cells 0 to `columns` - 1, read in `codec` when their texts are asked for.
    void Keep(const GridRow &row, int64_t columns, const CellCodec &codec);

    int64_t Ubound() const { return Count() - 1; }
    int64_t Count() const { return int64_t(texts_.size()); }
    // The slot's text ("nul" for a kept NULL), made on first read.
    QString &operator[](int64_t slot);
    const QString &operator[](int64_t slot) const;
    // The kept cell itself while its slot was neither read for writing nor changed.
    std::optional<GridCell> KeptCell(int64_t slot) const;

    // Resizes to slots 0..ubound: the slots that remain keep what they hold, new ones are empty.
    void Redim(int64_t ubound);
    void Clear() { Redim(-1); }

private:
    size_t checked(int64_t slot) const;
    // Makes the slot's text from the kept row, once.
    void make(size_t slot) const;

    GridRow row_;
    CellCodec codec_;
    int64_t kept_ = 0; // the slots below read from row_ until they are made
    mutable std::vector<std::optional<QString>> texts_;
    std::vector<bool> touched_; // handed out for writing: no longer the kept cell
};
