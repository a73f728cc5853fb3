// Writing content rows back on a real SQLite file through a real main window: edited rows
// (UPDATE), new rows (INSERT), the transaction a write opens in manual-commit mode, refused
// writes that must leave the file and the typed texts alone, and the re-read of a stored row.
#include "journeys/ControlRoles.h"
#include "recordwrites/RecordWrites.h"
#include "recordwrites/NewRecordRow.h"
#include "content/ContentPage.h"
#include "core/FieldSchemaClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/PopupMenu.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolItem.h"
#include "prefs/Prefsmodule.h"
#include "sqltext/RecordEditSql.h"
#include "support/QStringPrinting.h"
#include "support/GridCells.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

const QString kOddTable = QStringLiteral("it's \"odd\" name");

class RecordEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::dontding = false;
        path = temp.path(QStringLiteral("edit.sqlite"));
        SqlFixture::run(
            path,
            QStringLiteral(
                "CREATE TABLE \"it's \"\"odd\"\" name\" (id INTEGER PRIMARY KEY, \"first name\" TEXT, \"order\" TEXT,"
                " qty INTEGER CHECK (qty >= 0), code TEXT UNIQUE, price REAL, t TIME,"
                " made TEXT DEFAULT 'fresh', stamp TEXT DEFAULT CURRENT_TIMESTAMP);"
                "INSERT INTO \"it's \"\"odd\"\" name\" (id, \"first name\", \"order\", qty, code, price, t) VALUES"
                " (1, 'Ann', 'a', 1, 'A', 2.5, '2021-03-04 10:20:30'),"
                " (2, 'Bob', 'b', 2, 'B', NULL, '09:00:00');"
                "CREATE TABLE plain (a TEXT, n INTEGER);"
                "INSERT INTO plain VALUES ('x', 1), ('y', 2);"));
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
        window->myrealdb = std::make_shared<SQLiteDatabaseClass>();
        window->myrealdb->DatabaseFile = path;
        ASSERT_TRUE(window->myrealdb->Connect());
        window->mySuperDb->setAUTOCOMMIT(true);
        window->myrealdb->AutoCommit = true;
    }
    void TearDown() override
    {
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }
    // Waits for the task a many-row write runs on, and its completion.
    void waitForTasks()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }

    void open(const QString &table)
    {
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.DeleteAllRows();
        chooser.AddRow(QStringLiteral("Table Name"));
        chooser.AddRow(table);
        chooser.setListIndex(1);
        grid().limitingfields = false;
        grid().lastwhere.clear();
        ContentPage::of(*window).loadnewtablefieldnames(table);
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        ContentPage::of(*window).loadlimitedrecordset(QString(), QString(), false);
    }

    int64_t column(const QString &heading) { return GridCells::column(grid(), heading); }

    // Types into a cell as the grid's edit handlers record it.
    void edit(int64_t row, const QString &heading, const QString &text)
    {
        GridCells::type(grid(), row, column(heading), text);
    }

    QString stored(const QString &sql) { return SqlFixture::value(path, sql); }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(RecordEditing, EditedCellsAreWrittenAsTheValuesTheyHold)
{
    struct Case {
        const char *typed;
        const char *storedAs; // quote() of the stored value
    };
    const Case cases[] = {
        {"It's", "'It''s'"}, {"say \"hi\"", "'say \"hi\"'"},
        {"NULL", "NULL"},    {"null", "NULL"},
        {"nul", "'nul'"},    {"NULL ", "'NULL '"},
        {"", "''"},          {"x'); DROP TABLE plain; --", "'x''); DROP TABLE plain; --'"},
    };
    open(kOddTable);
    ASSERT_EQ(grid().listcount(), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        grid().dirtycols.Redim(0);
        edit(1, QStringLiteral("first name"), QString::fromUtf8(c.typed));
        edit(1, QStringLiteral("order"), QStringLiteral("z"));
        EXPECT_TRUE(RecordWrites::of(*window).updaterecord(1));
        EXPECT_EQ(stored("SELECT quote(\"first name\") FROM \"it's \"\"odd\"\" name\" WHERE id = 2"),
                  QString::fromUtf8(c.storedAs));
        EXPECT_EQ(stored("SELECT \"order\" FROM \"it's \"\"odd\"\" name\" WHERE id = 2"), QStringLiteral("z"));
    }
    // Only the edited row changed, and every table is still there.
    EXPECT_EQ(stored("SELECT \"first name\" FROM \"it's \"\"odd\"\" name\" WHERE id = 1"), QStringLiteral("Ann"));
    EXPECT_EQ(stored("SELECT count(*) FROM plain"), QStringLiteral("2"));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().sounds.size(), qsizetype(std::size(cases)));
}

// An edit keeps the storage class of the value it replaces, in columns without a type too
// (where the text would otherwise stay text): a blob takes the cell's bytes, a number stays a
// number while the text reads as one.
TEST_F(RecordEditing, EditedCellsKeepTheirValuesStorageClass)
{
    SqlFixture::run(path, QStringLiteral("CREATE TABLE kinds (b, i, r, t);"
                                         "INSERT INTO kinds VALUES (X'0001', 5, 2.5, 'x');"));
    struct Case {
        const char *column;
        QString typed;
        const char *storedAs; // quote() of the stored value
    };
    const Case cases[] = {
        {"b", QStringLiteral("AB"), "X'4142'"}, {"b", QString::fromUtf8("\xC3\xA9"), "X'C3A9'"},
        {"i", QStringLiteral("7"), "7"},        {"i", QStringLiteral("seven"), "'seven'"},
        {"r", QStringLiteral("3.25"), "3.25"},  {"t", QStringLiteral("8"), "'8'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column + (": " + c.typed.toStdString()));
        open(QStringLiteral("kinds"));
        grid().dirtycols.Redim(0);
        edit(0, QString::fromLatin1(c.column), c.typed);
        EXPECT_TRUE(RecordWrites::of(*window).updaterecord(0));
        EXPECT_EQ(stored(QStringLiteral("SELECT quote(%1) FROM kinds").arg(QString::fromLatin1(c.column))),
                  QString::fromLatin1(c.storedAs));
    }
}

TEST_F(RecordEditing, NullCellIsWrittenAsNull)
{
    open(QStringLiteral("plain"));
    grid().setcellnull(0, column("a"));
    grid().dirtycols.Append(column("a"));
    EXPECT_TRUE(RecordWrites::of(*window).updaterecord(0));
    EXPECT_EQ(stored("SELECT quote(a) FROM plain WHERE rowid = 1"), QStringLiteral("NULL"));
}

// A value refused by a CHECK or a UNIQUE constraint can be mended by the user: the file keeps
// what it held, and what was typed stays in its row, marked, to be written when it is committed
// again.
TEST_F(RecordEditing, RefusedUpdateLeavesFileUnchangedAndKeepsWhatWasTyped)
{
    struct Case {
        const char *heading;
        const char *typed;
        const char *error;
    };
    const Case cases[] = {{"qty", "-5", "CHECK constraint failed"}, {"code", "A", "UNIQUE constraint failed"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        open(kOddTable);
        ScriptedUI::instance().reset();
        grid().dirtycols.Redim(0);
        edit(1, QStringLiteral("first name"), QStringLiteral("Robert"));
        edit(1, QString::fromLatin1(c.heading), QString::fromLatin1(c.typed));
        EXPECT_FALSE(RecordWrites::of(*window).updaterecord(1));
        const QStringList &shown = ScriptedUI::instance().messages;
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("You have an sql error: ")));
        EXPECT_TRUE(shown[0].contains(QString::fromLatin1(c.error))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("What you typed stays in the row"))) << shown[0].toStdString();
        EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
        EXPECT_EQ(
            stored("SELECT \"first name\" || '/' || qty || '/' || code FROM \"it's \"\"odd\"\" name\" WHERE id = 2"),
            QStringLiteral("Bob/2/B"));
        EXPECT_EQ(grid().cell(1, column(QStringLiteral("first name"))), QStringLiteral("Robert"));
        EXPECT_EQ(grid().cell(1, column(QString::fromLatin1(c.heading))), QString::fromLatin1(c.typed));
        EXPECT_EQ(grid().refusedrow, 1);
    }
}

// A row deleted by another program: the write reaches no row, which the user hears at once,
// and nothing of the edit stays pending.
TEST_F(RecordEditing, RowDeletedElsewhereIsNotClaimedAsWritten)
{
    open(QStringLiteral("plain"));
    SqlFixture::run(path, QStringLiteral("DELETE FROM plain WHERE rowid = 2"));
    edit(1, QStringLiteral("a"), QStringLiteral("gone"));
    EXPECT_FALSE(RecordWrites::of(*window).updaterecord(1));
    EXPECT_EQ(ScriptedUI::instance().messages,
              QStringList({QStringLiteral("The record was not found in its table, so nothing was written."),
                           QStringLiteral("Record failed to be updated.")}));
    EXPECT_FALSE(grid().recordwasedited);
    ScriptedUI::instance().messages.clear();
    EXPECT_FALSE(RecordWrites::of(*window).updaterecord(-1));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(stored("SELECT count(*) FROM plain WHERE a = 'gone'"), QStringLiteral("0"));
}

TEST_F(RecordEditing, ManualCommitModeOpensOneTransactionThatStaysOpen)
{
    window->mySuperDb->setAUTOCOMMIT(false);
    MainWindowToolbar::of(*window).SetToolbarToBeginTransaction();
    open(QStringLiteral("plain"));
    edit(0, QStringLiteral("a"), QStringLiteral("first"));
    ASSERT_TRUE(RecordWrites::of(*window).updaterecord(0));
    EXPECT_TRUE(window->INTRANSACTION());
    Toolbar1 &bar = window->Toolbar11();
    EXPECT_TRUE(bar.BeginButton->Pushed());
    EXPECT_TRUE(bar.RollBackButton->Enabled());
    EXPECT_TRUE(bar.CommitButton->Enabled());
    // A second write joins the open transaction (a second BEGIN would be refused).
    grid().dirtycols.Redim(0);
    edit(1, QStringLiteral("a"), QStringLiteral("second"));
    ASSERT_TRUE(RecordWrites::of(*window).updaterecord(1));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    // Another connection sees nothing until the user commits.
    EXPECT_EQ(stored("SELECT group_concat(a) FROM plain"), QStringLiteral("x,y"));
    window->mySuperDb->commit();
    EXPECT_EQ(stored("SELECT group_concat(a) FROM plain"), QStringLiteral("first,second"));
    saveScreenshot(window.get(), QStringLiteral("record-editing-manual-commit"));
}

TEST_F(RecordEditing, RereadShowsTheStoredValues)
{
    open(kOddTable);
    SqlFixture::run(
        path, QStringLiteral(
                  "UPDATE \"it's \"\"odd\"\" name\" SET qty = 9007199254740993, price = 1.23456, \"first name\" = NULL,"
                  " t = '2022-01-02 07:08:09 +0100' WHERE id = 2"));
    RecordWrites::of(*window).loadrecord(1, false);
    EXPECT_EQ(grid().cell(1, column("qty")), QStringLiteral("9007199254740993"));
    EXPECT_EQ(grid().cell(1, column("price")), QStringLiteral("1.23456")); // as a load shows it
    EXPECT_TRUE(grid().cellisnull(1, column("first name")));
    EXPECT_EQ(grid().cell(1, column("t")), QStringLiteral("07:08:09 +0100"));
    EXPECT_EQ(grid().cell(1, grid().columncount), QStringLiteral("2"));
}

TEST_F(RecordEditing, NewRowIsInsertedAndShowsItsStoredRow)
{
    open(kOddTable);
    const int64_t row = NewRecordRow::open(*window, grid(), QStringLiteral("12:00:00"));
    EXPECT_EQ(grid().cell(row, column("made")), QStringLiteral("fresh")); // the default's value
    grid().setcell(row, column("id"), QStringLiteral("77"));              // a typed key is the row's key
    grid().setcell(row, column("first name"), QStringLiteral("O'Brien"));
    grid().setcell(row, column("qty"), QStringLiteral("NULL"));
    grid().setcell(row, column("code"), QStringLiteral("C"));
    ASSERT_TRUE(RecordWrites::of(*window).updaterecord(row));
    EXPECT_FALSE(RecordWrites::of(*window).addingarecord);
    // The cells left as they opened take the database's defaults, or NULL.
    EXPECT_EQ(
        stored("SELECT id || '|' || \"first name\" || '|' || quote(qty) || '|' || quote(\"order\") || '|' || made ||"
               " '|' || (stamp IS NOT NULL) FROM \"it's \"\"odd\"\" name\" WHERE code = 'C'"),
        QStringLiteral("77|O'Brien|NULL|NULL|fresh|1"));
    EXPECT_EQ(grid().cell(row, grid().columncount), QStringLiteral("77"));
    EXPECT_EQ(grid().cell(row, column("made")), QStringLiteral("fresh"));
}

// A refused INSERT is reported and its row stays with what was typed, marked with the cause, the
// pending new record still; taken back, it leaves the grid and nothing of it stays pending.
TEST_F(RecordEditing, RefusedInsertKeepsTheTypedRowUntilTakenBack)
{
    open(kOddTable);
    grid().addrow(QString());
    const int64_t row = grid().lastindex;
    RecordWrites::of(*window).addingarecord = true;
    grid().recordwasedited = true;
    grid().setcell(row, column("code"), QStringLiteral("A")); // taken by row 1
    EXPECT_FALSE(RecordWrites::of(*window).updaterecord(row));
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].contains(QStringLiteral("UNIQUE constraint failed")));
    EXPECT_EQ(stored("SELECT count(*) FROM \"it's \"\"odd\"\" name\""), QStringLiteral("2"));
    EXPECT_EQ(grid().listcount(), 3);
    EXPECT_EQ(grid().cell(row, column("code")), QStringLiteral("A"));
    EXPECT_EQ(grid().refusedrow, row);
    EXPECT_EQ(grid().refusedcause, ScriptedUI::instance().messages[0]);
    EXPECT_TRUE(RecordWrites::of(*window).addingarecord);
    EXPECT_TRUE(grid().recordwasedited);

    RecordWrites::of(*window).takebackrefusednewrow();
    EXPECT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().refusedrow, -1);
    EXPECT_FALSE(RecordWrites::of(*window).addingarecord);
    EXPECT_FALSE(grid().recordwasedited);
    EXPECT_EQ(grid().editrow, -1);
}

TEST_F(RecordEditing, SetValueOverSelectedRowsWritesAllOrNone)
{
    open(kOddTable);
    const auto select = [&](std::initializer_list<int64_t> rows) {
        grid().selectedrows.Redim(0);
        for (int64_t row : rows)
            grid().selectedrows.Append(row);
    };
    select({0, 1});
    // The first row takes the code, the second clashes with it: the first is put back too.
    ContentPage::of(*window).setglobalvalue(QStringLiteral("code"), QStringLiteral("Z"), false,
                                            QStringLiteral("replace"), false);
    waitForTasks();
    EXPECT_EQ(stored("SELECT group_concat(code) FROM \"it's \"\"odd\"\" name\""), QStringLiteral("A,B"));
    // One box: what SQLite refused, and that nothing was changed.
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].contains(QStringLiteral("UNIQUE constraint failed")));
    EXPECT_TRUE(ScriptedUI::instance().messages[0].endsWith(QStringLiteral(" Nothing was changed.")));
    EXPECT_EQ(grid().cell(0, column("code")), QStringLiteral("A"));

    ScriptedUI::instance().reset();
    ContentPage::of(*window).setglobalvalue(QStringLiteral("first name"), QStringLiteral("it's"), false,
                                            QStringLiteral("AppendStart"), false);
    waitForTasks();
    EXPECT_EQ(stored("SELECT group_concat(\"first name\", '|') FROM \"it's \"\"odd\"\" name\""),
              QStringLiteral("it's Ann|it's Bob"));
    EXPECT_EQ(grid().cell(1, column("first name")), QStringLiteral("it's Bob"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList({QStringLiteral("2 records were updated.")}));
}

// A table the chooser still lists but the file no longer holds (another program dropped it, or a
// busy database gave no columns) leaves the field popup empty instead of failing on its first row.
TEST_F(RecordEditing, ChoosingATableTheFileNoLongerHoldsLeavesTheFieldListEmpty)
{
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    chooser.DeleteAllRows();
    chooser.AddRow(QStringLiteral("Table Name"));
    chooser.AddRow(QStringLiteral("gone"));
    chooser.setListIndex(0);
    EXPECT_NO_THROW(chooser.setListIndex(1));
    ASSERT_NE(window->FindControl(ControlRoles::searchFieldPopup(), 0), nullptr);
    EXPECT_EQ(window->ControlAs<platform::PopupMenu>(ControlRoles::searchFieldPopup(), 0).ListCount(), 0);
    EXPECT_EQ(grid().listcount(), 0);
}

// A table without a row id finds each selected row by its own key values: exactly the selected
// rows change, in the file and in the grid.
TEST_F(RecordEditing, SetValueOverSelectedRowsOfAKeyedTableWritesExactlyThoseRows)
{
    SqlFixture::run(path,
                    QStringLiteral("CREATE TABLE keyed (a REAL, b TEXT, v TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID;"
                                   "INSERT INTO keyed VALUES (1.5, 'x', 'p'), (1.5, 'y', 'q'), (2.25, 'x', 'r');"));
    open(QStringLiteral("keyed"));
    ASSERT_EQ(grid().listcount(), 3);
    grid().selectedrows.Redim(0);
    grid().selectedrows.Append(0);
    grid().selectedrows.Append(2);
    ContentPage::of(*window).setglobalvalue(QStringLiteral("v"), QStringLiteral("Z"), false, QStringLiteral("replace"),
                                            false);
    waitForTasks();
    EXPECT_EQ(stored("SELECT group_concat(v, '|') FROM (SELECT v FROM keyed ORDER BY a, b)"), QStringLiteral("Z|q|Z"));
    EXPECT_EQ(grid().cell(0, column("v")), QStringLiteral("Z"));
    EXPECT_EQ(grid().cell(1, column("v")), QStringLiteral("q"));
    EXPECT_EQ(grid().cell(2, column("v")), QStringLiteral("Z"));
}

TEST_F(RecordEditing, SetValueOverAllRowsStoresWhatTheGridShows)
{
    open(kOddTable);
    SqlFixture::run(path, QStringLiteral("UPDATE \"it's \"\"odd\"\" name\" SET \"order\" = NULL WHERE id = 2"));
    grid().setcellnull(1, column("order"));
    ContentPage::of(*window).setglobalvalue(QStringLiteral("order"), QStringLiteral("X"), true,
                                            QStringLiteral("appendend"), true);
    waitForTasks();
    EXPECT_EQ(stored("SELECT group_concat(quote(\"order\"), '|') FROM \"it's \"\"odd\"\" name\""),
              QStringLiteral("'a\r\nX'|'\r\nX'"));
    EXPECT_EQ(grid().cell(0, column("order")), QStringLiteral("a\r\nX"));
    EXPECT_EQ(grid().cell(1, column("order")), QStringLiteral("\r\nX"));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

// The words a Boolean column shows are written as the values they stand for, nowhere else.
TEST(RecordEditSqlText, BooleanWordsWriteTheirValues)
{
    struct Case {
        const char *text;
        bool isnull;
        const char *type;
        const char *written;
    };
    const Case cases[] = {
        {"True", false, "BOOLEAN", "1"},  {"FALSE", false, "boolean", "0"}, {"1", false, "BOOLEAN", "1"},
        {"yes", false, "BOOLEAN", "yes"}, {"True", false, "TEXT", "True"},  {"nul", true, "BOOLEAN", "nul"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const RecordEditSql::CellValue written =
            RecordEditSql::booleanWord({QString::fromLatin1(c.text), c.isnull}, QString::fromLatin1(c.type));
        EXPECT_EQ(written.text, QString::fromLatin1(c.written));
        EXPECT_EQ(written.isnull, c.isnull);
    }
}

TEST(RecordEditSqlText, RowIdentityMustBeAWholeNumber)
{
    EXPECT_EQ(RecordEditSql::identityValue(QStringLiteral("rowid"), QStringLiteral("9223372036854775807"))->integer,
              9223372036854775807LL);
    EXPECT_FALSE(RecordEditSql::identityValue(QStringLiteral("rowid"), QStringLiteral("1 OR 1=1")));
    EXPECT_FALSE(RecordEditSql::identityValue(QStringLiteral("oid"), QString()));
    const BoundStatement where = RecordEditSql::whereIdentity(
        QStringLiteral("\"k\""), *RecordEditSql::identityValue(QStringLiteral("\"k\""), QStringLiteral("'it''s'")));
    EXPECT_EQ(where.sql, QStringLiteral(" WHERE \"k\" = ?"));
    ASSERT_EQ(where.values.size(), 1u);
    EXPECT_EQ(where.values[0].StringValue(), QStringLiteral("it's"));
}

// A bare time word takes no parameter: the values that follow it still reach their columns.
TEST(RecordEditSqlText, NewRowBindsItsValuesAroundTimeWords)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("new.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE t (a TEXT, d TEXT, n, e TEXT)"));
    std::vector<RecordEditSql::InsertItem> items;
    const std::pair<const char *, RecordEditSql::CellValue> cells[] = {
        {"a", {QStringLiteral("x'); DROP TABLE t; --"), false}},
        {"d", {QStringLiteral("current_date"), false}},
        {"n", {QStringLiteral("nul"), true}},
        {"e", {QString(), false}},
    };
    for (const auto &[column, cell] : cells)
        items.push_back({QString::fromLatin1(column), *RecordEditSql::newRowValue(cell, QString())});
    const BoundStatement insert = RecordEditSql::insertStatement(QStringLiteral("t"), items);
    EXPECT_EQ(insert.sql, QStringLiteral("INSERT INTO t\n(\"a\",\"d\",\"n\",\"e\") VALUES (?,CURRENT_DATE,?,?)"));

    SQLiteDatabaseClass db;
    db.DatabaseFile = path;
    ASSERT_TRUE(db.Connect());
    db.SQLExecute(insert.sql, insert.values);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    EXPECT_EQ(
        SqlFixture::value(path, QStringLiteral("SELECT a || '|' || (d = date('now')) || '|' || quote(n) || '|' || "
                                               "quote(e) FROM t")),
        QStringLiteral("x'); DROP TABLE t; --|1|NULL|''"));
}

} // namespace
