// The field and index editor: the pure column text and table body composition, and on real
// files through a shown window: adding a field, changing one, a failing change that leaves the
// table as it was, refused rows, and the create-index dialog with its truthful failures.
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "structure/FieldRowCheck.h"
#include "structure/StructurePage.h"
#include "structure/createindexmodal.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/StructuralTasks.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {
using Path = FieldRowCheck::Path;

// Builds one grid row as text, in the order name, type, length, NOT NULL, default, primary key,
// autoincrement. The flags are the strings 0 and 1. The trailing defaults describe a plain
// nullable column, so a case spells out cells only up to the last one it sets.
FieldRowCells cells(const char *name, const char *type, const char *length = "", const char *notnull = "0",
                    const char *def = "", const char *prim = "0", const char *ainc = "0")
{
    return {QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(length), QString::fromUtf8(notnull),
            QString::fromUtf8(def),  QString::fromUtf8(prim), QString::fromUtf8(ainc)};
}
} // namespace

// The column text depends on the path as well as on the row: REAL with length 5 is written as
// REAL(5) when a field is added and as plain REAL when one is changed.
TEST(FieldRowCheckTest, ComposesQuotedColumnDefinitions)
{
    struct Case {
        FieldRowCells row;
        Path path;
        // True when the table key spans several fields. The inline key words are then left out: an
        // id row with both key flags set gives only the quoted name and INTEGER.
        bool multikeys;
        const char *expected;
    };
    // A length of 12 chars counts as 12, abc counts as none, and INT drops even a plain 10. The
    // autoincrement flag alone brings PRIMARY KEY with it. Numbers and current_date stay bare as
    // defaults, while other text is quoted with its inner quotes doubled, so it's becomes 'it''s'.
    const Case cases[] = {
        {cells("notes", "varchar", "40"), Path::Add, false, R"("notes" varchar(40))"},
        {cells("n", "varchar", "12 chars"), Path::Add, false, R"("n" varchar(12))"},
        {cells("n", "varchar", "abc"), Path::Add, false, R"("n" varchar)"},
        {cells("n", "INT", "10"), Path::Add, false, R"("n" INT)"},
        {cells("n", "REAL", "5"), Path::Add, false, R"("n" REAL(5))"},
        {cells("n", "REAL", "5"), Path::Change, false, R"("n" REAL)"},
        {cells("price", "real", "", "1", "0"), Path::Add, false, R"("price" real NOT NULL DEFAULT 0)"},
        {cells("id", "INTEGER", "", "0", "", "0", "1"), Path::Add, false, R"("id" INTEGER PRIMARY KEY AUTOINCREMENT)"},
        {cells("id", "INTEGER", "", "0", "", "1", "1"), Path::Add, true, R"("id" INTEGER)"},
        {cells("first name", "text", "", "0", "it's"), Path::Add, false, R"("first name" text DEFAULT 'it''s')"},
        {cells("d", "date", "", "0", "current_date"), Path::Add, false, R"("d" date DEFAULT current_date)"},
        // A default that is no value is written as text, so it can add no SQL of its own.
        {cells("x\"y", "text", "", "0", "1); DROP TABLE t; --"), Path::Change, false,
         R"("x""y" text DEFAULT '1); DROP TABLE t; --')"},
    };
    // The checks do not stop at a failure, so the expected text is printed to tell which row of
    // the table failed.
    for (const Case &c : cases)
        EXPECT_EQ(FieldRowCheck::definition(c.row, c.path, c.multikeys), QString::fromUtf8(c.expected)) << c.expected;
    // An empty answer means the type is accepted. A comma is fine within parentheses, as in
    // DECIMAL(10,2), but refused outside them, where it would begin a second column.
    EXPECT_EQ(FieldRowCheck::typeProblem(QString()), QStringLiteral("You  must specify a field type."));
    EXPECT_TRUE(FieldRowCheck::typeProblem(QStringLiteral("unsigned big int")).isEmpty());
    EXPECT_TRUE(FieldRowCheck::typeProblem(QStringLiteral("DECIMAL(10,2)")).isEmpty());
    EXPECT_FALSE(FieldRowCheck::typeProblem(QStringLiteral("text, evil blob")).isEmpty());
    // The word null counts as no default here: SQLite cannot add a NOT NULL column to existing
    // rows when the default is NULL.
    EXPECT_TRUE(FieldRowCheck::lacksNotNullDefault(cells("a", "text", "", "1", "null")));
    // An empty autoincrement cell, unlike 0, is read by path: it counts as set for a field being
    // added and as not set for one being changed.
    EXPECT_TRUE(FieldRowCheck::autoincrementSet(cells("a", "int", "", "0", "", "0", ""), Path::Add));
    EXPECT_FALSE(FieldRowCheck::autoincrementSet(cells("a", "int", "", "0", "", "0", ""), Path::Change));
}

// A retype writes the new type with the length the row asks for: the length the grid kept from
// the old type does not follow a change to TEXT, a length typed anew does, and any other
// retype keeps it.
TEST(FieldRowCheckTest, ARetypeTakesTheLengthOnlyWhereTheNewTypeKeepsIt)
{
    // The written text is the column as the table has it now, the row is the grid after the edit.
    // Lengths are compared by value, so VARCHAR( 20 ) with 20 in the grid still counts as
    // untouched and TEXT drops it, while 40 gives TEXT(40). TEXT(20) left as TEXT is no retype and
    // keeps its length.
    struct Case {
        const char *written;
        FieldRowCells row;
        const char *expected;
    } cases[] = {
        {"title VARCHAR(20) NOT NULL", cells("title", "TEXT", "20", "1"), "title TEXT NOT NULL"},
        {"title VARCHAR( 20 )", cells("title", "text", "20"), "title text"},
        {"title VARCHAR(20)", cells("title", "TEXT", "40"), "title TEXT(40)"},
        {"title VARCHAR(20)", cells("title", "CHAR", "20"), "title CHAR(20)"},
        {"title TEXT", cells("title", "VARCHAR", "30"), "title VARCHAR(30)"},
        {"title TEXT(20)", cells("title", "TEXT", "20"), "title TEXT(20)"},
    };
    // The name comes back as the written text has it, here unquoted, whereas definition() puts
    // every name of its cases in quotes.
    for (const Case &c : cases)
        EXPECT_EQ(FieldRowCheck::changedDefinition(QString::fromUtf8(c.written), c.row, false),
                  QString::fromUtf8(c.expected))
            << c.written << " as " << c.row.type.toStdString() << "(" << c.row.length.toStdString() << ")";
}

TEST(FieldRowCheckTest, NamesNewFieldsAndMergesBodies)
{
    // The first free name of newfield, newfield1, newfield2 and so on is taken. Case is ignored,
    // as SQLite does for column names, and gaps are filled: with newfield and newfield2 taken the
    // answer is newfield1.
    EXPECT_EQ(FieldRowCheck::newFieldName({}), QStringLiteral("newfield"));
    EXPECT_EQ(FieldRowCheck::newFieldName({"newfield", "newfield1"}), QStringLiteral("newfield2"));
    EXPECT_EQ(FieldRowCheck::newFieldName({"NEWFIELD"}), QStringLiteral("newfield1"));
    EXPECT_EQ(FieldRowCheck::newFieldName({"newfield1"}), QStringLiteral("newfield"));
    EXPECT_EQ(FieldRowCheck::newFieldName({"newfield2", "newfield"}), QStringLiteral("newfield1"));

    // This text is awkward on purpose of the check: one comma lies inside DECIMAL(10,2), and a
    // line comment ends just before the constraint. The line break after the remark has to
    // survive, or the comment would swallow the rest of the statement.
    const auto table = CreateTableParser::parse(QStringLiteral(
        "CREATE TABLE t(id INTEGER PRIMARY KEY, price DECIMAL(10,2), note TEXT -- remark\n, CHECK (price > 0))"));
    // The parse result is dereferenced below, so a failed parse has to end the test here.
    ASSERT_TRUE(table);
    // A new column goes after the last column, before the table constraints.
    EXPECT_EQ(
        FieldRowCheck::bodyWithField(*table, {}, QStringLiteral("\"c\" real"), QStringLiteral("c"), {"id"}),
        QStringLiteral(
            "(id INTEGER PRIMARY KEY, price DECIMAL(10,2), note TEXT -- remark\n, \"c\" real, CHECK (price > 0))"));
    // Two key fields in the grid: one key clause, no inline key words.
    EXPECT_EQ(
        FieldRowCheck::bodyWithField(*table, QStringLiteral("price"), QStringLiteral("\"cost\" real"),
                                     QStringLiteral("cost"), {"id", "cost"}),
        QStringLiteral(
            "(id INTEGER, \"cost\" real, note TEXT -- remark\n, PRIMARY KEY(\"id\",\"cost\"), CHECK (price > 0))"));
    // Replacing a field the table does not have yields no body at all, rather than one with the
    // definition appended.
    EXPECT_FALSE(
        FieldRowCheck::bodyWithField(*table, QStringLiteral("nosuch"), QStringLiteral("x"), QStringLiteral("x"), {}));

    const auto pair =
        CreateTableParser::parse(QStringLiteral("CREATE TABLE p(x INTEGER, y INTEGER, PRIMARY KEY(x, y))"));
    ASSERT_TRUE(pair);
    // Down to one key field: the clause goes and that field carries the key itself.
    EXPECT_EQ(FieldRowCheck::bodyWithField(*pair, QStringLiteral("y"), QStringLiteral("\"y\" TEXT"),
                                           QStringLiteral("y"), {"x"}),
              QStringLiteral("(x INTEGER PRIMARY KEY, \"y\" TEXT)"));
}

// One change each to CREATE texts of the kinds real schemas hold: every clause the change does not
// touch comes back byte for byte, the changed field keeps what the grid does not show.
TEST(FieldRowCheckTest, ARebuildKeepsEveryClauseItDoesNotChange)
{
    // The expected text begins at the opening parenthesis and runs to the end of the statement, so
    // table options such as WITHOUT ROWID and STRICT are part of it, but CREATE TABLE and the name
    // are not.
    struct Case {
        const char *create;
        const char *replaced; // empty: a field is added
        const char *definition;
        const char *name;
        // The key fields as the grid has them after the change. Where they match the key already
        // written, that clause stays untouched: id and shop leave CONSTRAINT pk_orders with its
        // name, its DESC and its ON CONFLICT REPLACE.
        QStringList keys;
        const char *expected;
    };
    // In a replaced field the new definition supplies name, type, NOT NULL and default, and the
    // clauses the grid has no cell for follow it. So name TEXT COLLATE NOCASE becomes "full name"
    // TEXT NOT NULL DEFAULT '' COLLATE NOCASE, with its CHECK and UNIQUE after that.
    const Case cases[] = {
        {"CREATE TABLE orders(id INTEGER, shop INTEGER, total REAL, CONSTRAINT pk_orders PRIMARY KEY (id, shop))",
         "total",
         R"("amount" NUMERIC)",
         "amount",
         {"id", "shop"},
         R"((id INTEGER, shop INTEGER, "amount" NUMERIC, CONSTRAINT pk_orders PRIMARY KEY (id, shop)))"},
        {"CREATE TABLE orders(id INTEGER, shop INTEGER, CONSTRAINT pk_orders PRIMARY KEY (id DESC, shop) ON CONFLICT "
         "REPLACE) WITHOUT ROWID",
         "",
         R"("note" TEXT)",
         "note",
         {"id", "shop"},
         R"((id INTEGER, shop INTEGER, "note" TEXT, CONSTRAINT pk_orders PRIMARY KEY (id DESC, shop) ON CONFLICT REPLACE) WITHOUT ROWID)"},
        {"CREATE TABLE t(id INTEGER NOT NULL, name TEXT, CONSTRAINT t_pk PRIMARY KEY (id))",
         "name",
         R"("label" TEXT)",
         "label",
         {"id"},
         R"((id INTEGER NOT NULL, "label" TEXT, CONSTRAINT t_pk PRIMARY KEY (id)))"},
        {"CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE CHECK (length(name) > 0) UNIQUE, "
         "age INTEGER)",
         "name",
         R"("full name" TEXT NOT NULL DEFAULT '')",
         "full name",
         {"id"},
         R"((id INTEGER PRIMARY KEY, "full name" TEXT NOT NULL DEFAULT '' COLLATE NOCASE CHECK (length(name) > 0) UNIQUE, age INTEGER))"},
        {"CREATE TABLE child(id INTEGER PRIMARY KEY, pid INTEGER CONSTRAINT fk_parent REFERENCES parent(id) ON DELETE "
         "CASCADE ON UPDATE SET NULL DEFERRABLE INITIALLY DEFERRED, note TEXT)",
         "pid",
         R"("pid" BIGINT)",
         "pid",
         {"id"},
         R"((id INTEGER PRIMARY KEY, "pid" BIGINT CONSTRAINT fk_parent REFERENCES parent(id) ON DELETE CASCADE ON UPDATE SET NULL DEFERRABLE INITIALLY DEFERRED, note TEXT))"},
        {"CREATE TABLE box(w REAL, h REAL, area REAL GENERATED ALWAYS AS (w * h) STORED, d TEXT DEFAULT "
         "(datetime('now')))",
         "w",
         R"("w" DOUBLE)",
         "w",
         {},
         R"(("w" DOUBLE, h REAL, area REAL GENERATED ALWAYS AS (w * h) STORED, d TEXT DEFAULT (datetime('now'))))"},
        {"CREATE TABLE s(id INTEGER PRIMARY KEY, v ANY NOT NULL, FOREIGN KEY (v) REFERENCES w(x) ON DELETE RESTRICT) "
         "STRICT",
         "",
         R"("extra" INTEGER)",
         "extra",
         {"id"},
         R"((id INTEGER PRIMARY KEY, v ANY NOT NULL, "extra" INTEGER, FOREIGN KEY (v) REFERENCES w(x) ON DELETE RESTRICT) STRICT)"},
        {"CREATE TABLE n(a TEXT NOT NULL -- the name\n, b INT /* kept */ CHECK (b <> 0))",
         "b",
         R"("b" INTEGER)",
         "b",
         {},
         "(a TEXT NOT NULL -- the name\n, \"b\" INTEGER CHECK (b <> 0))"},
        {"CREATE TABLE q(a TEXT, b INT CONSTRAINT \"b not zero\" CHECK (b <> 0))",
         "b",
         R"("b" INTEGER)",
         "b",
         {},
         "(a TEXT, \"b\" INTEGER CONSTRAINT \"b not zero\" CHECK (b <> 0))"},
    };
    for (const Case &c : cases) {
        const auto table = CreateTableParser::parse(QString::fromUtf8(c.create));
        // A text that does not parse ends the whole test, since the next step dereferences the
        // result. A wrong body only fails its own case.
        ASSERT_TRUE(table) << c.create;
        EXPECT_EQ(FieldRowCheck::bodyWithField(*table, QString::fromUtf8(c.replaced), QString::fromUtf8(c.definition),
                                               QString::fromUtf8(c.name), c.keys),
                  QString::fromUtf8(c.expected))
            << c.create;
    }
}

TEST(CreateIndexStatementTest, QuotesEveryNameAndReportsTakenNames)
{
    // Names with spaces are legal once quoted, and a quote within a name is doubled: i"x is
    // written as "i""x".
    EXPECT_EQ(createindexmodal::indexstatement(QStringLiteral("by price"), QStringLiteral("order items"),
                                               QStringLiteral("unit price"), true),
              QStringLiteral("CREATE UNIQUE INDEX \"by price\" ON \"order items\" (\"unit price\")"));
    EXPECT_EQ(createindexmodal::indexstatement(QStringLiteral("i\"x"), QStringLiteral("t"), QStringLiteral("f"), false),
              QStringLiteral("CREATE INDEX \"i\"\"x\" ON \"t\" (\"f\")"));
    // The proposal joins table and field with nothing between them and turns spaces into
    // underscores, hence order_itemsunit_price.
    EXPECT_EQ(createindexmodal::proposedname(QStringLiteral("order items"), QStringLiteral("unit price")),
              QStringLiteral("order_itemsunit_price"));
}

namespace {
// Each test gets a fresh file and a shown window with the people table chosen. Edits go through
// the page and the grid, and most results are then read back by file path, so that they show what
// was stored and not just what the window displays.
class FieldEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted UI is one shared instance. Without the reset, messages and beeps of an
        // earlier test would be counted in this one.
        ScriptedUI::instance().reset();
        Prefsmodule::dontding = true;
        path = temp.path(QStringLiteral("fields.sqlite"));
        // The tests lean on this data: bob's NULL age makes a NOT NULL change fail, ann's '31' is
        // text that can turn into a number, and the index byname has to outlive the changes to the
        // table.
        SqlFixture::run(path, QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age TEXT);"
                                             "INSERT INTO people VALUES (1, 'ann', '31'), (2, 'bob', NULL);"
                                             "CREATE INDEX byname ON people(name);"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->ShowPage(3);
        platform::Listbox &tables = window->ListBox3();
        // The table is looked up by name in column 1, so its position in the list does not matter.
        // Setting the list index fills the field grid, which the count below confirms.
        for (int row = 0; row < tables.ListCount(); ++row)
            if (tables.Cell(row, 1) == QStringLiteral("people"))
                tables.setListIndex(row);
        // A fatal failure in SetUp keeps the test body from running, so the tests can address rows
        // 0 to 2 and expect a new field at row 3.
        ASSERT_EQ(window->Listbox4().listcount(), 3);
    }

    // Keeps the event loop turning while tasks run, since a plain sleep would hold back the events
    // they post. It gives up after ten seconds. The assertion leaves only this helper, so the
    // calling test goes on after a timeout.
    void waitForTasks()
    {
        QElapsedTimer clock;
        clock.start();
        while (window->runningtasks.load() > 0 && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(window->runningtasks.load(), 0);
    }

    // Edits row `row` as the grid's handlers leave it, then commits it.
    void commitEdit(int64_t row, int64_t column, const QString &text)
    {
        listboxcanvasClass &grid = window->Listbox4();
        // The old name has to be taken before the cell is set: list(row) reads column 0, and a
        // rename overwrites that very cell.
        grid.oldfieldname = grid.list(row);
        grid.setcell(row, column, text);
        grid.editrow = row;
        // The flag is raised only around the commit and lowered again, so that the row does not
        // count as edited in whatever the test does next.
        grid.recordwasedited = true;
        StructurePage::of(*window).updatestructurerow(row);
        grid.recordwasedited = false;
    }

    // The stored CREATE text. Comparing it before and after an action reveals a change to any
    // column or constraint of the table.
    QString schema() const
    {
        return SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'people'"));
    }
    // The column goes into the SQL as given, so a name with a space must arrive already quoted.
    // NULL is returned as the word NULL, and ordering by id gives the list a fixed order.
    QStringList rows(const char *column) const
    {
        return SqlFixture::column(
            path, QStringLiteral("SELECT ifnull(%1, 'NULL') FROM people ORDER BY id").arg(QLatin1String(column)));
    }

    // Members are destroyed in reverse order, so the window goes before the directory that holds
    // its open file.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};
} // namespace

TEST_F(FieldEditing, AddedFieldAppearsWithItsDefaultAndKeepsIndexes)
{
    // The first request only adds a row to the grid, below the three fields of the file; nothing
    // is written until the row is committed.
    StructurePage::of(*window).addrowtostructuretable();
    listboxcanvasClass &grid = window->Listbox4();
    ASSERT_EQ(grid.listcount(), 4);
    EXPECT_EQ(grid.list(3), QStringLiteral("newfield"));
    EXPECT_TRUE(StructuralTasks::of(*window).structaddingrow);
    // Name and default are chosen to need quoting: a space in the one, an apostrophe in the other.
    grid.setcell(3, 0, QStringLiteral("city name"));
    grid.setcell(3, 1, QStringLiteral("TEXT"));
    grid.setcell(3, 4, QStringLiteral("it's here"));
    // Asking for another field commits the pending one; the next row follows the completion.
    StructurePage::of(*window).addrowtostructuretable();
    // This has to be checked before waiting, while the commit is still under way, because the
    // wheel is hidden again when the work ends.
    EXPECT_TRUE(window->ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).Visible());
    waitForTasks();

    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    // Both existing rows receive the default of the new field, not only rows inserted later.
    EXPECT_EQ(rows("\"city name\""), (QStringList{"it's here", "it's here"}));
    EXPECT_EQ(rows("name"), (QStringList{"ann", "bob"}));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")),
              QStringLiteral("byname"));
    // Three original fields, the committed one and a new pending row make five. The pending row
    // can be called newfield again because the first one was stored under another name.
    EXPECT_EQ(grid.listcount(), 5);
    EXPECT_EQ(grid.list(3), QStringLiteral("city name"));
    EXPECT_EQ(grid.list(4), QStringLiteral("newfield"));
    EXPECT_TRUE(StructuralTasks::of(*window).structaddingrow);
    EXPECT_FALSE(StructuralTasks::of(*window).addcolumnontopofcolumn);
    saveScreenshot(window.get(), QStringLiteral("field_editing_added_field"));
}

// Three refusals in turn. A missing default takes the new row out of the grid again, while a bad
// type leaves it there to be corrected.
TEST_F(FieldEditing, RefusedNewRowsAreReportedAndChangeNothing)
{
    const QString before = schema();
    listboxcanvasClass &grid = window->Listbox4();
    StructurePage::of(*window).addrowtostructuretable();
    grid.setcell(3, 3, QStringLiteral("1")); // NOT NULL without a default
    StructurePage::of(*window).updatestructurerow(3);
    EXPECT_EQ(grid.listcount(), 3);
    EXPECT_FALSE(StructuralTasks::of(*window).structaddingrow);

    StructurePage::of(*window).addrowtostructuretable();
    grid.setcell(3, 1, QStringLiteral("text"));
    grid.setcell(3, 7, QStringLiteral("1"));
    StructurePage::of(*window).rendernewcolumn();
    // Beeps are counted from the reset in SetUp, so this also shows that the NOT NULL refusal
    // before it made no sound.
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);

    StructurePage::of(*window).addrowtostructuretable();
    // Pasted into a statement, this type would end it and start another. The unchanged schema
    // checked at the end shows that it never got that far.
    grid.setcell(3, 1, QStringLiteral("text); DROP TABLE people; --"));
    StructurePage::of(*window).updatestructurerow(3);
    EXPECT_TRUE(StructuralTasks::of(*window).structaddingrow); // a bad type can be mended in place

    // Comparing the whole list proves one message for each refusal, in order, and none besides.
    EXPECT_EQ(ScriptedUI::instance().messages,
              (QStringList{"If you specify a column as NOT NULL, you need a default value for a successful insert.",
                           "The fieldtype must be \"integer\" in order to use AUTOINCREMENT.",
                           "The field type text); DROP TABLE people; -- is not a valid type: use a type name such as "
                           "TEXT, INTEGER or VARCHAR."}));
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(window->runningtasks.load(), 0);
}

TEST_F(FieldEditing, ChangedFieldKeepsRowsAndRenamedFieldKeepsItsIndex)
{
    // Row 2 is age, column 1 its type.
    commitEdit(2, 1, QStringLiteral("INTEGER"));
    waitForTasks();
    EXPECT_EQ(
        SqlFixture::value(path, QStringLiteral("SELECT type FROM pragma_table_info('people') WHERE name = 'age'")),
        QStringLiteral("INTEGER"));
    // The declared type alone would not prove that the rows were converted. The text '31' turns
    // into an integer only when it is stored anew under a column with INTEGER affinity.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT typeof(age) FROM people WHERE id = 1")),
              QStringLiteral("integer"));

    // The rename works on the table the retype has just changed, so the index has to come through
    // both changes, and its text must then name the new field in quotes.
    commitEdit(1, 0, QStringLiteral("full name"));
    waitForTasks();
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    EXPECT_EQ(rows("\"full name\""), (QStringList{"ann", "bob"}));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'byname'")),
              QStringLiteral("CREATE INDEX byname ON people(\"full name\")"));
    EXPECT_EQ(window->Listbox4().list(1), QStringLiteral("full name"));
}

TEST_F(FieldEditing, FailingChangeLeavesRowsAndSchemaAsTheyWere)
{
    const QString before = schema();
    // bob's age is NULL, so NOT NULL cannot hold: the database refuses the copy.
    commitEdit(2, 3, QStringLiteral("1"));
    waitForTasks();
    // An unchanged CREATE text and unchanged rows together mean that the failed change was undone
    // as a whole.
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(rows("age"), (QStringList{"31", "NULL"}));
    // The size is asserted first because first() may not be called on an empty list.
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(QStringLiteral("NOT NULL"), Qt::CaseInsensitive))
        << ScriptedUI::instance().messages.first().toStdString();
    // The wheel has to disappear when a task fails as well as when it succeeds.
    EXPECT_FALSE(window->ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).Visible());
}

TEST_F(FieldEditing, CreateIndexDialogMakesTheIndexAndReportsATakenName)
{
    // Queues what the user would do in the dialog, to be run once it is open, so it must be called
    // before the button is pushed. The inner lambda copies its captures because it runs after this
    // call has returned; the pointers stay valid as they point to string literals.
    auto pressOkayOn = [](const char *field, const char *name, bool shot) {
        ScriptedUI::instance().dialogActions.push_back([=](QDialog *dialog) {
            auto *indexDialog = dynamic_cast<createindexmodal *>(dialog);
            ASSERT_TRUE(indexDialog);
            EXPECT_EQ(indexDialog->StaticText4().Text(), QStringLiteral("people"));
            // No field is chosen when the dialog opens, so one has to be picked before the index
            // can be made.
            EXPECT_EQ(indexDialog->PopupMenu1().ListIndex(), -1);
            indexDialog->PopupMenu2().setListIndex(1); // "Not allowed"
            for (int row = 0; row < indexDialog->PopupMenu1().ListCount(); ++row)
                if (indexDialog->PopupMenu1().List(row) == QLatin1String(field))
                    indexDialog->PopupMenu1().setListIndex(row);
            // An empty name leaves the dialog's own proposal in place: people and name give
            // peoplename.
            if (*name)
                indexDialog->EditField1().setText(QString::fromUtf8(name));
            if (shot)
                saveScreenshot(indexDialog, QStringLiteral("create_index_dialog"));
            indexDialog->PushButton3().Push();
        });
    };
    pressOkayOn("name", "", true);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas251")).push();
    waitForTasks();
    EXPECT_EQ(createindexmodal::OpenDialog(), nullptr);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    const platform::RecordSetRef made =
        window->mySuperDb->SQLSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'peoplename'"));
    // The record set must exist and stand on a row before a field is read from it. Fields are
    // counted from 1.
    ASSERT_TRUE(made && !made->EOF_());
    EXPECT_EQ(made->IdxField(1).StringValue(),
              QStringLiteral("CREATE UNIQUE INDEX \"peoplename\" ON \"people\" (\"name\")"));

    // The name is taken already: the database's refusal is shown, not a success.
    pressOkayOn("age", "byname", false);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas251")).push();
    waitForTasks();
    // The first round left no message, so the single one here belongs to the taken name.
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.first().contains(QStringLiteral("already exists")))
        << ScriptedUI::instance().messages.first().toStdString();
}
