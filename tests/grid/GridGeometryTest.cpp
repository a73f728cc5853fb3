// The grid's geometry as plain arithmetic: the column walks, the row span, the row origin
// shared by painting and hit testing, and the centring of marks and text.
#include "grid/GridGeometry.h"

#include <gtest/gtest.h>

using GridGeometry::ColumnExtent;

namespace {

std::vector<ColumnExtent> extents(std::initializer_list<int64_t> widths, std::vector<int64_t> hidden = {})
{
    std::vector<ColumnExtent> out;
    for (int64_t w : widths)
        out.push_back({w, false});
    for (int64_t c : hidden)
        out[size_t(c)].hidden = true;
    return out;
}

} // namespace

TEST(GridGeometry, ColumnWalksStopOneColumnPastTheRightEdge)
{
    struct Case {
        std::vector<ColumnExtent> columns;
        int64_t first, width;
        std::vector<int64_t> edges, lefts;
        int64_t last;
        bool reaches;
    } cases[] = {
        {extents({100, 150, 200}), 0, 300, {0, 100, 250}, {0, 100, 250}, 2, true},
        {extents({100, 150, 200, 50}), 0, 300, {0, 100, 250, 500}, {0, 100, 250, 450}, 2, true},
        // A right edge exactly on the width reaches it in both walks.
        {extents({100, 200, 50}), 0, 300, {0, 100, 350}, {0, 100, 300}, 1, true},
        // Hidden columns take no room and get the place they would take.
        {extents({100, 80, 150, 200}, {1}), 0, 300, {0, 100, 250}, {0, 100, 100, 250}, 3, true},
        // Columns before the first visible one lie left of the grid.
        {extents({100, 150, 200}), 1, 1000, {0, 150, 350}, {-100, 0, 150}, 2, false},
        {extents({10, 20}), 0, 1000, {0, 10, 30}, {0, 10}, 1, false},
    };
    for (const Case &c : cases) {
        const GridGeometry::ColumnWalk walk = GridGeometry::walkColumns(c.columns, c.first, c.width);
        EXPECT_EQ(walk.leftEdges, c.edges);
        EXPECT_EQ(walk.lefts, c.lefts);
        const GridGeometry::LastColumn last = GridGeometry::lastColumnToDraw(c.columns, c.first, c.width);
        EXPECT_EQ(last.column, c.last);
        EXPECT_EQ(last.reachesEdge, c.reaches);
    }
}

// The horizontal bar scrolls only as far as brings the last column wholly in: from there on
// the columns fill the grid; when every column fits it does not scroll at all.
TEST(GridGeometry, TheLastFirstColumnLeavesNoEmptySpaceBesideTheLastColumn)
{
    struct Case {
        const char *name;
        std::vector<ColumnExtent> columns;
        int64_t width, expected;
    } cases[] = {
        {"all fit", extents({100, 150, 200}), 1025, 0},
        {"fit exactly", extents({100, 200}), 300, 0},
        {"one off", extents({100, 150, 200}), 400, 1},
        {"two off", extents({100, 150, 200}), 250, 2},
        {"last alone is wider", extents({100, 150, 500}), 300, 2},
        {"hidden take no room", extents({100, 80, 150, 200}, {1, 2}), 300, 0},
        {"no columns", extents({}), 300, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridGeometry::lastFirstColumn(c.columns, c.width), c.expected) << c.name;
}

TEST(GridGeometry, RowSpanCoversTheHeightButNeverPassesTheLastRow)
{
    struct Case {
        int64_t height, rowHeight, lastIndex, first, span;
    } cases[] = {
        {200, 18, 100, 0, 11}, {200, 18, 4, 0, 4}, {200, 18, 4, 7, -3},
        {200, 18, 100, 95, 5}, {16, 18, 10, 0, 0}, {200, 0, 9, 2, 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridGeometry::rowSpan(c.height, c.rowHeight, c.lastIndex, c.first), c.span) << c.height;
}

// Painting and hit testing share one origin: each pixel row of a row's band maps back to it.
TEST(GridGeometry, RowAtYIsTheInverseOfRowTop)
{
    for (int64_t rowHeight : {17, 18, 20}) {
        for (int64_t first : {0, 10}) {
            EXPECT_EQ(GridGeometry::rowTop(first, first, rowHeight), 16);
            for (int64_t row = first; row < first + 5; ++row) {
                const int64_t top = GridGeometry::rowTop(row, first, rowHeight);
                EXPECT_EQ(GridGeometry::rowAtY(top, first, rowHeight), row);
                EXPECT_EQ(GridGeometry::rowAtY(top + rowHeight - 1, first, rowHeight), row);
            }
            EXPECT_EQ(GridGeometry::rowAtY(15, first, rowHeight), first - 1); // the header band
        }
    }
    EXPECT_EQ(GridGeometry::rowTop(4, 0, 18), 88);
    EXPECT_EQ(GridGeometry::rowTop(12, 10, 18), 52);
}

TEST(GridGeometry, MarksAndTextAreCentredWithTruncation)
{
    struct Case {
        int64_t left, top, width, height, pw, ph, x, y;
    } cases[] = {
        {100, 17, 42, 20, 14, 14, 114, 20},
        {100, 17, 41, 20, 14, 14, 113, 20},
        {100, 17, 42, 20, 14, 13, 114, 20},
        {0, 52, 80, 18, 12, 12, 34, 55},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridGeometry::centredPicture(c.left, c.top, c.width, c.height, c.pw, c.ph),
                  QPoint(int(c.x), int(c.y)));
    EXPECT_EQ(GridGeometry::centredTextLeft(0, 100, 37), 31);
    EXPECT_EQ(GridGeometry::middleBaseline(17, 20, 11), 32);
    EXPECT_EQ(GridGeometry::middleBaseline(16, 18, 12), 31);
}
