// Generated columns, VIRTUAL and STORED, on a file made with the sqlite3 program: they show on
// the Content page, in the search rows' field list and in the single-record view, search and
// sort as any column, and are never written: the editors say so, and new rows and copies leave
// them to SQLite.
#include "journeys/FileCheck.h"
#include "journeys/SingleRecordJourney.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"

#include <QtWidgets/QApplication>

namespace {

// Drives one browser window over a two-row table and compares what the grid, popups, messages and,
// at the end, the file hold. The fixture adds small readers for messages and popup rows; the test
// feeds their results to its expectations. The steps share the window, the grid and the file, so
// each relies on the state left by the one before. Refused edits come first and must leave both
// rows intact, because the search, the sort and the closing SELECT count on the values inserted
// here.
const QString kItems =
    QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, price REAL, qty INTEGER,\n"
                   "  total REAL GENERATED ALWAYS AS (price * qty) VIRTUAL,\n"
                   "  label TEXT GENERATED ALWAYS AS ('#' || id) STORED, note TEXT);\n"
                   "INSERT INTO items(id, price, qty, note) VALUES (1, 2.5, 4, 'pens'), (2, 1.0, 3, 'pads');\n");

class GeneratedColumnJourney : public SingleRecordJourney {
protected:
    // Returns a copy, so a list taken before a reset keeps its entries.
    QStringList messages() const { return ScriptedUI::instance().messages; }

    // Reads the rows by index in popup order; a popup without rows gives an empty list.
    static QStringList popupRows(platform::PopupMenu &popup)
    {
        QStringList rows;
        for (int i = 0; i < popup.ListCount(); ++i)
            rows << popup.List(i);
        return rows;
    }
};

TEST_F(GeneratedColumnJourney, GeneratedColumnsShowSearchAndSortButAreNotWritten)
{
    TABLEBROWSER &window = openMadeBySqlite3(QStringLiteral("items.db"), kItems);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("items")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // REAL affinity keeps the decimal: 2.5 * 4 shows as 10.0 and 1.0 * 3 as 3.0.
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("total")),
              QStringList({QStringLiteral("10.0"), QStringLiteral("3.0")}));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("label")),
              QStringList({QStringLiteral("#1"), QStringLiteral("#2")}));
    const QStringList fields = popupRows(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0));
    EXPECT_TRUE(fields.contains(QStringLiteral("total")) && fields.contains(QStringLiteral("label")))
        << fields.join(u',').toStdString();

    // Each kind is refused in the cell, in the single-record view and by Set Global Value.
    for (const QString column : {QStringLiteral("total"), QStringLiteral("label")}) {
        const QString refusal = column + QStringLiteral(" is a generated column: SQLite computes its values from the "
                                                        "other columns, so they can not be changed here.");
        // The check below expects exactly two messages, so those of the previous column must be
        // gone.
        ui().reset();
        doubleClickCell(grid, 0, gridColumn(grid, column));
        settle();
        // A focused text edit would mean that the double click had opened an in-place editor.
        EXPECT_FALSE(qobject_cast<QTextEdit *>(QApplication::focusWidget())) << column.toStdString();
        // Queued before the click that opens the dialog. The lambda holds the loop's column by
        // reference, so it has to run within this pass. A failed ASSERT in it leaves only the
        // lambda, not the test.
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto *sheet = dynamic_cast<platform::Window *>(dialog);
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), column));
            clickControl(*sheet, globalValueField());
            type(QStringLiteral("9"));
            pressButton(dialog, QStringLiteral("Okay"));
        });
        clickControl(window, setGlobalValueButton());
        settle(200);
        // One refusal comes from the double click and one from Set Global Value.
        EXPECT_EQ(messages(), QStringList({refusal, refusal})) << column.toStdString();
        SINGLERECORDVIEW *form = openForm(grid, 0);
        ASSERT_TRUE(form);
        FormDataTextArea *shown = field(*form, column);
        ASSERT_TRUE(shown) << column.toStdString();
        // The single-record view refuses by a read-only field, which still shows the value.
        EXPECT_TRUE(shown->textEdit()->isReadOnly()) << column.toStdString();
        closeByCloseBox(form);
        settle();
    }

    // A search and a sort on the VIRTUAL column.
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0), QStringLiteral("total")));
    settle(200);
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(searchOperatorPopup(), 0), QStringLiteral(">=")));
    clickControl(window, searchValueField(), 0);
    type(QStringLiteral("5"));
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Search")));
    // The comparison must be numeric: 10.0 >= 5 keeps row 1 and 3.0 drops row 2, while as text
    // "10.0" sorts before "5" and nothing would be found.
    EXPECT_TRUE(
        waitFor([&] { return gridColumnCells(grid, QStringLiteral("id")) == QStringList{QStringLiteral("1")}; }));
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    // Both rows must be back before the sort, whose expected list holds both totals.
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2; }));
    clickHeading(grid, gridColumn(grid, QStringLiteral("total")));
    // Numeric order puts 3.0 first; text order would leave 10.0 on top, as before the click.
    EXPECT_TRUE(waitFor([&] {
        return gridColumnCells(grid, QStringLiteral("total")) ==
               QStringList({QStringLiteral("3.0"), QStringLiteral("10.0")});
    }));

    // A new row and a copy: SQLite fills the generated columns.
    ui().reset();
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2; }));
    pressFooterButton(window, addRecordButton());
    // Typing starts after a Tab, so 2 lands in price and 5 in qty, and the id is left to SQLite.
    key(Qt::Key_Tab);
    type(QStringLiteral("2"));
    key(Qt::Key_Tab);
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    settle(300);
    // Row 0 has to be id 1 here, since the copy is expected to carry 2.5, 4 and pens; in the order
    // by total it would be id 2.
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("note")));
    pressFooterButton(window, duplicateButton());
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    // Read from the file, not the grid: row 3 gets total 2.0 * 5 = 10.0, and the copy's label is
    // #4, computed from its own id rather than copied as #1.
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, price, qty, total, label, note FROM items ORDER BY id")),
              QStringList({QStringLiteral("1|2.5|4|10.0|#1|pens"), QStringLiteral("2|1.0|3|3.0|#2|pads"),
                           QStringLiteral("3|2.0|5|10.0|#3|<null>"), QStringLiteral("4|2.5|4|10.0|#4|pens")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
