// The query tab strip: reading its text pictures, its tabs and widths when it opens, the hit
// test of a release, the selection and Change driven by real mouse events, its painting over
// the main window's instance, and a screenshot per selected tab.
#include "controls/TabControlCanvas.h"
#include "controls/TabStripPictureTexts.h"
#include "platform/ui/Graphics.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"
#include "MouseGestures.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::OutOfBoundsException;

namespace {

// Drops the alpha byte so that a pixel compares with a plain 0xRRGGBB number: QImage::pixel gives
// an opaque 999999 as 0xFF999999. Transparency is lost here, so checks of it read qAlpha from the
// frame itself.
uint32_t rgb(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The main window's strip: 1070 x 30 at (-1, 41), opened with its window.
struct TabStrip : ::testing::Test {
    platform::Window window;
    // Made by the window in SetUp; the fixture keeps a plain pointer and does not delete it.
    TabControlCanvas *strip = nullptr;
    int changes = 0;
    // Stays 0 until show() has wrapped the paint handler, so a test that only opens the window
    // cannot use it.
    int paints = 0;

    void SetUp() override
    {
        window.setContentSize(1070, 200);
        strip = &window.NewControl<TabControlCanvas>(QStringLiteral("TabControlCanvas1"));
        strip->setBounds(-1, 41, 1070, 30);
        strip->Change = [this](TabControlCanvas &) { ++changes; };
    }
    void TearDown() override { window.Close(); }
    // The ASSERT inside returns from this function alone: if the window is not exposed the test is
    // marked failed, but its body still runs on, without the counting handler.
    void show()
    {
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Counts paints from here on, around the strip's own paint handling.
        auto own = strip->Paint;
        // The strip's own handler is captured by value because this assignment replaces it; a
        // reference to strip->Paint would make the wrapper call itself without end.
        strip->Paint = [this, own](platform::Canvas &c, platform::Graphics &g) {
            ++paints;
            own(c, g);
        };
    }
    // The point is in the strip's own coordinates, not the window's. The default y of 10 lies in
    // the tab row, above the rail that starts at y 20.
    void click(int x, int y = 10) { QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x, y)); }
};

} // namespace

TEST(TabStripPictures, TextPicturesReadRowByRowInTheirOwnColours)
{
    // The text is width, height and a comma list of colours, parted by bars. A colour is three
    // decimal digits per channel: 207207208 gives 207, 207, 208, which is CF CF D0.
    const auto two = TabControlCanvas::LoadImage(QStringLiteral("2|1|135135135,207207208"));
    ASSERT_EQ(two->Width(), 2);
    ASSERT_EQ(two->Height(), 1);
    EXPECT_EQ(two->Image().pixel(0, 0), qRgb(0x87, 0x87, 0x87));
    EXPECT_EQ(two->Image().pixel(1, 0), qRgb(0xCF, 0xCF, 0xD0));

    // A picture of 1 x 2 takes the first two colours from top to bottom. The third colour and the
    // field after the last bar are surplus and raise no error.
    const auto tall = TabControlCanvas::LoadImage(QStringLiteral("1|2|001002003,004005006,999999999|extra"));
    EXPECT_EQ(tall->Image().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(tall->Image().pixel(0, 1), qRgb(4, 5, 6));

    // A colour shorter than nine digits is not refused. The single 7 lands in red and blue and
    // leaves green 0, as taking the first three, the middle three and the last three characters
    // would give.
    const auto shortEntry = TabControlCanvas::LoadImage(QStringLiteral("1|1|7"));
    EXPECT_EQ(shortEntry->Image().pixel(0, 0), qRgb(7, 0, 7));
}

TEST(TabStripPictures, MalformedTextsRaiseOutOfBounds)
{
    // Too little text raises in two ways: here the colour field is absent, and below there are
    // three colours for the four pixels of a 2 x 2 picture.
    EXPECT_THROW(TabControlCanvas::LoadImage(QStringLiteral("2|1")), OutOfBoundsException);
    EXPECT_THROW(TabControlCanvas::LoadImage(QStringLiteral("2|2|001001001,002002002,003003003")),
                 OutOfBoundsException);
}

TEST(TabStripPictures, BuiltInTextsHaveTheirFixedSizes)
{
    struct Size {
        const char *name;
        int width, height;
    };
    // The loop pairs this table with the built-in texts by index and runs to the length of the
    // texts, so both need the same order, and a picture added there needs its row here.
    const Size sizes[] = {
        {"darktabbackground", 1, 36}, {"darktabdivider", 3, 36}, {"darktableft", 6, 36},      {"darktabright", 6, 36},
        {"interiorgradient", 22, 22}, {"railleft", 5, 7},        {"railleftmask", 5, 7},      {"railpic", 1, 9},
        {"railright", 6, 7},          {"railrightmask", 6, 7},   {"whitetabback", 1, 32},     {"whitetableft", 6, 32},
        {"whitetableftmask", 6, 32},  {"whitetabright", 6, 32},  {"whitetabrightmask", 6, 32}};
    const auto &texts = tabStripPictureTexts();
    int entries = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_STREQ(texts[i].name, sizes[i].name);
        const auto picture = TabControlCanvas::LoadImage(QString::fromLatin1(texts[i].text));
        EXPECT_EQ(picture->Width(), sizes[i].width) << sizes[i].name;
        EXPECT_EQ(picture->Height(), sizes[i].height) << sizes[i].name;
        // Section 2 is the colour field, and its commas plus one are its colours.
        entries += int(QString::fromLatin1(texts[i].text).section(QLatin1Char('|'), 2).count(QLatin1Char(',')) + 1);
    }
    // The sum of width times height over the fifteen rows: 576 for the dark tabs, 484 for the
    // gradient, 163 for the rail and 800 for the white tabs. LoadImage raises on too few colours,
    // so an equal total also means that no text carries surplus ones.
    EXPECT_EQ(entries, 2023);
}

TEST(TabStripLayout, ReleaseHitsATabStrictlyInsideItsRange)
{
    const std::vector<int64_t> widths{70, 80, 90};
    struct Case {
        int64_t x, tab;
    };
    // The widths put the tabs at 0 to 70, 70 to 150 and 150 to 240. A point on a boundary belongs
    // to neither neighbour: 69 is tab 0, 70 is none, 71 is tab 1.
    const Case cases[] = {{0, -1},   {1, 0},   {69, 0},  {70, -1},  {71, 1},   {149, 1},
                          {150, -1}, {151, 2}, {239, 2}, {240, -1}, {500, -1}, {-3, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(TabControlCanvas::tabAt(widths, c.x), c.tab) << "x " << c.x;
    EXPECT_EQ(TabControlCanvas::tabAt({}, 5), -1);
}

TEST(TabStripLayout, BeforeOpenThereAreNoTabs)
{
    TabControlCanvas strip;
    EXPECT_EQ(strip.TabCount(), 0);
    EXPECT_EQ(strip.LastTab(), -1);
    EXPECT_EQ(strip.RailHeight(), 0);
    // With no tabs value() is 0, the same answer as for a selected first tab, so a caller has to
    // look at TabCount() or LastTab() to tell the two apart.
    EXPECT_EQ(strip.value(), 0);
    EXPECT_EQ(strip.SelectedTab(), 0);
}

TEST_F(TabStrip, OpensWithThreeDefaultTabsTheFirstSelected)
{
    // Set beforehand so that the null check after Open() shows that opening drops the backdrop,
    // not merely that none was there.
    strip->setBackdrop(std::make_shared<platform::Picture>(10, 10, 32));
    window.Open();
    EXPECT_EQ(strip->Backdrop(), nullptr);
    EXPECT_EQ(strip->TabTitles,
              (QStringList{QStringLiteral("Tab 1"), QStringLiteral("Tab 2"), QStringLiteral("Tab 3")}));
    EXPECT_EQ(strip->selected, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(strip->QueryStrings, (QStringList{QString(), QString(), QString()}));
    ASSERT_EQ(strip->tabWidths.size(), 3u);
    int64_t total = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip->tabWidths[size_t(i)], TabControlCanvas::measuredTabWidth(strip->TabTitles[i]));
        total += strip->tabWidths[size_t(i)];
    }
    EXPECT_EQ(strip->totaltabswidth, total);
    EXPECT_EQ(strip->RailHeight(), 9);
    EXPECT_EQ(strip->LastTab(), 2);
}

TEST_F(TabStrip, TitlesAreTakenAsTheyStandFromTheCommaText)
{
    // Empty pieces are kept, the one after the last comma too, so this text makes four tabs.
    // InitialTab counts from 0, and 2 selects "b".
    strip->CSVTitles = QStringLiteral("a,,b,");
    strip->InitialTab = 2;
    window.Open();
    EXPECT_EQ(strip->TabTitles, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
    // An empty title measures 0, which leaves only the 30 of padding.
    EXPECT_EQ(strip->tabWidths[1], 30);
    EXPECT_EQ(strip->tabWidths[3], 30);
    EXPECT_EQ(strip->value(), 2);
}

TEST_F(TabStrip, EmptyCommaTextGivesTheDefaultTitles)
{
    strip->CSVTitles = QString();
    window.Open();
    EXPECT_EQ(strip->TabTitles,
              (QStringList{QStringLiteral("Tab 1"), QStringLiteral("Tab 2"), QStringLiteral("Tab 3")}));
}

TEST_F(TabStrip, TabWidthsAreTheTruncatedTitleWidthPlusThirty)
{
    platform::Graphics measure;
    measure.TextFont = QStringLiteral("Tahoma");
    measure.TextSize = 11;
    // The fraction is cut before the padding is added: a title measuring 28.7 would give a tab of
    // 58. The font set above has to match the one measuredTabWidth uses.
    for (const QString &title : {QStringLiteral("Tab 1"), QStringLiteral("A longer title"), QStringLiteral("i")})
        EXPECT_EQ(TabControlCanvas::measuredTabWidth(title), int64_t(measure.StringWidth(title)) + 30);
}

TEST_F(TabStrip, ReleaseOverAnotherTabSelectsItRepaintsAndRaisesChangeOnce)
{
    show();
    // Fixed widths replace the measured ones, so that x 100 falls in tab 1 (70 to 150) whatever
    // the font measures.
    strip->tabWidths = {70, 80, 90};
    strip->totaltabswidth = 240;
    click(100);
    EXPECT_EQ(strip->value(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_GE(paints, 1);

    // Cleared so that the zero expected below covers just the three clicks that choose nothing
    // new.
    paints = 0;
    click(100); // the selected tab: nothing at all
    click(70);  // on the boundary: no tab
    click(300); // past the last tab
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(strip->value(), 1);
}

TEST_F(TabStrip, DoubleClickOnAnUnselectedTabRaisesChangeOnce)
{
    show();
    strip->tabWidths = {70, 80, 90};
    // The double click brings two releases at x 200. The first selects tab 2 (150 to 240); the
    // second finds it selected already and so raises nothing.
    doubleClick(strip, QPoint(200, 10));
    EXPECT_EQ(strip->value(), 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(TabStrip, TheReleasePointChoosesAndTheRailCountsAsTheTabAbove)
{
    show();
    strip->tabWidths = {70, 80, 90};
    // Pressed inside tab 0 (0 to 70) and released at 200 inside tab 2: neither the press point nor
    // the move takes part in the choice.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(strip, QPoint(200, 10));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(strip->value(), 2);
    click(100, 27); // on the rail under tab 1
    EXPECT_EQ(strip->value(), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(TabStrip, SetTabRepaintsWithoutChangeAndABadIndexLeavesNoneSelected)
{
    show();
    paints = 0;
    strip->SetTab(0); // already selected: still repaints
    EXPECT_GE(paints, 1);
    strip->SetTab(2);
    EXPECT_EQ(strip->value(), 2);
    EXPECT_EQ(changes, 0);
    // The throw does not restore the old selection: tab 2 is cleared and no other tab takes its
    // place. value() then falls back to 0, so only the selected list shows that no tab is chosen.
    EXPECT_THROW(strip->SetTab(3), OutOfBoundsException);
    EXPECT_EQ(strip->selected, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(strip->value(), 0);
}

// The owner adds a tab on the public lists; nothing changes until that tab is clicked.
TEST_F(TabStrip, TabAddedByTheOwnerIsChosenLikeTheOthers)
{
    show();
    strip->QueryStrings[0] = QStringLiteral("select 1");
    // The four lists run in parallel by index, so a new tab needs an entry in each of them, and
    // its width has to be added to the total as well.
    strip->TabTitles << QStringLiteral("Tab 4");
    strip->selected.push_back(false);
    strip->QueryStrings << QString();
    const int64_t width = TabControlCanvas::measuredTabWidth(QStringLiteral("Tab 4"));
    strip->tabWidths.push_back(width);
    strip->totaltabswidth += width;
    strip->Refresh();
    EXPECT_EQ(strip->TabCount(), 4);
    EXPECT_EQ(strip->value(), 0);
    EXPECT_EQ(changes, 0);
    // The middle of the last tab, clear of both its boundaries: with a total of 240 and a width of
    // 60 this would be x 210.
    click(int(strip->totaltabswidth - width / 2));
    EXPECT_EQ(strip->value(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(strip->QueryStrings[3], QString());
}

// The main window's instance with tab 1 selected and widths 60, 60, 60.
TEST_F(TabStrip, PaintsBorderRailAndTitlesWhereTheStripPutsThem)
{
    window.Open();
    // Set after Open(), which fills in measured widths of its own. The tabs now span 0 to 60, 60
    // to 120 and 120 to 180.
    strip->tabWidths = {60, 60, 60};
    strip->totaltabswidth = 180;
    strip->SetTab(1);
    const QImage &frame = strip->renderFrame();
    // Interior border: bottom row, and the outer columns below the rail's end caps.
    EXPECT_EQ(rgb(frame, 500, 29), 0x999999u);
    EXPECT_EQ(rgb(frame, 1069, 28), 0x999999u);
    EXPECT_EQ(rgb(frame, 0, 28), 0x999999u);
    // Lower rail rows 22 to 28 across the width, under the selected tab too.
    const QRgb lowerRail = strip->railpic->Image().pixel(0, 4);
    // Row 0 of the rail picture stands at y 20, so its row 4 is found at y 24. Its nine rows end
    // at y 28, just above the border row at 29.
    EXPECT_EQ(frame.pixel(90, 24), lowerRail);
    EXPECT_EQ(frame.pixel(1068, 24), lowerRail);
    // The rail's top row: interrupted under the selected tab (x 61 to 119) only.
    const QRgb railTop = strip->railpic->Image().pixel(0, 0);
    EXPECT_EQ(frame.pixel(30, 20), railTop);
    EXPECT_EQ(frame.pixel(60, 20), railTop);
    EXPECT_NE(frame.pixel(90, 20), railTop);
    EXPECT_EQ(frame.pixel(120, 20), railTop);
    EXPECT_EQ(frame.pixel(1063, 20), railTop);
    // Right of the last tab the tab row is left untouched (transparent).
    EXPECT_EQ(qAlpha(frame.pixel(500, 5)), 0);
    EXPECT_EQ(qAlpha(frame.pixel(150, 5)), 255);
    // Titles: unselected ones in 1C1C1C from x 15 and 135; the selected one black.
    auto darkestIn = [&](int x0, int x1) {
        // Starts from white and keeps the pixel with the lowest gray, so the result is a colour
        // really painted. The range has to stay inside the tabs, since a transparent pixel with
        // colour bytes of 0 would pass for black text.
        QRgb darkest = qRgb(255, 255, 255);
        for (int x = x0; x < x1; ++x)
            for (int y = 4; y < 18; ++y)
                if (qGray(frame.pixel(x, y)) < qGray(darkest))
                    darkest = frame.pixel(x, y);
        return darkest & 0xFFFFFF;
    };
    // (anti-aliased: the darkest pixel of an unselected title is at most a shade lighter)
    for (int x : {15, 135}) {
        // A title starts 15 into its tab, half of the 30 of padding: tab 0 at 15, tab 1 at 75, tab
        // 2 at 135.
        EXPECT_GE(qGray(darkestIn(x, x + 30)), 0x1C) << x;
        EXPECT_LE(qGray(darkestIn(x, x + 30)), 0x24) << x;
    }
    EXPECT_EQ(darkestIn(75, 105), 0x000000u);
}

TEST_F(TabStrip, DividersStandOnlyBetweenTwoUnselectedTabs)
{
    window.Open();
    strip->tabWidths = {60, 60, 60};
    strip->totaltabswidth = 180;
    // The divider is 3 wide, so column 1 is its centre. It is painted centred on the boundary: the
    // one at x 60 covers 59 to 61.
    const QRgb dividerCentre = strip->darktabdivider->Image().pixel(1, 10);
    struct Case {
        int64_t selectedTab;
        bool before1, before2; // divider centre at x 60 (before tab 1), at x 120 (before tab 2)
    };
    // A divider gives way when either neighbour is selected. Tab 0 selected leaves the one at 120,
    // between tabs 1 and 2; tab 1 touches both boundaries and leaves none; tab 2 leaves the one at
    // 60.
    for (const Case &c : {Case{0, false, true}, Case{1, false, false}, Case{2, true, false}}) {
        strip->SetTab(c.selectedTab);
        const QImage &frame = strip->renderFrame();
        EXPECT_EQ(frame.pixel(60, 10) == dividerCentre, c.before1) << "selected " << c.selectedTab;
        EXPECT_EQ(frame.pixel(120, 10) == dividerCentre, c.before2) << "selected " << c.selectedTab;
    }
}

TEST_F(TabStrip, ScreenshotsWithEachTabSelected)
{
    show();
    for (int tab = 0; tab < 3; ++tab) {
        strip->SetTab(tab);
        saveScreenshot(strip, QStringLiteral("controls_tab_strip_%1").arg(tab));
    }
    strip->textfont = QStringLiteral("Monaco");
    strip->textsize = 13;
    strip->Refresh();
    saveScreenshot(strip, QStringLiteral("controls_tab_strip_other_font"));
    // Still the tab from the last turn of the loop: neither the new font nor the repaint disturbs
    // the selection.
    EXPECT_EQ(strip->value(), 2);
}
