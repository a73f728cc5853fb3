// The Content page's record commands on a real database file in a real main window: choosing
// a table, deleting the selected rows (button and Delete key), deleting every row, duplicating
// the current row, adding a row, and the header sort. Each checks the file through a second
// connection as well as the grid, and each failure path checks that nothing was lost.
#include "recordwrites/RecordWrites.h"
#include "content/ContentPage.h"
#include "contentrows/ContentLoadState.h"
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "dialogs/SaveChangesModal.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The triggers make a delete fail on demand: keeplocked for one row of people, keepall for each
// row of guarded. The table named order is an SQL keyword and needs quoting, and the ages 30, 10,
// 9 and 100 sort differently as text than as numbers.
const char *kFixture = R"(
CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, age INTEGER);
INSERT INTO people VALUES (1, 'ann', 30), (2, 'locked', 10), (3, 'cy', 9), (4, 'dee', 100);
CREATE TRIGGER keeplocked BEFORE DELETE ON people WHEN old.name = 'locked' BEGIN SELECT RAISE(ABORT, 'locked row'); END;
CREATE TABLE guarded (v TEXT);
INSERT INTO guarded VALUES ('a'), ('b');
CREATE TRIGGER keepall BEFORE DELETE ON guarded BEGIN SELECT RAISE(ABORT, 'kept'); END;
CREATE TABLE "order" (v TEXT);
INSERT INTO "order" VALUES ('x'), ('y');
CREATE TABLE multi (a INTEGER, b INTEGER, PRIMARY KEY (a, b));
INSERT INTO multi VALUES (1, 1);
CREATE TABLE allshadow (rowid TEXT, oid TEXT, _rowid_ TEXT, v TEXT);
INSERT INTO allshadow VALUES ('r', 'o', 'u', 'v');
CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT DEFAULT 'abc');
)";

// A test picks a table with choose(), marks rows with select() and runs a command with press(), or
// with a key on the grid. It then compares the grid, read through gridColumn(), with the file,
// read through SqlFixture. The two can differ on purpose while a transaction is open.
class ContentRecordCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        // With this off, picking a table starts no load of its own, and choose() alone decides
        // when the rows arrive.
        Prefsmodule::loadrecsimmediately = false;
        Prefsmodule::limitqueryresult = false;
        path = temp.path(QStringLiteral("records.sqlite"));
        SqlFixture::run(path, QString::fromLatin1(kFixture));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->mySuperDb->setAUTOCOMMIT(true);
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }
    platform::PopupMenu &chooser() { return window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")); }

    // Chooses the table in the chooser and loads all its rows at once.
    void choose(const QString &table)
    {
        // Setting the index is what makes the window build the table's model; nothing else here
        // does so. A name missing from the chooser leaves the old choice, which the assertion
        // below catches.
        for (int i = 0; i < chooser().ListCount(); ++i)
            if (chooser().List(i) == table)
                chooser().setListIndex(i);
        ASSERT_EQ(chooser().Text(), table);
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        ContentPage::of(*window).loadlimitedrecordset(QString(), QString(), false);
    }

    void select(std::initializer_list<int64_t> rows)
    {
        // selectedrows counts from one, so it starts with a filler in slot 0: selecting rows 2 and
        // 0 gives 0, 2, 0. The selected flags count from zero, one per row, and need their size
        // before they are set. Both must describe the same rows.
        grid().selectedrows = platform::Array<int64_t>{0};
        grid().selected.Clear();
        grid().selected.Redim(grid().listcount() - 1);
        for (int64_t row : rows) {
            grid().selectedrows.Append(row);
            grid().selected[row] = 1;
        }
    }

    // Runs the button's action directly, without mouse events. The assertion before the call
    // matters because an unset action cannot be invoked.
    void press(const char *button)
    {
        auto &footer = window->ControlAs<FooterBarCanvas>(QString::fromLatin1(button));
        ASSERT_TRUE(footer.Action);
        footer.Action(footer);
        // A deletion runs on a task: its end is what the user waits for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
    }

    QStringList gridColumn(int64_t column)
    {
        QStringList texts;
        for (int64_t row = 0; row < grid().listcount(); ++row)
            texts << grid().cell(row, column);
        return texts;
    }

    // Reads the names from the file and not from the grid, ordered by id, so the result can be
    // compared with the grid after a load.
    QStringList names() { return SqlFixture::column(path, QStringLiteral("SELECT name FROM people ORDER BY id")); }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(ContentRecordCommands, ChoosingATableLoadsItAndTableNameEmptiesTheGrid)
{
    Prefsmodule::loadrecsimmediately = true;
    for (int i = 0; i < chooser().ListCount(); ++i)
        if (chooser().List(i) == QLatin1String("people"))
            chooser().setListIndex(i);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid().listcount() == 4; }, 10000));
    EXPECT_EQ(gridColumn(1), QStringList({"ann", "locked", "cy", "dee"}));
    saveScreenshot(window.get(), QStringLiteral("content-people"));

    // Row 0 is the placeholder. Choosing it must also clear the current row and the last
    // condition, since both belonged to the table just left.
    chooser().setListIndex(0);
    EXPECT_EQ(grid().listcount(), 0);
    EXPECT_EQ(grid().listindex(), -1);
    EXPECT_TRUE(grid().lastwhere.isEmpty());
}

TEST_F(ContentRecordCommands, DeleteButtonRemovesExactlyTheSelectedRows)
{
    choose(QStringLiteral("people"));
    // The rows are given out of order. Removing by position one after another could then hit a
    // wrong row, so the survivors locked and dee are checked by name.
    select({2, 0});
    press("Canvas5");
    EXPECT_EQ(names(), QStringList({"locked", "dee"}));
    EXPECT_EQ(gridColumn(1), QStringList({"locked", "dee"}));
    EXPECT_EQ(grid().selectedrows.Ubound(), 0);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(ContentRecordCommands, AFailingRowKeepsEverySelectedRow)
{
    choose(QStringLiteral("people"));
    // Row 0 could be deleted by itself, but the trigger stops row 1. That ann is still there shows
    // the selection is deleted as one unit.
    select({0, 1, 3});
    press("Canvas5");
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList({"You have an sql error: locked row"}));
    EXPECT_EQ(names(), QStringList({"ann", "locked", "cy", "dee"}));
    EXPECT_EQ(gridColumn(1), QStringList({"ann", "locked", "cy", "dee"}));
}

TEST_F(ContentRecordCommands, ManualCommitDeleteStaysInTheOpenTransaction)
{
    window->mySuperDb->setAUTOCOMMIT(false);
    choose(QStringLiteral("people"));
    select({3});
    press("Canvas5");
    EXPECT_TRUE(window->INTRANSACTION());
    EXPECT_EQ(gridColumn(1), QStringList({"ann", "locked", "cy"}));
    // Not committed: another connection still sees the row, and a rollback keeps it.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM people")), QStringLiteral("4"));
    // The rollback must come before the names are read again. It ends the transaction that the
    // delete left open, and dee is back in the list.
    window->mySuperDb->rollback();
    EXPECT_EQ(names(), QStringList({"ann", "locked", "cy", "dee"}));
}

TEST_F(ContentRecordCommands, DeleteKeyDeletesOnlyAfterTheQuestion)
{
    choose(QStringLiteral("people"));
    select({0});
    QTest::keyClick(&grid(), Qt::Key_Backspace); // no answer: the dialog closes as Cancel
    EXPECT_EQ(ScriptedUI::instance().modalTitles.size(), 1);
    EXPECT_EQ(names().size(), 4);

    QString question;
    // The answer is queued before the key press because the dialog is modal and the press does not
    // return until it closes. The cast throws if another kind of dialog appears.
    ScriptedUI::instance().dialogActions.push_back([&question](QDialog *dialog) {
        auto &modal = dynamic_cast<GeneralApprovalModal &>(*dialog);
        question = modal.StaticText1().Text();
        modal.PushButton1().Push();
    });
    select({0});
    QTest::keyClick(&grid(), Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks.load() == 0; }, 30000));
    EXPECT_EQ(question, QStringLiteral("Do you want to delete all selected rows?"));
    EXPECT_EQ(names(), QStringList({"locked", "cy", "dee"}));
    EXPECT_EQ(gridColumn(1), QStringList({"locked", "cy", "dee"}));
}

TEST_F(ContentRecordCommands, DeleteAllEmptiesTheTableOnlyWhenConfirmedAndSucceeded)
{
    // Queues the answer for one dialog: the first button confirms, the third declines. Each press
    // below needs its own answer queued beforehand.
    auto answer = [](bool confirm) {
        ScriptedUI::instance().dialogActions.push_back([confirm](QDialog *dialog) {
            auto &modal = dynamic_cast<SaveChangesModal &>(*dialog);
            confirm ? modal.PushButton1().Push() : modal.PushButton3().Push();
        });
    };
    choose(QStringLiteral("order"));
    answer(false);
    press("Canvas5223");
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM \"order\"")), QStringLiteral("2"));
    EXPECT_EQ(grid().listcount(), 2);
    answer(true);
    press("Canvas5223");
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM \"order\"")), QStringLiteral("0"));
    EXPECT_EQ(grid().listcount(), 0);

    choose(QStringLiteral("guarded"));
    // Clears what the earlier part recorded, so the message and the absent sound checked below
    // belong to the failing delete.
    ScriptedUI::instance().reset();
    answer(true);
    press("Canvas5223");
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList({"You have an sql error: kept"}));
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
    EXPECT_EQ(grid().listcount(), 2);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM guarded")), QStringLiteral("2"));
}

TEST_F(ContentRecordCommands, DuplicateCopiesTheCurrentRowBelowIt)
{
    // The name mixes both kinds of quote and the age is NULL, so a copy built from unescaped cell
    // texts would break or turn NULL into a value. The update runs before the rows are loaded.
    SqlFixture::run(path, QStringLiteral("UPDATE people SET name = 'O''Neil \"cy\"', age = NULL WHERE id = 3"));
    choose(QStringLiteral("people"));
    grid().listindex(2);
    press("Canvas4");
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT name FROM people WHERE id = 5")),
              QStringLiteral("O'Neil \"cy\""));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT age FROM people WHERE id = 5")), QStringLiteral("<null>"));
    // The highest id is 4, so the copy gets 5. In the grid it goes to row 3, right below its
    // source and above dee, although by id it comes last; the sort mark is therefore cleared.
    ASSERT_EQ(grid().listcount(), 5);
    EXPECT_EQ(grid().cell(3, 0), QStringLiteral("5"));
    EXPECT_EQ(grid().cell(3, 1), QStringLiteral("O'Neil \"cy\""));
    EXPECT_TRUE(grid().cellisnull(3, 2));
    EXPECT_EQ(grid().cell(3, grid().columncount), QStringLiteral("5"));
    EXPECT_EQ(grid().listindex(), 3);
    EXPECT_EQ(grid().lastsortcolumn, -1);
}

// In multi the key spans two columns, so no single new number makes a copy unique. In allshadow no
// expression can name one row, so the delete is refused with a message.
TEST_F(ContentRecordCommands, RowsThatCannotBeToldApartAreNeitherDuplicatedByKeyNorDeleted)
{
    choose(QStringLiteral("multi"));
    grid().listindex(0);
    press("Canvas4");
    EXPECT_EQ(
        ScriptedUI::instance().messages,
        QStringList({"This table has multiple primary keys.  You can not duplicate this record without violating the "
                     "primary key clause."}));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM multi")), QStringLiteral("1"));

    choose(QStringLiteral("allshadow"));
    ASSERT_TRUE(ContentLoadState::of(*window).contentreadonly());
    ScriptedUI::instance().reset();
    select({0});
    press("Canvas5");
    EXPECT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM allshadow")), QStringLiteral("1"));
}

TEST_F(ContentRecordCommands, HeaderClicksSortAscendingThenDescending)
{
    choose(QStringLiteral("people"));
    // The grid keeps the clicked column counted from zero, while the handler takes it counted from
    // one: a click on age sets 2 and passes 3.
    auto click = [&](int64_t column) {
        grid().resizecolumn = column;
        grid().ClickedOnHeadertoSortColumn(grid(), column + 1);
    };
    click(2);
    EXPECT_EQ(gridColumn(2), QStringList({"9", "10", "30", "100"})); // numeric, not text order
    EXPECT_EQ(grid().lastsortdirection, QStringLiteral("A"));
    click(2);
    EXPECT_EQ(gridColumn(2), QStringList({"100", "30", "10", "9"}));
    // Another column starts ascending again, even though the last sort on age was descending.
    click(1);
    EXPECT_EQ(gridColumn(1), QStringList({"ann", "cy", "dee", "locked"}));
    EXPECT_EQ(grid().lastsortdirection, QStringLiteral("A"));
}

TEST_F(ContentRecordCommands, AddOpensANewRowAndASecondPressInsertsIt)
{
    choose(QStringLiteral("notes"));
    press("Canvas6");
    // The table is empty, so the one grid row is the new, unsaved one at index 0. The selection's
    // upper bound of 1 means one selected row, because slot 0 is the filler.
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_TRUE(RecordWrites::of(*window).addingarecord);
    EXPECT_TRUE(grid().recordwasedited);
    EXPECT_EQ(grid().editrow, 0);
    EXPECT_EQ(grid().dirtycols.Ubound(), grid().columncount);
    EXPECT_EQ(grid().selectedrows.Ubound(), 1);
    press("Canvas6");
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM notes")), QStringLiteral("1"));
    // The insert must go to the chosen table alone, so the row count of people is checked too.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM people")), QStringLiteral("4"));
}

} // namespace
