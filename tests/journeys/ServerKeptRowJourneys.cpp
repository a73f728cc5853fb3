// A server window's transaction typed on the SQL page, the lock it holds, and a row typed behind
// that lock: the typed BEGIN, COMMIT, END, ROLLBACK and SAVEPOINT show on the toolbar as its own
// do; a write refused by the lock names the holding window in one box, whose button brings that
// window to the front, or names another connection to the server (never a file, which a server
// window has not); and the typed row outlives the server: it stays in the grid when the window
// goes "(not connected)", and is written on Return once the window is connected again. Set
// Global Value refused by any other rule of SQLite's says so in one box too, on a file and on
// the server alike.
#include "journeys/FileCheck.h"
#include "journeys/ServerJourney.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kOrders = QStringLiteral("SELECT id, item, qty FROM orders ORDER BY id");

class ServerKeptRowJourney : public ServerJourney {
protected:
    // `sql` typed on the SQL page and run, until its run has ended.
    void runTyped(TABLEBROWSER &window, const QString &sql)
    {
        startQuery(window, sql);
        settle(200);
        EXPECT_TRUE(waitFor([&] { return window.runningtasks.load() == 0; }, 20000)) << sql.toStdString();
        settle(100);
    }

    // The first box after `grid`'s row `row` had `text` typed over its `heading` cell, committed
    // by Return or by a click on another row (`clickRow`, when not negative).
    QString boxAfterTypingOver(listboxcanvasClass &grid, int64_t row, const QString &heading, const QString &text,
                               int64_t clickRow = -1)
    {
        typeOverCell(grid, row, heading, text);
        if (clickRow < 0)
            key(Qt::Key_Return);
        else
            clickCell(grid, clickRow, gridColumn(grid, heading));
        if (!waitFor([this] { return !ui().messages.isEmpty(); }, 20000))
            return QString();
        settle(300);
        EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
        return ui().messages.front();
    }

    // The doors besides a cell edit that write the shown table, each a press of the user's
    // over `window`'s orders (two rows): what the refusal of each must tell in one box.
    struct WriteDoor {
        const char *name;
        std::function<void()> press;
    };
    std::vector<WriteDoor> writeDoors(TABLEBROWSER &window)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        const auto setGlobalValue = [this, &window, &grid](bool selectedRows) {
            clickCell(grid, 1, gridColumn(grid, QStringLiteral("item")));
            ui().dialogActions.push_back([this, selectedRows](QDialog *dialog) {
                auto *sheet = dynamic_cast<platform::Window *>(dialog);
                ASSERT_TRUE(sheet);
                ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()),
                                           QStringLiteral("item")));
                if (selectedRows)
                    clickControl(*sheet, globalValueSelectedRowsRadio());
                clickControl(*sheet, globalValueField());
                type(QStringLiteral("same"));
                pressButton(dialog, QStringLiteral("Okay"));
            });
            clickControl(window, setGlobalValueButton());
        };
        return {
            {"Delete Selected (-)",
             [this, &window, &grid] {
                 clickCell(grid, 1, gridColumn(grid, QStringLiteral("item")));
                 pressFooterButton(window, deleteSelectedButton());
             }},
            {"Delete All",
             [this, &window] {
                 ui().dialogActions.push_back([](QDialog *dialog) { pressButton(dialog, QStringLiteral("Delete")); });
                 pressFooterButton(window, deleteAllButton());
             }},
            {"Set Global Value, all rows", [setGlobalValue] { setGlobalValue(false); }},
            {"Set Global Value, selected rows", [setGlobalValue] { setGlobalValue(true); }},
        };
    }

    // The one box `door`'s refused write gives.
    QString boxAfter(const WriteDoor &door)
    {
        door.press();
        if (!waitFor([this] { return !ui().messages.isEmpty(); }, 20000))
            return QString();
        settle(300);
        EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
        return ui().messages.front();
    }
};

} // namespace

// In autocommit mode and in manual-commit mode alike: the program sends no BEGIN of its own in
// front of a typed one, which the server would refuse inside a transaction.
TEST_F(ServerKeptRowJourney, TransactionStatementsTypedOnTheSqlPageShowOnTheToolbar)
{
    launch({local});
    TABLEBROWSER *window = onSales();
    ASSERT_TRUE(window);
    struct Step {
        const char *sql;
        bool open;
    };
    const Step steps[] = {{"BEGIN", true},         {"COMMIT", false},    {"SAVEPOINT a", true},
                          {"ROLLBACK TO a", true}, {"RELEASE a", false}, {"BEGIN TRANSACTION", true},
                          {"END", false},          {"BEGIN", true},      {"ROLLBACK", false}};
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual commit" : "autocommit");
        if (manual) {
            menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
            clickToolItem(*window, window->Toolbar11().AutoCommitButton);
            settle(300);
            ASSERT_TRUE(waitFor([window] { return window->Toolbar11().BeginButton->Enabled(); }, 5000));
        }
        for (const Step &step : steps) {
            SCOPED_TRACE(step.sql);
            runTyped(*window, QString::fromLatin1(step.sql));
            EXPECT_TRUE(waitFor([&] { return showsATransaction(*window) == step.open; }, 5000));
            EXPECT_EQ(window->INTRANSACTION(), step.open);
        }
        EXPECT_EQ(ui().messages, QStringList());
    }
}

// Another client of the server holds the table (the server's file written by another program):
// the user reads that another connection to the server holds it, in one box, with no window to
// bring forward.
TEST_F(ServerKeptRowJourney, ALockOfAnotherClientIsTheServersConnection)
{
    launch({local});
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(salesPath.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE orders SET qty = 9 WHERE id = 1;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The row committed by Return, and by a click on another row.
    for (const int64_t clickRow : {int64_t(-1), int64_t(0)}) {
        SCOPED_TRACE(clickRow < 0 ? "Return" : "a click on another row");
        TABLEBROWSER *window = onSales();
        ASSERT_TRUE(window);
        ui().reset();
        const QString box =
            boxAfterTypingOver(window->Contentlistbox(), 1, QStringLiteral("item"), QStringLiteral("quill"), clickRow);
        EXPECT_TRUE(box.contains(QStringLiteral("Another connection to the server holds this table")))
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("Another program"))) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("file"))) << box.toStdString();
        EXPECT_TRUE(ui().actionCaptions.isEmpty());
    }
    // Every other door that writes the table says the same, in one box.
    TABLEBROWSER *window = onSales();
    ASSERT_TRUE(window);
    for (const WriteDoor &door : writeDoors(*window)) {
        SCOPED_TRACE(door.name);
        ui().reset();
        const QString box = boxAfter(door);
        EXPECT_TRUE(box.contains(QStringLiteral("Another connection to the server holds this table")))
            << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("file"))) << box.toStdString();
        EXPECT_TRUE(ui().actionCaptions.isEmpty());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// Every door that writes the table, refused by the lock of a transaction typed in another
// window: one box names that window, and its button brings that window to the front.
TEST_F(ServerKeptRowJourney, EveryWriteDoorRefusedByATypedTransactionShowsThatWindowFromItsOneBox)
{
    launch({local});
    const QStringList stored = FileCheck::rows(salesPath, kOrders);
    TABLEBROWSER *holding = onSales();
    ASSERT_TRUE(holding);
    runTyped(*holding, QStringLiteral("BEGIN"));
    runTyped(*holding, QStringLiteral("UPDATE orders SET qty = 7 WHERE id = 1"));
    ASSERT_TRUE(waitFor([holding] { return showsATransaction(*holding); }, 5000));
    TABLEBROWSER *refused = onSales();
    ASSERT_TRUE(refused);
    for (const WriteDoor &door : writeDoors(*refused)) {
        SCOPED_TRACE(door.name);
        activate(*refused);
        ASSERT_TRUE(waitFor([refused] { return QApplication::activeWindow() == refused; }, 5000));
        ui().reset();
        ui().actionAnswers.push_back(true);
        const QString box = boxAfter(door);
        EXPECT_TRUE(box.contains(QStringLiteral("Another window of this program"))) << box.toStdString();
        EXPECT_FALSE(box.contains(QStringLiteral("Another program"))) << box.toStdString();
        EXPECT_EQ(ui().actionCaptions, QStringList{QStringLiteral("&Show That Window")});
        EXPECT_TRUE(waitFor([holding] { return QApplication::activeWindow() == holding; }, 5000));
        EXPECT_EQ(refused->Contentlistbox().listcount(), 2);
    }
    runTyped(*holding, QStringLiteral("ROLLBACK"));
    EXPECT_EQ(FileCheck::rows(salesPath, kOrders), stored);
}

TEST_F(ServerKeptRowJourney, ARowTypedBehindATypedTransactionOutlivesTheServerAndIsWrittenOnReturnAfterReconnecting)
{
    launch({local});
    TABLEBROWSER *holding = onSales();
    ASSERT_TRUE(holding);
    runTyped(*holding, QStringLiteral("BEGIN"));
    runTyped(*holding, QStringLiteral("UPDATE orders SET qty = 7 WHERE id = 1"));
    ASSERT_TRUE(waitFor([holding] { return showsATransaction(*holding); }, 5000));

    // Refused by the typed transaction's lock: one box names the holding window, and its button
    // brings that window to the front.
    TABLEBROWSER *refused = onSales();
    ASSERT_TRUE(refused);
    listboxcanvasClass &grid = refused->Contentlistbox();
    const int64_t item = gridColumn(grid, QStringLiteral("item"));
    ui().reset();
    ui().actionAnswers.push_back(true);
    const QString lockBox = boxAfterTypingOver(grid, 1, QStringLiteral("item"), QStringLiteral("8888"));
    EXPECT_TRUE(lockBox.contains(QStringLiteral("Another window of this program"))) << lockBox.toStdString();
    EXPECT_TRUE(lockBox.contains(QStringLiteral("What you typed stays in the row"))) << lockBox.toStdString();
    EXPECT_FALSE(lockBox.contains(QStringLiteral("Another program"))) << lockBox.toStdString();
    EXPECT_EQ(ui().actionCaptions, QStringList{QStringLiteral("&Show That Window")});
    EXPECT_TRUE(waitFor([holding] { return QApplication::activeWindow() == holding; }, 5000));

    // The server goes: the refused window keeps the typed value in its row, and says so.
    activate(*refused);
    const int port = server.port();
    ui().reset();
    server.stop();
    TABLEBROWSER *const lost[] = {holding, refused};
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(std::begin(lost), std::end(lost), [](TABLEBROWSER *window) {
                return window->windowTitle().endsWith(QStringLiteral(" (not connected)"));
            });
        },
        10000))
        << titles().join(u'|').toStdString();
    settle(300);
    ASSERT_EQ(grid.listcount(), 2);
    EXPECT_EQ(grid.cell(1, item), QStringLiteral("8888"));
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
    EXPECT_EQ(ui().messageOwners.value(0).data(), refused);
    EXPECT_TRUE(ui().messages.front().contains(QStringLiteral("It stays in the row")))
        << ui().messages.front().toStdString();
    EXPECT_TRUE(ui().messages.front().contains(QStringLiteral("item: 8888")));
    EXPECT_EQ(ui().clipboard, QStringLiteral("item: 8888"));

    // Return while not connected writes nothing and keeps the row as typed.
    ui().reset();
    doubleClickCell(grid, 1, item);
    settle();
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
    EXPECT_TRUE(ui().messages.value(0).startsWith(QStringLiteral("This window is not connected to the server")));
    EXPECT_EQ(grid.cell(1, item), QStringLiteral("8888"));

    // Connected again, the row shows the typed value, pending, and Return writes it.
    ASSERT_TRUE(server.start(port));
    ui().reset();
    TABLEBROWSER *again =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_EQ(again, refused);
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2 && grid.cell(1, item) == QStringLiteral("8888"); }, 20000))
        << gridRow(grid, 1).join(u'|').toStdString();
    EXPECT_EQ(grid.refusedrow, 1);
    EXPECT_EQ(ui().messages, QStringList());
    doubleClickCell(grid, 1, item);
    settle();
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor(
        [&] {
            return FileCheck::rows(salesPath, kOrders) ==
                   QStringList({QStringLiteral("1|pen|3"), QStringLiteral("2|8888|<null>")});
        },
        20000))
        << FileCheck::rows(salesPath, kOrders).join(u' ').toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(grid.refusedrow, -1);
}

namespace {

// Parts whose every column SQLite guards by another rule: a UNIQUE code, a CHECK on qty, a
// maker by a foreign key, a label that a trigger refuses (RAISE) or that makes another trigger
// break a NOT NULL column, and a batch whose rule ends the open transaction.
const QString kParts =
    QStringLiteral("CREATE TABLE makers(id INTEGER PRIMARY KEY, name TEXT);"
                   "INSERT INTO makers VALUES (1, 'Acme');"
                   "CREATE TABLE parts(id INTEGER PRIMARY KEY, code TEXT UNIQUE, qty INTEGER CHECK (qty < 100),"
                   "  maker INTEGER REFERENCES makers(id), label TEXT, note TEXT NOT NULL DEFAULT '',"
                   "  batch TEXT UNIQUE ON CONFLICT ROLLBACK);"
                   "CREATE TRIGGER parts_guard BEFORE UPDATE OF label ON parts WHEN new.label = 'void' BEGIN"
                   "  SELECT RAISE(ABORT, 'a void label is kept out'); END;"
                   "CREATE TRIGGER parts_blank AFTER UPDATE OF label ON parts WHEN new.label = 'blank' BEGIN"
                   "  UPDATE parts SET note = NULL WHERE id = new.id; END;"
                   "INSERT INTO parts VALUES (1, 'A', 1, 1, 'x', '', 's1'), (2, 'B', 2, 1, 'y', '', 's2');");

struct RefusedSetting {
    const char *name;
    bool server;
    bool selectedRows;
    const char *column;
    const char *value;
    const char *refused; // SQLite's words in the box
    // How the box ends; where the rule ended the open transaction of a manual commit (the case
    // begins it), that every change made in it was undone.
    const char *ending = "Nothing was changed.";
    bool manualCommit = false;
};

const char kUndidTransaction[] = "SQLite ended the open transaction with this refusal, as a rule of the file says, "
                                 "and undid every change made in it since it began.";

const RefusedSetting kRefusedSettings[] = {
    {"UNIQUE, file, all rows", false, false, "code", "Z", "UNIQUE constraint failed: parts.code"},
    {"UNIQUE, file, selected rows", false, true, "code", "Z", "UNIQUE constraint failed: parts.code"},
    {"CHECK, file, all rows", false, false, "qty", "500", "CHECK constraint failed"},
    {"CHECK, file, selected rows", false, true, "qty", "500", "CHECK constraint failed"},
    {"NOT NULL, file, all rows", false, false, "label", "blank", "NOT NULL constraint failed: parts.note"},
    {"NOT NULL, file, selected rows", false, true, "label", "blank", "NOT NULL constraint failed: parts.note"},
    {"FOREIGN KEY, file, all rows", false, false, "maker", "9", "FOREIGN KEY constraint failed"},
    {"FOREIGN KEY, file, selected rows", false, true, "maker", "9", "FOREIGN KEY constraint failed"},
    {"RAISE, file, all rows", false, false, "label", "void", "a void label is kept out"},
    {"RAISE, file, selected rows", false, true, "label", "void", "a void label is kept out"},
    {"UNIQUE, server, all rows", true, false, "code", "Z", "UNIQUE constraint failed: parts.code"},
    {"UNIQUE, server, selected rows", true, true, "code", "Z", "UNIQUE constraint failed: parts.code"},
    {"CHECK, server, all rows", true, false, "qty", "500", "CHECK constraint failed"},
    {"CHECK, server, selected rows", true, true, "qty", "500", "CHECK constraint failed"},
    {"NOT NULL, server, all rows", true, false, "label", "blank", "NOT NULL constraint failed: parts.note"},
    {"NOT NULL, server, selected rows", true, true, "label", "blank", "NOT NULL constraint failed: parts.note"},
    {"RAISE, server, all rows", true, false, "label", "void", "a void label is kept out"},
    {"RAISE, server, selected rows", true, true, "label", "void", "a void label is kept out"},
    {"ON CONFLICT ROLLBACK, file, all rows, manual commit", false, false, "batch", "s9",
     "UNIQUE constraint failed: parts.batch", kUndidTransaction, true},
    {"ON CONFLICT ROLLBACK, file, selected rows, manual commit", false, true, "batch", "s9",
     "UNIQUE constraint failed: parts.batch", kUndidTransaction, true},
};

} // namespace

// Set Global Value over all rows or the selected ones, refused by a rule of SQLite's other than
// a lock: one box says what SQLite refused and that nothing was changed, and the file and the
// grid keep every row as it was.
TEST_F(ServerKeptRowJourney, ASetGlobalValueRefusedBySqliteSaysSoInOneBox)
{
    SqlFixture::run(local, kParts);
    SqlFixture::run(salesPath, kParts);
    const QString partsRows = QStringLiteral("SELECT * FROM parts ORDER BY id");
    const QStringList stored = FileCheck::rows(local, partsRows);
    launch({local});
    TABLEBROWSER &onFile = front();
    ASSERT_TRUE(chooseTable(onFile, QStringLiteral("parts")));
    TABLEBROWSER *onServer = onSales();
    ASSERT_TRUE(onServer);
    ASSERT_TRUE(chooseTable(*onServer, QStringLiteral("parts")));
    bool manualCommit = false; // the file's window, once switched
    for (const RefusedSetting &c : kRefusedSettings) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER &window = c.server ? *onServer : onFile;
        activate(window);
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }, 5000));
        listboxcanvasClass &grid = window.Contentlistbox();
        const QStringList shown = {gridRow(grid, 0).join(u'|'), gridRow(grid, 1).join(u'|')};
        if (c.manualCommit) {
            // An earlier change in the transaction, which the refusal undoes with it.
            if (!std::exchange(manualCommit, true)) {
                clickToolItem(window, window.Toolbar11().AutoCommitButton);
                settle(200);
            }
            runTyped(window, QStringLiteral("UPDATE makers SET name = 'Acme Ltd'"));
            ASSERT_TRUE(showsATransaction(window));
            ASSERT_TRUE(menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")}));
            settle(200);
        }
        ui().reset();
        clickCell(grid, 0, gridColumn(grid, QStringLiteral("code")));
        clickCell(grid, 1, gridColumn(grid, QStringLiteral("code")), Qt::ControlModifier);
        ui().dialogActions.push_back([&](QDialog *dialog) {
            auto *sheet = dynamic_cast<platform::Window *>(dialog);
            ASSERT_TRUE(sheet);
            ASSERT_TRUE(choosePopupRow(sheet->ControlAs<platform::PopupMenu>(globalValueColumnPopup()),
                                       QString::fromLatin1(c.column)));
            if (c.selectedRows)
                clickControl(*sheet, globalValueSelectedRowsRadio());
            clickControl(*sheet, globalValueField());
            type(QString::fromLatin1(c.value));
            pressButton(dialog, QStringLiteral("Okay"));
        });
        clickControl(window, setGlobalValueButton());
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
        settle(300); // no second box follows
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
        const QString box = ui().messages.front();
        EXPECT_TRUE(box.contains(QLatin1String(c.refused))) << box.toStdString();
        EXPECT_TRUE(box.endsWith(QLatin1String(c.ending))) << box.toStdString();
        EXPECT_EQ(FileCheck::rows(c.server ? salesPath : local, partsRows), stored);
        EXPECT_TRUE(waitFor([&] {
            return QStringList{gridRow(grid, 0).join(u'|'), gridRow(grid, 1).join(u'|')} == shown;
        }));
        if (c.manualCommit) {
            EXPECT_FALSE(showsATransaction(window));
            EXPECT_EQ(FileCheck::rows(local, QStringLiteral("SELECT name FROM makers")), QStringList{"Acme"});
        }
    }
}
