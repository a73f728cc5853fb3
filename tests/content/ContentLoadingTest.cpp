// Choosing a table and loading its content in a real main window over a real SQLite file:
// the column model, the popups, widths and headings, the row identity of awkward tables
// (WITHOUT ROWID, a column named rowid, all row-id names taken), hostile table names,
// NULL, Boolean and TIME values, a wide table, the limits, the restore after a column drag
// and an early end.
#include "content/ContentPage.h"
#include "contentrows/ContentLoadState.h"
#include "content/ColumnSelector.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The name holds an apostrophe and double quotes, so putting it bare between quotes of either kind
// would end the SQL token early. makeFixture spells the same name with its inner double quotes
// doubled.
const QString kOddName = QStringLiteral("it's \"odd\" name");

// ASSERT_EQ returns from this helper alone. A failing statement is therefore reported with
// SQLite's message, but makeFixture still runs the statements after it.
void exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
}

// The tables differ mainly in how a row can be identified: plain has no key, keyed has an integer
// key that doubles as the row id, shadow hides one of SQLite's three row-id names, allshadow hides
// all three, and wr has no row id.
void makeFixture(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "CREATE TABLE plain (a TEXT, b REAL, flag BOOLEAN, t TIME, n int)");
    // The second row is NULL throughout and the third starts with the text 'nul', so a load that
    // marks NULL by a similar text would confuse the two.
    exec(db, "INSERT INTO plain VALUES ('x', 2.5, 'TRUE', '10:30:00', 7), (NULL, NULL, NULL, NULL, NULL), ('nul', 1, "
             "'FALSE', '23:59:59', 12)");
    exec(db, "CREATE TABLE keyed (id INTEGER PRIMARY KEY, name TEXT, price decimal(10,2))");
    // The keys 5 and 9 differ from the row positions 0 and 1 and from a fresh row count, so a test
    // can tell a real key from a counter.
    exec(db, "INSERT INTO keyed VALUES (5, 'five', 1.25), (9, 'nine', 3)");
    exec(db, "CREATE TABLE shadow (rowid TEXT, x TEXT)");
    exec(db, "INSERT INTO shadow VALUES ('mine-1', 'a'), ('mine-2', 'b')");
    exec(db, "CREATE TABLE wr (k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID");
    exec(db, "INSERT INTO wr VALUES ('k1', 'one'), ('k2', 'two')");
    exec(db, "CREATE TABLE allshadow (rowid TEXT, oid TEXT, _rowid_ TEXT, v TEXT)");
    exec(db, "INSERT INTO allshadow VALUES ('r', 'o', 'u', 'v')");
    exec(db, QStringLiteral("CREATE TABLE \"it's \"\"odd\"\" name\" (a TEXT)"));
    exec(db, QStringLiteral("INSERT INTO \"it's \"\"odd\"\" name\" VALUES ('odd row')"));
    QStringList columns, values;
    // 202 columns plus the row-id column in front make 203 grid columns. The last one has index
    // 202 and holds 'v202', so number and index agree.
    for (int i = 1; i <= 202; ++i) {
        columns << QStringLiteral("c%1 TEXT").arg(i);
        values << QStringLiteral("'v%1'").arg(i);
    }
    exec(db, QStringLiteral("CREATE TABLE wide (%1)").arg(columns.join(QLatin1Char(','))));
    exec(db, QStringLiteral("INSERT INTO wide VALUES (%1)").arg(values.join(QLatin1Char(','))));
    exec(db, "CREATE TABLE many (v INTEGER)");
    // The recursion starts at 1 and adds one while i is below 1200, so v runs from 1 to 1200. That
    // is more than the query limit of 500, which the limit test needs.
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) INSERT INTO many SELECT i "
             "FROM n");
    sqlite3_close(db);
}

// Each test gets its own database file and window. choose() builds the column model for a table,
// then loadAll() fills the grid at once or loadInBackground() fills it through a timer, and the
// checks read the result from grid(). The model has to be built before either load, because the
// loads take the table, its columns and its row identity from it.
class ContentLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted UI and the preferences are shared by the whole process, so they are put
        // back here. Otherwise messages or limits from an earlier test would change the statements
        // this one checks.
        ScriptedUI::instance().reset();
        Prefsmodule::limitqueryresult = false;
        Prefsmodule::querylimit = 500;
        Prefsmodule::loadmostrecentrecords = true;
        path = temp.path(QStringLiteral("content.sqlite"));
        makeFixture(path);
        window = std::make_unique<TABLEBROWSER>();
        // Opened, not shown: the loads need the window's open state, not its activation.
        window->Open();
        window->myrealdb = std::make_shared<SQLiteDatabaseClass>();
        window->myrealdb->DatabaseFile = path;
        ASSERT_TRUE(window->myrealdb->Connect());
        window->mySuperDb->setAUTOCOMMIT(true);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp has failed, so neither the window nor its
        // database can be taken for granted.
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }

    // Chooses the table in the chooser and builds its model, as the chooser does.
    void choose(const QString &table)
    {
        // The chooser is rebuilt with the placeholder in row 0 and the table in row 1, which is
        // why index 1 is selected. The field limit and last condition are cleared before the model
        // is built, so nothing from a previous table carries over.
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.DeleteAllRows();
        chooser.AddRow(QStringLiteral("Table Name"));
        chooser.AddRow(table);
        chooser.setListIndex(1);
        grid().limitingfields = false;
        grid().lastwhere.clear();
        ContentPage::of(*window).loadnewtablefieldnames(table);
    }

    void loadAll()
    {
        // Both fields are set before each call, so the load does not depend on what a test or the
        // model left in them. With 0, an empty text and no condition the tests expect the complete
        // table.
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        ContentPage::of(*window).loadlimitedrecordset(QString(), QString(), false);
    }

    // Starts the background load and waits for its completion.
    QString loadInBackground(const QString &condition = QString())
    {
        // Returns the SQL statement the load ran, so a test can check its text as well as the
        // rows. The result is empty when the call left no timer behind, which means there is
        // nothing to wait for.
        ContentPage::of(*window).loadrecordset(condition, QString());
        if (!ContentLoadState::of(*window).CLTaskTimer)
            return {};
        // The wait and the return value use this copy, so they stay with the timer of this load
        // even if the state's member changes when the load ends.
        const auto timer = ContentLoadState::of(*window).CLTaskTimer;
        // qWaitFor keeps the event loop running, and the completion timer needs that to fire; a
        // plain sleep would block it. After ten seconds the test records a failure and goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return timer->finished; }, 10000));
        return timer->qstring;
    }

    QStringList headings()
    {
        QStringList list;
        // Ubound is the highest index, not the count, hence the inclusive comparison. An empty
        // grid gives -1 and so an empty list.
        for (int64_t c = 0; c <= grid().heading.Ubound(); ++c)
            list << grid().heading[c];
        return list;
    }

    // The row identity lies one cell past the last column. With three columns the shown cells are
    // 0 to 2 and the identity is in cell 3.
    QString rowidCell(int64_t row) { return grid().cell(row, grid().columncount); }

    // Members are destroyed in reverse order, so the directory is declared first to outlive the
    // window that works on the file in it.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

// Without a key of its own the table gets the row id as grid column 0, which shifts a to n to
// columns 1 to 5.
TEST_F(ContentLoading, PlainTableGetsARowidColumnAndItsModel)
{
    choose(QStringLiteral("plain"));
    EXPECT_TRUE(ContentLoadState::of(*window).weneedtherowid);
    EXPECT_EQ(headings(), QStringList({"rowid", "a", "b", "flag", "t", "n"}));
    ASSERT_EQ(grid().columncount, 6);
    // The field list counts from one and leaves slot 0 null, so grid column c is described by
    // idxfield[c + 1]. Here 6 fields fill slots 1 to 6.
    EXPECT_EQ(grid().myfieldschema->fieldcount, 6);
    EXPECT_EQ(grid().myfieldschema->idxfield[0], nullptr);
    EXPECT_EQ(grid().myfieldschema->table, QStringLiteral("plain"));
    EXPECT_EQ(ContentPage::of(*window).contentprimkeyname, QStringLiteral("rowid"));
    EXPECT_EQ(ContentPage::of(*window).contentprimcolumn, QStringLiteral("0"));
    EXPECT_TRUE(grid().column[0]->isautoincrement);
    // Slot 1 is the added row-id column. Its autoincrement mark is on the grid column, while extra
    // stays empty, unlike the declared key of the keyed table.
    EXPECT_EQ(grid().myfieldschema->idxfield[1]->extra, QString());
    EXPECT_TRUE(grid().column[2]->isnumeric); // b REAL
    // Being numeric and being aligned right are separate: REAL is numeric but keeps alignment 0,
    // while int in column 5 gets 3.
    EXPECT_EQ(grid().column[2]->alignment, 0);
    EXPECT_EQ(grid().column[3]->vlist, QStringList({"TRUE", "FALSE"}));
    EXPECT_EQ(grid().column[5]->alignment, 3); // n int
    for (int64_t c = 0; c < 6; ++c)
        EXPECT_EQ(grid().columntype[c], 1);
    EXPECT_EQ(grid().columnwidths.section(QLatin1Char(','), 0, 0), QStringLiteral("75"));
    auto &fields = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu2"), 0);
    ASSERT_EQ(fields.ListCount(), 6);
    EXPECT_EQ(fields.RowTag(0).toString(), QStringLiteral("integer"));
    EXPECT_EQ(fields.RowTag(3).toString(), QStringLiteral("BOOLEAN"));

    loadAll();
    ASSERT_EQ(grid().listcount(), 3);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("x"));
    EXPECT_EQ(grid().cell(0, 2), QStringLiteral("2.5")); // a REAL's one text, as every load shows it
    EXPECT_EQ(grid().cell(0, 3), QStringLiteral("TRUE"));
    EXPECT_EQ(grid().cell(0, 4), QStringLiteral("10:30:00"));
    EXPECT_EQ(grid().cell(0, 5), QStringLiteral("7"));
    // The loop starts at column 1 because column 0 holds the row id, which has a value even in the
    // row of NULLs.
    for (int64_t c = 1; c < 6; ++c)
        EXPECT_TRUE(grid().cellisnull(1, c)) << c;
    EXPECT_FALSE(grid().cellisnull(2, 1)); // the text "nul" is not NULL
    EXPECT_EQ(rowidCell(2), QStringLiteral("3"));
    grid().Refresh();
    saveScreenshot(window.get(), "content-plain-table");
}

// An INTEGER PRIMARY KEY is SQLite's row id under another name. The id column therefore already
// identifies the row, and statements can still address it as rowid.
TEST_F(ContentLoading, IntegerKeyTableUsesItsKeyAndNoRowidColumn)
{
    choose(QStringLiteral("keyed"));
    EXPECT_FALSE(ContentLoadState::of(*window).weneedtherowid);
    EXPECT_EQ(headings(), QStringList({"id", "name", "price"}));
    EXPECT_EQ(ContentPage::of(*window).contentprimkeyname, QStringLiteral("id"));
    EXPECT_EQ(ContentPage::of(*window).contentprimcolumn, QStringLiteral("0"));
    EXPECT_EQ(grid().myfieldschema->idxfield[1]->extra, QStringLiteral("auto_increment"));
    // Only the first number of decimal(10,2) becomes the length. Price is the third field, so it
    // sits in slot 3 but in grid column 2.
    EXPECT_EQ(grid().myfieldschema->idxfield[3]->length, QStringLiteral("10"));
    EXPECT_EQ(grid().column[2]->alignment, 3);
    EXPECT_EQ(ContentLoadState::of(*window).contentrowidentity, QStringLiteral("rowid"));
    loadAll();
    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("9"));
    EXPECT_EQ(grid().cell(1, 2), QStringLiteral("3"));
    EXPECT_EQ(rowidCell(1), QStringLiteral("9"));
}

// In this table the word rowid means the user's text column, so the real row id has to be read
// through a name that is still free, here _rowid_. Row 1 then shows 2 in column 0 and 'mine-2' in
// column 1.
TEST_F(ContentLoading, AColumnNamedRowidKeepsItsOwnValuesBesideTheRealRowId)
{
    choose(QStringLiteral("shadow"));
    EXPECT_TRUE(ContentLoadState::of(*window).weneedtherowid);
    EXPECT_EQ(headings(), QStringList({"_rowid_", "rowid", "x"}));
    EXPECT_EQ(ContentLoadState::of(*window).contentrowidentity, QStringLiteral("_rowid_"));
    loadAll();
    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("mine-2"));
    EXPECT_EQ(rowidCell(1), QStringLiteral("2"));

    // The background load builds its own statement, so the shadowed name is checked on this path
    // too.
    const QString statement = loadInBackground();
    EXPECT_TRUE(statement.startsWith(QStringLiteral("Select _rowid_ AS _rowid_,* from shadow")))
        << statement.toStdString();
    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("mine-1"));
    EXPECT_EQ(rowidCell(0), QStringLiteral("1"));
}

TEST_F(ContentLoading, WithoutRowidTableIsIdentifiedByItsKey)
{
    choose(QStringLiteral("wr"));
    EXPECT_FALSE(ContentLoadState::of(*window).weneedtherowid);
    EXPECT_EQ(headings(), QStringList({"k", "v"}));
    EXPECT_EQ(ContentLoadState::of(*window).contentrowidentity, QStringLiteral("\"k\""));
    EXPECT_FALSE(ContentLoadState::of(*window).contentreadonly());
    const QString statement = loadInBackground();
    // quote() returns the key as an SQL literal. The key k2 arrives in the identity cell as 'k2'
    // with its apostrophes and can be placed in a condition as it is.
    EXPECT_EQ(statement, QStringLiteral("Select quote(\"k\"),* from wr"));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join("|").toStdString();
    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("k2"));
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("two"));
    EXPECT_EQ(rowidCell(1), QStringLiteral("'k2'"));
}

// No name is left that reaches the row id, and the table declares no key, so nothing can address a
// single row. The content still loads, without an extra column, which leaves v at index 3.
TEST_F(ContentLoading, TableWithEveryRowidNameTakenIsReadOnly)
{
    choose(QStringLiteral("allshadow"));
    EXPECT_FALSE(ContentLoadState::of(*window).weneedtherowid);
    EXPECT_TRUE(ContentLoadState::of(*window).contentreadonly());
    loadAll();
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("r"));
    EXPECT_EQ(grid().cell(0, 3), QStringLiteral("v"));
}

TEST_F(ContentLoading, HostileTableNameIsQuotedEverywhere)
{
    choose(kOddName);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join("|").toStdString();
    // The model keeps the raw name. Quotes belong to the SQL text alone, so a quoted name stored
    // here would be quoted twice later.
    EXPECT_EQ(grid().myfieldschema->table, kOddName);
    EXPECT_EQ(headings(), QStringList({"rowid", "a"}));
    loadAll();
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("odd row"));
}

TEST_F(ContentLoading, WideTableLoadsEveryColumn)
{
    choose(QStringLiteral("wide"));
    // Column 0 is the row id, so c202 lands at index 202. Both load paths below must reach that
    // last column.
    ASSERT_EQ(grid().columncount, 203);
    EXPECT_EQ(grid().columntype[202], 1);
    EXPECT_EQ(grid().column[202]->widthactual, 125);
    loadAll();
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_EQ(grid().cell(0, 202), QStringLiteral("v202"));
    const QString statement = loadInBackground();
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_EQ(grid().cell(0, 202), QStringLiteral("v202"));
}

TEST_F(ContentLoading, LimitsOfTheBackgroundLoadAndOneShotFlags)
{
    choose(QStringLiteral("many"));
    Prefsmodule::limitqueryresult = true;
    // SQLite reads the two numbers as offset and count. With 1200 rows and a limit of 500 the most
    // recent ones start after 1200 - 500 = 700.
    EXPECT_EQ(loadInBackground(), QStringLiteral("Select rowid,* from many LIMIT 700,500"));
    EXPECT_EQ(grid().listcount(), 500);

    Prefsmodule::limitqueryresult = false;
    // A limit of 2000 exceeds the 1200 rows, so asking for the last ones covers the whole table
    // and the statement carries no LIMIT.
    Prefsmodule::querylimit = 2000;
    ContentPage::of(*window).gettinglastk = true;
    EXPECT_EQ(loadInBackground(), QStringLiteral("Select rowid,* from many"));
    // The Last XXX request was for that load only.
    EXPECT_FALSE(ContentPage::of(*window).gettinglastk);
    Prefsmodule::querylimit = 500;
    // Were the request still set, the limit of 500 would give LIMIT 700,500 again. The plain
    // statement and the 1200 rows show that it was used up.
    EXPECT_EQ(loadInBackground(), QStringLiteral("Select rowid,* from many"));
    EXPECT_EQ(grid().listcount(), 1200);

    // The condition leaves 1170 rows, 31 to 1200. Skipping 100 and taking 50 gives exactly 50, and
    // the row limit is switched off again after this load.
    ContentPage::of(*window).limitingrows = true;
    ContentPage::of(*window).limitrowstart = 100;
    ContentPage::of(*window).limitrowamount = 50;
    EXPECT_EQ(loadInBackground(QStringLiteral(" where v > 30")),
              QStringLiteral("Select rowid,* from many where v > 30 LIMIT 100,50"));
    EXPECT_EQ(grid().listcount(), 50);
    EXPECT_FALSE(ContentPage::of(*window).limitingrows);
}

TEST_F(ContentLoading, ReloadAfterAColumnDragPutsEveryColumnModelBack)
{
    // The widths as the model built them, not fitted to the texts after the load.
    Prefsmodule::automanageColumnWidths = false;
    choose(QStringLiteral("plain"));
    loadInBackground();
    // The move leaves the order rowid, flag, a, b, t, n. It is called directly, so the test also
    // sets the reordered mark that the next load looks at.
    grid().reorderthecellarray(3, 1); // flag moves before a
    ContentPage::of(*window).contentlistboxwasreordered = true;
    loadInBackground();
    EXPECT_EQ(headings(), QStringList({"rowid", "a", "b", "flag", "t", "n"}));
    // Headings alone would not prove the restore: after the move b stood in column 3, so its type,
    // value list and numeric mark must have moved back as well.
    EXPECT_EQ(grid().column[3]->type, QStringLiteral("BOOLEAN"));
    EXPECT_EQ(grid().column[3]->vlist, QStringList({"TRUE", "FALSE"}));
    EXPECT_TRUE(grid().column[2]->isnumeric);
    EXPECT_FALSE(grid().column[1]->isnumeric);
    EXPECT_EQ(grid().myfieldschema->idxfield[4]->name, QStringLiteral("flag"));
    EXPECT_EQ(grid().column[0]->widthactual, 75);
    ASSERT_EQ(grid().listcount(), 3);
    EXPECT_EQ(grid().cell(0, 1), QStringLiteral("x"));
    // SetUp does not touch this preference, so it is put back here for the tests that follow.
    Prefsmodule::automanageColumnWidths = true;
}

TEST_F(ContentLoading, EarlyEndLeavesNoStaleColumns)
{
    choose(QStringLiteral("plain"));
    loadAll();
    ASSERT_EQ(grid().listcount(), 3);
    // No such table exists, so building the model ends early. The previous table's columns and
    // rows must be gone by then, or the grid would show plain's data under another choice.
    ContentPage::of(*window).loadnewtablefieldnames(QStringLiteral("gone"));
    EXPECT_EQ(grid().columncount, 0);
    EXPECT_EQ(grid().heading.Ubound(), -1);
    EXPECT_EQ(grid().column.Ubound(), -1);
    EXPECT_EQ(grid().listcount(), 0);
    // The field list keeps its unused slot 0, so its empty state is an upper bound of 0, where the
    // zero-based lists have -1.
    EXPECT_EQ(grid().myfieldschema->idxfield.Ubound(), 0);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(ContentLoading, StructureChangeRebuildsTheModelBeforeTheLoad)
{
    choose(QStringLiteral("plain"));
    // The column is added after the model was built, so the load has to notice that the model no
    // longer fits the table and build it anew.
    window->mySuperDb->SQLExecute(QStringLiteral("ALTER TABLE plain ADD COLUMN extra TEXT DEFAULT 'abc'"));
    // This text is a marker for a condition kept from the old structure. The rebuild must drop it.
    grid().lastwhere = QStringLiteral("danger");
    loadInBackground();
    EXPECT_TRUE(grid().lastwhere.isEmpty());
    EXPECT_EQ(headings().last(), QStringLiteral("extra"));
    // The new column is field 7 but grid column 6. The model keeps the default as SQL text with
    // its apostrophes, while the cell shows the bare value that SQLite gives existing rows.
    EXPECT_EQ(grid().myfieldschema->idxfield[7]->defaultvalue, QStringLiteral("'abc'"));
    EXPECT_EQ(grid().cell(0, 6), QStringLiteral("abc"));
}

TEST_F(ContentLoading, PlaceholderChoosesNothing)
{
    choose(QStringLiteral("plain"));
    // The model object itself is compared, so a rebuilt model with equal content would fail too.
    // The lower-case spelling shows that the placeholder is matched without regard to case.
    const auto model = grid().myfieldschema;
    ContentPage::of(*window).loadnewtablefieldnames(QStringLiteral("table name"));
    EXPECT_EQ(grid().myfieldschema, model);
}

TEST_F(ContentLoading, ColumnSelectorListsTheColumnsAndWritesHiddenFlags)
{
    choose(QStringLiteral("plain"));
    loadAll();
    grid().myfieldschema->idxfield[3]->hide = true; // b
    Module1::pwindow = window.get();
    ColumnSelector &selector = ColumnSelector::Shared();
    EXPECT_EQ(&ColumnSelector::Shared(), &selector);
    selector.Open();
    selector.parentlistbox = &grid();
    platform::Listbox &list = selector.ListBox1();
    // List row r stands for grid column r and field r + 1. A tick is the opposite of hide, so
    // hiding field 3 leaves row 2 unticked.
    ASSERT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.Cell(3, 1), QStringLiteral("flag"));
    EXPECT_FALSE(list.CellCheck(2, 0));
    EXPECT_TRUE(list.CellCheck(1, 0));
    EXPECT_EQ(list.RowTag(0).toString(), QStringLiteral("primary"));
    EXPECT_EQ(list.RowTag(1).toString(), QString());
    saveScreenshot(&selector, QStringLiteral("column-selector"));

    // A key row cannot be ticked off by a click; the click is still recorded.
    EXPECT_TRUE(selector.ListBox1_CellClick(list, 0, 0, 5, 5));
    EXPECT_EQ(selector.clickedrow, 0);
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    // The handler returns true for a click it refuses, as on row 0, and false for one it lets
    // through.
    EXPECT_FALSE(selector.ListBox1_CellClick(list, 4, 0, 5, 5));

    // Uncheck-all leaves row 0 as it was.
    selector.Canvas2_MouseUp(selector.Canvas2(), 0, 0);
    EXPECT_TRUE(list.CellCheck(0, 0));
    for (int row = 1; row < 6; ++row)
        EXPECT_FALSE(list.CellCheck(row, 0)) << row;
    selector.Canvas1_MouseUp(selector.Canvas1(), 0, 0);
    list.setCellCheck(5, 0, false);

    // Dragging row 3 to position 1 moves grid column 3 there with its model entry.
    selector.clickedrow = 3;
    selector.ListBox1_DragReorderRows(list, 1, -1);
    EXPECT_EQ(grid().heading[1], QStringLiteral("flag"));
    EXPECT_EQ(grid().myfieldschema->idxfield[2]->name, QStringLiteral("flag"));

    // This button writes the ticks into the model. Since flag moved ahead of a and b, b is now
    // field 4 instead of 3, while n stays field 6.
    selector.PushButton3().Push();
    EXPECT_TRUE(grid().limitingfields);
    EXPECT_TRUE(grid().myfieldschema->idxfield[6]->hide);  // n, unticked
    EXPECT_FALSE(grid().myfieldschema->idxfield[4]->hide); // b, ticked again by check-all
    EXPECT_TRUE(selector.IsClosed());
}

TEST_F(ContentLoading, CancelLeavesTheHiddenFlags)
{
    choose(QStringLiteral("keyed"));
    Module1::pwindow = window.get();
    ColumnSelector &selector = ColumnSelector::Shared();
    selector.Open();
    selector.parentlistbox = &grid();
    // Unticking changes the list alone. The hide flags are written when the selector is confirmed,
    // so closing it with the other button leaves the name column visible.
    selector.Canvas2_MouseUp(selector.Canvas2(), 0, 0);
    selector.PushButton4().Push();
    EXPECT_FALSE(grid().limitingfields);
    EXPECT_FALSE(grid().myfieldschema->idxfield[2]->hide);
}

TEST_F(ContentLoading, TighteningFitsMeasuredColumnsOnly)
{
    choose(QStringLiteral("keyed"));
    loadAll();
    grid().column[1]->type = QStringLiteral("blob");
    // An odd width that the test sets itself, so finding it unchanged proves the column was
    // skipped and not fitted to the same value by chance.
    grid().column[1]->widthactual = 333;
    ContentPage::of(*window).tightencontentlistboxcolumns();
    EXPECT_EQ(grid().column[1]->widthactual, 333) << "a blob column keeps its width";
    grid().column[1]->type = QStringLiteral("text");
    ContentPage::of(*window).tightencontentlistboxcolumns();
    EXPECT_LT(grid().column[1]->widthactual, 333) << "a text column is fitted";
    EXPECT_GE(grid().column[0]->widthactual, 21);
    EXPECT_LT(grid().column[0]->widthactual, 100);
}

} // namespace
