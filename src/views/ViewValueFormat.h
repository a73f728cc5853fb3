#pragma once
// Pure text rules of the views page, kept apart from the window so they can be checked alone:
// the SELECT part of a stored CREATE VIEW, the error line of a run, and the texts of the status
// line and the widths of the result list's columns.
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace ViewValueFormat {

// The view's query: the text after the statement's AS keyword, found as a token (never inside
// a quoted name, a string, a comment or the column list, whatever white space surrounds it),
// with every line end turned into a carriage return; none when there is no such keyword or
// nothing follows it.
std::optional<QString> selectOfView(const QString &createStatement);

// The width every column gets before the natural fitting: 125 pixels, or the list's width
// (less 16 for the scroll bar) shared evenly when that gives more.
QString evenColumnWidth(int listWidth, int columnCount);

// The error line of a view's run: "Last Error Message: " and SQLite's words, followed for a
// function this program lacks by what that means in plain words.
QString errorLine(const QString &error);

// "Records: 1,234   0.012s/0.340s" from the record count and the two durations in microseconds.
QString statusText(int64_t records, double queryMicros, double displayMicros);

// The natural width of one column: 13 more than the widest of its heading and its cells, where
// cells are measured from the top only until the width reaches 500 or a cell wider than 500
// is met, which makes the column 500 wide: a long text shows its first words. `cellWidth(row)`
// measures one cell.
template <class CellWidth> int naturalColumnWidth(int headingWidth, int rowCount, CellWidth cellWidth)
{
    int width = headingWidth;
    for (int row = 0; row < rowCount && width < 500; ++row) {
        const int cell = cellWidth(row);
        if (cell > width)
            width = std::min(cell, 500);
    }
    return width + 13;
}

} // namespace ViewValueFormat
