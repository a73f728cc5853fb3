#pragma once
// The grid's geometry as plain arithmetic, shared by the repaint, the cell and row redraws
// and the mouse's hit test, so that what is drawn and what a click finds always agree.
//
// Vertical: the header band covers pixel rows 0 to 15; row r (with first visible row `first`)
// owns the band of pixel rows rowTop(r) to rowTop(r) + rowHeight - 1, and rowAtY is its exact
// inverse. Horizontal: the visible columns are laid side by side from x = 0, starting with the
// first visible column; hidden columns take no room.
//
// Positions computed from halves are truncated toward zero, as everywhere in the grid.
#include <QtCore/QPoint>

#include <cstdint>
#include <vector>

namespace GridGeometry {

constexpr int64_t headerHeight = 16;
// The content grid's row margin: the bookmark strip over the left end of its first column's cells.
constexpr int64_t rowMarginWidth = 10;

// Top pixel row of `row`'s band.
int64_t rowTop(int64_t row, int64_t firstRow, int64_t rowHeight);
// The row whose band holds pixel row y (rows before `firstRow` above the band, negative
// beyond row 0). A row height below 1 counts as 1.
int64_t rowAtY(int64_t y, int64_t firstRow, int64_t rowHeight);

// Width and hidden flag of each column, indexed by column.
struct ColumnExtent {
    int64_t width = 0;
    bool hidden = false;
};

// The left-edge walk of a repaint: the left edges of the visible columns in visible order
// (the first is 0; the walk ends one column after the first that reaches the right edge, a
// column reaching it exactly included), and the left of every column: consecutive from the
// first visible column through the last, hidden columns at the place they would take, and
// columns before the first visible one at negative positions, so no left is ever stale.
struct ColumnWalk {
    std::vector<int64_t> leftEdges;
    std::vector<int64_t> lefts;
};
ColumnWalk walkColumns(const std::vector<ColumnExtent> &columns, int64_t firstColumn, int64_t controlWidth);

// The last column the repaint draws: the first non-hidden column from `firstColumn` whose
// right edge reaches the control's width (reachesEdge True), or the last column.
struct LastColumn {
    int64_t column = -1;
    bool reachesEdge = false;
};
LastColumn lastColumnToDraw(const std::vector<ColumnExtent> &columns, int64_t firstColumn, int64_t controlWidth);

// The furthest the horizontal bar scrolls: the first column from which the rest (hidden ones
// taking no room) fits in the control's width (the last column when it alone is wider); 0 when
// every column fits, so that the bar scrolls only over columns that do not fit.
int64_t lastFirstColumn(const std::vector<ColumnExtent> &columns, int64_t controlWidth);

// How many rows after the first visible one the repaint covers: enough to fill the height
// (the last one may reach past the bottom), never past the last row; negative when the first
// visible row lies past the last row.
int64_t rowSpan(int64_t controlHeight, int64_t rowHeight, int64_t lastIndex, int64_t firstRow);

// Top left corner of a picture of the given size centred in the cell (left, top, width,
// height).
QPoint centredPicture(int64_t left, int64_t top, int64_t width, int64_t height, int64_t pictureWidth,
                      int64_t pictureHeight);

// Left end of a text of width textWidth centred in a cell, and the baseline of a cell's text
// on the middle of its row for the given text size.
int64_t centredTextLeft(int64_t left, int64_t width, int64_t textWidth);
int64_t middleBaseline(int64_t top, int64_t rowHeight, int64_t textSize);

} // namespace GridGeometry
