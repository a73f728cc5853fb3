// How a list lays itself out on screen, measured on the real widgets: its columns span the
// width its rows have (after showing, resizing, a scroll bar coming and new columns), its
// scroll bars follow their settings, a selected row reads as highlighted text on the
// highlight even where the owner paints bands, a selection never scrolls sideways, and grid
// lines are drawn where asked.
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

#include <numeric>

using namespace platform;
using Mode = Listbox::ScrollBarMode;

namespace {

// A window holding one list with a heading, closed again when it goes out of scope. Settings and
// rows may be given before or after show(), but scroll bar visibility can be read only after it,
// since Qt reports a widget in a hidden window as not visible.
struct ListOnWindow {
    Window window;
    Listbox *list = nullptr;

    ListOnWindow(int width, int height, int columns, const QString &widths)
    {
        // The extra 20 leaves a margin of 10 on each side of the list, which is placed at (10,
        // 10).
        window.setContentSize(width + 20, height + 20);
        list = &window.NewControl<Listbox>(QStringLiteral("ListBox1"));
        list->setBounds(10, 10, width, height);
        // Locked on four sides, the list grows with the window: content widened from 720 to 780
        // takes a 700 wide list to 760.
        list->setLocks(true, true, true, true);
        list->setColumnCount(columns);
        list->setColumnWidths(widths);
        list->setHasHeading(true);
    }
    ~ListOnWindow() { window.Close(); }

    void show()
    {
        window.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }
    // The view lays its rows out on a timer and its scroll bars on a posted request.
    static void settle()
    {
        // Handling one event can post another, as when a new scroll bar narrows the viewport and
        // the columns have to follow, so one round may not be enough.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The viewport is the area left for rows once frame and scroll bars have taken their room, so
    // this value changes when a vertical bar comes or goes.
    int rowsWidth() const { return list->tree()->viewport()->width(); }
    std::vector<int> sections() const
    {
        std::vector<int> sizes;
        for (int c = 0; c < list->ColumnCount(); ++c)
            sizes.push_back(list->tree()->header()->sectionSize(c));
        return sizes;
    }
    void addRows(int count)
    {
        for (int i = 0; i < count; ++i)
            list->AddRow(QStringLiteral("row %1").arg(i));
        // Without this the scroll bars and column widths read next could still be those from
        // before the rows were added.
        settle();
    }
};

int sum(const std::vector<int> &v) { return std::accumulate(v.begin(), v.end(), 0); }

} // namespace

TEST(ListboxLayout, ColumnsSpanTheRowsWidthWhenShownResizedAndChanged)
{
    const struct {
        const char *widths;
        int columns;
    } cases[] = {{"*,*,4*", 3}, {"7*,5*,3*,2*", 4}, {"24,*", 2}, {"", 3}, {"*,*,*,*,40", 5}, {"45,*", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.widths);
        // Within the platform's 800x600 screen, which every window opens inside.
        ListOnWindow w(700, 300, c.columns, QString::fromLatin1(c.widths));
        // No rows are added in this test, so a bar shown as needed would not appear; this one is
        // there from the start and takes its share of the width.
        w.list->setScrollBarVertical(Mode::Always);
        w.show();
        // The column count and the width are read anew at each call, so the same check holds after
        // a resize and after a column is added. The first comparison ties the header to
        // resolveColumnWidths(); the sum does not rely on that function and would show pixels lost
        // in its rounding.
        const auto check = [&](const char *when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(w.sections(),
                      resolveColumnWidths(QString::fromLatin1(c.widths), w.list->ColumnCount(), w.rowsWidth()));
            EXPECT_EQ(sum(w.sections()), w.rowsWidth()) << "the columns fill the list";
        };
        EXPECT_LT(w.rowsWidth(), 700) << "the vertical bar takes its room";
        // The bounds leave the bar and the frame fewer than 60 pixels without fixing their exact
        // size, which depends on the widget style.
        EXPECT_GT(w.rowsWidth(), 640);
        check("shown");
        w.window.setContentSize(780, 400);
        w.settle();
        // The list is now 760 wide, so a value above 710 shows that it grew with the window.
        EXPECT_GT(w.rowsWidth(), 710);
        check("after a resize");
        // The widths text is left alone and now describes one column fewer than the list has; the
        // columns must still fill the width.
        w.list->setColumnCount(c.columns + 1);
        w.settle();
        check("with another column");
        if (&c == &cases[0])
            saveScreenshot(&w.window, QStringLiteral("platform-listbox-columns"));
    }
}

TEST(ListboxLayout, AVerticalBarThatComesWithRowsNarrowsTheColumnsToFit)
{
    ListOnWindow w(400, 120, 2, QStringLiteral("24,*"));
    w.show();
    // Taken while the list is empty and has no vertical bar, to compare with the narrower width
    // once the rows bring one.
    const int before = w.rowsWidth();
    EXPECT_EQ(sum(w.sections()), before);
    w.addRows(40);
    EXPECT_TRUE(w.list->tree()->verticalScrollBar()->isVisible());
    EXPECT_LT(w.rowsWidth(), before);
    // Columns still laid out for the earlier width would add up to more than the viewport, and the
    // last one would run on past its edge.
    EXPECT_EQ(sum(w.sections()), w.rowsWidth());
    EXPECT_FALSE(w.list->tree()->horizontalScrollBar()->isVisible());
}

TEST(ListboxLayout, ScrollBarsFollowTheirSettings)
{
    const struct {
        // In the rows below, the 100-row cases overflow the height of 200, and the widths
        // "400,400" need 800 in a list of 300. A bar set to Never stays away even then, and one
        // set to Always shows even with no rows.
        Mode horizontal, vertical;
        int rows;
        const char *widths;
        bool horizontalShown, verticalShown;
    } cases[] = {
        {Mode::Never, Mode::Always, 0, "*,*", false, true},
        {Mode::Never, Mode::Never, 100, "*,*", false, false},
        {Mode::Never, Mode::AsNeeded, 0, "*,*", false, false},
        {Mode::Never, Mode::AsNeeded, 100, "*,*", false, true},
        {Mode::Never, Mode::AsNeeded, 2, "400,400", false, false},
        {Mode::AsNeeded, Mode::AsNeeded, 2, "400,400", true, false},
        {Mode::AsNeeded, Mode::AsNeeded, 2, "*,*", false, false},
        {Mode::Always, Mode::Always, 0, "", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        ListOnWindow w(300, 200, 2, QString::fromLatin1(c.widths));
        w.list->setScrollBarHorizontal(c.horizontal);
        w.list->setScrollBarVertical(c.vertical);
        w.addRows(c.rows);
        // The list is set up completely before it is shown, so the modes must also take effect on
        // a window that appears for the first time.
        w.show();
        EXPECT_EQ(w.list->tree()->horizontalScrollBar()->isVisible(), c.horizontalShown);
        EXPECT_EQ(w.list->tree()->verticalScrollBar()->isVisible(), c.verticalShown);
    }
}

TEST(ListboxLayout, DefaultIsAVerticalBarAsNeededAndNoHorizontalOne)
{
    Listbox list;
    EXPECT_EQ(list.ScrollBarVertical(), Mode::AsNeeded);
    EXPECT_EQ(list.ScrollBarHorizontal(), Mode::Never);
    // The setting must reach the Qt widget as well, whose own default is to show a bar as needed.
    EXPECT_EQ(list.tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

namespace {

int distance(QColor a, QColor b)
{
    // The sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white; alpha is ignored. The band (237, 243, 254) is 18 + 12 + 1 = 31 away from white.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Whether some pixel of the row band (y0..y1) is within `near` of `colour`.
bool rowHasColour(const QImage &image, int y0, int y1, QColor colour, int near = 40)
{
    // Both y0 and y1 are searched, which suits QRect's top() and bottom(). A single near match is
    // enough: smoothed glyph edges blend with the background, so few pixels may have the pure text
    // colour.
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (distance(image.pixelColor(x, y), colour) <= near)
                return true;
    return false;
}

} // namespace

TEST(ListboxLayout, SelectedRowsShowHighlightedTextOnTheHighlightOverPaintedBands)
{
    const QColor band(237, 243, 254);
    const QColor mark(200, 0, 0);
    ListOnWindow w(300, 200, 2, QStringLiteral("*,*"));
    w.list->setRowHeight(20);
    // The owner paints bands on even rows and a mark in column 1, and leaves the selection to
    // the list (false), as the index list and the sort dialog's lists do.
    w.list->CellBackgroundPaint = [&](Listbox &, Graphics &g, int row, int column) {
        // Coordinates here are relative to the cell, so filling from (0, 0) covers this cell and
        // the mark keeps its place in any row.
        if (row % 2 == 0) {
            g.ForeColor = band;
            g.FillRect(0, 0, g.Width(), g.Height());
        }
        if (column == 1) {
            g.ForeColor = mark;
            g.FillRect(4, 4, 8, 8);
        }
        return false;
    };
    for (int i = 0; i < 4; ++i)
        w.list->AddRow(QStringList{QStringLiteral("MMMMMMMM"), QString()});
    w.show();
    w.list->setListIndex(0);
    QApplication::processEvents();
    saveScreenshot(&w.window, QStringLiteral("platform-listbox-selection"));

    QTreeWidget *tree = w.list->tree();
    // Grabbing the viewport and not the whole tree leaves the heading out, so the rectangles from
    // visualItemRect() can be used as image positions directly.
    const QImage image = tree->viewport()->grab().toImage();
    const QRect row0 = tree->visualItemRect(tree->topLevelItem(0));
    // Row 2 gets the same band and mark from the owner as row 0 but is not selected, so
    // differences between the two come from the selection.
    const QRect row2 = tree->visualItemRect(tree->topLevelItem(2));
    const QPalette palette = tree->palette();
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightedText = palette.color(QPalette::Active, QPalette::HighlightedText);
    // If the two colours were close, the search for highlighted text would find the highlight
    // itself and prove nothing.
    ASSERT_GT(distance(highlight, highlightedText), 200) << "the platform pair itself is legible";
    // A plain spot of the selected row (column 0, right of its text) is the highlight.
    const int plainX = w.list->Column(0) - 6;
    EXPECT_EQ(image.pixelColor(plainX, row0.center().y()), highlight);
    EXPECT_TRUE(rowHasColour(image, row0.top(), row0.bottom(), highlightedText)) << "its text is highlighted text";
    // Column 1 begins at Column(0), and the mark covers 4 to 11 of the cell both ways, so an
    // offset of 7 lands well inside it.
    EXPECT_EQ(image.pixelColor(w.list->Column(0) + 7, row0.top() + 7), mark) << "the owner's pictures stay";
    // An unselected banded row keeps its band and plain text.
    EXPECT_EQ(image.pixelColor(plainX, row2.center().y()), band);
    EXPECT_TRUE(rowHasColour(image, row2.top(), row2.bottom(), palette.color(QPalette::Text)));
}

TEST(ListboxLayout, ASelectionNeverScrollsTheListSideways)
{
    // The columns need 450 in a list of 200, so column 1 starts at 150 and runs far past the right
    // edge. A view that brings the current cell fully into sight would scroll here.
    ListOnWindow w(200, 150, 2, QStringLiteral("150,300"));
    w.list->setScrollBarHorizontal(Mode::AsNeeded);
    for (int i = 0; i < 3; ++i)
        w.list->AddRow(QStringList{QStringLiteral("tables"), QStringLiteral("a long name %1").arg(i)});
    w.show();
    QTreeWidget *tree = w.list->tree();
    // Without a bar there would be nothing to scroll, and the zero positions checked below would
    // mean nothing.
    ASSERT_TRUE(tree->horizontalScrollBar()->isVisible());
    const QRect row1 = tree->visualItemRect(tree->topLevelItem(1));
    // x = 170 falls in the visible strip of column 1, the column that is cut off.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(170, row1.center().y()));
    EXPECT_EQ(w.list->ListIndex(), 1);
    EXPECT_EQ(tree->horizontalScrollBar()->value(), 0) << "the click selected a row of column 1 in place";
    // Selecting from the program must leave the position alone just as a click does.
    w.list->setListIndex(2);
    EXPECT_EQ(tree->horizontalScrollBar()->value(), 0);
    // The bar itself still scrolls.
    tree->horizontalScrollBar()->setValue(50);
    w.list->setListIndex(0);
    // A selection neither scrolls towards the cell nor returns to the left edge: the position set
    // through the bar stays.
    EXPECT_EQ(tree->horizontalScrollBar()->value(), 50);
}

TEST(ListboxLayout, GridLinesAreDrawnOnlyWhereAsked)
{
    const struct {
        bool horizontal, vertical;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        ListOnWindow w(300, 150, 2, QStringLiteral("*,*"));
        w.list->setGridLinesHorizontal(c.horizontal);
        w.list->setGridLinesVertical(c.vertical);
        // The cells are empty so that no text can lie under the sampled points.
        w.list->AddRow(QStringList{QString(), QString()});
        w.list->AddRow(QStringList{QString(), QString()});
        w.show();
        QTreeWidget *tree = w.list->tree();
        const QImage image = tree->viewport()->grab().toImage();
        const QRect row0 = tree->visualItemRect(tree->topLevelItem(0));
        const QColor line(0xD0, 0xD0, 0xD0);
        // The line takes the last pixel row of the item, and x = 40 is well inside column 0, away
        // from the vertical line. Comparing with the flag also fails when a line appears that was
        // not asked for.
        EXPECT_EQ(image.pixelColor(40, row0.bottom()) == line, c.horizontal);
        // The vertical line takes the last pixel column of column 0. It is sampled at mid-height
        // so that the horizontal line cannot be mistaken for it.
        EXPECT_EQ(image.pixelColor(w.list->Column(0) - 1, row0.center().y()) == line, c.vertical);
    }
}
