// The small custom controls driven by real mouse events: the green check box, the AND/OR
// word between search rows, the single-record drag handle, the window bottom rail and the
// result list's remembered cell, with screenshots of each state.
#include "controls/DragSingleViewCanvas.h"
#include "controls/GreenCheckbox.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "controls/WindowbottomRail36.h"
#include "controls/conjunctioncanvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"
#include "resources/Pictures.h"
#include "support/Screenshot.h"
#include "MouseGestures.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Base for the tests that need a real window. SetUp only sizes it, so that a test can add and
// place its controls before it calls show().
struct ShownWindow : ::testing::Test {
    platform::Window window;
    void SetUp() override { window.setContentSize(300, 200); }
    // gtest runs this even after a test has stopped at a failed ASSERT, so the window is closed
    // then too.
    void TearDown() override { window.Close(); }
    void show()
    {
        window.Show();
        // Waits until the window is on screen before the test sends its mouse events. A failed
        // ASSERT leaves only this helper; the calling test carries on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

// ---- green check box -------------------------------------------------------------------------

using GreenCheckboxTest = ShownWindow;

TEST_F(GreenCheckboxTest, EachPressAndReleaseFlipsTheValueWhereverTheRelease)
{
    auto &box = window.NewControl<GreenCheckbox>(QStringLiteral("LimitRowsCheckmark"));
    box.setBounds(13, 84, 16, 16);
    box.setBackdrop(greenCheckmark());
    box.Value(true);
    show();
    struct Step {
        const char *gesture;
        bool after;
    };
    // The value carries over from step to step, starting at true. The double click holds two
    // presses and two releases, so it flips false to true and back to false.
    const Step steps[] = {
        {"click", false}, {"click", true}, {"release outside", false}, {"double click", false}, {"click", true}};
    for (const Step &s : steps) {
        // Made a std::string so that == compares the characters and not the pointers.
        const std::string gesture = s.gesture;
        if (gesture == "click") {
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 8));
        } else if (gesture == "double click") {
            doubleClick(&box, QPoint(8, 8));
        } else {
            QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(8, 8));
            // Positions are relative to the box, so (80, 40) is well outside its 16 by 16 pixels,
            // and the release there must still flip the value.
            QTest::mouseMove(&box, QPoint(80, 40));
            QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(80, 40));
        }
        EXPECT_EQ(box.Value(), s.after) << s.gesture;
    }
}

TEST_F(GreenCheckboxTest, ShowsThePictureOfItsValueAndKeysDoNothing)
{
    auto &box = window.NewControl<GreenCheckbox>(QStringLiteral("LimitRowsCheckmark"));
    box.setBounds(13, 84, 16, 16);
    show();
    // No backdrop is set in this test, so the picture can only come from writing the value.
    box.Value(true);
    // The deep copy keeps this picture as it is while the same box draws its other state.
    const QImage ticked = box.renderFrame().copy();
    box.Value(false);
    const QImage unticked = box.renderFrame().copy();
    EXPECT_NE(ticked, unticked);
    // QImage's == compares size and format as well as pixels, so the expected picture is built
    // with the box's size and in the premultiplied format.
    QImage expected(16, 16, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    platform::Graphics g(&expected);
    g.DrawPicture(greenCheckmark(), 0, 0);
    g.Flush();
    EXPECT_EQ(ticked, expected);
    saveScreenshot(&box, QStringLiteral("controls_green_checkbox_off"));
    // Space toggles an ordinary Qt check box, but this one must stay off.
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.Value());
    box.Value(true);
    saveScreenshot(&box, QStringLiteral("controls_green_checkbox_on"));
}

TEST(GreenCheckboxHidden, WritingTheValueWithoutASurfaceOnlyStoresIt)
{
    GreenCheckbox box; // never shown
    box.Value(true);
    // The second write repeats the value already held; neither write has anything to draw on.
    box.Value(true);
    EXPECT_TRUE(box.Value());
}

// ---- AND/OR toggle ---------------------------------------------------------------------------

TEST(Conjunction, SwitchesBetweenAndAndOr)
{
    struct Case {
        const char *from, *to;
    };
    // The comparison with AND ignores case, and whatever is not AND becomes AND, the empty text
    // included.
    for (const Case &c : {Case{"AND", "OR"}, Case{"OR", "AND"}, Case{"and", "OR"}, Case{"", "AND"}})
        EXPECT_EQ(conjunctioncanvas::switched(QString::fromLatin1(c.from)), QString::fromLatin1(c.to)) << c.from;
    EXPECT_EQ(conjunctioncanvas().text, QStringLiteral("AND"));
}

// A set of members whose events the window handles, as the main window's search rows do:
// every press is claimed, and only member 1 switches all members from 1 to the last row.
struct ConjunctionRows : ShownWindow {
    // The last index, not the count: 3 makes the four members 0 to 3.
    int parameterub = 3;
    // The words in the order they were painted, which lets a test prove that a repaint did or did
    // not happen.
    QStringList painted;

    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here for the window to get
        // its size.
        ShownWindow::SetUp();
        for (int i = 0; i <= parameterub; ++i) {
            auto &member = window.NewControl<conjunctioncanvas>(QStringLiteral("conjunction"), i);
            member.setBounds(10, 10 + 20 * i, 36, 17);
            member.Paint = platform::Bind(this, &ConjunctionRows::conjunction_Paint);
            member.MouseDown = platform::Bind(this, &ConjunctionRows::conjunction_MouseDown);
            member.MouseUp = platform::Bind(this, &ConjunctionRows::conjunction_MouseUp);
        }
    }
    conjunctioncanvas &member(int i) { return window.ControlAs<conjunctioncanvas>(QStringLiteral("conjunction"), i); }
    void conjunction_Paint(conjunctioncanvas &c, platform::Graphics &g)
    {
        painted << c.text;
        g.ClearRect(0, 0, g.Width(), g.Height());
        g.TextSize = 11;
        g.Bold = true;
        g.DrawString(c.text, 10, 12);
        // Only the member that reacts to clicks gets the pair of arrows. At a height of 17 the
        // middle is 8: the upper triangle runs from y 7 up to 3, the lower from 9 down to 13.
        if (c.Index() == 1) {
            const int h = g.Height();
            g.FillPolygon(QList<QPoint>{{1, h / 2 - 1}, {4, h / 2 - 5}, {7, h / 2 - 1}});
            g.FillPolygon(QList<QPoint>{{1, h / 2 + 1}, {4, h / 2 + 5}, {7, h / 2 + 1}});
        }
    }
    bool conjunction_MouseDown(conjunctioncanvas &, int, int) { return true; }
    void conjunction_MouseUp(conjunctioncanvas &c, int, int)
    {
        if (c.Index() != 1)
            return;
        // Worked out once, before the loop. Asked again inside it, member 1 would already hold the
        // new word and member 2 would be given the old one back.
        const QString next = conjunctioncanvas::switched(member(1).text);
        for (int i = 1; i <= parameterub; ++i) {
            member(i).text = next;
            // Writing the text does not repaint by itself, so without this the rows would go on
            // showing the old word.
            member(i).Refresh();
        }
    }
    QStringList texts()
    {
        QStringList all;
        for (int i = 0; i <= parameterub; ++i)
            all << member(i).text;
        return all;
    }
};

TEST_F(ConjunctionRows, ClickOnTheSecondMemberSwitchesAllRowsAndOthersDoNothing)
{
    show();
    saveScreenshot(&window, QStringLiteral("controls_conjunction_and"));
    // Neither click may change anything: member 2 is one of the rows that get switched but does
    // not do the switching, and member 0 is outside the set.
    QTest::mouseClick(&member(2), Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseClick(&member(0), Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("AND"), QStringLiteral("AND"), QStringLiteral("AND"),
                                    QStringLiteral("AND")}));
    QTest::mousePress(&member(1), Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseRelease(&member(1), Qt::LeftButton, {}, QPoint(60, 60)); // the release is still its own
    EXPECT_EQ(texts(),
              (QStringList{QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("OR"), QStringLiteral("OR")}));
    saveScreenshot(&window, QStringLiteral("controls_conjunction_or"));
    QTest::mouseClick(&member(1), Qt::LeftButton, {}, QPoint(10, 8));
    // The last row is looked at because the loop reaches it last; the second click has taken OR
    // back to AND.
    EXPECT_EQ(member(3).text, QStringLiteral("AND"));
}

TEST_F(ConjunctionRows, WritingTheTextDoesNotRepaint)
{
    show();
    // Showing the window has already painted the members, so the record is emptied first.
    painted.clear();
    member(2).text = QStringLiteral("OR");
    // Lets a paint that was merely scheduled run now; otherwise the empty record would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(painted.isEmpty());
    member(2).Refresh();
    // No events are processed in between, so Refresh() has painted before it returned, and painted
    // this member alone.
    EXPECT_EQ(painted, QStringList{QStringLiteral("OR")});
}

// ---- single-record drag handle ---------------------------------------------------------------

// A handle whose drag the window handles as the single-record view does: nothing until the
// pointer is 3 pixels or more from the press point on an axis, then the gesture is a drag.
struct DragHandle : ShownWindow {
    DragSingleViewCanvas *handle = nullptr;
    int resizes = 0;

    void SetUp() override
    {
        ShownWindow::SetUp();
        handle = &window.NewControl<DragSingleViewCanvas>(QStringLiteral("FieldResizeArrow"), 1);
        handle->setBounds(160, 40, 9, 9);
        // The table of gestures below counts on this starting state.
        handle->state(1);
        handle->MouseDrag = platform::Bind(this, &DragHandle::FieldResizeArrow_MouseDrag);
    }
    void FieldResizeArrow_MouseDrag(DragSingleViewCanvas &h, int x, int y)
    {
        // Both axes must be under 3 for the gesture to remain a click: from (4, 4), a move to (6,
        // 6) is 2 and 2 and is ignored, while (7, 4) is 3 on one axis and becomes a drag.
        if (std::abs(x - h.startx) < 3 && std::abs(y - h.starty) < 3)
            return;
        // This flag is how the handler tells the handle that the coming release ends a drag and
        // must leave the state alone.
        h.theydragged = true;
        ++resizes;
    }
    // Presses at (4, 4), the point the distances are measured from, then makes the moves and
    // releases.
    void gesture(const std::vector<QPoint> &moves, QPoint release)
    {
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 4));
        for (const QPoint &p : moves)
            QTest::mouseMove(handle, p);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, release);
    }
};

TEST_F(DragHandle, AClickSwitchesTheStateAndADragDoesNot)
{
    show();
    struct Case {
        const char *what;
        std::vector<QPoint> moves;
        QPoint release;
        int64_t stateAfter;
    };
    // The state runs on through the rows: from 1 it goes to 0, 1, stays 1 over the drag, then 0,
    // 1, and stays 1 again. A release at (40, 40) with no move before it is still a click, since
    // only the drag handler sets the flag.
    const Case cases[] = {
        {"press and release", {}, QPoint(4, 4), 0},
        {"moves within 2 px", {QPoint(6, 6), QPoint(2, 5)}, QPoint(6, 6), 1},
        {"exactly 3 px on one axis", {QPoint(7, 4)}, QPoint(7, 4), 1},
        {"the next plain click", {}, QPoint(4, 4), 0},
        {"release outside without a drag", {}, QPoint(40, 40), 1},
        {"a long drag", {QPoint(4, 10), QPoint(4, 30)}, QPoint(4, 30), 1},
    };
    for (const Case &c : cases) {
        gesture(c.moves, c.release);
        EXPECT_EQ(handle->state(), c.stateAfter) << c.what;
        // The flag is down again after each gesture, the drags included, or the next plain click
        // would be taken for a drag.
        EXPECT_FALSE(handle->theydragged) << c.what;
    }
    // Shows that the drag handler really acted, so the states left unchanged above are due to
    // drags and not to lost events.
    EXPECT_GT(resizes, 0);
}

TEST_F(DragHandle, StateShowsItsPictureAndAnyOtherValueClicksToOne)
{
    show();
    handle->state(0);
    EXPECT_EQ(handle->Backdrop(), disclose());
    saveScreenshot(handle, QStringLiteral("controls_drag_handle_state0"));
    handle->state(2);
    EXPECT_EQ(handle->Backdrop(), undisclose());
    saveScreenshot(handle, QStringLiteral("controls_drag_handle_state1"));
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(4, 4));
    // A click takes 1 to 0 and other values to 1: 0 did so in the gestures above and 2 does here,
    // so the state is not simply subtracted from 1.
    EXPECT_EQ(handle->state(), 1);
    // The press point is kept for a plain click too, in the handle's own coordinates, the same
    // ones the drag handler measures in.
    EXPECT_EQ(handle->startx, 4);
    EXPECT_EQ(handle->starty, 4);
}

// ---- window bottom rail ----------------------------------------------------------------------

TEST(WindowBottomRail, PictureStretchedOverTheWholeRailWithAnOptionalDivider)
{
    WindowbottomRail36 rail;
    rail.setBounds(0, 410, 490, 36);
    const QImage withDivider = rail.renderFrame().copy();
    // The left end, the middle and the last column, 490 - 1 = 489, of the top row: the divider has
    // to run the full width. The mask drops the alpha byte.
    for (int x : {0, 245, 489})
        EXPECT_EQ(withDivider.pixel(x, 0) & 0xFFFFFF, 0xA9A9A9u) << x;
    rail.drawdivider = false;
    const QImage plain = rail.renderFrame().copy();
    const auto picture = sheetbottomrail();
    // An ASSERT, because the picture's width and height are read below.
    ASSERT_TRUE(picture);
    QImage expected(490, 36, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    platform::Graphics g(&expected);
    g.DrawPicture(picture, 0, 0, 490, 36, 0, 0, picture->Width(), picture->Height());
    g.Flush();
    EXPECT_EQ(plain, expected);
    // One row below the divider the two renderings agree, so switching it off changes nothing else
    // at this point.
    EXPECT_EQ(plain.pixel(1, 1), withDivider.pixel(1, 1));
}

TEST_F(ShownWindow, BottomRailScreenshots)
{
    window.setContentSize(490, 100);
    auto &rail = window.NewControl<WindowbottomRail36>(QStringLiteral("Canvas1"));
    // 64 + 36 = 100 puts this rail flush with the bottom of the content, with the one without a
    // divider above it for comparison.
    rail.setBounds(0, 64, 490, 36);
    auto &plain = window.NewControl<WindowbottomRail36>(QStringLiteral("Canvas3"));
    plain.setBounds(0, 20, 490, 36);
    plain.drawdivider = false;
    show();
    saveScreenshot(&window, QStringLiteral("controls_bottom_rail"));
    // Never set in this test, so it shows that the divider is on by default.
    EXPECT_TRUE(rail.drawdivider);
}

// ---- result list box -------------------------------------------------------------------------

struct ResultList : ShownWindow {
    ViewEditorListbox *list = nullptr;
    QList<QPair<int64_t, int64_t>> handedOver; // the cell each double click handed on

    void SetUp() override
    {
        ShownWindow::SetUp();
        list = &window.NewControl<ViewEditorListbox>(QStringLiteral("ListBox2"));
        list->setBounds(0, 0, 300, 200);
        list->setHasHeading(true);
        list->setRowHeight(18);
        // A double click brings no cell with it, so the clicked cell is stored here for the
        // handler below to hand on.
        list->CellClick = [this](platform::Listbox &, int row, int column, int, int) {
            list->editrow = row;
            list->editcolumn = column;
            return false;
        };
        // Hands on whatever is stored, without a check. When a test expects nothing handed over,
        // it is the list that must hold the event back.
        list->DoubleClick = [this](platform::Listbox &) { handedOver << qMakePair(list->editrow, list->editcolumn); };
    }
    void fill(int rows, int columns)
    {
        list->DeleteAllRows();
        list->setColumnCount(columns);
        for (int r = 0; r < rows; ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            list->AddRow(cells);
        }
    }
    // visualRect() answers in the coordinates of the viewport, which is why the tests send their
    // clicks to the viewport and not to the list.
    QPoint cellCentre(int row, int column)
    {
        QTreeWidget *tree = list->tree();
        const QRect rect = tree->visualRect(tree->model()->index(row, column));
        return rect.center();
    }
    // 5 pixels above the viewport's lower edge. This is only below the rows while they are few:
    // two rows of 18 take up 36 pixels of a list 200 high.
    QPoint belowTheRows() { return QPoint(20, list->tree()->viewport()->height() - 5); }
};

TEST_F(ResultList, NeverClickedListHandsOverTheFirstCell)
{
    ViewEditorListbox fresh;
    // Before any click the cell is 0, 0, the first one; after a refill it is -1, -1, which stands
    // for no cell.
    EXPECT_EQ(fresh.editrow, 0);
    EXPECT_EQ(fresh.editcolumn, 0);
}

TEST_F(ResultList, DoubleClickOnACellHandsOverThatCell)
{
    fill(3, 2);
    show();
    doubleClick(list->tree()->viewport(), cellCentre(2, 1));
    // Keeps the event loop running until the cell has arrived, and leaves the test if it never
    // does, so the index below is valid.
    QTRY_COMPARE(handedOver.size(), 1);
    EXPECT_EQ(handedOver[0], qMakePair(int64_t(2), int64_t(1)));
    saveScreenshot(&window, QStringLiteral("controls_result_list"));
}

// A refill forgets the cell of the old result: a double click below the new rows hands
// nothing on (it used to hand on a cell that no longer exists).
TEST_F(ResultList, AfterARefillADoubleClickBelowTheRowsDoesNothing)
{
    fill(5, 3);
    show();
    // Picks a cell that the refill to two rows and one column will no longer have.
    QTest::mouseClick(list->tree()->viewport(), Qt::LeftButton, {}, cellCentre(4, 2));
    EXPECT_EQ(list->editrow, 4);
    fill(2, 1);
    EXPECT_EQ(list->editrow, -1);
    EXPECT_EQ(list->editcolumn, -1);
    EXPECT_FALSE(list->HasEditCell());
    doubleClick(list->tree()->viewport(), belowTheRows());
    // There is no event to wait for when nothing should happen, so a short wait gives a late
    // double click the chance to show up.
    QTest::qWait(20);
    EXPECT_TRUE(handedOver.isEmpty());

    // With a cell clicked in the new rows, a double click below them reuses that cell.
    QTest::mouseClick(list->tree()->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    // The place below the rows has no cell of its own, so the stored (1, 0) is not overwritten and
    // is handed on.
    doubleClick(list->tree()->viewport(), belowTheRows());
    QTRY_COMPARE(handedOver.size(), 1);
    EXPECT_EQ(handedOver[0], qMakePair(int64_t(1), int64_t(0)));
}

TEST_F(ResultList, RemovedRowsMakeTheRememberedCellUnavailable)
{
    fill(3, 1);
    // Stored directly, without a click, so the list need not be shown.
    list->editrow = 2;
    list->editcolumn = 0;
    EXPECT_TRUE(list->HasEditCell());
    // Leaves rows 0 and 1, so a remembered row 2 no longer names a row.
    list->RemoveRow(2);
    EXPECT_FALSE(list->HasEditCell());
}

// ---- the SQL page's result list: its columns ------------------------------------------------

using ResultListColumns = ShownWindow;

// The widths the list takes, whether every column shares one (a wide result: 32,767 columns,
// set in one step) or some differ, and whether they come before or after the columns: each
// column ends up as wide as its entry in the widths text says, and its heading is kept.
TEST_F(ResultListColumns, EveryColumnTakesItsWidthAndHeading)
{
    const struct {
        const char *name;
        int columns;
        QString widths;
    } cases[] = {
        {"32,767 columns of one width", 32767, QStringList(32767, QStringLiteral("125")).join(u',')},
        {"one wide column among narrow ones", 6, QStringLiteral("40,40,300,40,40,40")},
        {"a share and fixed widths", 3, QStringLiteral("50,*,70")},
        {"columns of no width", 4, QStringLiteral("0,0,0,90")},
        {"a spec shorter than the columns", 5, QStringLiteral("80,20")},
    };
    auto &list = window.NewControl<ResultListbox>(QStringLiteral("ListBox2"));
    list.setBounds(0, 0, 300, 200);
    list.setHasHeading(true);
    show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One list serves all the cases, so each begins by taking the same three widths before its
        // columns are made; these must not show through once the case's own widths are set.
        list.setColumnWidths(QStringLiteral("10,20,30"));
        list.setColumnCount(c.columns);
        QStringList headings;
        for (int i = 0; i < c.columns; ++i)
            headings << QStringLiteral("c%1").arg(i);
        // Set before the final widths, so the check below also proves that changing the widths
        // keeps the headings.
        list.setHeadings(headings);
        list.setColumnWidths(c.widths);
        // A share such as the * in "50,*,70" depends on the room there is, so the expected widths
        // are resolved against the view's present width and not a fixed figure.
        const int total = list.view()->viewport()->width();
        const std::vector<int> expected = platform::resolveColumnWidths(c.widths, c.columns, total);
        ASSERT_EQ(list.ColumnCount(), c.columns);
        for (int i = 0; i < c.columns; ++i) {
            // An ASSERT stops at the first wrong column; with 32,767 of them an EXPECT could
            // report thousands of failures.
            ASSERT_EQ(list.Column(i), expected[size_t(i)]) << "column " << i;
            ASSERT_EQ(list.Heading(i), headings[i]);
        }
    }
}
