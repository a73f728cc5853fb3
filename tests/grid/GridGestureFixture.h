/*
 * Builds a grid wired to two scroll bars and an edit field in a window that is really shown, and
 * lets tests act on it as a user would. The set-up fills columns first, then rows, and connects
 * the logging handlers last, so the log starts empty. Mouse helpers take the grid's own
 * coordinates, with rowY following the current scroll position. Two helpers shift the grid's
 * stored click times so that tests need not wait. The tear-down disconnects the handlers before it
 * deletes the window.
 */
#pragma once
// A grid in a shown window with columns, rows, scroll bars and an edit field, driven by real
// mouse, wheel and key events; every event the grid raises to its owner is logged as text
// ("UpdateRow(3,1,7)") so a test can check what was raised and in which order.
#include "core/FieldSchemaClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/system/Clock.h"
#include "platform/ui/Window.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

// A window whose unhandled keys go to the test, as the main window's key handler gets them.
class GestureWindow : public platform::Window {
public:
    std::function<bool(const QString &)> onKey;
    // Without a handler the key counts as not handled. The check is needed because calling an
    // empty std::function throws.
    bool Event_KeyDown(const QString &key) override { return onKey && onKey(key); }
};

// The controls are held as plain pointers and the tear-down deletes just the window, so none of
// them may be used after that. A derived fixture can call the base SetUp and then refill the
// columns and rows.
class GridGestureTest : public ::testing::Test {
protected:
    static constexpr int rowHeight = 18;
    static constexpr int visibleRows = 10;

    void SetUp() override
    {
        // The instance is shared by all tests in the process, so what an earlier test left in it
        // is cleared first.
        ScriptedUI::instance().reset();
        window = new GestureWindow;
        window->setContentSize(900, 500);
        grid = &window->NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
        // The height is the 16-pixel header band plus ten rows of 18, which makes 196. The tests'
        // edge and scrolling numbers rest on it.
        grid->setBounds(10, 50, 600, 16 + rowHeight * visibleRows);
        grid->defaultrowheight = rowHeight;
        grid->selectiontype = 1;
        grid->enabledragtoselect = true;
        grid->usesortarrow = true;
        bar = &window->NewControl<VaziScrollbarClass>(QStringLiteral("ScrollBar1"));
        bar->setBounds(610, 50, 15, 16 + rowHeight * visibleRows);
        hbar = &window->NewControl<VaziScrollbarClass>(QStringLiteral("ScrollBar2"));
        hbar->setBounds(10, 246, 600, 15);
        field = &window->NewControl<listboxcanvaseditcell>(QStringLiteral("listbox1editcell"));
        field->setBounds(10, 50, 80, 18);
        field->setVisible(false);
        grid->parentwindow = window;
        grid->myscrollbar = bar;
        grid->myHorizontalScrollbar = hbar;
        grid->activecell = field;
        field->parentlistbox = grid;
        // Here the fixture plays the owner's part: the bar's value reaches the grid as its scroll
        // position through this handler. It captures the fixture, as the logging handlers do, and
        // so must be gone before the fixture is.
        bar->ValueChanged = [this](platform::ScrollBar &b) {
            grid->setscrollposition(b.Value());
            grid->Refresh();
        };
        hbar->ValueChanged = [this](platform::ScrollBar &b) {
            grid->setscrollpositionX(b.Value());
            grid->Refresh();
        };
        makeColumns({100, 80, 120, 60});
        addRows(30);
        logEvents();
        window->Show();
        QApplication::setActiveWindow(window);
        // Mouse positions and scrolling need a window that is on screen. If it does not appear,
        // this fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void TearDown() override
    {
        // The handlers write to the fixture's log or reach its controls through the captured
        // pointer. Clearing them first means that nothing raised while the window is being
        // destroyed can call back into it.
        grid->UpdateRow = nullptr;
        grid->CloseTheEditCell = nullptr;
        grid->PopupChanged = nullptr;
        grid->CheckboxChanged = nullptr;
        grid->ClickedOnHeadertoSortColumn = nullptr;
        grid->DragReorderColumns = nullptr;
        grid->DragReorderRows = nullptr;
        grid->DoubleClickedCell = nullptr;
        bar->ValueChanged = nullptr;
        hbar->ValueChanged = nullptr;
        window->onKey = nullptr;
        delete window;
    }

    // Columns of the given widths with a field-schema entry each, named "A", "B", ...
    void makeColumns(const std::vector<int64_t> &widths)
    {
        // Everything from an earlier call is replaced, not extended, so a derived fixture can call
        // this again for other widths.
        grid->myfieldschema = std::make_shared<FieldSchemaClass>();
        grid->column.Clear();
        grid->heading = platform::Array<QString>();
        for (size_t c = 0; c < widths.size(); ++c) {
            const QString name(QChar('A' + int(c)));
            auto entry = std::make_shared<mysqlFieldClass>();
            entry->name = name;
            // The first entry appended here has index 1, while the grid's column list starts at 0:
            // column 1's entry is idxfield[2] but its width is in column[1].
            grid->myfieldschema->idxfield.Append(entry);
            auto record = std::make_shared<ColumnClass>();
            record->widthactual = widths[c];
            grid->column.Append(record);
            grid->heading.Append(name);
            grid->columntype[int64_t(c)] = 1;
        }
        // Has to be set before addRows, which loops up to this count.
        grid->columncount = int64_t(widths.size());
    }

    // Rows whose cells read "r<row>c<column>".
    void addRows(int count)
    {
        // Old rows go first, so count is the total afterwards: addRows(30) on a grid of ten rows
        // gives 30, not 40.
        grid->deleteallrows();
        for (int r = 0; r < count; ++r) {
            // The text passed to addrow lands in column 0; the loop below fills the others from
            // column 1 on.
            grid->addrow(QStringLiteral("r%1c0").arg(r));
            for (int64_t c = 1; c < grid->columncount; ++c)
                grid->setcell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        // Tests start with no row selected, whatever the filling did to the selection.
        grid->DeselectAll();
    }

    void logEvents()
    {
        grid->UpdateRow = [this](listboxcanvasClass &, int64_t row, bool moved, int64_t to) {
            log << QStringLiteral("UpdateRow(%1,%2,%3)").arg(row).arg(int(moved)).arg(to);
        };
        grid->CloseTheEditCell = [this](listboxcanvasClass &) { log << QStringLiteral("CloseTheEditCell"); };
        grid->PopupChanged = [this](listboxcanvasClass &, int64_t row, int64_t col, const QString &value) {
            log << QStringLiteral("PopupChanged(%1,%2,%3)").arg(row).arg(col).arg(value);
        };
        grid->CheckboxChanged = [this](listboxcanvasClass &, int64_t row, int64_t col, int64_t value) {
            log << QStringLiteral("CheckboxChanged(%1,%2,%3)").arg(row).arg(col).arg(value);
        };
        grid->ClickedOnHeadertoSortColumn = [this](listboxcanvasClass &, int64_t col) {
            log << QStringLiteral("Sort(%1)").arg(col);
        };
        grid->DragReorderColumns = [this](listboxcanvasClass &, int64_t from, int64_t to) {
            log << QStringLiteral("DragReorderColumns(%1,%2)").arg(from).arg(to);
        };
        // The landing row comes first and the grabbed row second, the reverse of the column event
        // above, which gives from and then to. Row 2 dropped at 5 logs as "DragReorderRows(5,2)".
        grid->DragReorderRows = [this](listboxcanvasClass &, int64_t landing, int64_t grabbed) {
            log << QStringLiteral("DragReorderRows(%1,%2)").arg(landing).arg(grabbed);
        };
        grid->DoubleClickedCell = [this](listboxcanvasClass &, int64_t row, int64_t col) {
            log << QStringLiteral("DoubleClickedCell(%1,%2)").arg(row).arg(col);
        };
    }

    // Events of the grid's own coordinates.
    void press(int x, int y, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(grid, button, mods, QPoint(x, y));
    }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(grid, button, {}, QPoint(x, y));
    }
    void moveTo(int x, int y) { QTest::mouseMove(grid, QPoint(x, y)); }
    void click(int x, int y, Qt::KeyboardModifiers mods = {})
    {
        press(x, y, mods);
        release(x, y);
    }
    // The middle of a row as it is shown now.
    int rowY(int64_t row) const { return int(16 + (row - grid->scrollposition()) * rowHeight + rowHeight / 2); }
    // Makes the next release a single click, however soon it comes.
    void forgetClick() { grid->startclick = platform::Ticks() - 1000; }
    // Makes the latest press in the header band old enough for a heading drag.
    void ageHeaderPress() { grid->mousedownclicks -= 30; }

    // The grid's list of selected rows counts from 1 and Ubound is its last index, so an empty
    // list gives an empty vector.
    std::vector<int64_t> selectedRows() const
    {
        std::vector<int64_t> rows;
        for (int64_t i = 1; i <= grid->selectedrows.Ubound(); ++i)
            rows.push_back(grid->selectedrows[i]);
        return rows;
    }

    GestureWindow *window = nullptr;
    listboxcanvasClass *grid = nullptr;
    VaziScrollbarClass *bar = nullptr;
    VaziScrollbarClass *hbar = nullptr;
    listboxcanvaseditcell *field = nullptr;
    // Nothing here clears it during a test, so a comparison covers every event logged since the
    // set-up.
    QStringList log;
};
