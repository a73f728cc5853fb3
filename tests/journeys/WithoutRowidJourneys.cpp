// Records of tables without a row id, found by their primary key (one column, several
// columns, a blob key): added, edited (the key too), deleted, each file read back from a
// second connection. A write that reaches no row is reported at once and shows nothing the
// file does not hold.
#include "recordwrites/RecordWrites.h"
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

namespace {

const QString kTables = QStringLiteral("CREATE TABLE one(k INTEGER PRIMARY KEY, name TEXT) WITHOUT ROWID;"
                                       "INSERT INTO one VALUES (1, 'one'), (4, 'four');"
                                       "CREATE TABLE pair(a TEXT, b INTEGER, v TEXT, PRIMARY KEY(a, b)) WITHOUT ROWID;"
                                       "INSERT INTO pair VALUES ('x', 1, 'p'), ('x', 2, 'q'), ('y', 1, 'r');"
                                       "CREATE TABLE bytes(k BLOB PRIMARY KEY, v TEXT) WITHOUT ROWID;"
                                       "INSERT INTO bytes VALUES (X'00FF', 'blob'), ('00FF', 'text');");

const QString kNotFound = QStringLiteral("The record was not found in its table, so nothing was written.");

class WithoutRowidJourney : public Journey {
protected:
    TABLEBROWSER &openTables()
    {
        file = path(QStringLiteral("keys.sqlite"));
        return launchOnFileMadeBy(file, kTables);
    }

    // Types `text` over the cell, opened in place by a double click, and ends with Return.
    void editAndReturn(listboxcanvasClass &grid, int64_t row, const QString &column, const QString &text)
    {
        typeOverCell(grid, row, column, text);
        key(Qt::Key_Return);
        settle(200);
    }

    int64_t rowShowing(const listboxcanvasClass &grid, const QString &column, const QString &text)
    {
        const int64_t c = gridColumn(grid, column);
        for (int64_t row = 0; row < grid.listcount(); ++row)
            if (grid.cell(row, c) == text)
                return row;
        return -1;
    }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    QString file;
};

TEST_F(WithoutRowidJourney, ASingleKeyTableTakesNewRowsEditsAndDeletes)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("one")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // A new row, committed with Return: read back at once, nothing left pending.
    pressFooterButton(window, addRecordButton());
    type(QStringLiteral("7"));
    key(Qt::Key_Tab);
    type(QStringLiteral("seven"));
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    // The load's two records and the one added.
    EXPECT_TRUE(shownStatus(window).startsWith(QStringLiteral("Records: 3   "))) << shownStatus(window).toStdString();
    EXPECT_FALSE(RecordWrites::of(window).addingarecord);
    ASSERT_EQ(grid.listcount(), 3);
    EXPECT_EQ(gridRow(grid, 2), QStringList({QStringLiteral("7"), QStringLiteral("seven")}));

    // The new row edited; a key edited, then the same row edited again under its new key.
    editAndReturn(grid, 2, QStringLiteral("name"), QStringLiteral("SEVEN"));
    editAndReturn(grid, 1, QStringLiteral("k"), QStringLiteral("44"));
    editAndReturn(grid, 1, QStringLiteral("name"), QStringLiteral("forty-four"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(gridRow(grid, 1), QStringList({QStringLiteral("44"), QStringLiteral("forty-four")}));

    // The first row deleted with the minus button.
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    pressFooterButton(window, deleteSelectedButton());
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(grid.listcount(), 2);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(k), typeof(k), quote(name) FROM one ORDER BY k")),
              QStringList({QStringLiteral("7|integer|'SEVEN'"), QStringLiteral("44|integer|'forty-four'")}));
    EXPECT_FILE_SOUND(file);
}

TEST_F(WithoutRowidJourney, CompositeAndBlobKeysFindTheirOwnRow)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("pair")));
    listboxcanvasClass &grid = window.Contentlistbox();
    editAndReturn(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("q")), QStringLiteral("v"),
                  QStringLiteral("Q"));
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("r")), gridColumn(grid, QStringLiteral("v")));
    pressFooterButton(window, deleteSelectedButton());
    pressFooterButton(window, addRecordButton());
    for (const char *typed : {"y", "3", "s"}) {
        type(QString::fromLatin1(typed));
        key(Qt::Key_Tab);
    }
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(a), quote(b), quote(v) FROM pair ORDER BY a, b")),
              QStringList({QStringLiteral("'x'|1|'p'"), QStringLiteral("'x'|2|'Q'"), QStringLiteral("'y'|3|'s'")}));

    // A blob key and the text of the same characters are two rows.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("bytes")));
    editAndReturn(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("blob")), QStringLiteral("v"),
                  QStringLiteral("still a blob key"));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(k), typeof(k), quote(v) FROM bytes ORDER BY v")),
              QStringList({QStringLiteral("00FF|blob|'still a blob key'"), QStringLiteral("30304646|text|'text'")}));
    EXPECT_FILE_SOUND(file);
}

// A row another program deleted: the edit and the delete that reach no row say so at once,
// and the grid does not claim a value the file lacks.
TEST_F(WithoutRowidJourney, AWriteThatReachesNoRowIsReportedAtOnce)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("one")));
    listboxcanvasClass &grid = window.Contentlistbox();
    SqlFixture::run(file, QStringLiteral("DELETE FROM one WHERE k = 4"));
    editAndReturn(grid, 1, QStringLiteral("name"), QStringLiteral("forty"));
    EXPECT_TRUE(messages().contains(kNotFound)) << messages().join('|').toStdString();
    EXPECT_NE(grid.cell(1, gridColumn(grid, QStringLiteral("name"))), QStringLiteral("forty"));
    EXPECT_FALSE(grid.recordwasedited);

    ui().reset();
    SqlFixture::run(file, QStringLiteral("DELETE FROM one WHERE k = 1"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    pressFooterButton(window, deleteSelectedButton());
    EXPECT_EQ(messages(),
              QStringList({QStringLiteral("A selected record was not found in its table, so no row was deleted.")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM one")), QStringList({QStringLiteral("0")}));
    EXPECT_FILE_SOUND(file);
}

// Several selected rows of key tables changed at once: Set Global Value over the selected rows
// writes exactly those rows (found by their composite key), and deleting the selected rows of
// the blob-keyed table removes exactly those, the blob and the text of the same characters
// told apart; a selection one of whose rows another program deleted deletes nothing.
TEST_F(WithoutRowidJourney, SelectedRowsAreSetAndDeletedByTheirKeys)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("pair")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t v = gridColumn(grid, QStringLiteral("v"));
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("p")), v);
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("r")), v, Qt::ControlModifier);
    ui().dialogActions.push_back([&](QDialog *dialog) {
        auto *sheet = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(
            choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()), QStringLiteral("v")));
        clickControl(*sheet, globalValueSelectedRowsRadio());
        clickControl(*sheet, globalValueField());
        type(QStringLiteral("set"));
        pressButton(dialog, QStringLiteral("Okay"));
    });
    clickControl(window, setGlobalValueButton());
    settle(300);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("2 records were updated.")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(a), quote(b), quote(v) FROM pair ORDER BY a, b")),
              QStringList({QStringLiteral("'x'|1|'set'"), QStringLiteral("'x'|2|'q'"), QStringLiteral("'y'|1|'set'")}));
    QStringList shown;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        shown << grid.cell(row, v);
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("q"), QStringLiteral("set"), QStringLiteral("set")}));

    ui().reset();
    SqlFixture::run(file, QStringLiteral("INSERT INTO bytes VALUES (X'01', 'one'), (X'02', 'two')"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("bytes")));
    ASSERT_EQ(grid.listcount(), 4);
    const int64_t bv = gridColumn(grid, QStringLiteral("v"));
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("blob")), bv);
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("two")), bv, Qt::ControlModifier);
    pressFooterButton(window, deleteSelectedButton());
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(k), typeof(k), v FROM bytes ORDER BY v")),
              QStringList({QStringLiteral("01|blob|one"), QStringLiteral("30304646|text|text")}));
    EXPECT_EQ(grid.listcount(), 2);

    // One of the two selected rows is gone: neither is deleted, and the user is told.
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("one")), bv);
    clickCell(grid, rowShowing(grid, QStringLiteral("v"), QStringLiteral("text")), bv, Qt::ControlModifier);
    SqlFixture::run(file, QStringLiteral("DELETE FROM bytes WHERE v = 'one'"));
    pressFooterButton(window, deleteSelectedButton());
    settle(300);
    EXPECT_EQ(messages(),
              QStringList({QStringLiteral("A selected record was not found in its table, so no row was deleted.")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(k), v FROM bytes")),
              QStringList({QStringLiteral("30304646|text")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
