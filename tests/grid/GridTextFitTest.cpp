// Fitting cell and heading text into a column: the cuts with "...", and that their cost does
// not grow with the length of the value.
#include "grid/GridTextFit.h"

#include <gtest/gtest.h>

namespace {

// Every character 7 pixels wide, a dot 3; counts the characters measured.
struct FixedWidths {
    int64_t measured = 0;
    GridTextFit::Measure measure()
    {
        return [this](const QString &text) {
            measured += text.size();
            double width = 0;
            for (QChar ch : text)
                width += ch == QLatin1Char('.') ? 3.0 : 7.0;
            return width + 0.5;
        };
    }
};

} // namespace

TEST(GridTextFit, HeadingsLoseCharactersThenEndInDots)
{
    struct Case {
        QString text;
        int64_t width;
        QString shown;
    } cases[] = {
        {"Name", 28, "Name"},                         // exactly as wide as the column
        {"Name", 27, "N..."},                         // "Nam" fits: its last two characters become dots
        {"Amount", 21, "A..."}, {"Amount", 20, "Am"}, // "Amo" is 21 wide; with fewer than 3 left no dots
        {"Amount", 14, "Am"},   {"Amount", 13, "A"},  {"Amount", 6, ""},
    };
    for (const Case &c : cases) {
        FixedWidths widths;
        EXPECT_EQ(GridTextFit::cutHeading(c.text, c.width, widths.measure()), c.shown) << c.width;
    }
}

TEST(GridTextFit, DraggedHeadingsKeepFifteenPixelsFree)
{
    FixedWidths widths;
    int64_t textWidth = 0;
    EXPECT_EQ(GridTextFit::cutDraggedHeading("Name", 43, widths.measure(), textWidth), "Name");
    EXPECT_EQ(textWidth, 28);
    EXPECT_EQ(GridTextFit::cutDraggedHeading("Name", 42, widths.measure(), textWidth), "Nam...");
    EXPECT_EQ(textWidth, 21);
    EXPECT_EQ(GridTextFit::cutDraggedHeading("Name", 10, widths.measure(), textWidth), "...");
}

TEST(GridTextFit, RightAlignedTextIsCutFromItsStart)
{
    struct Case {
        QString text;
        int64_t width, ellipsis;
        QString shown;
        int64_t shownWidth;
    } cases[] = {
        {"12345", 38, 15, "12345", 35}, // exactly w - 3 wide: whole
        {"12345", 37, 15, "...5", 16},  // one pixel more: "..." and the longest ending
        {"12345", 10, 15, "...", 9},    // narrower than the room for the dots
    };
    for (const Case &c : cases) {
        FixedWidths widths;
        int64_t shownWidth = 0;
        EXPECT_EQ(GridTextFit::cutFromStart(c.text, c.width, c.ellipsis, widths.measure(), shownWidth), c.shown);
        EXPECT_EQ(shownWidth, c.shownWidth) << c.width;
    }
}

TEST(GridTextFit, LeftAlignedTextShowsItsFirstLineAndAtMostAHundredCharacters)
{
    const QString hundred(100, QLatin1Char('x'));
    struct Case {
        QString text;
        int64_t width;
        QString shown;
    } cases[] = {
        {"abc\ndef", 200, "abc..."},
        {"abc\ndef", 30, "abc"}, // the line and its line feed do not fit in w - 5
        {hundred, 200, hundred},
        {hundred + "y", 200, hundred + "..."},
        {hundred + "yy\nz", 2000, hundred + "..."},
        {"a\rb", 200, "a\rb"}, // a carriage return is no line end here
    };
    for (const Case &c : cases) {
        FixedWidths widths;
        EXPECT_EQ(GridTextFit::firstLineOf(c.text, c.width, widths.measure()), c.shown) << c.text.left(8).toStdString();
    }
}

TEST(GridTextFit, CentredTextThatIsTooWideIsCutNotLeftOut)
{
    FixedWidths widths;
    int64_t textWidth = 0;
    EXPECT_EQ(GridTextFit::cutCentred("abcd", 29, widths.measure(), textWidth), "abcd");
    EXPECT_EQ(textWidth, 28);
    EXPECT_EQ(GridTextFit::cutCentred("abcd", 28, widths.measure(), textWidth), "ab...");
    EXPECT_EQ(textWidth, 23);
    EXPECT_EQ(GridTextFit::cutCentred("a\nb", 100, widths.measure(), textWidth), "a\nb");
}

TEST(GridTextFit, BlankTexts)
{
    const QString zero(QChar(0));
    EXPECT_TRUE(GridTextFit::isBlank(""));
    EXPECT_TRUE(GridTextFit::isBlank("   \t "));
    EXPECT_TRUE(GridTextFit::isBlank(zero));
    EXPECT_TRUE(GridTextFit::isBlank(" " + zero + " "));
    EXPECT_FALSE(GridTextFit::isBlank(zero + zero));
    EXPECT_FALSE(GridTextFit::isBlank(" x "));
}

// A value of ten million characters costs what a short one costs: only what could show in
// the column is ever measured, and the cut point is found by halving.
TEST(GridTextFit, CuttingAHugeValueMeasuresOnlyWhatCouldShow)
{
    const QString huge(10'000'000, QLatin1Char('w'));
    FixedWidths widths;
    int64_t textWidth = 0;
    EXPECT_TRUE(GridTextFit::cutFromStart(huge, 120, 15, widths.measure(), textWidth).startsWith("..."));
    EXPECT_TRUE(GridTextFit::cutCentred(huge, 120, widths.measure(), textWidth).endsWith("..."));
    EXPECT_TRUE(GridTextFit::cutHeading(huge, 120, widths.measure()).endsWith("..."));
    EXPECT_TRUE(GridTextFit::cutAtEnd(huge, 120, widths.measure()).endsWith("..."));
    EXPECT_EQ(GridTextFit::firstLineOf(huge, 120, widths.measure()).size(), 103);
    EXPECT_LT(widths.measured, 20'000);
}
