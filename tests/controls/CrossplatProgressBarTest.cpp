// The progress bar's painting: which columns each look fills for a value, the pulse's pace,
// the still barber pole, the painting guard, the cost of per-row refreshes, and screenshots.
#include "controls/CrossplatProgressBar.h"
#include "controls/ProgressBarColours.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace PB = ProgressBarColours;
using Look = CrossplatProgressBar::Look;

namespace {

// A bar of the owners' size, opened as its window would open it.
struct OpenBar {
    CrossplatProgressBar bar;
    // The bounds are set before Event_Open, so the bar opens at its final size. Every expected
    // column in the tests below assumes the default width of 318.
    explicit OpenBar(Look look, int width = 318, int height = 20) : bar(look)
    {
        bar.setBounds(0, 0, width, height);
        bar.Event_Open();
    }
    // Paints once and hands back a reference to the bar's own picture, not a copy. The next
    // compose on the same bar draws into that picture again, so a test that compares two paints
    // stores the first in a QImage by value. Each call also counts as a paint for the pulse, which
    // matters where the phase is checked.
    const QImage &compose(int64_t value, int64_t maximum)
    {
        bar.value = value;
        bar.maximum = maximum;
        bar.candraw();
        return bar.mypic->Pixels();
    }
};

// Drops the alpha byte, so colours compare as plain 0xRRGGBB values.
uint32_t rgbAt(const QImage &image, int x, int y) { return uint32_t(image.pixel(x, y) & 0xFFFFFF); }

// The pixel columns (x) of row `y` whose colour is `colour`.
std::vector<int> columnsOf(const QImage &image, int y, uint32_t colour)
{
    // The columns are collected from left to right, and callers rely on that order: back() is the
    // rightmost filled column and the front can be compared with an expected prefix.
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (rgbAt(image, x, y) == colour)
            xs.push_back(x);
    return xs;
}

} // namespace

TEST(CrossplatProgressBar, FillCountsFollowTheRatioAndStopAtFull)
{
    struct CountCase {
        int64_t value, maximum, pulse, ladder;
    };
    // At full the pulse fills 316 of 318 columns and the ladder 312. Fractions are cut off: 1/200
    // of 316 is 1.58 and gives 1, 15/26 of 316 is 182.3 and gives 182. For the ladder 15/26 of 312
    // is exactly 180, yet 179 is expected, so a change to exact integer arithmetic would fail
    // here. A negative ratio gives -1, distinct from the 0 of an empty bar, while -1/-1 is a ratio
    // of one and fills the bar.
    const CountCase cases[] = {
        {0, 100, 0, 0},
        {1, 200, 1, 1},
        {1, 100, 3, 3},
        {15, 26, 182, 179},
        {100, 100, 316, 312},
        {101, 100, 316, 312},
        {1000000000, 1, 316, 312},
        {-5, 100, -1, -1},
        {5, -100, -1, -1},
        {-1, -1, 316, 312},
    };
    for (const CountCase &c : cases) {
        EXPECT_EQ(CrossplatProgressBar::pulseCount(c.value, c.maximum, 318), c.pulse) << c.value << "/" << c.maximum;
        EXPECT_EQ(CrossplatProgressBar::ladderCount(c.value, c.maximum, 318), c.ladder) << c.value << "/" << c.maximum;
    }
}

TEST(CrossplatProgressBar, MacBarFillsColumnsFromXOneWithThePulse)
{
    struct MacCase {
        int64_t value, maximum;
        int lastPulseX; // 0: no pulse column
    };
    // The last pulse column is the pulse count plus one, because filling starts at x = 1. 50/100
    // gives 158 columns, ending at x = 159, and a full bar's 316 columns end at x = 317, on top of
    // the right border.
    const MacCase cases[] = {{0, 100, 0}, {1, 200, 2}, {50, 100, 159}, {100, 100, 317}, {250, 100, 317}};
    for (const MacCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.maximum));
        // A new bar for each case keeps the pulse at phase 0. Reusing one bar would shift the
        // frames after the third paint and break the expected colours.
        OpenBar fresh(Look::Mac);
        const QImage &image = fresh.compose(c.value, c.maximum);
        // Row 1 of a pulse column x shows the top of frame (x - 1) mod 18 on a fresh bar; the
        // strip's row 1 is light grey.
        for (int x = 1; x <= 317; ++x) {
            const uint32_t background = x == 317 ? 0xA3A3A3 : PB::macBackStrip[1]; // right border at x = 317
            // The fill is tested before the background, because at full the pulse replaces the
            // border colour at x = 317 as well.
            const uint32_t expected = x <= c.lastPulseX ? PB::pulse[0][(x - 1) % 18] : background;
            ASSERT_EQ(rgbAt(image, x, 1), expected) << "x " << x;
        }
        EXPECT_EQ(rgbAt(image, 0, 5), 0xA3A3A3u) << "left border";
        // The border lines do not reach row 0: even at x = 317 the strip's own colour shows there.
        EXPECT_EQ(rgbAt(image, 317, 0), PB::macBackStrip[0]) << "row 0 is the strip's edge grey";
        EXPECT_EQ(rgbAt(image, 100, 19), PB::macBackStrip[19]);
        // A full bar has pulse pixels in this column, so the border can be checked only when the
        // fill stops short of it.
        if (c.lastPulseX < 317) {
            EXPECT_EQ(rgbAt(image, 317, 5), 0xA3A3A3u) << "right border";
        }
    }
    // Two separate bars are needed. With one bar both references would name the same picture and
    // the comparison would hold whatever was drawn.
    OpenBar full(Look::Mac), over(Look::Mac);
    EXPECT_EQ(full.compose(100, 100), over.compose(1000000, 100)) << "above the maximum draws a full bar";
}

TEST(CrossplatProgressBar, PulseStepsOnTheFourthPaintAndEveryThirdAfter)
{
    OpenBar open(Look::Mac);
    struct Step {
        int paint;
        int64_t counter, phase;
    };
    // The counter starts at 0 and reaches 3 on the third paint. The fourth paint sets it back to 1
    // and advances the phase, and from then on a step comes every three paints. Phase k therefore
    // begins at paint 4 + 3(k - 1): phase 17 at paint 52, and paint 55 wraps round to phase 0.
    const Step steps[] = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 1, 1}, {5, 2, 1}, {7, 1, 2}, {52, 1, 17}, {55, 1, 0}};
    int painted = 0;
    for (const Step &s : steps) {
        while (painted < s.paint) {
            open.compose(0, 100); // the step runs also when no column is drawn
            ++painted;
        }
        EXPECT_EQ(open.bar.refreshcounter, s.counter) << "paint " << s.paint;
        EXPECT_EQ(open.bar.lastpulsepic, s.phase) << "paint " << s.paint;
    }
    // With the counter at 1 the next paint only raises it to 2, so the phase stays at 17 while the
    // bar is drawn. Column 1 then shows frame 17, column 2 wraps to frame 0 and column 3 shows
    // frame 1.
    open.bar.lastpulsepic = 17;
    open.bar.refreshcounter = 1;
    const QImage &image = open.compose(100, 100);
    EXPECT_EQ(rgbAt(image, 1, 1), PB::pulse[0][17]);
    EXPECT_EQ(rgbAt(image, 2, 1), PB::pulse[0][0]);
    // The first index of the table is the pixel row minus one, so row 18 reads entry 17.
    EXPECT_EQ(rgbAt(image, 3, 18), PB::pulse[17][1]);
}

TEST(CrossplatProgressBar, MacBarberPoleStandsStill)
{
    OpenBar open(Look::Mac);
    // A maximum of 0 selects the barber pole, and the value of 37 plays no part. The picture is
    // copied because a second paint is compared with it below.
    const QImage first = open.compose(37, 0);
    // The pattern repeats every 32 columns from x = 1, so x = 33 shows its first column again.
    // Table row 4 belongs to pixel row 5.
    for (int x = 1; x <= 316; ++x)
        ASSERT_EQ(rgbAt(first, x, 5), PB::macBarberPole[4][(x - 1) % 32]) << "x " << x;
    EXPECT_EQ(rgbAt(first, 33, 1), PB::macBarberPole[0][0]);
    for (int x : {0, 317})
        EXPECT_EQ(rgbAt(first, x, 10), 0xA3A3A3u) << "frame over the columns";
    EXPECT_EQ(rgbAt(first, 100, 0), 0xA3A3A3u);
    EXPECT_EQ(rgbAt(first, 100, 19), 0xA3A3A3u);
    EXPECT_EQ(open.compose(37, 0), first) << "a second paint draws the same pole";
    EXPECT_EQ(open.bar.refreshcounter, 0) << "the pole does not move the pulse";
}

TEST(CrossplatProgressBar, WindowsBarFillsSegmentsOfSixBetweenWhiteEnds)
{
    // Bar columns start at y = 3, hence index 6 for row 9.
    const uint32_t barRow = PB::winBarColumn[6]; // the colour of row y = 9 of a bar column
    struct LadderCase {
        int64_t value, maximum;
        std::vector<int> firstColumns;
        int lastColumn; // 0: none
    };
    // Ladder columns start at x = 3, so the last one is the ladder count plus two: 1/100 gives 3
    // columns ending at x = 5, 15/26 gives 179 ending at 181, and a full bar ends at 314. The jump
    // from 8 to 10 in the expected prefix is the first gap.
    const LadderCase cases[] = {
        {0, 100, {}, 0},
        {1, 100, {3, 4, 5}, 5},
        {15, 26, {3, 4, 5, 6, 7, 8, 10}, 181},
        {100, 100, {3, 4, 5, 6, 7, 8, 10}, 314},
        {900, 100, {3, 4, 5, 6, 7, 8, 10}, 314},
    };
    for (const LadderCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "/" + std::to_string(c.maximum));
        OpenBar open(Look::Windows);
        const QImage &image = open.compose(c.value, c.maximum);
        const std::vector<int> xs = columnsOf(image, 9, barRow);
        EXPECT_EQ(xs.empty() ? 0 : xs.back(), c.lastColumn);
        // Only as many columns as were found are handed over, so a short result is not read past
        // its end. The lengths then differ and std::equal returns false.
        EXPECT_TRUE(std::equal(c.firstColumns.begin(), c.firstColumns.end(), xs.begin(),
                               xs.begin() + std::min(xs.size(), c.firstColumns.size())));
        // Six filled columns and one gap make a period of seven, which puts the gaps at x = 9, 16,
        // 23 and so on.
        for (int x : xs)
            EXPECT_NE((x - 2) % 7, 0) << "gap at x " << x;
        EXPECT_EQ(rgbAt(image, 2, 9), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(image, 315, 9), 0xFFFFFFu);
        EXPECT_EQ(rgbAt(image, 316, 9), 0xEFEFEFu);
        EXPECT_EQ(rgbAt(image, 317, 9), 0x686868u);
        if (c.lastColumn == 314) {
            // The 312 ladder columns of a full bar contain 44 gaps (312 / 7, rounded down), which
            // leaves 268 coloured ones.
            EXPECT_EQ(xs.size(), 268u);
        }
    }
}

TEST(CrossplatProgressBar, WindowsFrameCornersAndStillBarberPole)
{
    OpenBar open(Look::Windows);
    const QImage image = open.compose(0, 0);
    struct PixelCase {
        int x, y;
        uint32_t colour;
    };
    // The pole pattern starts at x = 3, y = 3 and repeats every nine columns: x = 12 shows pattern
    // column 0 again, and x = 314 shows column 5, as 311 mod 9 is 5. Pattern rows 0 to 13 cover y
    // = 3 to 16.
    const PixelCase pixels[] = {
        {1, 0, 0xACABA7},
        {0, 2, 0x7F7E7D},
        {1, 1, 0x777777},
        {316, 0, 0x686868},
        {316, 1, 0x686868},
        {317, 1, 0xB3B3B3},
        {317, 2, 0x818181},
        {316, 19, 0xACABA7},
        {316, 18, 0x777777},
        {2, 2, 0xD2D2D2},
        {1, 2, 0xBEBEBE},
        {2, 1, 0xBEBEBE},
        {150, 1, 0xBEBEBE},
        {150, 18, 0xEFEFEF},
        {150, 0, 0x686868},
        {3, 9, PB::winBarberPole[6][0]},
        {12, 9, PB::winBarberPole[6][0]},
        {314, 9, PB::winBarberPole[6][5]},
        {314, 3, PB::winBarberPole[0][5]},
        {314, 16, PB::winBarberPole[13][5]},
        {315, 9, 0xFFFFFF},
    };
    for (const PixelCase &p : pixels)
        EXPECT_EQ(rgbAt(image, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(open.compose(0, 0), image) << "the pole does not move";
    // Bar and pole are drawn into the same picture, so the pole must repaint everything the
    // segments covered.
    const QImage bar = open.compose(50, 100);
    EXPECT_EQ(open.compose(0, 0), image) << "switching back leaves no trace of the bar";
    EXPECT_NE(bar, image);
}

TEST(CrossplatProgressBar, PaintingGuardHoldsDuringAPaintAndIsClearedAfterAFailure)
{
    OpenBar open(Look::Mac);
    const QImage before = open.compose(10, 100);
    const int64_t phase = open.bar.refreshcounter;
    // The flag is raised by hand to stand for a nested paint. candraw must then return without
    // touching the picture or the pulse counter, although the value has changed.
    open.bar.painting = true; // a paint arriving while one is in progress
    open.bar.value = 90;
    open.bar.candraw();
    EXPECT_EQ(open.bar.mypic->Pixels(), before);
    EXPECT_EQ(open.bar.refreshcounter, phase);
    open.bar.painting = false;

    // Half full draws 158 columns, so the paint reaches frame 4 at x = 5 and fails in the middle
    // of its work, after the guard has been raised. The picture is kept to be put back afterwards.
    const platform::PicturePtr frame = open.bar.macpulsepic[4];
    open.bar.macpulsepic[4] = nullptr; // a picture a failed open never built
    EXPECT_THROW(open.compose(50, 100), platform::NilObjectException);
    EXPECT_FALSE(open.bar.painting) << "a failed paint does not block every later one";
    open.bar.macpulsepic[4] = frame;
    const QImage &after = open.compose(100, 100);
    EXPECT_EQ(rgbAt(after, 317, 1) == PB::macBackStrip[1], false) << "later paints draw again";

    // Without Event_Open there are no pictures at all. This paint fails too and must leave the
    // guard down as well.
    CrossplatProgressBar unopened(Look::Mac);
    EXPECT_THROW(unopened.candraw(), platform::NilObjectException);
    EXPECT_FALSE(unopened.painting);
}

namespace {
// The owners' window: the bar is created with the window and opened with it.
struct BarWindow : platform::Window {
    std::vector<CrossplatProgressBar *> bars;
    BarWindow(Look look, int count)
    {
        // Each bar takes 30 pixels, 20 for itself and 10 of spacing, and the width leaves 10 on
        // both sides of its 318.
        setContentSize(338, 10 + 30 * count);
        for (int i = 0; i < count; ++i) {
            auto *bar = new CrossplatProgressBar(look);
            AddControl(bar, QStringLiteral("Progressbar1"), i);
            bar->setBounds(10, 10 + 30 * i, 318, 20);
            // Every bar begins as a barber pole and stays one until a test gives it a maximum.
            bar->maximum = 0;
            bars.push_back(bar);
        }
    }
};
} // namespace

TEST(CrossplatProgressBar, RefreshingOnEveryRowCostsLittleAndTheLastStateShows)
{
    BarWindow window(Look::Mac, 1);
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CrossplatProgressBar &bar = *window.bars[0];
    bar.maximum = 20000;
    bar.value = 0;
    QElapsedTimer clock;
    clock.start();
    // Counting starts here so that paints made while the window was being shown are left out.
    const int64_t before = bar.Compositions();
    for (int row = 0; row < 20000; ++row) {
        bar.value = row + 1;
        bar.Refresh();
    }
    const int64_t composed = bar.Compositions() - before;
    // Allows one composition per full repaint interval plus two for the ends. The clock was
    // started before the first count and is read after the last one, so the measured time is never
    // shorter than the period counted.
    EXPECT_LE(composed, clock.elapsed() / CrossplatProgressBar::minRepaintMs + 2);
    // The row loop does not process events itself, so a repaint still pending for the last value
    // gets its turn here before the picture is read.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(rgbAt(bar.mypic->Pixels(), 317, 1) == PB::macBackStrip[1], false) << "the full bar is shown";
    window.Close();
}

TEST(CrossplatProgressBar, ScreenshotsOfBothLooks)
{
    for (Look look : {Look::Mac, Look::Windows}) {
        BarWindow window(look, 4);
        const int64_t values[] = {0, 50, 100};
        // Only three of the four bars get a maximum. The last keeps 0 and shows the pole.
        for (int i = 0; i < 3; ++i) {
            window.bars[i]->maximum = 100;
            window.bars[i]->value = values[i];
        }
        window.Show(); // opens the bars first, then the window
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (auto *bar : window.bars) {
            ASSERT_NE(bar->mypic, nullptr);
            // repaint() paints at once instead of queueing, so the screenshot below shows the
            // values just set.
            bar->repaint();
        }
        EXPECT_EQ(window.bars[3]->maximum, 0) << "the last bar is the barber pole";
        const QString name = look == Look::Mac ? QStringLiteral("controls-progressbar-mac")
                                               : QStringLiteral("controls-progressbar-windows");
        saveScreenshot(&window, name);
        const QImage shot = window.grab().toImage();
        // Scaling uses Qt's default fast mode, which repeats pixels without blending them, so
        // single columns stay recognisable in the enlarged picture.
        shot.scaled(shot.size() * 3).save(screenshotsFolder() + QLatin1Char('/') + name + QStringLiteral("-zoom3.png"));
        window.Close();
    }
}
