// The table list's actions in a real main window over a real SQLite file: adding a table with
// the proposed name, duplicating a table with its rows and indexes (hostile names, and a
// failure in the middle that must leave no half-made copy), dropping several tables in one
// savepoint, renaming's start, and the primary-key helpers.
#include "controls/FooterBarCanvas.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputCheckboxSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "structure/StructurePage.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/StructuralTasks.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

namespace {

// Drives the table list of a real window on a temporary SQLite file, then checks both the file and
// what the window shows. A test selects rows, queues its answers to the coming dialogs in
// ScriptedUI, pushes a footer button and, where the action runs as a task, waits until
// runningtasks is back at zero. The queued answers copy what a dialog proposed or asked into the
// fixture's fields, where the test reads it afterwards. An answer has to be queued before the push
// that opens its dialog.
const QString kOdd = QStringLiteral("it's \"a\" t");

// Gives each test a fresh file and window, so the tests do not see one another's tables. The
// helpers that wait use ASSERT, which leaves the helper but not the test that called it: after a
// timeout the test's own checks still run.
class TableActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ScriptedUI is one instance for all tests, so messages and unused answers of an earlier
        // test must go before the window opens.
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("tables.sqlite"));
        // The tables differ on purpose: orders has rows and two indexes, one beginning with the
        // table's name and one not; a is empty and has a one-letter name; the third carries both
        // kinds of quotes; pair has a key of two columns.
        SqlFixture::run(path, QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, d TEXT, n INTEGER);"
                                             "INSERT INTO orders VALUES (1, 'x', 5), (2, 'y', 6);"
                                             "CREATE INDEX orders_date ON orders (d);"
                                             "CREATE UNIQUE INDEX byn ON orders (n);"
                                             "CREATE TABLE a (x);"
                                             "CREATE TABLE \"it's \"\"a\"\" t\" (v);"
                                             "INSERT INTO \"it's \"\"a\"\" t\" VALUES ('odd');"
                                             "CREATE TABLE pair (k1, k2, v, PRIMARY KEY (k1, k2));"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        // With autocommit on, an action's changes are in the file when the checks read it by path.
        // The rename test switches this off and has to commit by itself.
        window->mySuperDb->setAUTOCOMMIT(true);
        window->ShowPage(3);
    }
    void TearDown() override
    {
        // TearDown also runs when the ASSERT in SetUp failed, so the window may be null here.
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    // Finds a table's row by the name in column 1, or gives -1. The comparison is case-sensitive,
    // which lets the rename test tell "A" from "a".
    int rowOf(const QString &table)
    {
        for (int row = 0; row < window->ListBox3().ListCount(); ++row)
            if (window->ListBox3().Cell(row, 1) == table)
                return row;
        return -1;
    }
    // Duplicate, and the task that copies the table let end.
    void duplicate()
    {
        window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas171")).push();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
    }
    // Drop Table, and its trial, question and drop let end (each task in turn).
    void dropSelected()
    {
        window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas181")).push();
        // One wait could end in the gap between two tasks, when the count is zero for a moment.
        // The 20 ms of event handling after each of the first two waits lets the next task start
        // before the count is read again.
        for (int task = 0; task < 2; ++task) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
            QTest::qWait(20);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
    }
    // Clears the selection, then adds the rows one by one. The names must already be in the list,
    // since rowOf's -1 would otherwise be passed on as a row; tables created directly in the file
    // need propagatetablenames first.
    void selectOnly(const QStringList &tables)
    {
        window->ListBox3().setListIndex(-1);
        for (const QString &table : tables)
            window->ListBox3().setSelected(rowOf(table), true);
    }
    // Answers the next name sheet with `name` (and the rows box) and OK; records its proposal.
    void answerName(const QString &name, bool withRows = false)
    {
        // The answer runs after this method has returned, so name and withRows are captured by
        // value. The proposal is read before setText replaces it. The cast to a reference throws
        // if another kind of dialog turns up.
        ScriptedUI::instance().dialogActions.push_back([this, name, withRows](QDialog *dialog) {
            auto &sheet = dynamic_cast<InputCheckboxSheet &>(*dialog);
            proposal = sheet.EditField1().Text();
            proposalSelection = sheet.EditField1().SelLength();
            sheetTitle = sheet.windowTitle();
            saveScreenshot(dialog, QStringLiteral("structure_table_name_sheet"));
            sheet.EditField1().setText(name);
            sheet.CheckBox1().setValue(withRows);
            sheet.PushButton1().Push();
        });
    }
    void answerApproval(bool yes)
    {
        ScriptedUI::instance().dialogActions.push_back([this, yes](QDialog *dialog) {
            auto &sheet = dynamic_cast<GeneralApprovalSheet &>(*dialog);
            question = sheet.StaticText1().Text();
            (yes ? sheet.PushButton1() : sheet.PushButton2()).Push();
        });
    }
    // Reads the names from the file, not from the window's list, and sorts them so that two
    // results can be compared directly.
    QStringList tables()
    {
        return SqlFixture::column(path,
                                  QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    }

    // Members are destroyed in reverse order, so the window, declared last, is gone before the
    // temporary directory is.
    TempDir temp;
    QString path;
    QString proposal;
    // Starts at -1 so that the expected 0 can come only from a sheet that was really shown.
    int proposalSelection = -1;
    QString sheetTitle;
    QString question;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(TableActions, AddTableProposesAFreeNameAndSelectsTheNewTable)
{
    answerName(QStringLiteral("newtable"));
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas191")).push();
    EXPECT_EQ(proposal, QStringLiteral("newtable"));
    EXPECT_TRUE(tables().contains(QStringLiteral("newtable")));
    EXPECT_EQ(window->ListBox3().Cell(window->ListBox3().ListIndex(), 1), QStringLiteral("newtable"));

    answerName(QStringLiteral("select \"x\""));
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas191")).push();
    // The first table took "newtable", so the proposal moves on to "newtable1".
    EXPECT_EQ(proposal, QStringLiteral("newtable1"));
    EXPECT_TRUE(tables().contains(QStringLiteral("select \"x\"")));
    EXPECT_EQ(window->ListBox3().Cell(window->ListBox3().ListIndex(), 1), QStringLiteral("select \"x\""));

    // An existing name fails with the database's message and changes nothing.
    answerName(QStringLiteral("a"));
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas191")).push();
    EXPECT_TRUE(ScriptedUI::instance().messages.last().startsWith(QStringLiteral("You have an sql error: ")));
}

TEST_F(TableActions, DuplicateCopiesDefinitionRowsAndIndexes)
{
    selectOnly({QStringLiteral("orders")});
    answerName(QStringLiteral("orders copy"), true);
    duplicate();
    EXPECT_EQ(proposal, QStringLiteral("ordersCopy"));
    EXPECT_EQ(proposalSelection, 0) << "the proposal starts unselected";
    EXPECT_EQ(sheetTitle, QStringLiteral("QuorSQLite")) << "the sheet carries its own title, not the file's path";
    // The typed "orders copy" is created as orders_copy, its blank turned into an underscore. The
    // index names follow the new name: orders_date becomes orders_copy_date, and byn, which lacks
    // the table's name, becomes orders_copy_byn.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT d FROM orders_copy ORDER BY id")),
              QStringList({"x", "y"}));
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name="
                                                      "'orders_copy' ORDER BY name")),
              QStringList({"orders_copy_byn", "orders_copy_date"}));
    EXPECT_EQ(window->ListBox3().Cell(window->ListBox3().ListIndex(), 1), QStringLiteral("orders_copy"));

    // A hostile name is found by both lookups; without the box the copy has no rows.
    selectOnly({kOdd});
    answerName(QStringLiteral("b'\"c"), false);
    duplicate();
    // The source table has one row, so a count of 0 shows that the unticked box was obeyed. Inside
    // the quoted identifier the double quote of the name is doubled.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM \"b'\"\"c\"")), QStringLiteral("0"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());

    // Cancel and the empty name create nothing.
    const QStringList before = tables();
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) { dialog->reject(); });
    duplicate();
    answerName(QString());
    duplicate();
    EXPECT_EQ(ScriptedUI::instance().messages.last(),
              QStringLiteral("No table name was specified.  No table was created."));
    EXPECT_EQ(tables(), before);
}

TEST_F(TableActions, FailedDuplicateLeavesNoHalfMadeCopy)
{
    // The copy of index i is named dup_i, a name another table's index already has: the last
    // step fails after the table and its rows were made, and everything is undone.
    SqlFixture::run(path, QStringLiteral("CREATE TABLE src (v); INSERT INTO src VALUES (1); CREATE INDEX i ON src (v);"
                                         "CREATE TABLE other (x); CREATE INDEX dup_i ON other (x);"));
    // The tables were created behind the window's back; without this refresh src would have no row
    // to select.
    window->propagatetablenames();
    selectOnly({QStringLiteral("src")});
    answerName(QStringLiteral("dup"), true);
    duplicate();
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages.last().startsWith(QStringLiteral("You have an sql error: ")));
    EXPECT_FALSE(tables().contains(QStringLiteral("dup")));
    EXPECT_EQ(rowOf(QStringLiteral("dup")), -1);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM src")), QStringLiteral("1"));
}

TEST_F(TableActions, DropRemovesSelectedTablesAndReportsFailures)
{
    // Cancel drops nothing.
    selectOnly({QStringLiteral("a")});
    answerApproval(false);
    dropSelected();
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to delete table: a"));
    EXPECT_TRUE(tables().contains(QStringLiteral("a")));

    // Several tables, a heading row among the selection: one question, heading rows ignored.
    selectOnly({QStringLiteral("a"), kOdd});
    window->ListBox3().setSelected(0, true);
    answerApproval(true);
    dropSelected();
    // The question counts the rows that would be lost and leaves out table a, which has none.
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to delete tables: a, ") + kOdd +
                            QStringLiteral("\n\nTheir rows are deleted with them: 1 row of ") + kOdd + u'.');
    EXPECT_FALSE(tables().contains(QStringLiteral("a")));
    EXPECT_FALSE(tables().contains(kOdd));
    EXPECT_EQ(rowOf(QStringLiteral("a")), -1);
    EXPECT_EQ(rowOf(kOdd), -1);
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    for (int i = 0; i < chooser.ListCount(); ++i)
        EXPECT_NE(chooser.List(i), QStringLiteral("a"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
    // SetUp made four tables and two were dropped, so the heading counts 2.
    EXPECT_EQ(window->ListBox3().Cell(0, 0), QStringLiteral("TABLES (2)"));

    // A parent table whose rows are referenced cannot be dropped (foreign keys are on): the
    // drop is refused before anything is asked or dropped, naming the referring table; every
    // table of the run stays in every list.
    SqlFixture::run(path, QStringLiteral("CREATE TABLE gone (x); CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                                         "CREATE TABLE child (p REFERENCES parent (id)); INSERT INTO parent VALUES (1);"
                                         "INSERT INTO child VALUES (1);"));
    window->propagatetablenames();
    selectOnly({QStringLiteral("gone"), QStringLiteral("parent")});
    // The text of the previous question is still in the field. Cleared here, it stays empty only
    // if no approval sheet appears, which the last check relies on; the answer is queued all the
    // same, so that a sheet which did appear would be recorded.
    question.clear();
    answerApproval(true);
    dropSelected();
    EXPECT_TRUE(tables().contains(QStringLiteral("gone")));
    EXPECT_TRUE(tables().contains(QStringLiteral("parent")));
    EXPECT_NE(rowOf(QStringLiteral("parent")), -1);
    EXPECT_NE(rowOf(QStringLiteral("gone")), -1);
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_EQ(ScriptedUI::instance().messages[0],
              QStringLiteral("The table cannot be deleted: parent: FOREIGN KEY constraint failed (1 row of child "
                             "refers to it by p, ON DELETE NO ACTION).  Delete or change the rows that refer to it "
                             "first; nothing was deleted."));
    EXPECT_TRUE(question.isEmpty()) << question.toStdString();
}

TEST_F(TableActions, PrimaryKeyHelpersReadTheKeyColumns)
{
    EXPECT_TRUE(StructurePage::of(*window).schemashowsmultikeys(QStringLiteral("pair")));
    EXPECT_FALSE(StructurePage::of(*window).schemashowsmultikeys(QStringLiteral("orders")));
    EXPECT_FALSE(StructurePage::of(*window).schemashowsmultikeys(QStringLiteral("a")));
    EXPECT_FALSE(StructurePage::of(*window).schemashowsmultikeys(QStringLiteral("nosuchtable")));

    std::vector<QString> definitions{QStringLiteral("  k2 integer -- second"), QStringLiteral("v text"),
                                     QStringLiteral("K1 text")};
    // The result follows the order of the definitions, not that of the table's key: k2 stands
    // first and K1 third, giving "k2,k1". K1 matches in spite of its case, and v is skipped as no
    // key column.
    EXPECT_EQ(StructurePage::of(*window).schemagetmultikeystring(QStringLiteral("pair"), definitions),
              QStringLiteral("k2,k1"));
    // The call also edits the list it is given: the entry has lost its leading blanks and its
    // comment. With the single key of orders, below, the list stays as it was.
    EXPECT_EQ(definitions[0], QStringLiteral("k2 integer"));
    std::vector<QString> untouched{QStringLiteral("  id integer -- c")};
    EXPECT_EQ(StructurePage::of(*window).schemagetmultikeystring(QStringLiteral("orders"), untouched), QString());
    EXPECT_EQ(untouched[0], QStringLiteral("  id integer -- c"));
    std::vector<QString> none;
    EXPECT_EQ(StructurePage::of(*window).schemagetmultikeystring(QStringLiteral("pair"), none), QString());
}

TEST_F(TableActions, RenameStartsOnlyForAChangedName)
{
    platform::Listbox &list = window->ListBox3();
    const int row = rowOf(QStringLiteral("a"));
    list.setListIndex(row);
    StructurePage::of(*window).ListBox3_DoubleClick(list);
    // The double click stores the name before editing, and leaving the cell compares with it. The
    // cell still reads "a", so no rename starts.
    EXPECT_EQ(StructurePage::of(*window).talbleslistboxoldtablename, QStringLiteral("a"));
    StructurePage::of(*window).ListBox3_CellLostFocus(list, row, 1);
    EXPECT_FALSE(StructuralTasks::of(*window).changingbinarytablename);

    // Manual commit: the rename opens the transaction first.
    window->mySuperDb->setAUTOCOMMIT(false);
    list.setCell(row, 1, QStringLiteral("A"));
    StructurePage::of(*window).ListBox3_CellLostFocus(list, row, 1);
    // No events are handled between the call and this check, so the flag must be set before
    // CellLostFocus returns. A change of case alone counts as a new name.
    EXPECT_TRUE(StructuralTasks::of(*window).changingbinarytablename);
    EXPECT_TRUE(window->INTRANSACTION());

    // The window cannot go away while its rename runs: wait for it as a closing window would.
    QElapsedTimer clock;
    clock.start();
    while (window->runningtasks.load() > 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(window->runningtasks.load(), 0);
    EXPECT_FALSE(StructuralTasks::of(*window).changingbinarytablename);
    // SQLite takes "A" for the table's own name: the rename goes through a free name, and the
    // table is called "A" in the file and in the list.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    // The rename still sits in the transaction opened above; it must be committed before the
    // queries by path can find it.
    window->mySuperDb->SQLExecute(QStringLiteral("COMMIT"));
    // SQLite compares with = case-sensitively here, so a table still called "a" would give 0. The
    // LIKE query below makes sure that no intermediate name starting with "quor" is left behind.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'A'")),
              QStringLiteral("1"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'quor%'")),
              QStringLiteral("0"));
    EXPECT_GE(rowOf(QStringLiteral("A")), 0);
    EXPECT_EQ(rowOf(QStringLiteral("a")), -1);
}

TEST_F(TableActions, TheDropQuestionShowsTheBlanksOfATablesName)
{
    SqlFixture::run(path, QStringLiteral("CREATE TABLE \"Album \" (x); CREATE TABLE \" lead\" (y);"));
    window->propagatetablenames();
    selectOnly({QStringLiteral("Album ")});
    answerApproval(false);
    dropSelected();
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to delete table: \"Album \""));
    selectOnly({QStringLiteral("Album "), QStringLiteral(" lead"), QStringLiteral("a")});
    answerApproval(false);
    dropSelected();
    // Only names with a blank at either end are put in quotes; a stays bare. The order differs
    // from the one given to selectOnly, which put "Album " first.
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to delete tables: \" lead\", \"Album \", a"));
}
} // namespace
