/*
 * Turns row numbers, column widths and control sizes into pixel positions and back, as pure
 * functions that keep no state. Vertical conversions start below the header band, so headerHeight
 * enters them. The column functions walk the width list and add nothing for hidden entries.
 * Centring works in doubles and truncates once, at the end.
 */
#include "grid/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace GridGeometry {

int64_t rowTop(int64_t row, int64_t firstRow, int64_t rowHeight) { return headerHeight + (row - firstRow) * rowHeight; }

int64_t rowAtY(int64_t y, int64_t firstRow, int64_t rowHeight)
{
    const int64_t height = std::max<int64_t>(1, rowHeight);
    // Floor, because integer division rounds toward zero: with first row 5, height 20 and y 15,
    // -1/20 must give row 4, not 5.
    return firstRow + int64_t(std::floor(double(y - headerHeight) / double(height)));
}

ColumnWalk walkColumns(const std::vector<ColumnExtent> &columns, int64_t firstColumn, int64_t controlWidth)
{
    ColumnWalk walk;
    walk.lefts.assign(columns.size(), 0);
    const int64_t first = std::max<int64_t>(0, firstColumn);
    int64_t x = 0;
    // Steps left before storing: widths 30 and 40 ahead of first column 2 give lefts -70 and -40.
    // The min keeps a first column past the end inside the list.
    for (int64_t c = std::min<int64_t>(first, int64_t(columns.size())) - 1; c >= 0; --c) {
        if (!columns[size_t(c)].hidden)
            x -= columns[size_t(c)].width;
        walk.lefts[size_t(c)] = x;
    }
    x = 0;
    walk.leftEdges.push_back(0);
    bool edgePassed = false, walking = true;
    for (int64_t c = first; c < int64_t(columns.size()); ++c) {
        walk.lefts[size_t(c)] = x;
        if (columns[size_t(c)].hidden)
            continue;
        x += columns[size_t(c)].width;
        // The loop runs on after the walk ends, so that lefts is filled for the remaining columns
        // too.
        if (!walking)
            continue;
        if (x < controlWidth || edgePassed) {
            walk.leftEdges.push_back(x);
            walking = !edgePassed;
        } else {
            edgePassed = true;
        }
    }
    return walk;
}

LastColumn lastColumnToDraw(const std::vector<ColumnExtent> &columns, int64_t firstColumn, int64_t controlWidth)
{
    LastColumn last;
    int64_t total = 0;
    for (int64_t c = std::max<int64_t>(0, firstColumn); c < int64_t(columns.size()); ++c) {
        last.column = c;
        if (columns[size_t(c)].hidden)
            continue;
        total += columns[size_t(c)].width;
        if (total >= controlWidth) {
            last.reachesEdge = true;
            return last;
        }
    }
    last.column = int64_t(columns.size()) - 1;
    return last;
}

int64_t lastFirstColumn(const std::vector<ColumnExtent> &columns, int64_t controlWidth)
{
    int64_t total = 0;
    for (int64_t c = int64_t(columns.size()) - 1; c >= 0; --c) {
        if (!columns[size_t(c)].hidden)
            total += columns[size_t(c)].width;
        // An exact fit still fits: widths 50, 60, 40 in a control of 100 pass it only at column 0,
        // so the answer is 1.
        if (total > controlWidth)
            return std::min(c + 1, int64_t(columns.size()) - 1); // a last column wider than the grid still shows
    }
    return 0;
}

int64_t rowSpan(int64_t controlHeight, int64_t rowHeight, int64_t lastIndex, int64_t firstRow)
{
    const int64_t toLast = lastIndex - firstRow;
    if (rowHeight <= 0)
        return toLast;
    const auto span = int64_t(std::ceil(double(controlHeight - headerHeight) / double(rowHeight)));
    return span < toLast ? span : toLast;
}

QPoint centredPicture(int64_t left, int64_t top, int64_t width, int64_t height, int64_t pictureWidth,
                      int64_t pictureHeight)
{
    // Halves stay fractional: a picture 5 wide in a cell 10 wide lands at 2.5, cut to 2, where
    // integer halves would give 3.
    const double x = double(left) + double(width) / 2.0 - double(pictureWidth) / 2.0;
    const double y = double(top) + double(height) / 2.0 - double(pictureHeight) / 2.0;
    return QPoint(int(std::trunc(x)), int(std::trunc(y)));
}

int64_t centredTextLeft(int64_t left, int64_t width, int64_t textWidth)
{
    return int64_t(std::trunc(double(left) + double(width) / 2.0 - double(textWidth) / 2.0));
}

int64_t middleBaseline(int64_t top, int64_t rowHeight, int64_t textSize)
{
    return int64_t(std::trunc(double(top) + double(rowHeight) / 2.0 + double(textSize) / 2.0));
}

} // namespace GridGeometry
