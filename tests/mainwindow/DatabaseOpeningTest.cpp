// Opening databases into a real main window: plain and encrypted files, the open-file
// dialog, the start-up opening, closing, and connecting to the loopback cubeSQL server.
#include "mainwindow/TableBrowserMenu.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/InputApproval.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolItem.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "prefs/Prefsmodule.h"
#include "support/ControlContents.h"
#include "support/CubeSQLTestServer.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QFileInfo>
#include <optional>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {
// Holds a space and both kinds of quote, so a key that is pasted unescaped into SQL text, or cut
// at a space, fails the encrypted tests.
const QString key = QStringLiteral("s3cret 'key\"");

// sqlite3_open creates a missing file, so this both makes a database and adds to one. The return
// type must stay void for ASSERT_EQ, which on failure leaves this helper alone and not the calling
// test.
void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Answers the next key prompt by typing `typed` and pressing OK (or Cancel).
void answerKeyPrompt(const QString &typed, bool confirm, QString *prompt = nullptr, bool *masked = nullptr)
{
    // Queue this before the call that opens the file. The action runs later, while the dialog is
    // up, so it captures by value; `prompt` and `masked` are copied as pointers and must still
    // point at live variables then. The cast to a reference throws std::bad_cast when the dialog
    // that appears is not an InputApproval.
    ScriptedUI::instance().dialogActions.push_back([=](QDialog *dialog) {
        auto &input = dynamic_cast<InputApproval &>(*dialog);
        if (prompt)
            *prompt = input.StaticText1().Text();
        if (masked)
            *masked = input.EditField1().lineEdit()->echoMode() == QLineEdit::Password;
        QTest::keyClicks(input.EditField1().lineEdit(), typed);
        QTest::mouseClick((confirm ? input.PushButton3() : input.PushButton4()).button(), Qt::LeftButton);
    });
}

// Each test starts with a shown window that has no database yet, and a plain file beside it.
// Module1, Prefsmodule and ScriptedUI keep their state between tests in one process, so the first
// and last are reset here, and a test that changes a preference puts it back itself.
class DatabaseOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        TableBrowserMenu::Shared(); // the Window menu the openings enter
        ScriptedUI::instance().reset();
        Module1::resetHandOvers();
        plainPath = temp.path(QStringLiteral("plain file.sqlite"));
        // The tables are made out of alphabetical order and a view is added, so the list tests can
        // tell sorting from creation order and see that views are not counted as tables.
        runSql(plainPath, "CREATE TABLE zebra(a); CREATE TABLE apple(b); CREATE VIEW v AS SELECT 1;");
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
    }
    void TearDown() override { Module1::resetHandOvers(); }

    // Uses EXPECT_TRUE because ASSERT_TRUE cannot stand in a function that returns a value. The
    // key is set before the file is created, and the connection is closed before the path is
    // handed out, so the window under test is the only one on the file.
    QString makeEncryptedFile()
    {
        platform::SQLiteDatabase db;
        db.DatabaseFile = temp.path(QStringLiteral("secret.sqlite"));
        db.EncryptionKey = key;
        EXPECT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        db.SQLExecute(QStringLiteral("CREATE TABLE hidden(x)"));
        db.Close();
        return db.DatabaseFile;
    }

    // Members are destroyed in reverse order: the window goes first, with its connection, and the
    // folder its files lie in goes last. Keep `temp` declared above `window`.
    TempDir temp;
    QString plainPath;
    std::unique_ptr<TABLEBROWSER> window;
};
} // namespace

TEST_F(DatabaseOpening, ChosenFileOpensAndFillsTheTableLists)
{
    // The scripted file dialog takes its answer from this queue, so the path has to be there
    // before the dialog is asked for.
    ScriptedUI::instance().openFiles.push_back(plainPath);
    window->presentthefiledialogue();
    ASSERT_TRUE(window->myrealdb);
    EXPECT_EQ(window->Title(), plainPath);
    EXPECT_TRUE(window->windowopen);
    EXPECT_FALSE(window->isencrypted);
    // The two remembered places differ: lastdirectory holds the whole path of the file, while
    // dialogueinitialdirectory holds the folder it lies in.
    EXPECT_EQ(Prefsmodule::lastdirectory, plainPath);
    ASSERT_TRUE(Module1::dialogueinitialdirectory);
    EXPECT_EQ(Module1::dialogueinitialdirectory->NativePath(), temp.root());
    const auto &tables = window->ControlAs<platform::Listbox>(QStringLiteral("ListBox3"));
    // The list has four rows: a heading with the count in column 0, a blank row, then one row for
    // each table with its name in column 1. So two tables give "TABLES (2)" and three empty cells
    // here.
    EXPECT_EQ(listColumn(tables, 0), (QStringList{"TABLES (2)", "", "", ""}));
    EXPECT_EQ(listColumn(tables, 1), (QStringList{"", "", "apple", "zebra"}));
    const auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    EXPECT_EQ(popupRows(chooser), (QStringList{"Table Name", "apple", "zebra"}));
    EXPECT_EQ(chooser.ListIndex(), 0);
    EXPECT_TRUE(chooserItems(*window).contains(QStringLiteral("plain file.sqlite")));
    // Foreign keys came on: no complaint.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
    saveScreenshot(window.get(), "opened-plain-file");
}

TEST_F(DatabaseOpening, ManualCommitWindowOpensWithoutATransactionAndWithForeignKeysOn)
{
    // The preference is a global shared with later tests, so its value is kept here and put back
    // once the window has been opened under the changed one.
    const bool saved = Prefsmodule::openfilesasautomcommit;
    Prefsmodule::openfilesasautomcommit = false;
    TABLEBROWSER manual;
    manual.Show();
    ASSERT_TRUE(manual.openthedatabasefile(plainPath, QString()));
    manual.setTitle(plainPath);
    manual.opentheconnection();
    // readied twice above, as a database switch does
    Prefsmodule::openfilesasautomcommit = saved;

    EXPECT_FALSE(manual.INTRANSACTION());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
    // SQLite keeps foreign_keys for each connection and not in the file, so it must be asked
    // through the window's own connection. The answer is one row with one column, 1 when on;
    // IdxField counts from 1.
    const auto answer = manual.mySuperDb->SQLSelect(QStringLiteral("PRAGMA foreign_keys"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->IdxField(1).StringValue(), QStringLiteral("1"));
    // Another connection can write: the window holds no lock from its opening.
    sqlite3 *other = nullptr;
    // No busy timeout is set on this connection, so a lock held by the window would fail the
    // insert at once with SQLITE_BUSY.
    sqlite3_open(plainPath.toUtf8().constData(), &other);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO zebra VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // One Window-menu entry for the window however often it is readied.
    int entries = 0;
    const platform::MenuItem &menu = manual.MenuItemNamed(QStringLiteral("WindowMenu"));
    for (int i = 0; i < menu.Count(); ++i)
        entries += menu.Item(i).Text() == plainPath ? 1 : 0;
    // Counted by text over the whole menu: an opening that added its entry without looking for an
    // earlier one would give 2. The fixture's own window has opened nothing, so it adds no entry
    // with this path.
    EXPECT_EQ(entries, 1);
}

// Whoever opens the file, its connection commits as the window shows: a change in an
// autocommit window is in the file at once, with no transaction left open behind it.
TEST_F(DatabaseOpening, AutocommitWindowCommitsEachChangeWhoeverOpenedTheFile)
{
    const bool saved = Prefsmodule::openfilesasautomcommit;
    Prefsmodule::openfilesasautomcommit = true;
    TABLEBROWSER opened;
    opened.Show();
    ASSERT_TRUE(opened.openthedatabasefile(plainPath, QString()));
    opened.opentheconnection();
    Prefsmodule::openfilesasautomcommit = saved;
    opened.mySuperDb->SQLExecute(QStringLiteral("INSERT INTO zebra VALUES (7)"));
    EXPECT_FALSE(opened.INTRANSACTION());
    // A second connection sees committed rows only. The table starts empty, so a committed insert
    // counts 1 and one still waiting in a transaction would count 0.
    sqlite3 *other = nullptr;
    sqlite3_open(plainPath.toUtf8().constData(), &other);
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM zebra", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1) << "the change waits in a transaction nobody ends";
    // The statement must be finalized first: sqlite3_close refuses with SQLITE_BUSY while one is
    // outstanding.
    sqlite3_finalize(count);
    sqlite3_close(other);
}

TEST_F(DatabaseOpening, CancelledFileDialogueClosesTheWindow)
{
    // Nothing was queued in openFiles since SetUp's reset, and the scripted dialog takes that as a
    // cancel.
    window->presentthefiledialogue();
    EXPECT_TRUE(window->IsClosed());
}

TEST_F(DatabaseOpening, EncryptedFileOpensWithTheRightKeyOnly)
{
    const QString path = makeEncryptedFile();
    QString prompt;
    bool masked = false;
    answerKeyPrompt(key, true, &prompt, &masked);
    ASSERT_TRUE(window->openthedatabasefile(path, QStringLiteral("QuorSQLite Opening db from Timer 1 Event")));
    EXPECT_EQ(prompt, QFileInfo(path).fileName() + QChar(13) + QStringLiteral("Encryption Key:"));
    EXPECT_TRUE(masked);
    EXPECT_TRUE(window->isencrypted);
    // The key does not stay in the answer globals.
    EXPECT_TRUE(Module1::dialoguetext.isEmpty());
    EXPECT_FALSE(Module1::modalresponse);
    // Reading a table that was made under the key shows that the connection really can decrypt the
    // file, beyond the flags checked above.
    EXPECT_TRUE(window->myrealdb->SQLSelect(QStringLiteral("SELECT * FROM hidden")));

    // A second window is needed because a wrong key closes the window it was given to, unlike a
    // cancelled prompt.
    TABLEBROWSER second;
    second.Show();
    answerKeyPrompt(QStringLiteral("wrong"), true);
    EXPECT_FALSE(second.openthedatabasefile(path, QString()));
    // The script is not reset between the two openings, so exactly one message and one beep also
    // prove that the right key raised neither.
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("This key does not authenticate")});
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_TRUE(second.IsClosed());
    EXPECT_TRUE(Module1::dialoguetext.isEmpty());
}

TEST_F(DatabaseOpening, CancelledKeyOrOtherFailureLeavesTheWindowOpen)
{
    const QString path = makeEncryptedFile();
    // Text is typed before Cancel is pressed, so an opening that used the text in spite of the
    // cancel would show up as a message.
    answerKeyPrompt(QStringLiteral("typed"), false);
    EXPECT_FALSE(window->openthedatabasefile(path, QString()));
    EXPECT_FALSE(window->IsClosed());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_FALSE(window->myrealdb->IsConnected());

    // The same window is used again after the cancel. Its one message comes from this missing
    // file, as the cancel left none.
    EXPECT_FALSE(window->openthedatabasefile(temp.path(QStringLiteral("missing.sqlite")), QString()));
    EXPECT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_FALSE(window->IsClosed());
}

TEST_F(DatabaseOpening, StartUpTimerOpensTheDocumentItsWindowWasMadeFor)
{
    // The window is made while the global says "odoc", and the global is changed before the timer
    // runs. A window that read the global late would see "oapp" and not open its document.
    Module1::lastaevent = QStringLiteral("odoc");
    TABLEBROWSER made(QStringLiteral("odoc"), std::make_shared<platform::FolderItem>(plainPath));
    made.Show();
    // A later request changes the globals; the window keeps what it was made for.
    Module1::lastaevent = QStringLiteral("oapp");
    // Called directly, so the test does not depend on when the timer would fire.
    made.Timer1_Action();
    ASSERT_TRUE(made.myrealdb);
    EXPECT_TRUE(made.windowopen);
    EXPECT_EQ(made.Title(), plainPath);
    EXPECT_FALSE(made.openingfile); // consumed by the successful opening
    EXPECT_FALSE(made.awaitsopening());

    // Running again with the same file does nothing.
    const auto held = made.myrealdb;
    made.Timer1_Action();
    EXPECT_EQ(made.myrealdb, held);
}

TEST_F(DatabaseOpening, CloseDatabaseNeedsAnOpenDatabase)
{
    window->closethedatabaseNEW();
    EXPECT_FALSE(window->IsClosed());
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("No database was open.")});
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);

    ASSERT_TRUE(window->openthedatabasefile(plainPath, QString()));
    window->closethedatabaseNEW();
    EXPECT_TRUE(window->IsClosed());
    // The window object outlives its closing because the fixture owns it, so its database can
    // still be asked whether it is connected.
    EXPECT_FALSE(window->myrealdb->IsConnected());
}

TEST_F(DatabaseOpening, ServerConnectionListsDatabasesAndSwitches)
{
    CubeSQLTestServer server(temp.root(), QStringLiteral("admin"), QStringLiteral("s3cret"));
    ASSERT_TRUE(server.start());
    runSql(server.addDatabase(QStringLiteral("sales")), "CREATE TABLE orders(id)");
    // The name has a space, which tests the quoting in USE DATABASE below, and the tables are made
    // out of order to show that the list sorts them.
    runSql(server.addDatabase(QStringLiteral("my stock")), "CREATE TABLE items(id); CREATE TABLE bins(id)");
    // The port is handed over as one text, the number, a space and the protocol: port 5000 would
    // give "5000 tcp".
    const QString port = QString::number(server.port()) + QStringLiteral(" tcp");

    // The server is waited for on a task: each step is over once the window has told it.
    const auto connect = [&](const QString &password) {
        // Empty until the window reports, which tells "no answer yet" from a refusal. The callback
        // writes to this local by reference, so the wait below must come before the return; after
        // ten seconds without an answer the result counts as false.
        std::optional<bool> connected;
        EXPECT_TRUE(window->connecttoserver(QStringLiteral("LocalHost"), QStringLiteral("admin"), password, port,
                                            QString(), [&connected](bool made) { connected = made; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return connected.has_value(); }, 10000));
        return connected.value_or(false);
    };
    const auto switchTo = [&](const QString &name) {
        // The switch takes no callback here, so its end is seen by polling connecting() while
        // qWaitFor keeps the event loop running.
        window->switchserverdatabase(name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->connecting(); }, 10000));
    };
    EXPECT_FALSE(connect(QStringLiteral("wrong")));
    EXPECT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_FALSE(window->AMConnectedtoServer);

    // Clears the refusal's message, so the empty list checked below speaks for the successful
    // connection alone. The same window connects after being refused.
    ScriptedUI::instance().reset();
    ASSERT_TRUE(connect(QStringLiteral("s3cret")));
    EXPECT_TRUE(window->AMConnectedtoServer);
    EXPECT_EQ(window->myServerdb->Host, QStringLiteral("127.0.0.1"));
    // The databases stand in the order they were added to the server, not sorted as the tables
    // are. Connecting lists them but opens none, so windowopen stays false until a switch.
    EXPECT_EQ(chooserItems(*window), (QStringList{"sales", "my stock"}));
    EXPECT_FALSE(window->windowopen);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();

    switchTo(QStringLiteral("my stock"));
    EXPECT_TRUE(window->windowopen);
    EXPECT_TRUE(server.sqlTexts().contains(QStringLiteral("USE DATABASE 'my stock'")))
        << server.sqlTexts().join('|').toStdString();
    const auto &tables = window->ControlAs<platform::Listbox>(QStringLiteral("ListBox3"));
    EXPECT_EQ(listColumn(tables, 1), (QStringList{"", "", "bins", "items"}));

    switchTo(QStringLiteral("nosuch"));
    ASSERT_FALSE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_TRUE(ScriptedUI::instance().messages.last().startsWith(
        QStringLiteral("Error while opening database: nosuch Error: ")));
    // A failed switch leaves the earlier database in use.
    EXPECT_EQ(window->myServerdb->DatabaseName(), QStringLiteral("my stock"));
    // `server` is local and is destroyed before the fixture's window, so the connection is closed
    // while the server still stands.
    window->myServerdb->Close();
}
