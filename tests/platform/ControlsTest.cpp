// Controls driven as a user drives them: the canvas gesture, popup menus, scroll bars, list
// boxes, check and radio buttons, text fields and styled text.
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A shown window holding one canvas that logs its mouse events.
struct CanvasFixture : ::testing::Test {
    Window window;
    Canvas *canvas = nullptr;
    QStringList events;
    // What MouseDown answers. The handler reads it at the press, so a test can still change it
    // after SetUp has run.
    bool claim = true;

    void SetUp() override
    {
        window.setContentSize(200, 200);
        canvas = &window.NewControl<Canvas>(QStringLiteral("Canvas1"));
        // The canvas stands away from the window's corner, so window and canvas coordinates
        // differ: a press at 10,20 must be logged as that, not as 60,70.
        canvas->setBounds(50, 50, 100, 100);
        canvas->MouseDown = [this](Canvas &, int x, int y) {
            events << QStringLiteral("down %1,%2").arg(x).arg(y);
            return claim;
        };
        canvas->MouseDrag = [this](Canvas &, int x, int y) { events << QStringLiteral("drag %1,%2").arg(x).arg(y); };
        canvas->MouseUp = [this](Canvas &, int x, int y) { events << QStringLiteral("up %1,%2").arg(x).arg(y); };
        window.Show();
        // A fatal failure here makes gtest skip the test body, so no test sends mouse events to a
        // window that isn't on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Members are destroyed in reverse order, so events goes before window. Closing here ends the
    // window's work while the list its handlers write to still exists.
    void TearDown() override { window.Close(); }
};

} // namespace

TEST_F(CanvasFixture, MouseDownTrueClaimsDragAndRelease)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(canvas, QPoint(30, 40));
    QTest::mouseMove(canvas, QPoint(-5, 120)); // outside the canvas, still ours
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-5, 120));
    // A lower bound, not an exact count: a held button repeats its last drag on a timer, so a slow
    // run may log more than the two moves. Only the first and last entries have a fixed place.
    ASSERT_GE(events.size(), 4);
    EXPECT_EQ(events.front(), QStringLiteral("down 10,20"));
    EXPECT_TRUE(events.contains(QStringLiteral("drag 30,40")));
    EXPECT_TRUE(events.contains(QStringLiteral("drag -5,120")));
    EXPECT_EQ(events.back(), QStringLiteral("up -5,120"));
    EXPECT_FALSE(canvas->isDragging());
}

TEST_F(CanvasFixture, MouseDownFalseGetsNoDragNorRelease)
{
    claim = false;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(canvas, QPoint(30, 40));
    // Three repeat intervals give a wrongly started repeat timer the time to show itself.
    QTest::qWait(3 * Canvas::dragRepeatMs);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(events, QStringList{QStringLiteral("down 10,20")});
}

TEST_F(CanvasFixture, HeldButtonRepeatsTheLastDragPositionUntilRelease)
{
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 20));
    // The canvas is 100 high, so y 150 lies 50 below its lower edge while x 95 is still inside, as
    // when a user drags past the edge to scroll.
    QTest::mouseMove(canvas, QPoint(95, 150));
    // Six intervals are waited but only three equal drags are asked for, which leaves room for
    // late timers. The move itself supplies the first of them.
    QTest::qWait(6 * Canvas::dragRepeatMs);
    EXPECT_GE(events.count(QStringLiteral("drag 95,150")), 3) << "edge scrolling goes on without moving";
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(95, 150));
    // The count is taken after the release, so the wait that follows tests only whether the repeat
    // has stopped.
    const auto afterRelease = events.size();
    QTest::qWait(3 * Canvas::dragRepeatMs);
    EXPECT_EQ(events.size(), afterRelease) << "no drags after the release";
}

TEST_F(CanvasFixture, PaintDrawsBackdropAndPaintEventIntoTheBuffer)
{
    auto backdrop = std::make_shared<Picture>(100, 100, 32); // white
    canvas->setBackdrop(backdrop);
    canvas->Paint = [](Canvas &, Graphics &g) {
        g.ForeColor = QColor(255, 0, 0);
        g.FillRect(0, 0, 10, 10);
    };
    // The frame is checked in memory, so the result doesn't depend on the screen. The rectangle
    // covers pixels 0 to 9 both ways: 5,5 is red, and 10,10 is the first pixel on the diagonal
    // that still shows the backdrop.
    const QImage &frame = canvas->renderFrame();
    EXPECT_EQ(QColor(frame.pixel(5, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(frame.pixel(10, 10)), QColor(255, 255, 255)) << "the backdrop beneath";
    canvas->Refresh();
    saveScreenshot(&window, QStringLiteral("platform-canvas"));
}

TEST(PopupMenuControl, ChangeFiresForCodeAndUserAndOnlyOnRealChanges)
{
    Window w;
    auto &popup = w.NewControl<PopupMenu>(QStringLiteral("PopupMenu3"), 0);
    popup.setBounds(10, 10, 150, 22);
    QStringList changes;
    // Logging the index and not just a count shows both how often Change fired and what the popup
    // already reported at that moment.
    popup.Change = [&](PopupMenu &p) { changes << QString::number(p.ListIndex()); };

    popup.AddRows({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("-"), QStringLiteral("ISNULL")});
    EXPECT_EQ(popup.ListIndex(), -1) << "adding rows chooses nothing";
    EXPECT_EQ(popup.Text(), QString());
    EXPECT_TRUE(changes.isEmpty());
    // A lone dash stays an ordinary row that can be read back and counts in the numbering, which
    // is why ISNULL is row 3 below.
    EXPECT_EQ(popup.List(2), QStringLiteral("-"));

    popup.setListIndex(3);
    // Setting the same row again is no change, so the log keeps its single entry.
    popup.setListIndex(3);
    EXPECT_EQ(changes, QStringList{QStringLiteral("3")});
    EXPECT_EQ(popup.Text(), QStringLiteral("ISNULL"));

    // Inserting at 0 shifts every row down by one: ISNULL goes from 3 to 4. The index follows the
    // row, so the choice itself is the same and Change stays silent.
    popup.InsertRow(0, QStringLiteral("first"));
    EXPECT_EQ(popup.ListIndex(), 4) << "the chosen row moves along, no Change";
    EXPECT_EQ(changes.size(), 1);

    // This goes through the Qt combo box and not the popup's own setter, so the popup has to learn
    // of it from the widget. Row 1 is now "=", as "first" took row 0.
    popup.comboBox()->setCurrentIndex(1); // as the user picks
    EXPECT_EQ(changes.last(), QStringLiteral("1"));

    // Left to itself, a QComboBox moves to a neighbouring row when its current one is removed. The
    // popup must end at -1 instead, raise Change for it, and leave the widget at -1 too.
    popup.RemoveRow(1);
    EXPECT_EQ(popup.ListIndex(), -1) << "removing the chosen row leaves none";
    EXPECT_EQ(changes.last(), QStringLiteral("-1"));
    EXPECT_EQ(popup.comboBox()->currentIndex(), -1);

    EXPECT_THROW(popup.setListIndex(99), OutOfBoundsException);
    // ListIndex can be -1 but List(-1) throws, so a caller must check that a row is chosen before
    // it reads that row's text.
    EXPECT_THROW(popup.List(-1), OutOfBoundsException);
    // The last logged entry is already -1. Choosing row 0 first logs "0", so the "-1" expected
    // below can only come from deleting the rows.
    popup.setListIndex(0);
    popup.DeleteAllRows();
    EXPECT_EQ(changes.last(), QStringLiteral("-1"));
}

TEST(PopupMenuControl, MouseDownTrueKeepsTheListClosed)
{
    Window w;
    auto &popup = w.NewControl<PopupMenu>(QStringLiteral("PopupMenu1"));
    popup.setBounds(10, 10, 150, 22);
    popup.AddRows({QStringLiteral("Table Name"), QStringLiteral("t1")});
    int downs = 0;
    popup.MouseDown = [&](PopupMenu &, int, int) {
        ++downs;
        return true;
    };
    w.Show();
    // The click goes to the Qt combo box inside, the widget a user would hit. Its press and
    // release together count as one MouseDown.
    QTest::mouseClick(popup.comboBox(), Qt::LeftButton);
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(popup.comboBox()->view()->isVisible());
    w.Close();
}

TEST(ScrollBarControl, ValueChangedOnEveryRealChangeAlsoFromCodeAndRange)
{
    Window w;
    auto &bar = w.NewControl<ScrollBar>(QStringLiteral("ScrollBar1"));
    bar.setBounds(0, 0, 16, 200);
    std::vector<int> seen;
    bar.ValueChanged = [&](ScrollBar &b) { seen.push_back(b.Value()); };
    // Widening the range leaves the value where it is, so nothing is logged. The same holds for
    // setMinimum(0) below, as 30 is already above it.
    bar.setMaximum(50);
    bar.setValue(40);
    bar.setValue(40);
    // The value 40 no longer fits and is cut to 30. That is a real change and is reported like any
    // other, so a handler must expect calls while the range is being set.
    bar.setMaximum(30); // pushes the value down
    bar.setMinimum(0);
    EXPECT_EQ(seen, (std::vector<int>{40, 30}));
}

TEST(ListboxControl, ColumnWidthSpecs)
{
    // Plain numbers are pixels, and stars share what is left by weight: in "24,*" the star gets
    // 175 - 24 = 151, and "7*,5*,3*,2*" splits 170 into 17 shares of 10. Columns the spec doesn't
    // name share the rest too, so "100" for three columns in 300 gives 100 each. Rounding goes to
    // the last column (33, 33, 34). A fixed width may exceed the total: "400,*" in 300 keeps 400
    // and leaves the star 0, never a negative width.
    struct Case {
        const char *spec;
        int count, total;
        std::vector<int> widths;
    } cases[] = {
        {"24,*", 2, 175, {24, 151}},         {"7*,5*,3*,2*", 4, 170, {70, 50, 30, 20}},
        {"*,*,4*", 3, 600, {100, 100, 400}}, {"", 3, 100, {33, 33, 34}},
        {"50%,*", 2, 200, {100, 100}},       {"100", 3, 300, {100, 100, 100}},
        {"400,*", 2, 300, {400, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolveColumnWidths(QString::fromLatin1(c.spec), c.count, c.total), c.widths) << c.spec;
}

TEST(ListboxControl, CellsTagsSelectionAndBounds)
{
    Window w;
    auto &list = w.NewControl<Listbox>(QStringLiteral("ListBox5"));
    list.setBounds(0, 0, 300, 200);
    list.setColumnCount(3);
    list.setHasHeading(true);
    list.setHeadings({QStringLiteral("Index Name"), QStringLiteral("Field"), QStringLiteral("Unique")});
    int changes = 0;
    list.Change = [&](Listbox &) { ++changes; };
    // Two values for three columns are allowed. A cell that was never filled reads as an empty
    // string, as the check of Cell(2, 2) shows for the row "c".
    list.AddRow({QStringLiteral("a"), QStringLiteral("b")});
    list.AddRow(QStringLiteral("c"));
    // The rows are now "top", "a", "c", so the tag and the cell checks below find "a" at row 1 and
    // "c" at row 2.
    list.InsertRow(0, QStringLiteral("top"));
    list.setRowTag(1, 42);
    // The heading isn't a row: it adds nothing to the count, and row 0 is the first row beneath
    // it.
    EXPECT_EQ(list.ListCount(), 3);
    // LastIndex is the row added most recently, here the one inserted at 0, and not the highest
    // row number, which is 2.
    EXPECT_EQ(list.LastIndex(), 0);
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("b"));
    EXPECT_EQ(list.Cell(2, 2), QString());
    EXPECT_EQ(list.RowTag(1).toInt(), 42);
    EXPECT_EQ(list.Heading(2), QStringLiteral("Unique"));
    // Rows and columns are checked separately. With three of each, 3 is the first index past the
    // end, and writing is held to the same bounds as reading.
    EXPECT_THROW(list.Cell(3, 0), OutOfBoundsException);
    EXPECT_THROW(list.Cell(0, 3), OutOfBoundsException);
    EXPECT_THROW(list.setCell(-1, 0, QString()), OutOfBoundsException);

    EXPECT_EQ(list.ListIndex(), -1);
    list.setListIndex(2);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_TRUE(list.Selected(2));
    // The single change is the selection: adding, inserting and tagging rows raised none.
    EXPECT_EQ(changes, 1);
    // Here -1 is a valid argument that clears the selection, although Cell and setCell refuse it
    // as a row.
    list.setListIndex(-1);
    EXPECT_EQ(list.SelCount(), 0);
    list.RemoveRow(0);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("a"));
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(ListboxControl, CellClickReportsTheCellAndTrueStopsTheSelection)
{
    Window w;
    w.setContentSize(300, 300);
    auto &list = w.NewControl<Listbox>(QStringLiteral("ListBox1"));
    list.setBounds(0, 0, 300, 300);
    list.setColumnCount(2);
    // Column 0 covers x 0 to 99 and column 1 the rest, so the clicks below at x 150 and x 20 land
    // in columns 1 and 0.
    list.setColumnWidths(QStringLiteral("100,*"));
    list.setRowHeight(18);
    for (int i = 0; i < 3; ++i)
        list.AddRow({QStringLiteral("r%1").arg(i), QStringLiteral("x")});
    QStringList clicks;
    bool stop = true;
    int doubles = 0;
    list.CellClick = [&](Listbox &, int row, int column, int, int) {
        clicks << QStringLiteral("%1,%2").arg(row).arg(column);
        return stop;
    };
    list.DoubleClick = [&](Listbox &) { ++doubles; };
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A Qt item view takes its mouse events on its viewport, and visualItemRect answers in
    // viewport coordinates, so the two fit together without any mapping.
    QWidget *viewport = list.tree()->viewport();
    const QRect row1 = list.tree()->visualItemRect(list.tree()->topLevelItem(1));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(150, row1.center().y()));
    EXPECT_EQ(clicks, QStringList{QStringLiteral("1,1")});
    EXPECT_EQ(list.ListIndex(), -1) << "true keeps the list from selecting";
    // The handler holds stop by reference, so the same handler now lets the click through and the
    // list selects row 1.
    stop = false;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, row1.center().y()));
    EXPECT_EQ(clicks.last(), QStringLiteral("1,0"));
    EXPECT_EQ(list.ListIndex(), 1);
    // Below the rows: a double click but no cell click.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, 250));
    // Anything the double click left in the event queue runs before the counts are read. Three
    // rows of 18 end near y 54, so the click at 250 hit no cell and clicks stays at 2.
    QApplication::processEvents();
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(doubles, 1);
    w.Close();
}

TEST(ButtonControls, CheckBoxActionFollowsValueAndRadioButtonsFormAGroup)
{
    Window w;
    auto &check = w.NewControl<CheckBox>(QStringLiteral("CheckBox1"));
    int actions = 0;
    check.Action = [&](CheckBox &) { ++actions; };
    check.setValue(true);
    // Repeating true raises no Action: only the change to true and the change back to false count,
    // which makes two.
    check.setValue(true);
    check.setValue(false);
    EXPECT_EQ(actions, 2);

    auto &a = w.NewControl<RadioButton>(QStringLiteral("Radio"), 0);
    auto &b = w.NewControl<RadioButton>(QStringLiteral("Radio"), 1);
    auto &elsewhere = w.NewControl<RadioButton>(QStringLiteral("Other"));
    auto &panel = w.NewControl<Canvas>(QStringLiteral("Panel"));
    // The button is moved into the panel before any value is set. Groups follow the container, not
    // the name or the window, so from here on it no longer competes with a and b.
    elsewhere.setContainer(&panel);
    a.setValue(true);
    elsewhere.setValue(true);
    // Choosing b must clear a, which shares its container, and must leave the one in the panel
    // alone.
    b.setValue(true);
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
    EXPECT_TRUE(elsewhere.Value()) << "another container is another group";
}

TEST(TextControls, DigitMaskAcceptsOnlyThatManyDigits)
{
    Window w;
    auto &field = w.NewControl<TextField>(QStringLiteral("EditField3"));
    field.setBounds(0, 0, 80, 19);
    field.setMask(QStringLiteral("#####"));
    int changes = 0;
    field.TextChange = [&](TextField &) { ++changes; };
    w.Show();
    field.SetFocus();
    // The letter is refused without blocking what follows: 1, 2, 3, 4 and 5 are taken, and 6 to 9
    // no longer fit the five places. Refused keys raise no TextChange, hence five changes for ten
    // keys.
    QTest::keyClicks(field.lineEdit(), QStringLiteral("12a3456789"));
    EXPECT_EQ(field.Text(), QStringLiteral("12345"));
    EXPECT_EQ(changes, 5);
    // The mask sets an upper limit, not a length: a single digit is accepted as well.
    field.setText(QStringLiteral("7"));
    EXPECT_EQ(changes, 6) << "code changes raise TextChange too";
    w.Close();
}

TEST(TextControls, StyledRunsComeBackAsTheyWereSet)
{
    Window w;
    auto &area = w.NewControl<TextArea>(QStringLiteral("EditField2"));
    area.setBounds(0, 0, 300, 100);
    StyledRun keyword{QStringLiteral("SELECT"), QString(), 0, true, false, false, QColor(0, 0, 200)};
    StyledRun plain{QStringLiteral(" * FROM t"), QString(), 0, false, false, false, QColor(0, 0, 0)};
    // The break is put at the start of this run on purpose. It comes back at the end of the run
    // before, " * FROM t\n", and this one returns as "WHERE", so a caller can't rely on getting
    // the same split back, only the same text and styles.
    StyledRun line2{QStringLiteral("\nWHERE"), QString(), 0, true, false, false, QColor(0, 0, 200)};
    area.setStyledRuns({keyword, plain, line2});
    EXPECT_EQ(area.Text(), QStringLiteral("SELECT * FROM t\nWHERE"));
    const auto runs = area.StyledRuns();
    // A fatal check, because the lines below index the runs and would read past the end if there
    // were fewer.
    ASSERT_EQ(runs.size(), 3u) << "a line break belongs to the run before it";
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, QColor(0, 0, 200));
    EXPECT_EQ(runs[1].text, QStringLiteral(" * FROM t\n"));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[2].text, QStringLiteral("WHERE"));
    EXPECT_TRUE(runs[2].bold);

    area.setSelection(0, 6);
    EXPECT_EQ(area.SelText(), QStringLiteral("SELECT"));
    area.setSelTextColor(QColor(200, 0, 0));
    // The runs are fetched again because the earlier list is a copy from before the colour change.
    // The selection covered exactly the first run, so it is recoloured whole.
    EXPECT_EQ(area.StyledRuns()[0].color, QColor(200, 0, 0));
}

TEST(ToolbarControl, SitsAboveTheContentAndReportsItsItems)
{
    Window w;
    w.setContentSize(400, 300);
    auto &bar = w.NewControl<Toolbar>(QStringLiteral("Toolbar11"));
    // The references to the items are used after further items have been added, so the toolbar
    // must keep each item at a fixed address.
    ToolItem &content =
        bar.AddButton(QStringLiteral("ContentButton"), QStringLiteral("Content"), nullptr, ToolItem::Style::Toggle);
    ToolItem &db =
        bar.AddButton(QStringLiteral("DatabaseMenu"), QStringLiteral("Databases"), nullptr, ToolItem::Style::DropDown);
    auto menu = std::make_unique<MenuItem>();
    menu->Append(QStringLiteral("main"));
    menu->Append(QStringLiteral("temp"));
    // The item takes over ownership of the menu; the local pointer is empty afterwards.
    db.setDropDownMenu(std::move(menu));
    ToolItem &combo = bar.AddComboBox(QStringLiteral("Database"), QStringLiteral("Database"), 50, 240);
    QStringList seen;
    // Pushed is read inside the handler, so the "+" logged for the toggle shows that its state had
    // already flipped when Action was raised.
    bar.Action = [&](Toolbar &, ToolItem &item) { seen << item.Name() + (item.Pushed() ? "+" : "-"); };
    bar.DropDownMenuAction = [&](Toolbar &, ToolItem &item, MenuItem &chosen) {
        seen << item.Name() + ":" + chosen.Text();
    };
    w.Show();

    // Width and Height speak of the content alone. The toolbar's height comes on top of the 300
    // and takes nothing away from it.
    EXPECT_EQ(w.Width(), 400);
    EXPECT_EQ(w.Height(), 300);
    EXPECT_GT(w.contentArea()->y(), 0) << "the toolbar stands above the content";
    EXPECT_EQ(w.contentArea()->height(), 300);
    EXPECT_EQ(bar.Item(QStringLiteral("Database")), &combo);
    EXPECT_LE(combo.comboBox()->maximumWidth(), 240);
    EXPECT_GE(combo.comboBox()->minimumWidth(), 50);

    bar.Press(content);
    // The chooser answers in place of a user, so no open menu holds up the test. Items count from
    // 0, so Item(1) is "temp".
    MenuItem::popupChooser() = [](MenuItem &m) { return &m.Item(1); };
    bar.Press(db);
    // The chooser is shared by the whole program, so it must be taken out again or later tests
    // would get its answer for their own menus.
    MenuItem::popupChooser() = nullptr;
    content.setEnabled(false);
    // Pressing a disabled item reports nothing, so the list below still ends with the menu choice.
    bar.Press(content);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ContentButton+"), QStringLiteral("DatabaseMenu:temp")}));
    saveScreenshot(&w, QStringLiteral("platform-toolbar"));
    w.Close();
}

TEST(LabelControl, TextWiderThanItsPlaceGetsTheRoomOnTheSideItsAlignmentLeavesFree)
{
    // A place measured for narrower fonts: the text is cut unless the label takes more room.
    const struct {
        // Alignments 0 and 1 hold the left edge and grow to the right, 3 holds the right edge and
        // grows to the left, and 2 grows evenly to both sides.
        int align;
        bool keepsLeft, keepsRight;
    } cases[] = {{0, true, false}, {1, true, false}, {3, false, true}, {2, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.align);
        Window w;
        w.setContentSize(300, 100);
        auto &label = w.NewControl<Label>(QStringLiteral("StaticText2"));
        // The place runs from x 150 to 180 with its middle at 165, too narrow for the text and, at
        // 8 high, too low for one line of it.
        label.setBounds(150, 20, 30, 8);
        label.setTextAlign(c.align);
        label.setText(QStringLiteral("New Index Name:"));
        label.setTextSize(12);
        w.Show();
        // Measuring with the font the label really uses keeps the test independent of the fonts a
        // machine has.
        const QFontMetricsF metrics(label.label()->font());
        const QRect shown = label.geometry();
        EXPECT_GE(label.label()->contentsRect().width(), metrics.horizontalAdvance(label.Text()));
        // Font heights can be fractional while widgets take whole pixels, so the height is rounded
        // down before it is compared.
        EXPECT_GE(shown.height(), std::floor(metrics.height())) << "one whole line high";
        EXPECT_EQ(shown.top(), 20);
        if (c.keepsLeft) {
            EXPECT_EQ(shown.left(), 150);
        }
        if (c.keepsRight) {
            // Left plus width is used because QRect::right() is one less than the true edge, for
            // historical reasons in Qt: it would give 179 here.
            EXPECT_EQ(shown.left() + shown.width(), 180);
        }
        if (!c.keepsLeft && !c.keepsRight) {
            // Whole pixels can't always split the extra width evenly, so the middle may be off by
            // up to one.
            EXPECT_NEAR(shown.left() + shown.width() / 2.0, 165, 1) << "centred where it was";
        }
        EXPECT_EQ(label.Width(), 30) << "the place itself stays as set";
        // A short text fits its place and keeps it.
        label.setText(QStringLiteral("ab"));
        // The room is worked out anew from the place as set, not from the grown geometry, so a
        // label that was widened shrinks back to 30.
        EXPECT_EQ(label.geometry().width(), 30);
        w.Close();
    }
}

TEST(LabelControl, WrappedTextGrowsDownAndAOneLineLabelKeepsItsTextOnOneLine)
{
    Window w;
    w.setContentSize(300, 200);
    auto &oneLine = w.NewControl<Label>(QStringLiteral("StaticText4"));
    // At 14 high there is room for one line only. Although multiline is on, the label then grows
    // sideways instead of wrapping "Testing" out of sight.
    oneLine.setBounds(18, 20, 40, 14);
    oneLine.setMultiline(true);
    oneLine.setText(QStringLiteral("Destructive Testing"));
    auto &block = w.NewControl<Label>(QStringLiteral("StaticText16"));
    // This place is high enough for more than one line, so the text wraps: the width stays at 120
    // and any missing room is added below.
    block.setBounds(18, 60, 120, 34);
    block.setMultiline(true);
    block.setText(QStringLiteral("Thanks to everyone who sent bug reports, feature requests and feedback."));
    w.Show();
    const QFontMetricsF metrics(oneLine.label()->font());
    EXPECT_GE(oneLine.geometry().width(), metrics.horizontalAdvance(oneLine.Text()));
    // Qt is asked how high the wrapped text is at the width shown, and the label must be at least
    // that high.
    EXPECT_LE(block.label()->heightForWidth(block.geometry().width()), block.geometry().height());
    EXPECT_EQ(block.geometry().width(), 120);
    saveScreenshot(&w, QStringLiteral("platform-labels"));
    w.Close();
}

TEST(ToolbarControl, ComboBoxGrowsWithItsTextWithinItsLimits)
{
    Window w;
    w.setContentSize(700, 100);
    auto &bar = w.NewControl<Toolbar>(QStringLiteral("Toolbar11"));
    ToolItem &item = bar.AddComboBox(QStringLiteral("ToolItem10"), QStringLiteral("Database"), 50, 240);
    ToolItem &next =
        bar.AddButton(QStringLiteral("ContentButton"), QStringLiteral("Content"), nullptr, ToolItem::Style::Toggle);
    QComboBox *combo = item.comboBox();
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Each call leaves the given text as the only entry and lets the events run, because the
    // toolbar places its items again only then. Reading the width earlier could give the old one.
    const auto widthFor = [&](const QString &text) {
        combo->clear();
        combo->addItem(text);
        QApplication::processEvents();
        return combo->width();
    };
    // The position is looked up afresh on each call, since the button moves as the combo box
    // grows. It is relative to the toolbar, so the combo box's right edge is mapped to the toolbar
    // as well before the two are compared.
    const auto buttonLeft = [&] { return bar.qtToolBar()->widgetForAction(next.action())->geometry().left(); };
    EXPECT_GE(widthFor(QStringLiteral("a")), 50);
    const QString file = QStringLiteral("tools.sqlite");
    const int fileWidth = widthFor(file);
    EXPECT_GT(fileWidth, QFontMetrics(combo->font()).horizontalAdvance(file)) << "the whole name shows";
    EXPECT_LT(fileWidth, 240);
    EXPECT_GE(buttonLeft(), combo->mapTo(bar.qtToolBar(), QPoint(combo->width(), 0)).x())
        << "the next item stands beside it";
    // A text too long for the limit stops at exactly 240. The button is then checked again, as it
    // has to make way for the widest combo box too.
    EXPECT_EQ(widthFor(QStringLiteral("a_very_long_database_file_name_for_the_popup.sqlite")), 240);
    EXPECT_GE(buttonLeft(), combo->mapTo(bar.qtToolBar(), QPoint(combo->width(), 0)).x());
    saveScreenshot(&w, QStringLiteral("platform-toolbar-popup"));
    w.Close();
}
