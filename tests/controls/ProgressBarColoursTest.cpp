// The colour tables of the progress bar's pictures, checked against figures and structure
// known independently of the tables, and the loaders checked to copy every pixel of them.
#include "controls/CrossplatProgressBar.h"
#include "controls/ProgressBarColours.h"

#include <QtGui/QColor>
#include <gtest/gtest.h>

namespace PB = ProgressBarColours;

namespace {

// Colours are packed as 0xRRGGBB with nothing in the top byte: 0x0552B4 splits into 5, 82 and 180.
int red(uint32_t c) { return int(c >> 16 & 0xFF); }
int green(uint32_t c) { return int(c >> 8 & 0xFF); }
int blue(uint32_t c) { return int(c & 0xFF); }
// A plain unweighted sum from 0 to 765, enough to order the shades: 0x88E1FF gives 136 + 225 + 255
// = 616.
int lightness(uint32_t c) { return red(c) + green(c) + blue(c); }

// Sums one frame from top to bottom. The tables are indexed row first, so the frame k is the
// second index.
int pulseColumnLightness(int k)
{
    int sum = 0;
    for (int y = 0; y < PB::pulseHeight; ++y)
        sum += lightness(PB::pulse[y][k]);
    return sum;
}

// The pixel (0, y) of a loaded column picture as 0xRRGGBB, failing on any transparency.
uint32_t pixelOf(const platform::PicturePtr &picture, int y)
{
    // Only column 0 is read. The alpha check is an EXPECT because gtest's ASSERT macros return
    // without a value and cannot stand in a function that returns one.
    const QColor colour = picture->Pixels().pixelColor(0, y);
    EXPECT_EQ(colour.alpha(), 255) << "every pixel is opaque";
    // rgb() carries the alpha in its top byte, 0xFF0552B4 for an opaque 0x0552B4, so it is masked
    // off before the comparison with the table.
    return uint32_t(colour.rgb() & 0xFFFFFF);
}

} // namespace

TEST(ProgressBarColours, PulseSamplesAndStructure)
{
    struct Sample {
        int k, y;
        uint32_t colour;
    };
    // Samples are written frame first and then row, the reverse of the table's own index order.
    const Sample samples[] = {{0, 0, 0x0552B4},  {0, 17, 0x6189C2},  {17, 0, 0x0B53B3}, {8, 15, 0x88E1FF},
                              {0, 13, 0x4BB3FF}, {17, 13, 0x4BB3FF}, {17, 17, 0x6189C2}};
    for (const Sample &s : samples)
        EXPECT_EQ(PB::pulse[s.y][s.k], s.colour) << "frame " << s.k << " row " << s.y;

    // Starts as black and is kept across the frames, so that after the loop it holds the lightest
    // colour of the whole table.
    uint32_t lightest = 0;
    for (int k = 0; k < PB::pulseFrames; ++k) {
        SCOPED_TRACE(k);
        const uint32_t top = PB::pulse[0][k];
        // Frame 17's 0x0B53B3 is 11, 83, 179, which puts its red right at the upper limit.
        EXPECT_TRUE(red(top) >= 1 && red(top) <= 11 && green(top) >= 81 && green(top) <= 100 && blue(top) >= 178 &&
                    blue(top) <= 188);
        for (int y = 10; y <= 15; ++y)
            EXPECT_GT(lightness(PB::pulse[y][k]), lightness(PB::pulse[y - 1][k])) << "row " << y;
        for (int y = 0; y < PB::pulseHeight; ++y) {
            // Row 15 is left out because the comparison is strict and would fail against itself.
            if (y != 15) {
                EXPECT_LT(lightness(PB::pulse[y][k]), lightness(PB::pulse[15][k])) << "row 15 is the lightest";
            }
            if (lightness(PB::pulse[y][k]) > lightness(lightest))
                lightest = PB::pulse[y][k];
        }
        for (int y = 12; y <= 15; ++y)
            EXPECT_GE(blue(PB::pulse[y][k]), 0xFE);
        EXPECT_EQ(blue(PB::pulse[16][k]), 0xF3);
        EXPECT_EQ(blue(PB::pulse[17][k]), 0xC2);
        // Packed numbers compare by red first, so this holds red between 0x5D and 0x61 and looks
        // at green only at those two ends. Blue is already fixed by the line before.
        EXPECT_TRUE(PB::pulse[17][k] >= 0x5D87C2 && PB::pulse[17][k] <= 0x6189C2);
        // The shifts pick blue, green and red. The channels become int before the subtraction, as
        // an unsigned difference would wrap below zero. Row 0 just meets the limit: 0x0552B4
        // against 0x0B53B3 differs by 6 in red and by 1 in green and blue.
        for (int y = 0; y < PB::pulseHeight; ++y) // frame 17 joins frame 0 without a seam
            for (int shift : {0, 8, 16})
                EXPECT_LE(std::abs(int(PB::pulse[y][0] >> shift & 0xFF) - int(PB::pulse[y][17] >> shift & 0xFF)), 6);
    }
    EXPECT_EQ(lightest, 0x88E1FFu);
    // Together with the loop after it this allows a single peak: the frames grow lighter up to
    // frame 8 and darker from frame 9 on.
    for (int k = 1; k <= 8; ++k)
        EXPECT_GT(pulseColumnLightness(k), pulseColumnLightness(k - 1)) << k;
    for (int k = 9; k <= 17; ++k)
        EXPECT_LT(pulseColumnLightness(k), pulseColumnLightness(k - 1)) << k;
}

TEST(ProgressBarColours, BarberPoleTileSamplesAndMirrors)
{
    struct Sample {
        int k, y;
        uint32_t colour;
    };
    const Sample samples[] = {{0, 0, 0xB7B8BC},  {0, 17, 0x5CB5FD},  {12, 0, 0x5075C3}, {12, 17, 0xEBEBEC},
                              {31, 0, 0xBABABC}, {31, 17, 0x4CAFFE}, {7, 14, 0xFFFFFF}, {20, 10, 0x0083E5}};
    for (const Sample &s : samples)
        EXPECT_EQ(PB::macBarberPole[s.y][s.k], s.colour) << "column " << s.k << " row " << s.y;
    for (int k = 0; k < PB::macBarberPoleColumns; ++k) {
        SCOPED_TRACE(k);
        // Row 0 mirrors column k onto 25 - k, wrapping round the 32 columns. Adding 32 keeps the
        // left side of % from going negative: k = 31 gives 26, where -6 % 32 would stay -6 and
        // index outside the row.
        EXPECT_EQ(PB::macBarberPole[0][k], PB::macBarberPole[0][(25 - k + 32) % 32]);
        // The bottom row mirrors about 21 - k instead, so the middle of the pattern moves from
        // column 12.5 at the top to 10.5 here.
        EXPECT_EQ(PB::macBarberPole[17][k], PB::macBarberPole[17][(21 - k + 32) % 32]);
        for (int y = 13; y <= 15; ++y)
            EXPECT_EQ(blue(PB::macBarberPole[y][k]), 255);
        EXPECT_EQ(blue(PB::macBarberPole[12][k]), 251);
    }
}

TEST(ProgressBarColours, StripsAndWindowsColumnsSamples)
{
    EXPECT_EQ(PB::macBackStrip[0], 0xA3A3A3u);
    EXPECT_EQ(PB::macBackStrip[6], 0xE1DFDEu);
    EXPECT_EQ(PB::macBackStrip[19], 0xA9A9A9u);
    EXPECT_EQ(PB::winBarColumn[0], 0x16834Eu);
    EXPECT_EQ(PB::winBarColumn[13], 0x16834Eu);
    EXPECT_EQ(PB::winBarColumn[9], 0x18D927u);
    EXPECT_EQ(PB::winBarberPole[0][0], 0x68B083u);
    EXPECT_EQ(PB::winBarberPole[13][8], 0xF2FDF3u);
    EXPECT_EQ(PB::winBarberPole[4][8], 0xEFF8EFu);
}

// Every pixel of every loaded picture is its table colour, opaque, in the right picture.
TEST(ProgressBarColours, LoadersCopyEveryPixelIntoItsOwnColumn)
{
    for (auto look : {CrossplatProgressBar::Look::Mac, CrossplatProgressBar::Look::Windows}) {
        CrossplatProgressBar bar(look);
        bar.setBounds(0, 0, 318, 20);
        // Called by hand because the bar is in no window; the pictures checked below are there
        // once it has run.
        bar.Event_Open();
        ASSERT_NE(bar.mypic, nullptr);
        EXPECT_EQ(QSize(bar.mypic->Width(), bar.mypic->Height()), QSize(318, 20));
        if (look == CrossplatProgressBar::Look::Windows) {
            ASSERT_NE(bar.barpic, nullptr);
            for (int y = 0; y < PB::winColumnHeight; ++y)
                EXPECT_EQ(pixelOf(bar.barpic, y), PB::winBarColumn[y]);
            for (int i = 0; i < PB::winBarberPoleColumns; ++i) {
                ASSERT_NE(bar.winbbpolepic[i], nullptr);
                EXPECT_EQ(QSize(bar.winbbpolepic[i]->Width(), bar.winbbpolepic[i]->Height()), QSize(1, 14));
                for (int y = 0; y < PB::winColumnHeight; ++y)
                    EXPECT_EQ(pixelOf(bar.winbbpolepic[i], y), PB::winBarberPole[y][i]);
            }
            EXPECT_EQ(bar.macpulsepic[0], nullptr) << "a look builds only its own pictures";
            // The Mac checks below would stop at their first null picture for the Windows look.
            continue;
        }
        for (int k = 0; k < PB::pulseFrames; ++k) {
            ASSERT_NE(bar.macpulsepic[k], nullptr);
            EXPECT_EQ(QSize(bar.macpulsepic[k]->Width(), bar.macpulsepic[k]->Height()), QSize(1, 18));
            for (int y = 0; y < PB::pulseHeight; ++y)
                EXPECT_EQ(pixelOf(bar.macpulsepic[k], y), PB::pulse[y][k]) << "frame " << k << " row " << y;
        }
        // The upper bound is an index, not a count: the 18 frames fill slots 0 to 17, and slot 18
        // exists but stays empty.
        EXPECT_EQ(bar.macpulsepic.Ubound(), 18);
        EXPECT_EQ(bar.macpulsepic[18], nullptr);
        for (int k = 0; k < PB::macBarberPoleColumns; ++k) {
            ASSERT_NE(bar.macbbpolepic[k], nullptr);
            EXPECT_EQ(QSize(bar.macbbpolepic[k]->Width(), bar.macbbpolepic[k]->Height()), QSize(1, 18));
            for (int y = 0; y < PB::macBarberPoleHeight; ++y)
                EXPECT_EQ(pixelOf(bar.macbbpolepic[k], y), PB::macBarberPole[y][k]) << "column " << k << " row " << y;
        }
        for (int y = 0; y < PB::macBackStripHeight; ++y)
            EXPECT_EQ(pixelOf(bar.macbackpic, y), PB::macBackStrip[y]);

        // Loading again makes new pictures of the same colours in the same slots.
        const platform::PicturePtr first = bar.macpulsepic[5];
        bar.loadpulse();
        EXPECT_NE(bar.macpulsepic[5], first);
        // Still 18 after the second load, so the slots are refilled; a loader that appended would
        // have raised the bound.
        EXPECT_EQ(bar.macpulsepic.Ubound(), 18);
        EXPECT_EQ(pixelOf(bar.macpulsepic[5], 9), PB::pulse[9][5]);
    }
}
