// The grid control in a real window: column set-up, rows, selection and scrolling, the
// in-place editor driven by real key and mouse events, sorting and column moves.
#include "core/FieldSchemaClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/ScriptedUI.h"
#include "support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace {

// Drives one grid through its public calls and through real key and mouse events, then checks the
// cells, selection, scroll position, editor place and painted pixels that result. SetUp builds a
// fresh window holding the grid, a scroll bar, an in-place edit field and a plain text field.
// Tests that scroll or edit call link() to connect them, then makeColumns() and addRows() for
// content, and showActive() before any typing. Typed text travels from the edit field into the
// grid's cell, and the grid's callbacks report each stage to the test. TearDown drops those
// callbacks before deleting the window.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears messages left by an earlier test, since several tests here count them or expect
        // none.
        ScriptedUI::instance().reset();
        window = new platform::Window;
        window->setContentSize(1100, 700);
        grid = &window->NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
        grid->setBounds(-2, 112, 1056, 511);
        grid->defaultrowheight = 18;
        grid->greenbarcolor = QColor(237, 243, 254);
        bar = &window->NewControl<VaziScrollbarClass>(QStringLiteral("ScrollBar1"));
        bar->setBounds(1054, 112, 15, 511);
        field = &window->NewControl<listboxcanvaseditcell>(QStringLiteral("listbox1editcell"));
        field->setBounds(46, 143, 80, 18);
        // The home position equals the bounds set just above; an edit that ends by losing focus
        // puts the field back here, which the NULL test checks as Left() == 46.
        field->homeleft = 46;
        field->hometop = 143;
        other = &window->NewControl<platform::TextField>(QStringLiteral("other"));
        other->setBounds(10, 650, 200, 22);
    }
    // The handlers capture the test's locals: none may run while the window goes.
    void TearDown() override
    {
        grid->CellGotFocus = nullptr;
        grid->CellLostFocus = nullptr;
        grid->CellTextChange = nullptr;
        grid->CloseTheEditCell = nullptr;
        grid->UpdateRow = nullptr;
        delete window;
    }

    // Links the grid as the main window's open handlers do; the bar's owner scrolls the grid.
    void link()
    {
        // Tests that only look at columns, rows or the selection skip this call and use the grid
        // without a bar or an editor.
        grid->parentwindow = window;
        grid->myscrollbar = bar;
        grid->activecell = field;
        field->parentlistbox = grid;
        // The grid does not follow the bar by itself here: this handler carries the bar's value
        // into the grid's scroll position and repaints it.
        bar->ValueChanged = [this](platform::ScrollBar &b) {
            grid->setscrollposition(b.Value());
            grid->Refresh();
        };
    }

    // Needed before any typing or clicking: edits begin and end with focus changes, and these need
    // an active window.
    void showActive()
    {
        window->Show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Columns as the content loader makes them: a record and a field-schema entry each.
    void makeColumns(const QStringList &names, const std::vector<int64_t> &widths)
    {
        // Starting from a new schema and emptied columns and headings matters because the loop
        // only appends; leftovers would shift every index.
        grid->myfieldschema = std::make_shared<FieldSchemaClass>();
        grid->column.Clear();
        grid->heading = platform::Array<QString>();
        for (int64_t c = 0; c < names.size(); ++c) {
            // This local hides the fixture's member of the same name, so the in-place editor is
            // not touched.
            auto field = std::make_shared<mysqlFieldClass>();
            field->name = names[c];
            // A new schema already has an entry 0, which stays null, so grid column c lands in
            // idxfield[c + 1]. The tests rely on this offset of one throughout.
            grid->myfieldschema->idxfield.Append(field);
            auto record = std::make_shared<ColumnClass>();
            // widths is indexed without a check, so it must hold at least as many entries as
            // names.
            record->widthactual = widths[size_t(c)];
            grid->column.Append(record);
            grid->heading.Append(names[c]);
            grid->columntype[c] = 1;
        }
        grid->columncount = names.size();
    }

    // addrow() fills column 0 and moves lastindex to the new row, so the remaining cells are
    // written at lastindex. An empty list still adds a row, with an empty first cell.
    void addRows(const std::vector<QStringList> &rows)
    {
        for (const QStringList &row : rows) {
            grid->addrow(row.value(0));
            for (int64_t c = 1; c < row.size(); ++c)
                grid->setcell(grid->lastindex, c, row[c]);
        }
    }

    // The click goes to the line edit inside the control, as a user's would, and so takes the
    // focus from the in-place editor and ends the edit.
    void clickOther() { QTest::mouseClick(other->findChild<QLineEdit *>(), Qt::LeftButton); }

    QTextEdit *editor() const { return field->textEdit(); }

    // The window owns the controls below; these are plain pointers that are no longer valid once
    // TearDown has deleted it.
    platform::Window *window = nullptr;
    listboxcanvasClass *grid = nullptr;
    VaziScrollbarClass *bar = nullptr;
    listboxcanvaseditcell *field = nullptr;
    platform::TextField *other = nullptr;
};

TEST_F(GridTest, StructureGridBuildsItsColumnsFromItsPropertiesBeforeOpen)
{
    // The width of 881 is what the starred column widths are worked out from.
    grid->setBounds(173, 41, 881, 476);
    grid->loadcolsfrompopertypane = true;
    grid->initialvalue =
        QStringList({"Field", "Type", "Length", "Not Null", "Default", "FK", "Prim", "A_INC"}).join('\t');
    grid->columnwidths = QStringLiteral("3*,2*,*,*,3*,42,42,42");
    grid->checkboxcols = QStringLiteral("3,5,6,7");
    // Column 5 must be in both lists: checkboxcols makes it a checkbox, and this one only forbids
    // changing it.
    grid->checkboxcolsreadonly = QStringLiteral("5");
    grid->popupcols = QStringLiteral("1");
    grid->numericcols = QStringLiteral("2");
    grid->valuelists = QStringLiteral("Smallint,INTEGER,-,REAL,Float,Double,-,DECIMAL,NUMERIC,-,Varchar,TEXT,-,Binary,"
                                      "BLOB,-,Boolean,-,Date,Time,Timestamp");
    // Starts at a value no grid could report, so the 8 checked below proves both that Open ran and
    // that the columns existed by then.
    int64_t columnsAtOpen = -1;
    grid->Open = [&](listboxcanvasClass &g) { columnsAtOpen = g.columncount; };
    window->Open();

    EXPECT_EQ(columnsAtOpen, 8);
    EXPECT_EQ(grid->lastwidth, 881);
    // 1 is a plain text column, 2 a checkbox and 3 a popup, matching the column lists set above.
    const int64_t kinds[] = {1, 3, 1, 2, 1, 2, 2, 2};
    // The three fixed columns take 126 of 881, leaving 755 for 3+2+1+1+3 = 10 shares. A share is
    // rounded down to 75, which uses 750, and the 5 left over go to the last column: 42 + 5 = 47.
    const int64_t widths[] = {225, 150, 75, 75, 225, 42, 42, 47};
    for (int64_t c = 0; c < 8; ++c) {
        EXPECT_EQ(grid->columntype[c], kinds[c]) << c;
        EXPECT_EQ(grid->column[c]->widthactual, widths[c]) << c;
        EXPECT_EQ(grid->myfieldschema->idxfield[c + 1]->width, widths[c]) << c;
        EXPECT_EQ(grid->CheckboxColumnReadOnly[c], c == 5) << c;
        EXPECT_EQ(grid->column[c]->isnumeric, c == 2) << c;
    }
    EXPECT_EQ(grid->heading[3], QStringLiteral("Not Null"));
    EXPECT_EQ(grid->myfieldschema->fieldcount, 8);
    ASSERT_EQ(grid->column[1]->vlist.size(), 21);
    EXPECT_EQ(grid->column[1]->vlist.count(QStringLiteral("-")), 6);

    // A new width divides the shares afresh at the next paint.
    grid->setWidth(900);
    // 900 - 126 = 774 gives shares of 77, so the first column gets 3 * 77 = 231. The 4 left over
    // are added to the last column's own 42, not to the 47 of the earlier layout.
    grid->renderFrame();
    EXPECT_EQ(grid->column[0]->widthactual, 231);
    EXPECT_EQ(grid->column[7]->widthactual, 46);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(GridTest, TwoThousandColumnsWork)
{
    QStringList names;
    QStringList widths;
    for (int c = 0; c < 2000; ++c) {
        names << QStringLiteral("c%1").arg(c);
        widths << QStringLiteral("30");
    }
    grid->initialvalue = names.join('\t');
    grid->columnwidths = widths.join(',');
    // The last valid column index, so a per-column table that is too short would show up here.
    grid->checkboxcols = QStringLiteral("1999");
    grid->checkboxcolsreadonly = QStringLiteral("1500");
    grid->loadcolumnsfromproperty();
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
    EXPECT_EQ(grid->columncount, 2000);
    EXPECT_EQ(grid->columntype[1998], 1);
    EXPECT_EQ(grid->columntype[1999], 2);
    EXPECT_TRUE(grid->CheckboxColumnReadOnly[1500]);
    EXPECT_EQ(grid->heading[1999], QStringLiteral("c1999"));

    addRows({{"a"}, {"b"}});
    grid->setcell(1, 1999, QStringLiteral("last"));
    grid->columnalignment[1999] = 3;
    // Moving the last column to the front shifts the other 1999 one place right, which is why "b",
    // first in its row before, is then found in column 1.
    grid->reorderthecellarray(1999, 0);
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("last"));
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grid->heading[0], QStringLiteral("c1999"));
    EXPECT_EQ(grid->myfieldschema->idxfield[1]->name, QStringLiteral("c1999"));
}

TEST_F(GridTest, RowOperations)
{
    grid->columncount = 3;
    grid->addrow(QStringLiteral("T"));
    // The cell table reports columncount itself, not columncount - 1.
    EXPECT_EQ(grid->cells.ColumnUbound(), 3);
    EXPECT_EQ(grid->lastindex, 0);
    EXPECT_EQ(grid->selected.Count(), 1);
    grid->selected[0] = 1;
    addRows({{"P", "p1"}, {"Q", "q1"}});
    // addrow() lengthens the selection with each row and keeps the marks already there.
    EXPECT_EQ(grid->selected.Count(), 3);
    EXPECT_TRUE(grid->selected[0]);

    grid->insertrow(0, QStringLiteral("N"));
    // An index equal to listcount() appends. The rows are now N, T, P, Q, Z.
    grid->insertrow(grid->listcount(), QStringLiteral("Z"));
    EXPECT_EQ(grid->listcount(), 5);
    EXPECT_EQ(grid->lastindex, 4);
    EXPECT_EQ(grid->selected.Count(), 3); // the owner puts the selection right
    EXPECT_EQ(grid->cell(2, 1), QStringLiteral("p1"));
    EXPECT_EQ(grid->cell(0, 1), QString());
    EXPECT_EQ(grid->list(4), QStringLiteral("Z"));
    // Reading past the last row gives an empty string and does not throw.
    EXPECT_EQ(grid->list(5), QString());

    grid->removerow(99); // past the last row: the last row goes
    // With Z and N gone, T, P and Q remain.
    grid->removerow(0);
    EXPECT_EQ(grid->list(0), QStringLiteral("T"));
    // Both indexes refer to the list as it stood before the call: T and Q go and P stays. Removing
    // row 0 first and then counting afresh would miss Q.
    grid->removerows({0, 2});
    EXPECT_EQ(grid->listcount(), 1);
    EXPECT_EQ(grid->list(0), QStringLiteral("P"));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("p1"));
    EXPECT_EQ(grid->lastindex, 0);

    grid->lastsortcolumn = 1;
    grid->deleteallrows();
    EXPECT_EQ(grid->listcount(), 0);
    EXPECT_EQ(grid->lastindex, -1);
    EXPECT_EQ(grid->lastsortcolumn, -1);
    EXPECT_EQ(grid->columncount, 3);
    // Emptying the grid resets the sort column but keeps the column count and the length of the
    // selection, so selected can be longer than the list.
    EXPECT_EQ(grid->selected.Count(), 3);
    EXPECT_EQ(grid->list(0), QString());
}

TEST_F(GridTest, VerticalRangeFitsTheRows)
{
    struct Case {
        int height, rowHeight, rows, recalibrated, calibrated;
    };
    // The heading takes 16 pixels. At 511 high, 495 are left for 27 whole rows of 18, so 100 rows
    // give 100 - 27 = 73. At 476 high, 460 hold exactly 23 rows of 20, yet 30 rows give 8, not 7.
    // With exactly 23 rows the two calls differ: recalibrating gives 0, calibrating from the grid
    // gives 1.
    const Case cases[] = {
        {511, 18, 100, 73, 73}, {476, 20, 30, 8, 8}, {476, 20, 23, 0, 1}, {476, 20, 10, 0, 0}, {511, 18, 0, 0, 0},
    };
    link();
    for (const Case &c : cases) {
        grid->deleteallrows();
        grid->setHeight(c.height);
        grid->defaultrowheight = c.rowHeight;
        grid->columncount = 1;
        for (int r = 0; r < c.rows; ++r)
            grid->addrow(QString::number(r));
        grid->recalibratescrollbar();
        EXPECT_EQ(bar->Maximum(), c.recalibrated) << c.height << "/" << c.rows;
        bar->CalibrateFromListboxCanvas(*grid);
        EXPECT_EQ(bar->Maximum(), c.calibrated) << c.height << "/" << c.rows;
    }

    // Rows deleted below the bar's value pull the value down to the new maximum.
    grid->deleteallrows();
    grid->setHeight(511);
    grid->defaultrowheight = 18;
    for (int r = 0; r < 100; ++r)
        grid->addrow(QString::number(r));
    bar->setValue(73);
    std::vector<int64_t> doomed;
    // Fifty rows remain, and with 27 showing the new maximum is 50 - 27 = 23, well below the 73
    // set before.
    for (int64_t r = 50; r < 100; ++r)
        doomed.push_back(r);
    grid->removerows(doomed);
    grid->recalibratescrollbar();
    EXPECT_EQ(bar->Maximum(), 23);
    EXPECT_EQ(bar->Value(), 23);
    EXPECT_EQ(grid->scrollposition(), 23);
}

TEST_F(GridTest, CurrentRowScrollsIntoView)
{
    link();
    grid->columncount = 1;
    for (int r = 0; r < 101; ++r)
        grid->addrow(QString::number(r));
    EXPECT_EQ(grid->NumRowsListboxCanshow(), 27);
    // The steps build on each other. Row 27 is just below rows 0 to 26, so the view moves by one;
    // row 100 needs 74 to 100. Row 10 lies above and becomes the first shown. Row 36 is the last
    // of 10 to 36, so nothing moves, and -1 clears the selection without scrolling.
    const std::pair<int64_t, int64_t> steps[] = {{27, 1}, {100, 74}, {10, 10}, {36, 10}, {-1, 10}};
    for (const auto &[row, firstShown] : steps) {
        grid->listindex(row);
        EXPECT_EQ(grid->scrollposition(), firstShown) << row;
        EXPECT_EQ(bar->Value(), firstShown) << row;
        for (int64_t r = 0; r < grid->listcount(); ++r)
            ASSERT_EQ(bool(grid->selected[r]), r == row) << row;
    }
    // With 101 rows the last valid index is 100. The refused call leaves the current row at -1, as
    // the last step set it.
    EXPECT_THROW(grid->listindex(101), platform::OutOfBoundsException);
    EXPECT_EQ(grid->listindex(), -1);

    // (height - 16) / 18 rounded down: 495 / 18 gives 27 and 0 gives 0. A height of 15 gives -1,
    // since the rounding goes down and not towards zero, so the result can be negative.
    const std::pair<int, int64_t> heights[] = {{511, 27}, {16, 0}, {15, -1}};
    for (const auto &[height, rows] : heights) {
        grid->setHeight(height);
        EXPECT_EQ(grid->NumRowsListboxCanshow(), rows) << height;
    }
}

TEST_F(GridTest, SetlistindexMakesOneRowTheSelection)
{
    grid->columncount = 1;
    addRows({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    // Leftovers of an earlier selection and edit, put in by hand, which the call has to clear
    // away.
    grid->selected[4] = 1;
    grid->selectedrows.Append(4);
    grid->dirtycols.Append(2);
    for (int pass = 0; pass < 2; ++pass) { // the second time the row already is current
        grid->setlistindex(2);
        EXPECT_EQ(std::vector<uint8_t>(grid->selected.begin(), grid->selected.end()),
                  (std::vector<uint8_t>{0, 0, 1, 0, 0}));
        // The list keeps a 0 in its first place and the selected row follows it, so the count is
        // one more than the rows selected. dirtycols keeps only that leading 0.
        EXPECT_EQ(grid->selectedrows.vector(), (std::vector<int64_t>{0, 2}));
        EXPECT_EQ(grid->dirtycols.vector(), (std::vector<int64_t>{0}));
    }
}

TEST_F(GridTest, TypedTextGoesIntoTheCellAndTheOwnerTakesTab)
{
    link();
    makeColumns({"a", "b"}, {100, 100});
    addRows({{"one", "x"}, {"two", "y"}});
    QStringList events;
    grid->CellTextChange = [&](listboxcanvasClass &, int64_t r, int64_t c) {
        events << QStringLiteral("change %1,%2").arg(r).arg(c);
    };
    grid->CellGotFocus = [&](listboxcanvasClass &, int64_t r, int64_t c) {
        events << QStringLiteral("got %1,%2").arg(r).arg(c);
    };
    // Returning true claims the key for the owner. The Tab then does not reach the text, which is
    // why the field still reads "abc" afterwards.
    grid->CellKeyDown = [&](listboxcanvasClass &, int64_t, int64_t, const QString &key) {
        return key == QStringLiteral("\t");
    };
    showActive();

    grid->editcell(1, 0);
    EXPECT_TRUE(field->Visible());
    EXPECT_TRUE(field->editing());
    // Opening a cell selects all of its text, "two", so the first typed key replaces it.
    EXPECT_EQ(field->SelLength(), 3);
    EXPECT_FALSE(grid->recordwasedited); // opening a cell is no edit
    EXPECT_EQ(events, QStringList({"got 1,0"}));

    QTest::keyClicks(editor(), QStringLiteral("abc"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("abc"));
    EXPECT_EQ(field->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(grid->recordwasedited);
    EXPECT_EQ(events.last(), QStringLiteral("change 1,0"));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("one"));
}

TEST_F(GridTest, NullCellsStayNullUnlessAValueIsTyped)
{
    struct Case {
        bool nullAsPicture;
        bool startsNull; // else the cell holds the text "nul"
        QString shownAtStart;
        std::function<void(QTextEdit *)> type;
        bool endsNull;
        QString endText;
    };
    const auto nothing = [](QTextEdit *) {};
    const auto clearAll = [](QTextEdit *e) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
    };
    const auto typeAbc = [](QTextEdit *e) { QTest::keyClicks(e, QStringLiteral("abc")); };
    // A NULL cell also reads back as "nul", so only cellisnull() tells it from that text. Where
    // the marker is shown as text, leaving or clearing it keeps the NULL. Clearing a real "nul"
    // leaves an empty text instead.
    const Case cases[] = {
        {true, true, "", nothing, true, "nul"},      {true, true, "", typeAbc, false, "abc"},
        {false, true, "nul", nothing, true, "nul"},  {false, true, "nul", clearAll, true, "nul"},
        {false, true, "nul", typeAbc, false, "abc"}, // the selected marker is replaced
        {true, false, "nul", nothing, false, "nul"}, // the text "nul" is no NULL
        {true, false, "nul", clearAll, false, ""},
    };
    link();
    makeColumns({"a"}, {120});
    addRows({{"v"}});
    showActive();
    for (const Case &c : cases) {
        grid->shownullasgraphic = c.nullAsPicture;
        // All cases use the same cell, so each one sets its own start, whatever the case before
        // left.
        if (c.startsNull)
            grid->setcellnull(0, 0);
        else
            grid->setcell(0, 0, QStringLiteral("nul"));
        grid->editcell(0, 0);
        EXPECT_EQ(field->Text(), c.shownAtStart);
        c.type(editor());
        // Losing the focus is what ends the edit here, with no call to the grid.
        clickOther();
        EXPECT_FALSE(field->Visible());
        EXPECT_FALSE(field->editing());
        EXPECT_EQ(grid->cellisnull(0, 0), c.endsNull) << c.nullAsPicture << c.endText.toStdString();
        EXPECT_EQ(grid->cell(0, 0), c.endText);
        EXPECT_EQ(field->Left(), 46); // parked at home
    }
}

TEST_F(GridTest, AValueTypedIntoANullCellSurvivesHidingTheField)
{
    link();
    makeColumns({"a", "b"}, {120, 80});
    addRows({{"v", "w"}});
    grid->shownullasgraphic = true;
    grid->setcellnull(0, 1);
    int closed = 0;
    QStringList lost;
    grid->CloseTheEditCell = [&](listboxcanvasClass &) { ++closed; };
    grid->CellLostFocus = [&](listboxcanvasClass &, int64_t r, int64_t c) {
        lost << QStringLiteral("%1,%2").arg(r).arg(c);
    };
    showActive();

    grid->editcell(0, 1);
    QTest::keyClicks(editor(), QStringLiteral("typed"));
    grid->hideTheEditcell(); // as the owner does when a scroll bar moves
    // Lets any waiting focus events run, so that a second report of the lost focus would be
    // counted below.
    QApplication::processEvents();
    EXPECT_FALSE(grid->cellisnull(0, 1));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("typed"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(lost, QStringList({"0,1"}));
    EXPECT_EQ(field->Text(), QString());
    // Hiding parks the field at the grid's corner, not at the home position used when an edit ends
    // by losing focus.
    EXPECT_EQ(field->Left(), grid->Left());
    EXPECT_EQ(field->Top(), grid->Top());

    grid->hideTheEditcell(); // on a parked field: no second lost focus
    // CloseTheEditCell runs on each call, even with no edit open, while CellLostFocus is reported
    // once per edit.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(lost.size(), 1);
}

TEST_F(GridTest, OpeningASecondCellEndsTheFirstEdit)
{
    link();
    makeColumns({"a"}, {120});
    addRows({{"first"}, {"second"}});
    QStringList lost;
    grid->CellLostFocus = [&](listboxcanvasClass &, int64_t r, int64_t c) {
        lost << QStringLiteral("%1,%2").arg(r).arg(c);
    };
    showActive();

    grid->editcell(0, 0);
    QTest::keyClicks(editor(), QStringLiteral("X"));
    // No focus is moved by hand: opening the second cell must itself store the "X" and report the
    // lost focus for the first.
    grid->editcell(1, 0);
    EXPECT_EQ(lost, QStringList({"0,0"}));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("X"));
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("second"));
    QTest::keyClicks(editor(), QStringLiteral("Y"));
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("X"));
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("Y"));
}

TEST_F(GridTest, TheEditorCoversTheCellItEditsPastHiddenColumns)
{
    link();
    makeColumns({"a", "b", "c", "d"}, {100, 50, 80, 120});
    grid->myfieldschema->idxfield[2]->hide = true; // column 1
    addRows({{"0", "1", "2", "3"}, {"4", "5", "6", "7"}});
    struct Case {
        int64_t scrollX, row, column, left;
    };
    // Offsets from the grid's left, 2 inside the cell. Column 1 is hidden and takes no room, so
    // column 2 starts at 100 and column 3 at 100 + 80 = 180. Scrolled to column 2, column 3 starts
    // at 80. Column 0 is then out of view, and its position is held at 0.
    const Case cases[] = {{0, 0, 0, 2}, {0, 0, 2, 102}, {0, 1, 3, 182}, {2, 0, 3, 82}, {2, 0, 0, 2}};
    for (const Case &c : cases) {
        // The horizontal scroll position counts columns, not pixels.
        grid->mscrollpositionX = c.scrollX;
        grid->editcell(c.row, c.column);
        const int64_t x = field->Left() - grid->Left();
        EXPECT_EQ(x, c.left) << c.column;
        EXPECT_EQ(field->Width(), grid->column[c.column]->widthactual - 2);
        // 16 for the heading and 3 more to sit inside the row; the height of 15 is the row's 18
        // less those 3.
        EXPECT_EQ(field->Top(), grid->Top() + 19 + c.row * 18);
        EXPECT_EQ(field->Height(), 15);
        // A column scrolled out of view has no place on screen, so looking up the column under the
        // editor makes sense only for the others.
        if (c.column >= c.scrollX) {
            EXPECT_EQ(grid->columnatx(x + field->Width() / 2), c.column) << c.column;
        }
        EXPECT_EQ(grid->xPosFromEditColumn(c.column), std::max<int64_t>(0, c.left - 2));
        grid->hideTheEditcell();
    }
    grid->mscrollposition = 10;
    // The lower edge of the row: with row 10 at the top, row 12 is the third shown, and 16 + 3 *
    // 18 = 70.
    EXPECT_EQ(grid->yPosFromEditRow(12), 70);
}

TEST_F(GridTest, SortingEndsThePendingEditAndWritesTheRowFirst)
{
    link();
    makeColumns({"k", "v"}, {100, 100});
    addRows({{"b", "1"}, {"a", "2"}, {"c", "3"}});
    QStringList writes;
    bool writeSucceeds = true;
    // The grid learns that the write worked from recordwasedited being cleared. Leaving it set
    // stands for a failed write.
    grid->UpdateRow = [&](listboxcanvasClass &g, int64_t row, bool moved, int64_t) {
        writes << QStringLiteral("%1 %2 %3").arg(row).arg(int(moved)).arg(g.cell(row, 1));
        if (writeSucceeds)
            g.recordwasedited = false;
    };
    showActive();

    grid->editrow = 0;
    grid->editcell(0, 1);
    QTest::keyClicks(editor(), QStringLiteral("9"));
    writeSucceeds = false;
    grid->sortRecordsetAsc(0, false); // the row cannot be written: nothing moves
    EXPECT_EQ(writes, QStringList({"0 0 9"}));
    EXPECT_EQ(grid->list(0), QStringLiteral("b"));
    EXPECT_FALSE(field->editing());

    // The refused sort closed the editor but kept the row marked as edited, so this second sort
    // writes the same row again before it moves anything.
    writeSucceeds = true;
    grid->sortRecordsetAsc(0, false);
    EXPECT_EQ(writes.last(), QStringLiteral("0 0 9"));
    EXPECT_FALSE(grid->recordwasedited);
    const QStringList expected[] = {{"a", "2"}, {"b", "9"}, {"c", "3"}};
    for (int64_t r = 0; r < 3; ++r)
        EXPECT_EQ(QStringList({grid->cell(r, 0), grid->cell(r, 1)}), expected[r]);

    // By number, descending, the values run 9, 3, 2, so the rows stand b, c, a.
    grid->sortRecordsetDesc(1, true);
    EXPECT_EQ(grid->list(0), QStringLiteral("b"));
    EXPECT_EQ(grid->list(2), QStringLiteral("a"));
    // Ascending by the second column gives 2, 3, 9, so the rows are a, c, b. Checking both cells
    // of the middle row shows they moved together.
    grid->InsertionSortRecordsetAsc(1, false); // whole rows move
    EXPECT_EQ(grid->list(0), QStringLiteral("a"));
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->list(1), QStringLiteral("c"));
    EXPECT_EQ(ScriptedUI::instance().messages.size(), 1);
    grid->InsertionSortRecordsetDesc(0, false);
    EXPECT_EQ(grid->list(0), QStringLiteral("c"));
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("3"));
}

TEST_F(GridTest, MovingAColumnCarriesItsCellsHeadingRecordValuesAndSchemaEntry)
{
    makeColumns({"A", "B", "C", "D", "E"}, {100, 50, 80, 60, 70});
    grid->column[0]->isprimarykey = true;
    grid->column[0]->isautoincrement = true;
    grid->column[0]->isnumeric = true;
    grid->column[0]->type = QStringLiteral("integer");
    grid->column[0]->alignment = 3;
    grid->columnalignment[0] = 3;
    grid->myfieldschema->idxfield[1]->defaultvalue = QStringLiteral("7");
    addRows({{"a0", "b0", "c0", "d0", "e0"}, {"a1", "b1", "c1", "d1", "e1"}});
    // Three letters for each column, from its heading, its schema entry and its cell in row 1. A
    // triple such as "AAA" means all three moved together; a mixed one shows which was left
    // behind.
    const auto order = [this] {
        QString names;
        for (int64_t c = 0; c < 5; ++c)
            names += grid->heading[c] + grid->myfieldschema->idxfield[c + 1]->name + grid->cell(1, c).left(1).toUpper();
        return names;
    };

    // A goes to place 3, and B, C and D each close up one to the left, while E stays.
    grid->reorderthecellarray(0, 3);
    EXPECT_EQ(order(), QStringLiteral("BBBCCCDDDAAAEEE"));
    const int64_t widths[] = {50, 80, 60, 100, 70};
    for (int64_t c = 0; c < 5; ++c)
        EXPECT_EQ(grid->column[c]->widthactual, widths[c]);
    EXPECT_TRUE(grid->column[3]->isprimarykey && grid->column[3]->isautoincrement && grid->column[3]->isnumeric);
    EXPECT_FALSE(grid->column[0]->isprimarykey);
    // The alignment moves with the column, whichever of the two settings draws it.
    EXPECT_EQ(grid->column[3]->alignment, 3);
    // Alignment is held both in the column record and in this array, and both have to move or the
    // column would draw differently after a move.
    EXPECT_EQ(grid->columnalignment[3], 3);
    EXPECT_EQ(grid->column[0]->alignment, 0);
    EXPECT_EQ(grid->columnalignment[0], 0);
    EXPECT_EQ(grid->column[0]->type, QStringLiteral("integer")); // the rest stays with the place
    // Column 3 has its schema entry at index 4, so the default value set on entry 1 has followed
    // its column.
    EXPECT_EQ(grid->myfieldschema->idxfield[4]->defaultvalue, QStringLiteral("7"));
    EXPECT_EQ(grid->myfieldschema->idxfield[0], nullptr);

    grid->reorderthecellarray(3, 0);
    EXPECT_EQ(order(), QStringLiteral("AAABBBCCCDDDEEE"));
    EXPECT_EQ(grid->column[0]->widthactual, 100);
    // Five columns end at index 4. An index past the end leaves everything as it was.
    grid->reorderthecellarray(0, 5); // outside the columns: refused
    EXPECT_EQ(order(), QStringLiteral("AAABBBCCCDDDEEE"));
}

TEST_F(GridTest, PaintShowsHeadingsAndCells)
{
    link();
    grid->shownullasgraphic = true;
    grid->textsize = 12;
    makeColumns({"rowid", "name", "amount"}, {80, 200, 120});
    grid->column[2]->alignment = 3;
    for (int r = 0; r < 40; ++r)
        addRows({{QString::number(r + 1), QStringLiteral("Name %1").arg(r), QString::number(r * 12.5)}});
    grid->setcellnull(2, 1);
    grid->listindex(1);
    window->Open();
    const QImage &frame = grid->renderFrame();
    // The left edges are worked out while painting: 80 + 200 = 280.
    EXPECT_EQ(grid->column[2]->left, 280);
    // x = 300 lies inside the third column, and y is 2 pixels below the top of row 2, after the
    // 16-pixel heading and two rows of 18. The colour is the stripe set in SetUp.
    EXPECT_EQ(frame.pixelColor(300, 16 + 18 * 2 + 2), QColor(237, 243, 254));    // an even row: striped
    // Row 1 was made current by listindex(1) above, so it is filled with the selection colour.
    EXPECT_EQ(frame.pixelColor(300, 16 + 18 * 1 + 2), QColor(0x34, 0x70, 0xD2)); // the selected row
    window->Show();
    saveScreenshot(window, QStringLiteral("grid_content"));
}

} // namespace
