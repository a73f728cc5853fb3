// The main window's frame, its controls as the control tables give them, resizing by locks,
// pages, the toolbar's page buttons and the window's placement and identity.
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

namespace {
// Checks a real TABLEBROWSER against the control tables and against numbers worked out by hand.
// The fixture tests build a window, which some of them also show, and then read its controls,
// toolbar and pages back through the window's own accessors. The MainWindowLocks and
// MainWindowPlacement tests need no window, because they call the pure geometry functions of
// MainWindowControls directly. ScriptedUI is a shared instance, so the fixture resets it before
// each test. Tests that depend on events go through openWindow first.
class MainWindowLayout : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUI::instance().reset(); }

    // Show() leaves events in the queue, so they are processed here before a test measures or
    // resizes the window.
    static void openWindow(TABLEBROWSER &window)
    {
        window.Show();
        QApplication::processEvents();
    }
};

// Joins the rows of both steps into one copied list, first step first. The begin and end iterators
// come from separate calls, so firstStep() and secondStep() must each hand back the same container
// every time.
std::vector<MainWindowControlSpec> allRows()
{
    std::vector<MainWindowControlSpec> rows(MainWindowControls::firstStep().begin(),
                                            MainWindowControls::firstStep().end());
    rows.insert(rows.end(), MainWindowControls::secondStep().begin(), MainWindowControls::secondStep().end());
    return rows;
}
} // namespace

TEST_F(MainWindowLayout, NewWindowHasItsFrameToolbarAndSharedMenu)
{
    TABLEBROWSER first;
    openWindow(first);
    EXPECT_EQ(first.Width(), 1070);
    EXPECT_EQ(first.Height(), 710);
    EXPECT_EQ(first.Title(), QStringLiteral("QuorSQLite"));
    EXPECT_EQ(first.contentArea()->palette().color(QPalette::Window), QColor(0xDE, 0xDE, 0xDE));

    Toolbar1 &bar = first.Toolbar11();
    ASSERT_NE(bar.ToolItem10, nullptr);
    EXPECT_EQ(bar.ToolItem10->Caption(), QStringLiteral("Database"));
    QComboBox *popup = bar.ToolItem10->comboBox();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->minimumWidth(), 50);
    EXPECT_EQ(popup->maximumWidth(), 240);
    EXPECT_EQ(popup->height(), 22);
    EXPECT_TRUE(MainWindowToolbar::of(first).myToolbarPopup1);

    // The first window is still open here, so the test can tell what two windows share, the menu
    // bar, from what must differ, the serial.
    TABLEBROWSER second;
    openWindow(second);
    EXPECT_EQ(first.menuBar(), second.menuBar());
    EXPECT_NE(first.serial, second.serial);
    saveScreenshot(&first, QStringLiteral("mainwindow_new"));
}

TEST_F(MainWindowLayout, ToolbarItemsInDisplayOrder)
{
    TABLEBROWSER window;
    Toolbar1 &bar = window.Toolbar11();
    // Caption and enabled state of the push items in display order. Only the three transaction
    // buttons at the end start disabled.
    const std::vector<std::pair<QString, bool>> pushItems{
        {QStringLiteral("Content"), true},   {QStringLiteral("Views"), true},     {QStringLiteral("SQL Query"), true},
        {QStringLiteral("Structure"), true}, {QStringLiteral("Triggers"), true},  {QStringLiteral("AutoCommit"), true},
        {QStringLiteral("BEGIN"), false},    {QStringLiteral("ROLLBACK"), false}, {QStringLiteral("COMMIT"), false}};
    // Twelve items are the Database popup, the nine push items above and two spacers. The loop
    // starts at 1 to pass over the popup and drops both kinds of spacer, so moving a spacer does
    // not fail the comparison but adding one changes this count.
    ASSERT_EQ(bar.Count(), 12);
    EXPECT_EQ(bar.Item(0).Caption(), QStringLiteral("Database"));
    std::vector<std::pair<QString, bool>> shown;
    for (int i = 1; i < bar.Count(); ++i)
        if (bar.Item(i).style() != platform::ToolItem::Style::Space &&
            bar.Item(i).style() != platform::ToolItem::Style::FlexibleSpace)
            shown.emplace_back(bar.Item(i).Caption(), bar.Item(i).Enabled());
    EXPECT_EQ(shown, pushItems);
    // This window has not been shown, and no page button is down yet. Once a window is opened,
    // button 0 is pressed, as the page button test expects.
    for (int page = 0; page < 5; ++page)
        EXPECT_FALSE(bar.PageButton(page)->Pushed()) << page;
}

TEST_F(MainWindowLayout, ControlsStandWhereTheTablesSay)
{
    TABLEBROWSER window;
    // Rows are looked up by name and index together, since one name can stand for several
    // controls. The window is neither shown nor resized, so the bounds must equal the table's
    // numbers exactly.
    for (const MainWindowControlSpec &row : allRows()) {
        SCOPED_TRACE(row.name);
        platform::Control *control = window.FindControl(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(QRect(control->Left(), control->Top(), control->Width(), control->Height()),
                  QRect(row.left, row.top, row.width, row.height));
        EXPECT_EQ(control->Page(), row.page);
        // Visible() is the control's own flag from the table. Whether its page is showing is a
        // separate matter, which ShownInWindow() answers in a later test.
        EXPECT_EQ(control->Visible(), row.visible);
    }
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text(), QStringLiteral("Table Name"));
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu3"), 0).Text(), QStringLiteral("="));
    EXPECT_EQ(window.ControlAs<platform::TextField>(QStringLiteral("EditField3")).Text(), QStringLiteral("1000"));
    EXPECT_EQ(window.ControlAs<platform::TextField>(QStringLiteral("EditField4")).Text(), QStringLiteral("0"));
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu8")).Text(), QString());
    EXPECT_EQ(window.SetIndexes(QStringLiteral("PopupMenu2")), std::vector<int>{0});
}

TEST_F(MainWindowLayout, ResizingToTheMinimumFollowsEveryLock)
{
    TABLEBROWSER window;
    openWindow(window);
    window.setContentSize(850, 472);
    QApplication::processEvents();
    // The size changes used below, 850 - 1070 = -220 and 472 - 710 = -238, hold only if the window
    // really took this size, so the test stops here otherwise.
    ASSERT_EQ(window.Width(), 850);
    ASSERT_EQ(window.Height(), 472);
    for (const MainWindowControlSpec &row : allRows()) {
        SCOPED_TRACE(row.name);
        platform::Control *control = window.FindControl(QString::fromLatin1(row.name), row.index);
        ASSERT_NE(control, nullptr);
        // The window's resize handling places these two itself (centred row-limit label, busy
        // wheel beside it): their own test covers them.
        if (qstrcmp(row.name, "StaticText24") == 0 || qstrcmp(row.name, "ProgressWheel1") == 0)
            continue;
        // The views page's result list is laid out around its splitter while the window is resized.
        if (qstrcmp(row.name, "ListBox6") == 0)
            continue;
        // The expected place is computed from the designed bounds and the row's lock letters, so a
        // new table row is covered without adding a number here.
        const QRect expected = MainWindowControls::lockedBounds(QRect(row.left, row.top, row.width, row.height),
                                                                QString::fromLatin1(row.locks), -220, -238);
        EXPECT_EQ(QRect(control->Left(), control->Top(), control->Width(), control->Height()), expected);
    }
    // A few places worked out by hand, independent of the lock arithmetic above.
    struct Place {
        const char *name;
        int left, top, width, height;
    };
    // These catch an error in lockedBounds itself, which the loop above would repeat on both
    // sides. Canvas6, for example, ends at 817 + 33 = 850, the new right edge. ListBox6, skipped
    // in the loop, is checked here with a height of 379 - 143 - 19 = 217.
    const Place places[] = {{"PopupMenu5", 365, 11, 464, 20},  {"ListBox2", 0, 180, 850, 183},
                            {"ListBox3", -1, 0, 175, 429},     {"ListBox5", 173, 336, 678, 93},
                            {"StaticText4", 8, 391, 832, 29},  {"Canvas43", 833, 112, 16, 17},
                            {"Canvas53111", 572, 428, 38, 24}, {"Canvas6", 817, 428, 33, 24},
                            {"PushButton6", 509, 82, 80, 19},  {"ListBox6", 0, 143, 850, 379 - 143 - 19}};
    for (const Place &place : places) {
        const platform::Control &control = *window.FindControl(QString::fromLatin1(place.name));
        EXPECT_EQ(QRect(control.Left(), control.Top(), control.Width(), control.Height()),
                  QRect(place.left, place.top, place.width, place.height))
            << place.name;
    }
}

// A control locked on both sides of an axis stretches, one locked only to the right or bottom
// moves, and otherwise it stays. With changes of -20 and -10, LTRB shrinks 50 by 60 to 30 by 50,
// while RB keeps the size and moves from 100, 200 to 80, 190. TB shows that the axes are
// independent: the height becomes 50 and the width is untouched.
TEST(MainWindowLocks, LockedBoundsRules)
{
    const QRect designed(100, 200, 50, 60);
    struct Case {
        const char *locks;
        QRect expected;
    };
    const Case cases[] = {{"LT", designed},
                          {"", designed},
                          {"LTRB", QRect(100, 200, 30, 50)},
                          {"R", QRect(80, 200, 50, 60)},
                          {"RB", QRect(80, 190, 50, 60)},
                          {"LB", QRect(100, 190, 50, 60)},
                          {"TB", QRect(100, 200, 50, 50)}};
    for (const Case &c : cases)
        EXPECT_EQ(MainWindowControls::lockedBounds(designed, QString::fromLatin1(c.locks), -20, -10), c.expected)
            << c.locks;
}

TEST(MainWindowPlacement, StoredPositionIsClampedToTheScreenArea)
{
    const QRect area(0, 25, 1440, 875);
    const QSize frame(1070, 760);
    struct Case {
        QPoint wanted, expected;
    };
    // The largest left is 1440 - 1070 = 370 and the largest top is 25 + 875 - 760 = 140. The last
    // case sits exactly on both limits and must not move, which would catch an edge taken one
    // pixel short.
    const Case cases[] = {
        {{120, 30}, {120, 30}}, {{5000, 4000}, {370, 140}}, {{-300, -50}, {0, 25}}, {{370, 140}, {370, 140}}};
    for (const Case &c : cases)
        EXPECT_EQ(MainWindowControls::clampedPosition(c.wanted, frame, area), c.expected) << c.wanted.x();
    // A frame larger than the area has no position that fits, since the largest left would be 1440
    // - 2000 = -560. The area's top left wins, which keeps the title end of the window on screen.
    EXPECT_EQ(MainWindowControls::clampedPosition({500, 500}, QSize(2000, 1000), area), QPoint(0, 25));
}

// A new main window steps down and right of the newest, smaller where the screen's rest is,
// past places taken (or a few pixels from them), and back at the area's top left when even its minimum would cross an edge.
TEST(MainWindowPlacement, ANewWindowCascadesAndWrapsWithinTheArea)
{
    const QRect area(0, 0, 1280, 720);
    const QSize frame(1072, 720);
    const QSize minimum(852, 577);
    struct Case {
        const char *what;
        std::vector<QPoint> taken;
        QRect expected;
    };
    // The last entry of taken is the newest window, and the step is 26. From 300, 50 the next
    // place is 326, 76, leaving 1280 - 326 = 954 by 720 - 76 = 644. From 104, 130 only 720 - 156 =
    // 564 of height would remain, under the minimum 577, so the place wraps to 0, 0. In the last
    // case 26, 26 lies 21 and 14 from the window at 5, 12 and still counts as taken, whereas a
    // full step of 26 does not.
    const Case cases[] = {
        {"one step from the newest, shorter", {{104, 0}}, {130, 26, 1072, 694}},
        {"from the newest, not the first", {{104, 0}, {300, 50}}, {326, 76, 954, 644}},
        {"past a place taken", {{104, 0}, {156, 52}, {130, 26}}, {182, 78, 1072, 642}},
        {"wrapped at the bottom", {{104, 130}}, {0, 0, 1072, 720}},
        {"wrapped at the right", {{420, 0}}, {0, 0, 1072, 720}},
        {"wrapped past the top left taken", {{0, 0}, {104, 130}}, {26, 26, 1072, 694}},
        {"wrapped past a window framed a few pixels from the top left", {{5, 12}, {104, 130}}, {52, 52, 1072, 668}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MainWindowControls::cascadedFrame(c.taken, frame, minimum, area, 26), c.expected) << c.what;
}

// The query list belongs to page 2, the other two controls to the page shown first. Both
// directions are checked, so a page that fails to hide is noticed as well as one that fails to
// show.
TEST_F(MainWindowLayout, OnlyTheCurrentPageIsShown)
{
    TABLEBROWSER window;
    openWindow(window);
    platform::Control &queryList = *window.FindControl(QStringLiteral("ListBox2"));
    platform::Control &tableChooser = *window.FindControl(QStringLiteral("PopupMenu1"));
    platform::Control &limitLabel = *window.FindControl(QStringLiteral("StaticText1"));
    EXPECT_FALSE(queryList.ShownInWindow());
    EXPECT_TRUE(tableChooser.ShownInWindow());
    EXPECT_TRUE(limitLabel.ShownInWindow());
    window.ShowPage(2);
    EXPECT_TRUE(queryList.ShownInWindow());
    EXPECT_FALSE(tableChooser.ShownInWindow());
    EXPECT_FALSE(limitLabel.ShownInWindow());
}

TEST_F(MainWindowLayout, PageButtonsAndShortcutsKeepOnePageButtonPressed)
{
    TABLEBROWSER window;
    openWindow(window);
    window.activateWindow();
    // Qt delivers window shortcuts only to the active window, so the key clicks below depend on
    // this.
    QApplication::setActiveWindow(&window);
    Toolbar1 &bar = window.Toolbar11();
    // Collects all pressed buttons instead of stopping at the first, so two buttons down at once
    // fail the comparison.
    auto pressedPages = [&bar] {
        std::vector<int> pressed;
        for (int page = 0; page < 5; ++page)
            if (bar.PageButton(page)->Pushed())
                pressed.push_back(page);
        return pressed;
    };
    EXPECT_EQ(pressedPages(), std::vector<int>{0});
    // Pressing a button twice (the second press would release a plain toggle) keeps it pressed.
    for (int page : {3, 3, 1, 4, 0, 2}) {
        bar.Press(*bar.PageButton(page));
        EXPECT_EQ(window.TabPanel1().Value(), page);
        EXPECT_EQ(pressedPages(), std::vector<int>{page});
        // The panel, the buttons and lasttabnumber must agree after each press.
        EXPECT_EQ(window.lasttabnumber, page);
    }
    // The previous loop ends on page 2 and no entry here repeats the page before it, so each
    // shortcut has to cause a real change. Key codes for digits are consecutive, which makes page
    // 4 Ctrl+5.
    for (int page : {4, 0, 1, 3, 2}) {
        QTest::keyClick(&window, Qt::Key(Qt::Key_1 + page), Qt::ControlModifier);
        EXPECT_EQ(window.TabPanel1().Value(), page);
        EXPECT_EQ(pressedPages(), std::vector<int>{page});
    }
}
