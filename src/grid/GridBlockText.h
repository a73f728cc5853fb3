#pragma once
// The text of a rectangular block of grid cells for the clipboard: one line per row, fields
// separated by tabs, lines by the platform's line end, optionally headed by the column
// headings. Pure logic, so the block's bounds can be checked without a window.
//
// A spreadsheet reads the text back field for field: NULL is an empty field (never the text
// "nul", which a cell may hold), and a value holding a tab, a line end or a leading double
// quote is enclosed in double quotes with its own quotes doubled, as the CSV export writes it.
#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace GridBlockText {

struct Block {
    int64_t top = 0, bottom = -1, left = 0, right = -1; // inclusive; empty when bottom < top
};

// The block between two corners given in any order, limited to the rows 0..lastRow and the
// columns 0..columnCount-1 (a drag may end outside the table, or a corner be -1).
Block blockOf(int64_t row1, int64_t col1, int64_t row2, int64_t col2, int64_t lastRow, int64_t columnCount);

// One field of the block's text: a cell's text, or NULL.
QString field(const QString &text, bool isNull);

// The block's text; `cell` gives each field as field() writes it, `heading` (when set) the
// heading line's fields.
QString text(const Block &block, const std::function<QString(int64_t row, int64_t col)> &cell,
             const std::function<QString(int64_t col)> &heading = {});

} // namespace GridBlockText
