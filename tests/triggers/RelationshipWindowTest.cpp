// The relationships window over a real main window: its table lists, the field lists read
// from the table's own description (PRAGMA table_info on a file, the server's answer on a
// cubeSQL connection) with the primary-key fields tagged, the key flags, Okay that does
// nothing, Escape and Cancel, the edit-mode prefill and the Edit commands on the description.
#include "controls/ViewEditorListbox.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "support/CubeSQLTestServer.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/WindowOnFile.h"
#include "triggers/CreateRelationshipWin.h"
#include "triggers/TriggersPage.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A main window is opened on a database made from this script, and the relationships window is
// then driven over it with real key presses and mouse clicks. The fixture sets the main window and
// the modal flag in Module1 before the shared window is asked for, and closes that window after
// each test so the next one starts fresh. The tests read the popups, labels and description field
// back. The last test needs no file: it builds its own main window on a connection to a local test
// server.
const char *kScript =
    "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT);"
    "CREATE TABLE \"line items\" (order_id INTEGER, line INTEGER, sku TEXT, PRIMARY KEY (order_id, line));"
    "CREATE TABLE notes (body TEXT);";

QStringList rows(const platform::PopupMenu &popup)
{
    QStringList texts;
    for (int i = 0; i < popup.ListCount(); ++i)
        texts << popup.List(i);
    return texts;
}

// Reads the row tags as text, in row order. A primary-key field gives "primary" and any other
// field an empty string, so the result lines up index by index with rows().
QStringList tags(const platform::PopupMenu &popup)
{
    QStringList texts;
    for (int i = 0; i < popup.ListCount(); ++i)
        texts << popup.RowTag(i).toString();
    return texts;
}

// Picks the row reading `text` with the keyboard, as a user steps through a closed popup.
void pick(platform::PopupMenu &popup, const QString &text)
{
    // Home gives a known starting row whatever was chosen before. For "sku" in order_id, line,
    // sku, two Down keys follow; for the first row, none. The row count bounds the loop, so a
    // missing text ends it.
    QComboBox *combo = popup.comboBox();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < popup.ListCount() && popup.Text() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but goes on
    // with its next line.
    ASSERT_EQ(popup.Text(), text);
}

class RelationshipWindow : public WindowOnFile {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, with relationships
        // still null.
        ASSERT_TRUE(openOn(QString::fromUtf8(kScript)));
        Module1::pwindow = window.get();
        // Starts as true so that a test can see closing the window turn it to false.
        Module1::modalresponse = true;
    }
    void TearDown() override
    {
        // Null when the test never opened the window or when the closed window has already been
        // destroyed. Closing comes before the base TearDown, while the main window that
        // Module1::pwindow points to is still there.
        if (relationships)
            relationships->Close();
        WindowOnFile::TearDown();
    }
    // Shared() hands out the current window, or a new one after the last was closed, so a test may
    // call this again after closing. The pointer is kept for TearDown and for checks made after a
    // close.
    CreateRelationshipWin &open()
    {
        relationships = &CreateRelationshipWin::Shared();
        relationships->Show();
        return *relationships;
    }

    // A QPointer turns null by itself when the window is destroyed, so it can be tested after a
    // close, when a plain reference could dangle.
    QPointer<CreateRelationshipWin> relationships;
};

TEST_F(RelationshipWindow, OpensOverItsMainWindowWithTheTablesListed)
{
    CreateRelationshipWin &win = open();
    // One pixel of difference is allowed because the centre of an integer rectangle is rounded
    // when the width is even.
    EXPECT_EQ(win.windowTitle(), QStringLiteral("Relationships"));
    // Hanging from its main window's title bar, centred across it (the one placement).
    EXPECT_LE(std::abs(win.frameGeometry().center().x() - window->frameGeometry().center().x()), 1);
    // frameGeometry includes the title bar and geometry does not, so this window's outer top edge
    // meets the lower edge of the main window's title bar.
    EXPECT_EQ(win.frameGeometry().top(), window->geometry().top());
    const QStringList tables{QStringLiteral("customers"), QStringLiteral("line items"), QStringLiteral("notes")};
    EXPECT_EQ(rows(win.PopupMenu1()), tables);
    EXPECT_EQ(rows(win.PopupMenu4()), tables);
    // No table is chosen yet, so there are no fields to list and both key flags read "No".
    EXPECT_EQ(win.PopupMenu2().ListCount(), 0);
    EXPECT_EQ(win.StaticText11().Text(), QStringLiteral("No"));
    EXPECT_EQ(win.StaticText12().Text(), QStringLiteral("No"));
    EXPECT_TRUE(win.windowopen);
    // A few controls against their designed places (window coordinates).
    const auto place = [](const platform::Control &c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); };
    EXPECT_EQ(place(win.PopupMenu5()), QRect(110, 204, 168, 20));
    EXPECT_EQ(place(win.EditField1()), QRect(19, 287, 269, 85));
    EXPECT_EQ(place(win.PushButton2()), QRect(87, 397, 90, 20));
    EXPECT_EQ(win.StaticText9().Text(), QStringLiteral("Record New Relationship"));
    saveScreenshot(&win, QStringLiteral("triggers_relationships_window"));
}

TEST_F(RelationshipWindow, FieldListsComeFromTheTablesOwnDescription)
{
    CreateRelationshipWin &win = open();
    pick(win.PopupMenu1(), QStringLiteral("line items"));
    EXPECT_EQ(rows(win.PopupMenu2()), (QStringList{"order_id", "line", "sku"}));
    // The key of "line items" spans two columns, and both are tagged, not just the first.
    EXPECT_EQ(tags(win.PopupMenu2()), (QStringList{"primary", "primary", ""}));
    pick(win.PopupMenu2(), QStringLiteral("line"));
    EXPECT_EQ(win.StaticText11().Text(), QStringLiteral("Yes"));
    pick(win.PopupMenu2(), QStringLiteral("sku"));
    EXPECT_EQ(win.StaticText11().Text(), QStringLiteral("No"));

    // The To side fills its own field list and flag only.
    pick(win.PopupMenu4(), QStringLiteral("customers"));
    EXPECT_EQ(rows(win.PopupMenu5()), (QStringList{"id", "name"}));
    pick(win.PopupMenu5(), QStringLiteral("id"));
    EXPECT_EQ(win.StaticText12().Text(), QStringLiteral("Yes"));
    // Still the answer for "sku" on the From side, although "id" on the To side is a key.
    EXPECT_EQ(win.StaticText11().Text(), QStringLiteral("No"));
    EXPECT_EQ(rows(win.PopupMenu2()), (QStringList{"order_id", "line", "sku"}));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);
}

TEST_F(RelationshipWindow, OkayDoesNothingAndEscapeCloses)
{
    CreateRelationshipWin &win = open();
    QTest::mouseClick(win.PushButton1().button(), Qt::LeftButton);
    EXPECT_FALSE(win.IsClosed());
    QTest::keyClick(&win, Qt::Key_Return);
    EXPECT_FALSE(win.IsClosed());
    QTest::keyClick(&win, Qt::Key_Escape);
    // Closing may or may not have destroyed the window by now, so both a null pointer and a closed
    // window pass. The reference win is not used after this point.
    EXPECT_FALSE(relationships && !relationships->IsClosed());
    EXPECT_FALSE(Module1::modalresponse);
    // The next request makes a new window.
    Module1::modalresponse = true;
    CreateRelationshipWin &again = open();
    QTest::mouseClick(again.PushButton2().button(), Qt::LeftButton);
    EXPECT_FALSE(relationships && !relationships->IsClosed());
    EXPECT_FALSE(Module1::modalresponse);
}

TEST_F(RelationshipWindow, EditModeFillsTheFormFromTheSelectedRow)
{
    ViewEditorListbox &list = TriggersPage::of(*window).ListBox1();
    list.setColumnCount(7);
    // The columns are the From table, field and key flag, the To table, field and key flag, and
    // the description. "ID" is written in capitals to show that the field is found whatever its
    // case: the popup selects "id".
    const int row = list.AddRow(QStringList{"customers", "ID", "yes", "line items", "sku", "1", "abc"});
    list.setListIndex(row);
    // The task has to be set before the window opens, because the form is filled from the list's
    // selected row on opening.
    CreateRelationshipWin::setrelationshiptask(*window, QStringLiteral("Edit"));
    CreateRelationshipWin &win = open();
    EXPECT_EQ(win.PopupMenu1().Text(), QStringLiteral("customers"));
    EXPECT_EQ(win.PopupMenu2().Text(), QStringLiteral("id"));
    // The prefill writes the flags in capitals, YES and NO, where a choice made by hand writes Yes
    // and No.
    EXPECT_EQ(win.StaticText11().Text(), QStringLiteral("YES"));
    EXPECT_EQ(win.PopupMenu4().Text(), QStringLiteral("line items"));
    EXPECT_EQ(win.PopupMenu5().Text(), QStringLiteral("sku"));
    EXPECT_EQ(win.StaticText12().Text(), QStringLiteral("NO"));
    EXPECT_EQ(win.EditField1().Text(), QStringLiteral("abc"));
    // The whole description is selected, so typing replaces it.
    EXPECT_EQ(win.EditField1().SelLength(), 3);
}

TEST_F(RelationshipWindow, EditCommandsActOnTheDescriptionOnceItHadTheFocus)
{
    CreateRelationshipWin &win = open();
    ScriptedUI &ui = ScriptedUI::instance();
    ui.clipboard = QStringLiteral("XY");
    // Before the description had the focus: nothing changes; Cut still reports handled.
    EXPECT_TRUE(win.HandleMenuItem(QStringLiteral("EditCut")));
    EXPECT_FALSE(win.HandleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_EQ(win.EditField1().Text(), QString());
    EXPECT_EQ(ui.clipboard, QStringLiteral("XY"));

    QTextEdit *edit = win.EditField1().textEdit();
    win.activateWindow();
    // A widget gets keyboard focus only in an active window, so the test waits for that before
    // clicking into the field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    // The Edit commands look at this pointer; the click has to set it before they change the text.
    ASSERT_EQ(win.isfocus, &win.EditField1());
    QTest::keyClicks(edit, QStringLiteral("abcdef"));
    ASSERT_EQ(win.EditField1().Text(), QStringLiteral("abcdef"));

    // Start 2 and length 2 select "cd" in "abcdef". Pasting "XY" over it leaves the caret behind
    // the inserted text, at 4.
    win.EditField1().setSelection(2, 2);
    EXPECT_TRUE(win.HandleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_EQ(win.EditField1().Text(), QStringLiteral("abXYef"));
    EXPECT_EQ(win.EditField1().SelStart(), 4);

    win.EditField1().setSelection(1, 3);
    // Copy does its work and still returns false, as do Select All and Clear below; Paste and Cut
    // return true here.
    EXPECT_FALSE(win.HandleMenuItem(QStringLiteral("EditCopy")));
    EXPECT_EQ(ui.clipboard, QStringLiteral("bXY"));

    EXPECT_FALSE(win.HandleMenuItem(QStringLiteral("EditSelectAll")));
    EXPECT_EQ(win.EditField1().SelLength(), 6);

    // Only "b" is selected, yet Cut takes the whole text to the clipboard and empties the field.
    win.EditField1().setSelection(1, 1);
    EXPECT_TRUE(win.HandleMenuItem(QStringLiteral("EditCut")));
    EXPECT_EQ(ui.clipboard, QStringLiteral("abXYef"));
    EXPECT_EQ(win.EditField1().Text(), QString());

    QTest::keyClicks(edit, QStringLiteral("gone"));
    EXPECT_FALSE(win.HandleMenuItem(QStringLiteral("EditClear")));
    EXPECT_EQ(win.EditField1().Text(), QString());
    // Clear empties the field without touching the clipboard, which still holds the text from Cut.
    EXPECT_EQ(ui.clipboard, QStringLiteral("abXYef"));
}

// On a cubeSQL connection the field list is what the server answers for the table.
TEST(RelationshipWindowOnServer, FieldListsComeFromTheServer)
{
    TempDir dir;
    CubeSQLTestServer server{dir.root(), QStringLiteral("admin"), QStringLiteral("pw")};
    ASSERT_TRUE(server.start());
    sqlite3 *db = nullptr;
    // The table is written straight into the server's database file through SQLite, and the handle
    // is closed before the client connects.
    ASSERT_EQ(sqlite3_open(server.addDatabase(QStringLiteral("main")).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE remote (k TEXT PRIMARY KEY, v)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto connection = std::make_shared<platform::CubeSQLServer>();
    connection->Host = QStringLiteral("127.0.0.1");
    connection->Port = server.port();
    connection->UserName = QStringLiteral("admin");
    connection->Password = QStringLiteral("pw");
    connection->Intervals.timeoutSeconds = 5;
    ASSERT_TRUE(connection->Connect());
    // The connection has no current database until this command, and the field list is asked for
    // in the current one.
    connection->SQLExecute(QStringLiteral("USE DATABASE main"));

    TABLEBROWSER main;
    main.mySuperDb = std::make_shared<SuperDatabaseClass>();
    main.mySuperDb->parentwindow = &main;
    main.myServerdb = connection;
    main.AMConnectedtoServer = true;
    auto &tables = main.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    tables.DeleteAllRows();
    // The main window's table popup is filled by hand, since no file was opened to fill it. The
    // window under test offers "remote" from here.
    tables.AddRows({QStringLiteral("Table Name"), QStringLiteral("remote")});
    Module1::pwindow = &main;
    CreateRelationshipWin &win = CreateRelationshipWin::Shared();
    win.Show();
    pick(win.PopupMenu4(), QStringLiteral("remote"));
    EXPECT_EQ(rows(win.PopupMenu5()), (QStringList{"k", "v"}));
    EXPECT_EQ(tags(win.PopupMenu5()), (QStringList{"primary", ""}));
    // Closed while main still exists: main is a local variable and is destroyed at the end of this
    // test, and Module1::pwindow points to it.
    win.Close();
}

} // namespace
