// Record journeys: records added, edited, duplicated and reverted with the mouse and the
// keyboard in ordinary tables, each file read back from a second connection. What the user
// types is what the file stores, and what the grid shows is what the file holds.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "platform/ui/TextArea.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QRegularExpression>

namespace {

// A table with every kind of column the content page treats apart, a table without an
// INTEGER PRIMARY KEY and a table with a UNIQUE column.
const QString kTables = QStringLiteral(
    "CREATE TABLE kinds(id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT 'n/a', done BOOLEAN, at TIME, day DATE, "
    "price REAL, data BLOB, qty INTEGER DEFAULT 0, made TEXT DEFAULT CURRENT_TIMESTAMP);"
    "INSERT INTO kinds VALUES (1, 'Ann', 1, '2017-03-05 14:30:00', '2017-03-05', 1.5e10, x'00ff', 3, "
    "'2020-01-01 00:00:00');"
    "INSERT INTO kinds VALUES (2, 'Bob', 0, '08:00:00', '2018-01-02', 2.25, NULL, 'many', NULL);"
    "CREATE TABLE plain(name TEXT, age NUMERIC);"
    "INSERT INTO plain VALUES ('Cy', 7);"
    "CREATE TABLE codes(id INTEGER PRIMARY KEY, code INTEGER UNIQUE);"
    "INSERT INTO codes VALUES (1, 10), (2, 20);");

// Every row of kinds with each value in SQL's own notation (text quoted, a real with its
// point, a blob as X'..'), the time of its creation only by its form.
const QString kKindsAsStored = QStringLiteral(
    "SELECT quote(id), quote(name), quote(done), quote(at), quote(day), quote(price), quote(data), quote(qty), "
    "CASE WHEN made GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "
    "THEN 'a time' ELSE quote(made) END FROM kinds ORDER BY id");

class RecordJourney : public Journey {
protected:
    TABLEBROWSER &openTables()
    {
        file = path(QStringLiteral("records.sqlite"));
        return launchOnFileMadeBy(file, kTables);
    }

    // What a user would find after typing `sql` into the sqlite3 program on the same tables.
    QStringList asTypedIntoSqlite3(const QString &sql, const QString &query)
    {
        const QString expected = path(QStringLiteral("typed.sqlite"));
        const Sqlite3Run made = runSqlite3({expected}, (kTables + sql).toUtf8());
        EXPECT_TRUE(made.ok()) << made.err.toStdString();
        return FileCheck::rows(expected, query);
    }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    QString file;
};

// The copy is made of the stored record, not of what the grid shows of it: the Boolean stays
// 1, the TIME keeps its date, the blob stays a blob, text in a number column stays text.
TEST_F(RecordJourney, ADuplicateHoldsTheStoredValuesOfItsSource)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // Ann, then Bob, who stands below Ann's copy by then.
    for (int64_t source : {0, 2}) {
        clickCell(grid, source, gridColumn(grid, QStringLiteral("name")));
        pressFooterButton(window, duplicateButton());
    }
    EXPECT_EQ(messages(), QStringList());
    const QStringList stored = FileCheck::rows(file, kKindsAsStored);
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[2], QStringLiteral("3|'Ann'|1|'2017-03-05 14:30:00'|'2017-03-05'|15000000000.0|X'00FF'|3|a time"));
    EXPECT_EQ(stored[3], QStringLiteral("4|'Bob'|0|'08:00:00'|'2018-01-02'|2.25|NULL|'many'|NULL"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT made FROM kinds WHERE id = 3")),
              QStringList({QStringLiteral("2020-01-01 00:00:00")}));
    EXPECT_EQ(gridRow(grid, 1).first(), QStringLiteral("3"));
    EXPECT_FILE_SOUND(file);
}

// A new row shows the value of each column's default and leaves the columns the user did not
// touch to the database: the default where there is one, NULL where there is none.
TEST_F(RecordJourney, ANewRecordStoresOnlyWhatWasTypedAndTheDefaults)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    listboxcanvasClass &grid = window.Contentlistbox();
    pressFooterButton(window, addRecordButton());
    ASSERT_EQ(grid.listcount(), 3);
    EXPECT_EQ(grid.cell(2, gridColumn(grid, QStringLiteral("name"))), QStringLiteral("n/a"));
    EXPECT_EQ(grid.cell(2, gridColumn(grid, QStringLiteral("qty"))), QStringLiteral("0"));
    // Three new records: one with a name typed, one with a price typed, one left as it opened.
    key(Qt::Key_Tab);
    type(QStringLiteral("Di"));
    pressFooterButton(window, addRecordButton());
    for (int tab = 0; tab < 5; ++tab)
        key(Qt::Key_Tab);
    type(QStringLiteral("2.5"));
    pressFooterButton(window, addRecordButton());
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("qty")));
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    const QStringList stored = FileCheck::rows(file, kKindsAsStored);
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored.mid(2), QStringList({QStringLiteral("3|'Di'|NULL|NULL|NULL|NULL|NULL|0|a time"),
                                          QStringLiteral("4|'n/a'|NULL|NULL|NULL|2.5|NULL|0|a time"),
                                          QStringLiteral("5|'n/a'|NULL|NULL|NULL|NULL|NULL|0|a time")}));
    EXPECT_FILE_SOUND(file);
}

// In a table without an INTEGER PRIMARY KEY the grid's first column is the row id, which the
// database fills: typing starts in the first field, and every keystroke arrives.
TEST_F(RecordJourney, ANewRecordWithoutAnIntegerKeyKeepsEveryKeystroke)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("plain")));
    listboxcanvasClass &grid = window.Contentlistbox();
    pressFooterButton(window, addRecordButton());
    type(QStringLiteral("Ann"));
    key(Qt::Key_Tab);
    type(QStringLiteral("31"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("plain")),
              QStringList({QStringLiteral("Cy:text|7:integer"), QStringLiteral("Ann:text|31:integer")}));
    EXPECT_EQ(gridRow(grid, 1).mid(1), QStringList({QStringLiteral("Ann"), QStringLiteral("31")}));
}

// A value the database refuses by a plain UNIQUE constraint is reported and stays typed in its
// row, marked, while the file keeps what it held; taken back, the row shows what the file holds
// again, and so does Refresh.
TEST_F(RecordJourney, ARefusedEditStaysTypedUntilTakenBack)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("codes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t code = gridColumn(grid, QStringLiteral("code"));
    typeOverCell(grid, 1, QStringLiteral("code"), QStringLiteral("10"));
    clickCell(grid, 0, code);
    settle(200);
    EXPECT_TRUE(messages().join('|').contains(QStringLiteral("UNIQUE constraint failed")))
        << messages().join('|').toStdString();
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("codes")),
              QStringList({QStringLiteral("1:integer|10:integer"), QStringLiteral("2:integer|20:integer")}));
    EXPECT_EQ(grid.cell(1, code), QStringLiteral("10"));
    EXPECT_EQ(grid.refusedrow, 1);
    clickCell(grid, 1, code);
    ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
    EXPECT_TRUE(waitFor([&] { return grid.cell(1, code) == QStringLiteral("20"); }))
        << grid.cell(1, code).toStdString();

    SqlFixture::run(file, QStringLiteral("UPDATE codes SET code = 21 WHERE id = 2"));
    pressFooterButton(window, refreshQueryButton());
    EXPECT_TRUE(waitFor([&] { return grid.listcount() == 2 && grid.cell(1, code) == QStringLiteral("21"); }))
        << "Refresh shows " << grid.cell(1, code).toStdString();
    EXPECT_TRUE(shownStatus(window).startsWith(QStringLiteral("Records: 2   "))) << shownStatus(window).toStdString();
}

// A saved row reads exactly as the same record does after a fresh load, and whole reals show
// without a fraction in both.
TEST_F(RecordJourney, ASavedRowReadsLikeALoadedOne)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // A REAL as the sqlite3 program prints it.
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("price"))), QStringLiteral("15000000000.0"));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("done"))), QStringLiteral("True"));
    typeOverCell(grid, 0, QStringLiteral("qty"), QStringLiteral("4"));
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("qty")));
    settle(200);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(qty) FROM kinds WHERE id = 1")),
              QStringList({QStringLiteral("4")}));
    const QStringList saved = gridRow(grid, 0);
    // The count stays the load's (two rows), not the one row read back.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Records: 2   \\d+\\.\\d{3}s/\\d+\\.\\d{3}s$"))
                    .match(shownStatus(window))
                    .hasMatch())
        << shownStatus(window).toStdString();

    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    settle(300);
    ASSERT_TRUE(waitFor([&] { return shownStatus(window).startsWith(QStringLiteral("Records: 2   ")); }))
        << shownStatus(window).toStdString();
    EXPECT_EQ(saved, gridRow(grid, 0));
}

// Edits that are still pending when the grid is emptied are written first, or the user hears
// that they were not; none of them reaches another table afterwards.
TEST_F(RecordJourney, APendingEditIsSettledBeforeItsRowsGo)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("codes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // An edit left open when Refresh Tables is pressed.
    typeOverCell(grid, 0, QStringLiteral("code"), QStringLiteral("11"));
    clickControl(window, refreshTablesButton());
    settle(200);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT code FROM codes ORDER BY id")),
              QStringList({QStringLiteral("11"), QStringLiteral("20")}));

    // A new record the database refuses, left when another table is chosen: the refusal is
    // shown, and the row, pending still, goes with its table and the user hears it was not saved.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("codes")));
    pressFooterButton(window, addRecordButton());
    key(Qt::Key_Tab);
    type(QStringLiteral("20"));
    ui().reset();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("plain")));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("You have an sql error: UNIQUE constraint failed: codes.code"),
                                       QStringLiteral("The changes to the edited row were not saved.")}));

    // The next record goes to the table on show, and only there.
    pressFooterButton(window, addRecordButton());
    type(QStringLiteral("Di"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("plain")),
              QStringList({QStringLiteral("Cy:text|7:integer"), QStringLiteral("Di:text|<null>:null")}));
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("codes")),
              QStringList({QStringLiteral("1:integer|11:integer"), QStringLiteral("2:integer|20:integer")}));
    EXPECT_FILE_SOUND(file);
}

// The status line always speaks of the rows on show: a load's count and times at once, and
// nothing of the previous table once another is chosen.
TEST_F(RecordJourney, TheStatusLineShowsTheFiguresOfTheTableOnShow)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Records: 2   \\d+\\.\\d{3}s/\\d+\\.\\d{3}s$"))
                    .match(shownStatus(window))
                    .hasMatch())
        << shownStatus(window).toStdString();
    auto &statement = window.ControlAs<platform::Label>(QStringLiteral("qstringstatic"));
    EXPECT_TRUE(statement.Text().contains(QStringLiteral("kinds"))) << statement.Text().toStdString();

    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("plain")));
    settle(200);
    EXPECT_EQ(shownStatus(window), QString());
    EXPECT_EQ(statement.Text(), QString());
}

// Add, edit, duplicate and revert on a table of every column kind leave the file as typing the
// same values into the sqlite3 program does.
TEST_F(RecordJourney, EveryKindOfColumnStoresWhatTheSqlite3ProgramWould)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    listboxcanvasClass &grid = window.Contentlistbox();
    // Add: every field typed but the key, the blob and the creation time.
    pressFooterButton(window, addRecordButton());
    for (const char *typed : {"", "Di", "1", "09:15:00", "2021-02-03", "2.5", "", "5"}) {
        if (*typed) {
            key(Qt::Key_A, Qt::ControlModifier);
            type(QString::fromLatin1(typed));
        }
        key(Qt::Key_Tab);
    }
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    // Edit: a number of the first record, a text and a Boolean of the second.
    typeOverCell(grid, 0, QStringLiteral("qty"), QStringLiteral("4"));
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    typeOverCell(grid, 1, QStringLiteral("name"), QStringLiteral("Rob"));
    key(Qt::Key_Tab);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("True"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    // Duplicate the first record.
    pressFooterButton(window, duplicateButton());
    // Revert: an edit of the second record taken back before it is written.
    typeOverCell(grid, 2, QStringLiteral("qty"), QStringLiteral("99"));
    menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")});
    settle();
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);

    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, kKindsAsStored),
              asTypedIntoSqlite3(
                  QStringLiteral("INSERT INTO kinds(name, done, at, day, price, qty) "
                                 "VALUES ('Di', 1, '09:15:00', '2021-02-03', 2.5, 5);"
                                 "UPDATE kinds SET qty = 4 WHERE id = 1;"
                                 "UPDATE kinds SET name = 'Rob', done = TRUE WHERE id = 2;"
                                 "INSERT INTO kinds(name, done, at, day, price, data, qty, made) "
                                 "SELECT name, done, at, day, price, data, qty, made FROM kinds WHERE id = 1;"),
                  kKindsAsStored));
    EXPECT_FILE_SOUND(file);
}

// An in-place edit starts from the value the file holds, not from the form the grid shows of
// it: a TIME keeps its date, a text in a number column stays that text. An edit opened and left
// untouched shows the grid's form again and writes nothing.
TEST_F(RecordJourney, AnInPlaceEditStartsFromTheStoredValue)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t at = gridColumn(grid, QStringLiteral("at"));
    const int64_t qty = gridColumn(grid, QStringLiteral("qty"));
    EXPECT_EQ(grid.cell(0, at), QStringLiteral("14:30:00"));
    struct Case {
        int64_t row, column;
        const char *typed, *stored;
    } cases[] = {
        {0, at, "5", "'2017-03-05 14:30:005'"},
        {1, qty, "s", "'manys'"},
    };
    for (const Case &c : cases) {
        doubleClickCell(grid, c.row, c.column);
        settle();
        key(Qt::Key_End);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        settle(200);
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(%1) FROM kinds ORDER BY id LIMIT 1 OFFSET %2")
                                            .arg(grid.heading[c.column])
                                            .arg(c.row)),
                  QStringList({QString::fromLatin1(c.stored)}));
    }
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(grid.cell(0, at), QStringLiteral("14:30:005"));

    doubleClickCell(grid, 0, at);
    settle();
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(grid.cell(0, at), QStringLiteral("14:30:005"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(at), typeof(at) FROM kinds WHERE id = 1")),
              QStringList({QStringLiteral("'2017-03-05 14:30:005'|text")}));
    EXPECT_FILE_SOUND(file);
}

// A number typed in place and left for another cell of the row is still pending: back in its
// cell, the editor shows what was typed, not the value the file holds yet, and Return writes it.
TEST_F(RecordJourney, BackInACellOfThePendingRowTheEditorShowsWhatWasTyped)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("kinds")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t qty = gridColumn(grid, QStringLiteral("qty"));
    doubleClickCell(grid, 0, qty);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("12"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    doubleClickCell(grid, 0, qty);
    settle();
    const auto &editor = window.ControlAs<platform::TextArea>(QStringLiteral("listbox1editcell"));
    EXPECT_EQ(editor.Text(), QStringLiteral("12"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(qty) FROM kinds WHERE id = 1")),
              QStringList({QStringLiteral("12")}));
}

} // namespace
