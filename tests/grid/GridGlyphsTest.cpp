// The grid's glyphs: the blend rule and arrow shape painted pixel by pixel, where each
// glyph's rows land, the solid popup triangles and their colour.
#include "grid/GridGlyphs.h"
#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>

namespace {

QImage filled(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

TEST(GridGlyphs, BlendDropsEachPartsRemainder)
{
    // The share is the percentage of the fore colour, and each product is cut to a whole number
    // before the two are added. For red at 67: 10 * 67 / 100 gives 6 and 200 * 33 / 100 gives 66,
    // together 72.
    const QColor old(200, 150, 50), fore(10, 20, 250);
    struct Case {
        int share;
        QColor expected;
    } cases[] = {
        {67, QColor(72, 62, 183)},  {4, QColor(192, 144, 58)}, {84, QColor(40, 40, 218)},
        {17, QColor(167, 127, 83)}, {96, QColor(17, 25, 242)}, {38, QColor(127, 100, 126)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridGlyphs::blend(old, fore, c.share), c.expected) << c.share;
    // Cutting both parts can lose one level even between equal colours: 255 at 38 gives 96 and at
    // 62 gives 158, together 254 and not 255.
    EXPECT_EQ(GridGlyphs::blend(Qt::white, Qt::white, 38), QColor(254, 254, 254));
    EXPECT_EQ(GridGlyphs::blend(Qt::black, Qt::black, 67), QColor(Qt::black));
    // A share of 0 leaves nothing of the fore colour, but the result is opaque even where the old
    // colour was nearly transparent.
    EXPECT_EQ(GridGlyphs::blend(QColor(1, 2, 3, 10), fore, 0).alpha(), 255);
}

TEST(GridGlyphs, ArrowRowsLandByTruncationTowardZero)
{
    using Rows = std::array<int64_t, 4>;
    EXPECT_EQ(GridGlyphs::sortArrowUpRows(), (Rows{7, 8, 9, 10}));
    EXPECT_EQ(GridGlyphs::sortArrowDownRows(), (Rows{10, 9, 8, 7}));
    // The upper arrow starts 5 above the middle and runs down, the lower starts 4 below it and
    // runs up. Around zero the rounding shows: from 2.5 the upper rows are -2.5, -1.5, -0.5 and
    // 0.5, which truncate to -2, -1, 0 and 0, so two of them share a pixel row. Rounding down
    // would give -3, -2, -1 and 0.
    struct Case {
        double middle;
        Rows upper, lower;
    } cases[] = {
        {210.5, {205, 206, 207, 208}, {214, 213, 212, 211}},
        {210.0, {205, 206, 207, 208}, {214, 213, 212, 211}},
        {2.5, {-2, -1, 0, 0}, {6, 5, 4, 3}},
        {-4.5, {-9, -8, -7, -6}, {0, -1, -2, -3}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GridGlyphs::popupUpperArrowRows(c.middle), c.upper) << c.middle;
        EXPECT_EQ(GridGlyphs::popupLowerArrowRows(c.middle), c.lower) << c.middle;
    }
}

// The shape over a white ground in black: plain pixels black, blended ones by their share.
TEST(GridGlyphs, PaintedArrowFollowsTheShapeTable)
{
    QImage image = filled(40, 20, Qt::white);
    platform::Graphics g(&image);
    g.ForeColor = Qt::black;
    GridGlyphs::paintArrow(g, 20, GridGlyphs::sortArrowUpRows());
    // The pixels are read from the image and not through g, so the drawing is flushed first.
    g.Flush();
    const char *expected[] = {"..AA..", ".BCCB.", "DEFFED", "GFFFFG"}; // rows 7 to 10, columns 9 to 14
    // Each grey is what black leaves of 255 at one blend share: A is share 38, 255 * 62 / 100 =
    // 158, and G is share 67, 255 * 33 / 100 = 84. F is fully black and the dot is untouched
    // ground.
    const std::map<char, int> grey = {{'.', 255}, {'A', 158}, {'B', 211}, {'C', 10},
                                      {'D', 244}, {'E', 40},  {'F', 0},   {'G', 84}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(image.pixelColor(9 + col, 7 + row).red(), grey.at(expected[row][col])) << row << "," << col;
    // The pixel rows directly above and below the arrow must stay white across the whole width.
    for (int y : {6, 11})
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
}

// Two shape rows on one pixel row: the later row blends over what the earlier one wrote.
TEST(GridGlyphs, OverlappingRowsBlendInPaintingOrder)
{
    QImage image = filled(40, 10, QColor(100, 100, 100));
    platform::Graphics g(&image);
    g.ForeColor = Qt::black;
    // The rows are -2, -1, 0 and 0: the first two fall above the image, and the last two both land
    // on pixel row 0.
    GridGlyphs::paintArrow(g, 30, GridGlyphs::popupUpperArrowRows(2.5));
    // Column 19 is the arrow's leftmost. The third shape row blends at 4 there, leaving 96 of 100,
    // and the fourth at 67, leaving 96 * 33 / 100 = 31. The fourth row alone would have left 33.
    EXPECT_EQ(g.Pixel(19, 0), QColor(31, 31, 31));
}

TEST(GridGlyphs, PopupTrianglesSitNearTheRightEdgeOnTheRowsMiddle)
{
    // The x values follow from the right edge: 180 less 11, 8 and 5. With the middle at 62 the
    // bases lie 1 away from it and the tips 5 away, giving 61 and 57 above, 63 and 67 below.
    const auto at18 = GridGlyphs::popupTriangles(180, 53 + 9.0);
    EXPECT_EQ(at18[0], (QList<QPoint>{{169, 61}, {172, 57}, {175, 61}}));
    EXPECT_EQ(at18[1], (QList<QPoint>{{169, 63}, {172, 67}, {175, 63}}));
    // A 17-pixel row puts the middle at 61.5, and the halves are dropped: 60.5 becomes 60 and 66.5
    // becomes 66.
    const auto at17 = GridGlyphs::popupTriangles(180, 53 + 8.5);
    EXPECT_EQ(at17[0], (QList<QPoint>{{169, 60}, {172, 56}, {175, 60}}));
    EXPECT_EQ(at17[1], (QList<QPoint>{{169, 62}, {172, 66}, {175, 62}}));
}

TEST(GridGlyphs, PopupArrowsAreWhiteOnlyOnTheOpaqueSelectionColour)
{
    const QColor slate(88, 88, 112), grey(132, 132, 132);
    // On the exact selection colour the inactive flag makes no difference. A slightly different
    // blue, or the same blue with alpha 200, is treated like any other background: slate, or grey
    // when inactive.
    struct Case {
        QColor entry;
        bool inactive;
        QColor arrows;
    } cases[] = {
        {QColor(0x34, 0x70, 0xD2), false, Qt::white},
        {QColor(0x34, 0x70, 0xD2), true, Qt::white},
        {QColor(56, 117, 214), false, slate},
        {QColor(0x34, 0x70, 0xD2, 200), false, slate},
        {Qt::white, true, grey},
        {Qt::black, false, slate},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridGlyphs::popupArrowColour(c.entry, c.inactive), c.arrows) << c.entry.name().toStdString();
}

// White text on the selection every list and grid draws reads on any desktop: 4.5:1.
TEST(GridGlyphs, WhiteTextOnTheSelectionReads)
{
    // Relative luminance as the web accessibility guidelines define it: each sRGB channel is made
    // linear and then weighted, with green counting most.
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    // White has luminance 1, so the contrast is (1 + 0.05) over the colour's own luminance plus
    // 0.05. To reach 4.5 the selection colour's luminance may be at most about 0.183.
    EXPECT_GE(1.05 / (luminance(GridGlyphs::selectionColour) + 0.05), 4.5);
}

TEST(GridGlyphs, BlendedPicturesMixSeventyThirty)
{
    platform::Picture source(4, 3, 32), dest(4, 3, 32);
    source.Graphics().ForeColor = QColor(100, 0, 200);
    source.Graphics().FillRect(0, 0, 4, 3);
    dest.Graphics().ForeColor = QColor(0, 100, 0);
    dest.Graphics().FillRect(0, 0, 4, 3);
    const platform::PicturePtr mixed = GridGlyphs::blendPictures(source, 0.7, dest, 0.3);
    ASSERT_EQ(mixed->Width(), 4);
    // Each channel is 0.7 of the source plus 0.3 of the destination: red 70 + 0, green 0 + 30,
    // blue 140 + 0.
    EXPECT_EQ(mixed->Image().pixelColor(2, 1), QColor(70, 30, 140));
}

// A result list's number column ends its text 3 pixels from the cell's right edge, as the content
// grid draws numbers; any other column starts 5 pixels in.
TEST(GridGlyphs, ListCellTextOfNumbersIsRightAligned)
{
    // Draws the text black on a white cell and returns the first and last pixel columns holding
    // dark ink. Pixels of lightness 128 or more are passed over, so the pale edges of smoothed
    // letters do not count.
    const auto inkColumns = [](bool numbers) {
        platform::Picture cell(120, 16, 32);
        cell.Graphics().ForeColor = Qt::white;
        cell.Graphics().FillRect(0, 0, 120, 16);
        cell.Graphics().ForeColor = Qt::black;
        GridGlyphs::drawListCellText(cell.Graphics(), QStringLiteral("12345"), numbers, 11);
        int first = -1, last = -1;
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 16; ++y)
                if (cell.Image().pixelColor(x, y).lightness() < 128) {
                    // x runs from left to right, so the first hit is kept while the last is
                    // overwritten until the end.
                    first = first < 0 ? x : first;
                    last = x;
                }
        return std::pair{first, last};
    };
    const auto [numberFirst, numberLast] = inkColumns(true);
    const auto [textFirst, textLast] = inkColumns(false);
    // The first 3 is the margin at the right edge and the second is slack for the space a font may
    // leave beside its last digit, so ink has to reach at least column 114. The left-aligned check
    // likewise allows 2 pixels beyond its 5, and 60 is the middle of the cell.
    EXPECT_GE(numberLast, 120 - 3 - 3) << "a number ends at the right edge";
    EXPECT_GT(numberFirst, 60);
    EXPECT_LE(textFirst, 7) << "a text starts at the left";
    EXPECT_LT(textLast, 60);
}
