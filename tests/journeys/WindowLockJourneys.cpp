// A table held by a transaction that another window of this program keeps open: every write of
// the Content page that meets its lock names that window and says that its commit or rollback
// frees the table, on a file opened in two windows and on one server database in two windows;
// an edit typed in place stays pending in its row and is written once the other window's
// transaction has ended. A lock of another program is still told as that program's. The file
// is checked from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/ServerJourney.h"
#include "journeys/SingleRecordJourney.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToolItem.h"
#include "support/Sqlite3Program.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <sqlite3.h>

#include <functional>
#include <iterator>

namespace {

const QString kShop = QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER);\n"
                                     "INSERT INTO items VALUES (1, 'pen', 3), (2, 'ink', 5), (3, 'nib', 7);\n");
const QString kStored = QStringLiteral("SELECT id, name, qty FROM items ORDER BY id");

// The holder as the refusals name it: the title of the window, which others may share, and where
// it stands among the windows on its database (`place`: the file, or database@host and user).
// What the user sees of a window's open transaction: its toolbar offers COMMIT and ROLLBACK.
bool showsATransaction(TABLEBROWSER &window)
{
    const Toolbar1 &bar = window.Toolbar11();
    return bar.CommitButton->Enabled() && bar.RollBackButton->Enabled();
}

QString holderName(const QString &title, const QString &place, const QString &ordinal = QStringLiteral("1st"))
{
    return QStringLiteral("\"%1\" (the %2 window on %3)").arg(title, ordinal, place);
}

// What the refusal says of the window `holder` and of the way out.
QString heldBy(const QString &holder)
{
    return QStringLiteral("Another window of this program, %1, holds this table in a transaction it has not "
                          "ended: commit or roll back there to free the table, then try again.")
        .arg(holder);
}

class WindowLockJourney : public SingleRecordJourney {
protected:
    // The shop opened in the window `first`, then again in a second window, which is returned.
    TABLEBROWSER &openTwice()
    {
        TABLEBROWSER &one = openMadeBySqlite3(QStringLiteral("shop.db"), kShop);
        first = &one;
        ui().openFiles.push_back(file);
        menu(one, {QStringLiteral("File"), QStringLiteral("Open Database...")});
        waitFor([] { return mainWindows().size() == 2; }, 5000);
        const std::vector<TABLEBROWSER *> windows = mainWindows();
        EXPECT_EQ(windows.size(), 2u);
        return *(windows.front() == first ? windows.back() : windows.front());
    }

    // In manual-commit mode, the first window writes a row inside its transaction, which holds
    // the file until it ends.
    void holdInATransaction()
    {
        TABLEBROWSER &one = *first;
        ASSERT_TRUE(chooseTable(one, QStringLiteral("items")));
        clickToolItem(one, one.Toolbar11().AutoCommitButton);
        settle(200);
        typeOverCell(one.Contentlistbox(), 2, QStringLiteral("qty"), QStringLiteral("70"));
        key(Qt::Key_Return);
        settle(200);
        ASSERT_TRUE(showsATransaction(one));
        ASSERT_EQ(messages(), QStringList());
    }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    TABLEBROWSER *first = nullptr;
};

} // namespace

TEST_F(WindowLockJourney, EveryContentWriteMetByAnotherWindowsTransactionNamesThatWindow)
{
    TABLEBROWSER &second = openTwice();
    holdInATransaction();
    const QStringList before = FileCheck::rows(file, kStored);
    ASSERT_TRUE(chooseTable(second, QStringLiteral("items")));
    listboxcanvasClass &grid = second.Contentlistbox();
    const int64_t name = gridColumn(grid, QStringLiteral("name"));

    struct Case {
        const char *path;
        std::function<void()> act;
        std::function<void()> after; // leaves the grid as it was; may be empty
    };
    const Case cases[] = {
        {"+",
         [&] {
             pressFooterButton(second, addRecordButton());
             key(Qt::Key_Tab);
             type(QStringLiteral("cap"));
             key(Qt::Key_Return);
         },
         [&] {
             // The refused new row stays pending; it is taken back.
             EXPECT_EQ(grid.refusedrow, 3);
             doubleClickCell(grid, 3, name);
             settle();
             ASSERT_TRUE(menu(second, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
             settle(200);
             EXPECT_EQ(grid.listcount(), 3);
         }},
        {"-",
         [&] {
             clickCell(grid, 1, name);
             pressFooterButton(second, deleteSelectedButton());
         },
         {}},
        {"Delete All",
         [&] {
             ui().dialogActions.push_back([](QDialog *dialog) { pressButton(dialog, QStringLiteral("Delete")); });
             pressFooterButton(second, deleteAllButton());
         },
         {}},
        {"Set Global Value",
         [&] {
             ui().dialogActions.push_back([&](QDialog *dialog) {
                 auto *sheet = dynamic_cast<platform::Window *>(dialog);
                 ASSERT_TRUE(sheet);
                 ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()),
                                            QStringLiteral("name")));
                 clickControl(*sheet, globalValueField());
                 type(QStringLiteral("same"));
                 pressButton(dialog, QStringLiteral("Okay"));
             });
             clickControl(second, setGlobalValueButton());
         },
         {}},
        {"single-record view",
         [&] {
             SINGLERECORDVIEW *form = openForm(grid, 0);
             ASSERT_TRUE(form);
             typeAtEnd(field(*form, QStringLiteral("name")), QStringLiteral("s"));
             click(form->PushButton3().button());
         },
         [&] {
             if (auto *form = shownWindow<SINGLERECORDVIEW>())
                 closeByCloseBox(form);
             settle(100);
         }},
        {"Duplicate",
         [&] {
             clickCell(grid, 0, name);
             pressFooterButton(second, duplicateButton());
         },
         {}},
    };
    // The write is refused, in words that name the first window, and the file is as it was.
    const auto refusedNamingTheFirst = [&](const Case &c) {
        ui().reset();
        c.act();
        ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 20000));
        settle(100);
        EXPECT_TRUE(messages().value(0).contains(heldBy(holderName(first->Title(), file))))
            << messages().join(u'\n').toStdString();
        EXPECT_FALSE(messages().join(u'\n').contains(QStringLiteral("Another program"))) << c.path;
        EXPECT_EQ(FileCheck::rows(file, kStored), before);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        refusedNamingTheFirst(c);
        if (c.after)
            c.after();
    }

    // The SQL page tells the same holder: another window of this program, not another program.
    startQuery(second, QStringLiteral("UPDATE items SET qty = 0"));
    auto &outcome = second.ControlAs<platform::Label>(QStringLiteral("StaticText4"));
    ASSERT_TRUE(waitFor([&] { return !outcome.Text().isEmpty(); }, 20000));
    EXPECT_TRUE(outcome.Text().contains(QStringLiteral("Another window of this program, %1, has the file open "
                                                       "in a transaction")
                                            .arg(holderName(first->Title(), file))))
        << outcome.Text().toStdString();
    EXPECT_EQ(FileCheck::rows(file, kStored), before);
    menu(second, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(200);

    // An edit stays in its row as it was made, marked, until the other window's transaction has
    // ended: typed in place, pasted there, or made in the separate cell editor. Revert Current
    // Row takes it back; the last one is written once the transaction has ended.
    const Case pending[] = {
        {"pasted in place",
         [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("quill"));
             doubleClickCell(grid, 0, name);
             settle();
             key(Qt::Key_A, Qt::ControlModifier);
             key(Qt::Key_V, Qt::ControlModifier);
             key(Qt::Key_Return);
         },
         {}},
        {"in the separate cell editor",
         [&] {
             chooseSeparateEditor(second);
             doubleClickCell(grid, 0, name);
             ASSERT_TRUE(waitFor([] { return modalDialog() != nullptr; }, 3000));
             auto *editor = dynamic_cast<platform::Window *>(modalDialog());
             ASSERT_TRUE(editor);
             clickControl(*editor, cellTextArea());
             key(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("quill"));
             ASSERT_TRUE(pressButton(modalDialog(), QStringLiteral("Okay")));
             settle();
             chooseSeparateEditor(second); // in place again
             clickCell(grid, 1, name);     // leaving the row writes it
         },
         {}},
        {"typed in place",
         [&] {
             typeOverCell(grid, 0, QStringLiteral("name"), QStringLiteral("quill"));
             key(Qt::Key_Return);
         },
         {}},
    };
    for (const Case &c : pending) {
        SCOPED_TRACE(c.path);
        refusedNamingTheFirst(c);
        EXPECT_TRUE(messages().value(0).endsWith(
            QStringLiteral("What you typed stays in the row, to be written when you press Return in it again.")));
        EXPECT_EQ(grid.cell(0, name), QStringLiteral("quill"));
        EXPECT_EQ(grid.refusedrow, 0);
        if (&c == &pending[std::size(pending) - 1])
            break;
        doubleClickCell(grid, 0, name);
        settle();
        ASSERT_TRUE(menu(second, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
        settle(200);
        EXPECT_EQ(grid.cell(0, name), QStringLiteral("pen"));
        EXPECT_EQ(grid.refusedrow, -1);
        EXPECT_EQ(grid.listcount(), 3);
        clickCell(grid, 2, name);
        settle(100);
    }

    clickToolItem(*first, first->Toolbar11().RollBackButton);
    settle(300);
    ASSERT_FALSE(showsATransaction(*first));
    ui().reset();
    doubleClickCell(grid, 0, name);
    settle();
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(grid.refusedrow, -1);
    EXPECT_EQ(FileCheck::rows(file, kStored),
              QStringList({QStringLiteral("1|quill|3"), QStringLiteral("2|ink|5"), QStringLiteral("3|nib|7")}));

    // With no window of this program in a transaction, a lock is another program's, though
    // another window has the file open; the typed value waits in its row all the same.
    ::sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ui().reset();
    typeOverCell(grid, 1, QStringLiteral("name"), QStringLiteral("ink2"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 20000));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("Another program holds this file locked")))
        << messages().join(u'\n').toStdString();
    // What was typed stays in its row, marked, as behind another window's transaction.
    EXPECT_EQ(grid.cell(1, name), QStringLiteral("ink2"));
    EXPECT_EQ(grid.refusedrow, 1);
    EXPECT_FILE_SOUND(file);
}

// A window on another file that has the shop attached (ATTACH on its SQL page) and writes to it
// inside its transaction holds the shop's file: the shop's window names it by its own file and
// place in the Window menu, not as another program.
TEST_F(WindowLockJourney, AHolderThatAttachedTheFileIsNamedByItsOwnFile)
{
    TABLEBROWSER &shop = openMadeBySqlite3(QStringLiteral("shop.db"), kShop);
    const QString ledger = path(QStringLiteral("ledger.db"));
    ASSERT_TRUE(runSqlite3({ledger}, "CREATE TABLE entries(id INTEGER PRIMARY KEY, note TEXT);").ok());
    ui().openFiles.push_back(ledger);
    menu(shop, {QStringLiteral("File"), QStringLiteral("Open Database...")});
    ASSERT_TRUE(waitFor([] { return mainWindows().size() == 2; }, 5000));
    TABLEBROWSER &other = *(mainWindows().front() == &shop ? mainWindows().back() : mainWindows().front());
    ASSERT_TRUE(waitFor([&] { return other.Title().contains(QStringLiteral("ledger")); }, 5000))
        << other.Title().toStdString();
    startQuery(other,
               QStringLiteral("ATTACH '%1' AS shop; BEGIN; UPDATE shop.items SET qty = 0 WHERE id = 1;").arg(file));
    ASSERT_TRUE(waitFor([&] { return showsATransaction(other); }, 20000))
        << other.ControlAs<platform::Label>(QStringLiteral("StaticText4")).Text().toStdString() << " | "
        << messages().join(u'|').toStdString();
    settle(200);
    const QStringList before = FileCheck::rows(file, kStored);

    ui().reset();
    shop.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &shop; }));
    ASSERT_TRUE(chooseTable(shop, QStringLiteral("items")));
    typeOverCell(shop.Contentlistbox(), 1, QStringLiteral("name"), QStringLiteral("ink2"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 20000));
    EXPECT_TRUE(messages().value(0).contains(heldBy(
        QStringLiteral("\"%1\" (the 1st window on %2, which has this file attached)").arg(other.Title(), ledger))))
        << messages().join(u'\n').toStdString();
    EXPECT_FALSE(messages().join(u'\n').contains(QStringLiteral("Another program")));
    EXPECT_EQ(FileCheck::rows(file, kStored), before);

    // Once the holder's transaction has ended, the edit kept in its row is written.
    other.activateWindow();
    settle();
    clickToolItem(other, other.Toolbar11().RollBackButton);
    ASSERT_TRUE(waitFor([&] { return !showsATransaction(other); }, 5000));
    shop.activateWindow();
    settle();
    ui().reset();
    doubleClickCell(shop.Contentlistbox(), 1, gridColumn(shop.Contentlistbox(), QStringLiteral("name")));
    settle();
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, kStored),
              QStringList({QStringLiteral("1|pen|3"), QStringLiteral("2|ink2|5"), QStringLiteral("3|nib|7")}));
    EXPECT_FILE_SOUND(file);
}

namespace {
using ServerLockJourney = ServerJourney;
} // namespace

// Two windows on one server database: the first begins a transaction and writes in it; the
// second's edit names the first window, stays pending, and is written after the first commits.
TEST_F(ServerLockJourney, AnEditMetByAnotherWindowsServerTransactionNamesThatWindow)
{
    launch({local});
    TABLEBROWSER *one = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(one);
    activate(*one);
    ASSERT_TRUE(chooseTable(*one, QStringLiteral("orders")));
    clickToolItem(*one, one->Toolbar11().AutoCommitButton);
    settle(200);
    clickToolItem(*one, one->Toolbar11().BeginButton);
    ASSERT_TRUE(waitFor([one] { return showsATransaction(*one); }, 10000)) << "BEGIN was not shown";
    typeOverCell(one->Contentlistbox(), 0, QStringLiteral("qty"), QStringLiteral("30"));
    key(Qt::Key_Return);
    settle(300);
    ASSERT_TRUE(showsATransaction(*one));

    TABLEBROWSER *two = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(two);
    activate(*two);
    ASSERT_TRUE(chooseTable(*two, QStringLiteral("orders")));
    listboxcanvasClass &grid = two->Contentlistbox();
    ui().reset();
    typeOverCell(grid, 1, QStringLiteral("item"), QStringLiteral("toner"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    settle(100);
    EXPECT_TRUE(ui().messages.value(0).contains(
        heldBy(holderName(one->Title(), QStringLiteral("sales@127.0.0.1, user ") + kUser))))
        << ui().messages.join(u'\n').toStdString();
    EXPECT_EQ(grid.cell(1, gridColumn(grid, QStringLiteral("item"))), QStringLiteral("toner"));
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, item, qty FROM orders ORDER BY id")),
              QStringList({QStringLiteral("1|pen|3"), QStringLiteral("2|ink|<null>")}));

    activate(*one);
    clickToolItem(*one, one->Toolbar11().CommitButton);
    ASSERT_TRUE(waitFor([one] { return !showsATransaction(*one); }, 10000)) << "COMMIT was not shown";
    activate(*two);
    ui().reset();
    doubleClickCell(grid, 1, gridColumn(grid, QStringLiteral("item")));
    settle();
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, item, qty FROM orders ORDER BY id")),
              QStringList({QStringLiteral("1|pen|30"), QStringLiteral("2|toner|<null>")}));
}

// A transaction begun by a BEGIN typed on the SQL page is this program's as the toolbar's is: the
// toolbar offers its COMMIT and ROLLBACK, and another window's edit that meets its lock names
// the window that holds it; a COMMIT typed there ends it.
TEST_F(ServerLockJourney, ATransactionTypedOnTheSqlPageIsNamedAsItsWindows)
{
    launch({local});
    TABLEBROWSER *one = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(one);
    activate(*one);
    menu(*one, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    startQuery(*one, QStringLiteral("BEGIN; UPDATE orders SET qty = 7 WHERE id = 1;"));
    ASSERT_TRUE(waitFor([one] { return showsATransaction(*one); }, 10000)) << "the typed BEGIN was not shown";

    TABLEBROWSER *two = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(two);
    activate(*two);
    ASSERT_TRUE(chooseTable(*two, QStringLiteral("orders")));
    ui().reset();
    typeOverCell(two->Contentlistbox(), 1, QStringLiteral("item"), QStringLiteral("toner"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    settle(100);
    EXPECT_TRUE(ui().messages.value(0).contains(
        heldBy(holderName(one->Title(), QStringLiteral("sales@127.0.0.1, user ") + kUser))))
        << ui().messages.join(u'\n').toStdString();

    activate(*one);
    startQuery(*one, QStringLiteral("COMMIT;"));
    ASSERT_TRUE(waitFor([one] { return !showsATransaction(*one); }, 10000)) << "the typed COMMIT was not shown";
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, qty FROM orders ORDER BY id")),
              QStringList({QStringLiteral("1|7"), QStringLiteral("2|<null>")}));
}
