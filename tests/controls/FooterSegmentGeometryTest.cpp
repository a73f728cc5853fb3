// The footer segment's arithmetic, from the figures of the bars the windows lay out:
// splitter limits and drags, caption and icon places, grip lines and the resize corner.
#include "controls/FooterSegmentGeometry.h"

#include <gtest/gtest.h>

namespace geo = FooterSegmentGeometry;

TEST(FooterSegmentGeometry, UpDownLimitsFollowTheWindowHeightOnlyByFormula)
{
    // With the flag false the first two figures come back as they are; the formula would have
    // given 710 - 400 = 310 and 710 - 445 = 265 from the other three.
    const auto own = geo::upDownLimits(137, 319, false, 400, 445, 710);
    EXPECT_EQ(own.lo, 137);
    EXPECT_EQ(own.hi, 319);
    // With the flag true the limits are measured back from the window height, 710 - 400 = 310 and
    // 710 - 44 = 666, and the two zeros play no part.
    const auto byFormula = geo::upDownLimits(0, 0, true, 400, 44, 710);
    EXPECT_EQ(byFormula.lo, 310);
    EXPECT_EQ(byFormula.hi, 666);
}

TEST(FooterSegmentGeometry, SplitterDragsStopAtTheirLimits)
{
    struct Case {
        const char *what;
        // delta is the way really travelled, to - position, not the d asked for: from 181 a drag
        // of -20 is cut at 176 and reports -5.
        int64_t position, d, lo, hi;
        bool moved;
        int64_t to, delta;
    };
    // The two "outside" rows start at 157, already beyond lo 176. Dragging further out is refused
    // without a jump to 176, while 10 inwards is taken whole to 167, although that is still short
    // of lo.
    const Case cases[] = {
        {"at mintop, dragged up", 176, -10, 176, 319, false, 176, 0},
        {"5 below mintop, dragged up 20", 181, -20, 176, 319, true, 176, -5},
        {"inside, dragged up", 250, -20, 176, 319, true, 230, -20},
        {"inside, dragged down", 250, 20, 176, 319, true, 270, 20},
        {"near maxtop, dragged down past it", 310, 20, 176, 319, true, 319, 9},
        {"at maxtop, dragged down", 319, 5, 176, 319, false, 319, 0},
        {"no movement", 250, 0, 176, 319, false, 250, 0},
        {"above mintop (outside), dragged up", 157, -3, 176, 319, false, 157, 0},
        {"above mintop (outside), dragged down", 157, 10, 176, 319, true, 167, 10},
        {"within a 710 window by formula, pushed far down", 600, 500, 310, 666, true, 666, 66},
        {"within a 710 window by formula, pushed far up", 400, -500, 310, 666, true, 310, -90},
    };
    for (const Case &c : cases) {
        const auto move = geo::dragUpDown(c.position, c.d, {c.lo, c.hi});
        EXPECT_EQ(move.moved, c.moved) << c.what;
        EXPECT_EQ(move.position, c.to) << c.what;
        EXPECT_EQ(move.delta, c.delta) << c.what;
    }
}

TEST(FooterSegmentGeometry, LeftRightSplitterStartingLeftOfItsMinimumComesBackOnlyToIt)
{
    const geo::Limits limits{162, 262};
    EXPECT_FALSE(geo::dragLeftRight(159, -10, limits).moved);
    // 159 + 50 = 209 lies within the limits, so the drag is not shortened by the 3 pixels the
    // splitter started outside. Once inside it cannot return to 159: 209 - 100 is cut to 162.
    const auto right = geo::dragLeftRight(159, 50, limits);
    EXPECT_EQ(right.position, 209);
    EXPECT_EQ(right.delta, 50);
    EXPECT_EQ(geo::dragLeftRight(209, -100, limits).position, 162);
    EXPECT_EQ(geo::dragLeftRight(250, 100, limits).position, 262);
}

TEST(FooterSegmentGeometry, CaptionPlacesByAlignment)
{
    struct Case {
        int64_t alignment, width, textWidth;
        bool pressed;
        int64_t x; // -1: no caption
    };
    // Alignments 0 and 1 both start 5 from the left, 2 centres and 3 keeps 5 free on the right:
    // 100 - 30 - 5 = 65. Centring rounds down, so (101 - 30) / 2 gives 35 and (100 - 31) / 2 gives
    // 34. A pressed button moves its caption 1 to the right. Other alignments give an empty
    // result.
    const Case cases[] = {
        {0, 100, 30, false, 5}, {1, 100, 30, false, 5},  {1, 100, 30, true, 6},    {2, 100, 30, false, 35},
        {2, 100, 30, true, 36}, {2, 101, 30, false, 35}, {2, 100, 31, false, 34},  {3, 100, 30, false, 65},
        {3, 100, 30, true, 66}, {4, 100, 30, false, -1}, {-1, 100, 30, false, -1},
    };
    for (const Case &c : cases) {
        const auto x = geo::captionX(c.alignment, c.width, c.textWidth, c.pressed);
        EXPECT_EQ(x.value_or(-1), c.x) << "alignment " << c.alignment << " width " << c.width;
    }
}

TEST(FooterSegmentGeometry, CaptionBaselineAndIconPlaceInA24PixelBar)
{
    EXPECT_EQ(geo::captionBaseline(11, 24, false), 15);
    EXPECT_EQ(geo::captionBaseline(11, 24, true), 16);
    EXPECT_EQ(geo::captionBaseline(16, 24, false), 18);
    EXPECT_EQ(geo::captionBaseline(16, 24, true), 19);
    // A 32-wide push button with a 15-wide icon.
    EXPECT_EQ(geo::iconOffset(32, 15, false), 8);
    // (32 - 15) / 2 is rounded down to 8, and the pressed state adds 1, the same shift as for the
    // caption.
    EXPECT_EQ(geo::iconOffset(32, 15, true), 9);
}

TEST(FooterSegmentGeometry, GripLinesSitAroundTheMiddle)
{
    // Left-right splitters 15 and 16 wide: lines at x 5/9 and 6/10, from y 7 to 17.
    EXPECT_EQ(geo::half(15, -2), 5);
    // Half of an odd length is rounded down: 15 gives 7, hence 7 - 2 = 5 and 7 + 2 = 9, so the two
    // lines stay 4 apart as they do at width 16.
    EXPECT_EQ(geo::half(15, 2), 9);
    EXPECT_EQ(geo::half(16, -2), 6);
    EXPECT_EQ(geo::half(16, 2), 10);
    EXPECT_EQ(geo::half(24, -5), 7);
    EXPECT_EQ(geo::half(24, 5), 17);
    // An up-down splitter 886 wide: from x 438 to 448.
    EXPECT_EQ(geo::half(886, -5), 438);
    EXPECT_EQ(geo::half(886, 5), 448);
}

TEST(FooterSegmentGeometry, ResizeCornerIsTheLastTenPixelsBothWays)
{
    struct Case {
        int64_t x, y;
        bool grip;
    };
    // The corner begins at 32 - 10 = 22 and 24 - 10 = 14, and both must be reached: {21, 14} and
    // {22, 13} each miss on one axis only. {32, 23} is one past the last column, 31, and still
    // counts.
    const Case cases[] = {{22, 14, true}, {32, 23, true}, {21, 14, false}, {22, 13, false}, {0, 0, false}};
    for (const Case &c : cases)
        EXPECT_EQ(geo::inResizeGrip(c.x, c.y, 32, 24), c.grip) << c.x << "," << c.y;
}
