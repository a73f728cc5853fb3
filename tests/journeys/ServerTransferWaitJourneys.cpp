// The waits of a server window's transfers and of its close: the code export's reads, the
// COMMIT or ROLLBACK that closing a window with an open transaction asks for, and the write of
// the edited row a close makes first. Two windows each start one while the other waits, and each
// shows its outcome when its own reply is in (SlowChoices.h); a close that waits keeps its window
// open until the reply says the transaction ended or the row was written, a failed or cut one
// keeps it open and says so (a refused row is asked about), and a quit during the COMMIT's wait
// ends everything at once, while a quit during the row's write waits for it unless asked again.
#include "journeys/FileCheck.h"
#include "journeys/SlowChoices.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <algorithm>

namespace {

// The code export's first read: the schema, without shadow tables.
const QString kSchemaRead = QStringLiteral(
    "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "AND name NOT IN (SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'shadow') ORDER BY rowid");

const QString kOrders = QStringLiteral("SELECT id, item, qty FROM orders");
const QString kItems = QStringLiteral("SELECT code, shelf FROM items");

class ServerTransferWaitJourney : public SlowChoiceJourney {
protected:
    // The two server windows a row runs in: those of the row before while both are open, else
    // two connected anew (a close row closes its windows).
    std::pair<TABLEBROWSER *, TABLEBROWSER *> serverWindows()
    {
        if (!launched_) {
            launched_ = true;
            const auto [first, second] = twoServerWindows();
            first_ = first;
            second_ = second;
        }
        if (!first_ || !isOpen(first_))
            first_ = connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        if (!second_ || !isOpen(second_))
            second_ =
                connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        return {first_, second_};
    }

    // The field of `table` the close rows edit.
    static QString editedField(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    // `table` shown on the Content page, a manual transaction begun, and its first row's field
    // typed over with `value` and written inside the transaction.
    void editedInATransaction(TABLEBROWSER &window, const QString &table, const QString &value)
    {
        ASSERT_TRUE(chooseTable(window, table));
        inTransaction(window);
        listboxcanvasClass &grid = window.Contentlistbox();
        typeOverCell(grid, 0, editedField(table), value);
        server.clearRequests();
        key(Qt::Key_Return);
        EXPECT_TRUE(waitFor(
            [&] {
                const QStringList sent = server.sqlTexts();
                return std::any_of(sent.begin(), sent.end(),
                                   [](const QString &sql) { return sql.startsWith(QLatin1String("UPDATE")); }) &&
                       gridColumnCells(grid, editedField(table)).value(0) == value;
            },
            5000))
            << "the edit was not written";
        settle(300);
    }

    // A close of the window by File > Close Window, its question answered by `button`.
    std::function<bool(TABLEBROWSER &, const QString &)> closingWith(const QString &button)
    {
        return [this, button](TABLEBROWSER &window, const QString &) {
            answerNextDialog(QString(), button);
            return menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        };
    }

    static bool gone(TABLEBROWSER &window, const QString & = {}) { return !isOpen(&window); }

    // A close of the window by File > Close Window that asks nothing.
    static bool closing(TABLEBROWSER &window, const QString & = {})
    {
        return menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    }

    // `table` shown on the Content page and the field of its first row typed over with `value`,
    // the edit left open: nothing of it is written yet.
    void editLeftOpen(TABLEBROWSER &window, const QString &table, const QString &value)
    {
        ASSERT_TRUE(chooseTable(window, table));
        listboxcanvasClass &grid = window.Contentlistbox();
        ASSERT_TRUE(waitFor([&] { return grid.listcount() > 0; }, 5000));
        typeOverCell(grid, 0, editedField(table), value);
        settle(100);
    }

    // The field of `table` the field-row closes rename first.
    static QString renamedField(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("item") : QStringLiteral("code");
    }

    // `table` shown on the Structure page and the name of its field `field` typed over with
    // `name`, the edit left open: nothing of it is sent yet.
    void fieldEditLeftOpen(TABLEBROWSER &window, const QString &table, const QString &field, const QString &name)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        chooseStructureTable(window, table);
        listboxcanvasClass &fields = window.Listbox4();
        ASSERT_TRUE(waitFor([&] { return fields.listcount() > 1 && !structureWheel(window).Visible(); }, 5000));
        const int64_t row = gridColumnCells(fields, QStringLiteral("Field")).indexOf(field);
        ASSERT_GE(row, 0) << "no field " << field.toStdString();
        typeOverCell(fields, row, QStringLiteral("Field"), name);
        settle(100);
    }

    // The statement that renames `table`'s field `from` to `to`.
    static QString fieldRename(const QString &table, const QString &from, const QString &to)
    {
        return QStringLiteral("ALTER TABLE \"%1\" RENAME COLUMN \"%2\" TO \"%3\"").arg(table, from, to);
    }

    // The first statement a field change sends: whether the table is a virtual one.
    static QString virtualTableCheck(const QString &table)
    {
        return QStringLiteral("SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = '%1'").arg(table);
    }

    // The names of `table`'s columns in the server file `file`.
    static QStringList columnsOf(const QString &file, const QString &table)
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    }

    // The UPDATE that writes `value` into the first row's field of `table`.
    static QString rowUpdate(const QString &table, const QString &value)
    {
        return QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE rowid = 1").arg(table, editedField(table), value);
    }

    // The code export of the database's schema and rows into `code`.
    std::function<bool(TABLEBROWSER &, const QString &)> exportingCodeTo(const QString &code)
    {
        return [this, code](TABLEBROWSER &window, const QString &) {
            answerNextDialog(QString(), QStringLiteral("OK")); // "Include records"
            ui().saveFiles.push_back(code);
            return menu(window, {QStringLiteral("File"), QStringLiteral("Export Real Studio \"Create db\" code")});
        };
    }

    static bool fileHolds(const QString &file, const QString &text)
    {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) && QString::fromUtf8(read.readAll()).contains(text);
    }

    // One window on "my stock" with a shelf typed over with 9 inside a transaction.
    TABLEBROWSER *stockWindowInATransaction()
    {
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        if (!window)
            return nullptr;
        activate(*window);
        editedInATransaction(*window, QStringLiteral("items"), QStringLiteral("9"));
        return window;
    }

private:
    bool launched_ = false;
    QPointer<TABLEBROWSER> first_;
    QPointer<TABLEBROWSER> second_;
};

} // namespace

// Every door of the transfers and of the close that waits for a server is a row; each row's
// windows show their outcome when their own reply is in. The close rows end with their windows
// gone and the server holding what the COMMIT made durable and not what the ROLLBACK took back.
TEST_F(ServerTransferWaitJourney, EachWindowsTransferOrCloseEndsWhenItsOwnReplyArrives)
{
    const QString code = path(QStringLiteral("Createdbcode.txt"));
    const std::vector<SlowChoice> rows = {
        {"code export",
         {QStringLiteral("Tab"), QStringLiteral("Content")},
         exportingCodeTo(code),
         QStringLiteral("orders"),
         QStringLiteral("items"),
         sending(kSchemaRead),
         [code](TABLEBROWSER &, const QString &table) {
             return fileHolds(code, QStringLiteral("CREATE TABLE ") + table);
         },
         QStringLiteral("Your file was successfully created: ") + code},
        {"close with COMMIT",
         {QStringLiteral("Tab"), QStringLiteral("Content")},
         closingWith(QStringLiteral("Save")),
         QStringLiteral("orders"),
         QStringLiteral("items"),
         sending(QStringLiteral("COMMIT")),
         gone,
         QString(),
         [this](TABLEBROWSER &window, const QString &table) {
             editedInATransaction(window, table, QStringLiteral("9"));
         }},
        {"close with ROLLBACK",
         {QStringLiteral("Tab"), QStringLiteral("Content")},
         closingWith(QStringLiteral("Don't Save")),
         QStringLiteral("orders"),
         QStringLiteral("items"),
         sending(QStringLiteral("ROLLBACK")),
         gone,
         QString(),
         [this](TABLEBROWSER &window, const QString &table) {
             editedInATransaction(window, table, QStringLiteral("77"));
         }},
    };
    for (const SlowChoice &row : rows) {
        const auto [first, second] = serverWindows();
        expectEachShownWhenItsOwnReplyArrives(first, second, {row});
    }
    EXPECT_EQ(FileCheck::rows(salesPath, kOrders), (QStringList{"1|pen|9", "2|ink|<null>"}));
    EXPECT_EQ(FileCheck::rows(stockPath, kItems), QStringList{"A7|9"});
    EXPECT_FILE_SOUND(salesPath);
    EXPECT_FILE_SOUND(stockPath);
}

// The close's COMMIT does not end the transaction: the window stays open, with what the user
// typed still there on the server's side or the loss shown, and the user reads why; the server
// holds nothing of the edit unless the COMMIT may have been carried out (a cut reply, told as
// of unknown outcome).
TEST_F(ServerTransferWaitJourney, ACloseWhoseCommitFailsKeepsTheWindowAndTellsWhy)
{
    const struct {
        const char *name;
        std::function<void(CubeSQLTestServer &)> fault;
        QString told; // a part of the one message
        QStringList holds;
        bool lost; // the window shows the connection lost, else the transaction still open
    } cases[] = {
        {"cut",
         [](CubeSQLTestServer &s) { s.setFaultFor(QStringLiteral("COMMIT"), CubeSQLTestServer::Fault::CutReply); },
         QStringLiteral("Whether the statement was carried out on the server is unknown"),
         {"A7|9"},
         true},
        // Last: the refusal holds for every later COMMIT.
        {"refused",
         [](CubeSQLTestServer &s) {
             s.failStatement(QStringLiteral("COMMIT"), 19, QStringLiteral("constraint failed"));
         },
         QStringLiteral("There was an error committing your changes.  Error: constraint failed"),
         {"A7|4"},
         false},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window = stockWindowInATransaction();
        ASSERT_TRUE(window);
        c.fault(server);
        ui().messages.clear();
        ASSERT_TRUE(closingWith(QStringLiteral("Save"))(*window, QString()));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000)) << "nothing was told";
        settle(500);
        ASSERT_TRUE(isOpen(window)) << "the window closed as if the COMMIT had succeeded";
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui().messages[0].contains(c.told)) << ui().messages[0].toStdString();
        EXPECT_EQ(FileCheck::rows(stockPath, kItems), c.holds);
        if (c.lost)
            expectShownAsNotConnected(*window);
        else
            EXPECT_TRUE(window->Toolbar11().CommitButton->Enabled()) << "the open transaction is not shown";
        // Its transaction over, one way or the other, the window closes when asked.
        if (window->Toolbar11().RollBackButton->Enabled()) {
            clickToolItem(*window, window->Toolbar11().RollBackButton);
            EXPECT_TRUE(waitFor([&] { return !window->Toolbar11().RollBackButton->Enabled(); }, 5000));
        }
        SqlFixture::run(stockPath, QStringLiteral("UPDATE items SET shelf = 4"));
        menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
        EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 5000));
        ui().messages.clear();
    }
}

// Closing a server window with an edited row writes the row on the window's task: each window
// closes when its own reply is in, not once the other window's has come, and the server holds
// every row. So does the Structure page's edited field row (its change's first read waits), and
// with both pending the content row is written first, then the field row, then the window closes.
TEST_F(ServerTransferWaitJourney, AClosesEditedRowIsWrittenWhenItsOwnReplyArrives)
{
    const QStringList content = {QStringLiteral("Tab"), QStringLiteral("Content")};
    const QStringList structure = {QStringLiteral("Tab"), QStringLiteral("Structure")};
    const std::vector<SlowChoice> rows = {
        {"close with an edited row", content, closing, QStringLiteral("orders"), QStringLiteral("items"),
         [](const QString &table) { return rowUpdate(table, QStringLiteral("6")); }, gone, QString(),
         [this](TABLEBROWSER &window, const QString &table) { editLeftOpen(window, table, QStringLiteral("6")); }},
        {"close with an edited field row", structure, closing, QStringLiteral("orders"), QStringLiteral("items"),
         virtualTableCheck, gone, QString(),
         [this](TABLEBROWSER &window, const QString &table) {
             fieldEditLeftOpen(window, table, renamedField(table), QStringLiteral("label"));
         }},
        {"close with an edited row and an edited field row", content, closing, QStringLiteral("orders"),
         QStringLiteral("items"), [](const QString &table) { return rowUpdate(table, QStringLiteral("7")); }, gone,
         QString(),
         [this](TABLEBROWSER &window, const QString &table) {
             editLeftOpen(window, table, QStringLiteral("7"));
             fieldEditLeftOpen(window, table, QStringLiteral("label"), QStringLiteral("title"));
             EXPECT_TRUE(window.Contentlistbox().recordwasedited) << "the content row is no longer pending";
         }},
    };
    for (const SlowChoice &row : rows) {
        const auto [first, second] = serverWindows();
        expectEachShownWhenItsOwnReplyArrives(first, second, {row});
    }
    // The last row's: each window's content row went out before its field row.
    const QStringList sent = server.sqlTexts();
    for (const QString table : {QStringLiteral("orders"), QStringLiteral("items")}) {
        SCOPED_TRACE(table.toStdString());
        const qsizetype update = sent.indexOf(rowUpdate(table, QStringLiteral("7")));
        EXPECT_GE(update, 0);
        EXPECT_GT(sent.indexOf(fieldRename(table, QStringLiteral("label"), QStringLiteral("title"))), update);
    }
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, title, qty FROM orders")),
              (QStringList{"1|pen|7", "2|ink|<null>"}));
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT title, shelf FROM items")), QStringList{"A7|7"});
    EXPECT_FILE_SOUND(salesPath);
    EXPECT_FILE_SOUND(stockPath);
}

// A close whose row the server refuses (its trigger) asks whether to retry or discard it, as a
// file's close does: Discard closes without the row; Retry writes it again, on the task too, and
// closes once it is written, or keeps the window with the row as typed when it fails again (the
// next close writes it once the cause is gone). A new row's refused INSERT and a stored row's
// refused UPDATE both stay as typed for the retry, which writes what was typed.
TEST_F(ServerTransferWaitJourney, ACloseWhoseRowIsRefusedAsksToRetryOrDiscardIt)
{
    const QString guards = QStringLiteral(
        "CREATE TRIGGER nine_in BEFORE INSERT ON items WHEN new.shelf = 9 BEGIN SELECT RAISE(ABORT, 'shelf nine is "
        "full'); END;"
        "CREATE TRIGGER nine_up BEFORE UPDATE ON items WHEN new.shelf = 9 BEGIN SELECT RAISE(ABORT, 'shelf nine is "
        "full'); END;");
    const QString noGuards = QStringLiteral("DROP TRIGGER nine_in; DROP TRIGGER nine_up;");
    const struct {
        const char *name;
        bool newRow; // else the stored row's shelf is typed over
        QString answer;
        bool causeGoneFirst; // the triggers are dropped before the answer
        bool closes;
        QStringList holds;
        int told;                // messages once the question is answered
        QStringList holdsAtLast; // after the next close, once the cause is gone
    } cases[] = {
        {"stored row, discard", false, QStringLiteral("Discard"), false, true, {"A7|4"}, 2, {}},
        {"new row, discard", true, QStringLiteral("Discard"), false, true, {"A7|4"}, 1, {}},
        {"stored row, retry once the cause is gone", false, QStringLiteral("Retry"), true, true, {"A7|9"}, 2, {}},
        {"new row, retry once the cause is gone",
         true,
         QStringLiteral("Retry"),
         true,
         true,
         {"A7|4", "<null>|9"},
         1,
         {}},
        {"stored row, retry refused again", false, QStringLiteral("Retry"), false, false, {"A7|4"}, 4, {"A7|9"}},
        {"new row, retry refused again",
         true,
         QStringLiteral("Retry"),
         false,
         false,
         {"A7|4"},
         2,
         {"A7|4", "<null>|9"}},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SqlFixture::run(stockPath,
                        QStringLiteral("DELETE FROM items WHERE code IS NOT 'A7'; UPDATE items SET shelf = 4;") +
                            guards);
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        ASSERT_TRUE(window);
        activate(*window);
        ASSERT_TRUE(chooseTable(*window, QStringLiteral("items")));
        listboxcanvasClass &grid = window->Contentlistbox();
        ASSERT_TRUE(waitFor([&] { return grid.listcount() > 0; }, 5000));
        if (c.newRow) {
            pressFooterButton(*window, addRecordButton());
            settle(200);
        }
        typeOverCell(grid, grid.listcount() - 1, QStringLiteral("shelf"), QStringLiteral("9"));
        settle(100);
        ui().messages.clear();
        int asked = 0;
        ui().dialogActions.push_back([&](QDialog *dialog) {
            ++asked;
            if (c.causeGoneFirst)
                SqlFixture::run(stockPath, noGuards);
            EXPECT_TRUE(pressButton(dialog, c.answer)) << "not the failed row's question";
        });
        ASSERT_TRUE(closing(*window));
        ASSERT_TRUE(waitFor([&] { return asked == 1; }, 10000)) << "nothing was asked";
        if (c.closes) {
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 10000)) << "the window stays open";
        } else {
            ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= c.told; }, 10000))
                << "the retry's refusal was not told";
            settle(500);
            ASSERT_TRUE(isOpen(window)) << "the window closed without its row";
            EXPECT_EQ(gridColumnCells(grid, QStringLiteral("shelf")).value(c.newRow ? 1 : 0), QStringLiteral("9"))
                << "the typed row is gone";
        }
        EXPECT_EQ(ui().messages.size(), c.told) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(ui().messages.value(0).contains(QStringLiteral("shelf nine is full")))
            << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(FileCheck::rows(stockPath, kItems), c.holds);
        if (!c.closes) {
            // The cause gone, the next close writes the row and closes without a question.
            SqlFixture::run(stockPath, noGuards);
            ui().messages.clear();
            ASSERT_TRUE(closing(*window));
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 10000)) << "the window stays open";
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(ui().messages, QStringList());
            EXPECT_EQ(FileCheck::rows(stockPath, kItems), c.holdsAtLast);
        } else if (!c.causeGoneFirst) {
            SqlFixture::run(stockPath, noGuards);
        }
        ui().dialogActions.clear();
        EXPECT_FILE_SOUND(stockPath);
    }
}

// A close whose field row cannot be changed asks whether to retry or discard it, as for a content
// row: another program renamed the field since it was shown, so the change is refused before
// anything is sent. Discard closes without it; Retry reads the table again and closes once the
// change is made, or keeps the window with the row as typed (the next close writes it once the
// cause is gone). A change the server itself refuses is told and shows the table as the file
// holds it: nothing is asked and the window stays, to close when asked.
TEST_F(ServerTransferWaitJourney, ACloseWhoseFieldRowIsRefusedAsksToRetryOrDiscardIt)
{
    const QString elsewhere = QStringLiteral("ALTER TABLE items RENAME COLUMN code TO sku");
    const QString back = QStringLiteral("ALTER TABLE items RENAME COLUMN sku TO code");
    const struct {
        const char *name;
        bool serverRefuses; // else the field is renamed elsewhere first
        QString answer;     // empty: nothing is asked
        bool causeGoneFirst;
        bool closes;
        QStringList holds;       // the columns once the question is answered
        QStringList holdsAtLast; // after the next close, once the cause is gone
    } cases[] = {
        {"discard", false, QStringLiteral("Discard"), false, true, {"sku", "shelf"}, {}},
        {"retry once the cause is gone", false, QStringLiteral("Retry"), true, true, {"label", "shelf"}, {}},
        {"retry refused again", false, QStringLiteral("Retry"), false, false, {"sku", "shelf"}, {"label", "shelf"}},
        {"refused by the server", true, QString(), false, false, {"code", "shelf"}, {"code", "shelf"}},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SqlFixture::run(stockPath, QStringLiteral("DROP TABLE IF EXISTS items; CREATE TABLE items(code TEXT, shelf "
                                                  "INTEGER); INSERT INTO items VALUES ('A7', 4);"));
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        ASSERT_TRUE(window);
        activate(*window);
        fieldEditLeftOpen(*window, QStringLiteral("items"), QStringLiteral("code"), QStringLiteral("label"));
        const QString rename = fieldRename(QStringLiteral("items"), QStringLiteral("code"), QStringLiteral("label"));
        if (c.serverRefuses)
            server.failStatement(rename, 1, QStringLiteral("the shelf list is locked"));
        else
            SqlFixture::run(stockPath, elsewhere);
        ui().messages.clear();
        int asked = 0;
        ui().dialogActions.push_back([&](QDialog *dialog) {
            ++asked;
            if (c.causeGoneFirst)
                SqlFixture::run(stockPath, back);
            EXPECT_TRUE(pressButton(dialog, c.answer)) << "not the failed row's question";
        });
        ASSERT_TRUE(closing(*window));
        if (c.closes) {
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 10000)) << "the window stays open";
        } else {
            ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= (c.serverRefuses ? 1 : 2); }, 10000))
                << "the refusal was not told";
            settle(500);
            ASSERT_TRUE(isOpen(window)) << "the window closed without its field row";
            EXPECT_EQ(window->Listbox4().list(0), c.serverRefuses ? QStringLiteral("code") : QStringLiteral("label"));
        }
        EXPECT_EQ(asked, c.answer.isEmpty() ? 0 : 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui().messages.value(0).contains(c.serverRefuses ? QStringLiteral("the shelf list is locked")
                                                                    : QStringLiteral("Could not find the field code")))
            << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(columnsOf(stockPath, QStringLiteral("items")), c.holds);
        if (!c.closes) {
            // The cause gone, the next close writes the row, if any is left, and closes unasked.
            if (!c.serverRefuses)
                SqlFixture::run(stockPath, back);
            ASSERT_TRUE(closing(*window));
            EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 10000)) << "the window stays open";
            EXPECT_EQ(asked, c.answer.isEmpty() ? 0 : 1);
            EXPECT_EQ(columnsOf(stockPath, QStringLiteral("items")), c.holdsAtLast);
        }
        ui().dialogActions.clear();
        EXPECT_FILE_SOUND(stockPath);
    }
}

struct QuitCase {
    const char *name;
    bool replies; // else the COMMIT is never answered and the quit gives it up
};

class QuitDuringCommitJourney : public ServerTransferWaitJourney, public ::testing::WithParamInterface<QuitCase> {};

// The Quit command asks about the open transaction; Save sends the COMMIT, which the quit waits
// for (a slow reply is no reason to give up what the user asked for), and the program ends with
// the server holding the edit. A quit asked for while the COMMIT of a window's close waits (the
// server never answers) ends everything at once.
TEST_P(QuitDuringCommitJourney, AQuitWaitsForItsOwnCommitAndEndsAClosesWaitAtOnce)
{
    const QuitCase &c = GetParam();
    launch({local});
    TABLEBROWSER *window = stockWindowInATransaction();
    ASSERT_TRUE(window);
    if (c.replies)
        server.delayStatement(QStringLiteral("COMMIT"), 1500);
    else
        server.silenceStatement(QStringLiteral("COMMIT"));
    server.clearRequests();
    ui().messages.clear();
    QElapsedTimer sinceQuit;
    QObject thisTest; // the steps below end with this test's scope
    const auto quit = [&] {
        sinceQuit.start();
        menu(front(), {QStringLiteral("File"), QStringLiteral("Quit")});
    };
    // Once the COMMIT is out, the quit.
    std::function<void()> quitOnceSent = [&] {
        if (server.sqlTexts().contains(QStringLiteral("COMMIT")))
            quit();
        else
            QTimer::singleShot(20, &thisTest, quitOnceSent);
    };
    QTimer::singleShot(0, &thisTest, [&] {
        answerNextDialog(QString(), QStringLiteral("Save"));
        if (c.replies) {
            quit();
            return;
        }
        // Polled from before the close, whatever the close's menu command waits for.
        quitOnceSent();
        menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    });
    QTimer runsOn; // ends the loop if the program runs on (the fault)
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(10000);
    testing::internal::CaptureStderr();
    const int ended = QApplication::exec();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ended, 0) << "the program runs on; " << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mainWindows().empty());
    if (c.replies) {
        EXPECT_GE(sinceQuit.elapsed(), 1400) << "the quit did not wait for the COMMIT";
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(FileCheck::rows(stockPath, kItems), QStringList{"A7|9"});
    } else {
        EXPECT_LT(sinceQuit.elapsed(), 3000) << "the quit waited for the server";
        EXPECT_NE(said.find("the quit gave up the COMMIT on the server database my stock: whether it was carried out "
                            "is unknown"),
                  std::string::npos)
            << said;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWait, QuitDuringCommitJourney,
                         ::testing::Values(QuitCase{"TheQuitsOwnCommit", true},
                                           QuitCase{"ACloseCommitNeverAnswered", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The reply to a close's row write is cut (the content row's UPDATE, or the field row's rename
// on its rebuild task): the server may hold the row, so nothing is asked; the window stays, shown
// as no longer connected, and the user reads once that the outcome is unknown. It then closes
// when asked.
TEST_F(ServerTransferWaitJourney, ACloseWhoseRowWriteIsCutKeepsTheWindowAndTellsWhy)
{
    const struct {
        const char *name;
        bool field; // the field row's rename, else the content row's UPDATE
        QString cut;
    } cases[] = {{"content row", false, QStringLiteral("UPDATE")},
                 {"field row", true, QStringLiteral("ALTER TABLE \"items\" RENAME COLUMN")}};
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        ASSERT_TRUE(window);
        activate(*window);
        if (c.field)
            fieldEditLeftOpen(*window, QStringLiteral("items"), QStringLiteral("code"), QStringLiteral("label"));
        else
            editLeftOpen(*window, QStringLiteral("items"), QStringLiteral("9"));
        server.setFaultFor(c.cut, CubeSQLTestServer::Fault::CutReply);
        ui().messages.clear();
        const size_t questionsBefore = ui().modalTitles.size();
        ASSERT_TRUE(closing(*window));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000)) << "nothing was told";
        settle(500);
        ASSERT_TRUE(isOpen(window)) << "the window closed as if the row had been written";
        EXPECT_EQ(ui().modalTitles.size(), questionsBefore) << "a question was asked";
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(
            ui().messages[0].contains(QStringLiteral("Whether the statement was carried out on the server is unknown")))
            << ui().messages[0].toStdString();
        expectShownAsNotConnected(*window);
        ASSERT_TRUE(closing(*window));
        EXPECT_TRUE(waitFor([&] { return !isOpen(window); }, 5000)) << "the window stays open";
        EXPECT_FILE_SOUND(stockPath);
        ui().messages.clear();
    }
}

struct RowQuitCase {
    const char *name;
    bool closedFirst; // the window's close writes the row and the quit comes during the write
    bool replies;     // else the write is never answered and a second quit gives it up
    bool field;       // the field row's rename, else the content row's UPDATE
};

class QuitDuringRowWriteJourney : public ServerTransferWaitJourney,
                                  public ::testing::WithParamInterface<RowQuitCase> {};

// An edited row on a server window, the content grid's or the field grid's: the Quit command writes it, and
// waits for the COMMIT its question asks for, and the program ends with the server holding the
// row; so does a Quit pressed while the window's own close writes the row (the row is nowhere
// else yet). A second quit during a write the server never answers ends everything at once, and
// says so where a quit's output goes.
TEST_P(QuitDuringRowWriteJourney, AQuitWaitsForTheRowsWriteAndASecondQuitEndsItAtOnce)
{
    const RowQuitCase &c = GetParam();
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(window);
    activate(*window);
    if (c.field)
        fieldEditLeftOpen(*window, QStringLiteral("items"), QStringLiteral("code"), QStringLiteral("label"));
    else
        editLeftOpen(*window, QStringLiteral("items"), QStringLiteral("9"));
    const QString update = c.field
                               ? fieldRename(QStringLiteral("items"), QStringLiteral("code"), QStringLiteral("label"))
                               : rowUpdate(QStringLiteral("items"), QStringLiteral("9"));
    if (c.replies)
        server.delayStatement(update, 1500);
    else
        server.silenceStatement(update);
    server.clearRequests();
    ui().messages.clear();
    QElapsedTimer sinceQuit;
    QElapsedTimer sinceSecondQuit;
    QObject thisTest; // the steps below end with this test's scope
    const auto quit = [&] {
        sinceQuit.start();
        menu(front(), {QStringLiteral("File"), QStringLiteral("Quit")});
    };
    // The second quit once the first has asked the window to close and the window waits for its
    // write: the busy window says so.
    std::function<void()> quitAgainOnceWaiting = [&] {
        const QWidgetList shown = QApplication::topLevelWidgets();
        const bool waiting = std::any_of(shown.begin(), shown.end(), [](QWidget *widget) {
            return widget->isVisible() && visibleTexts(widget).contains(QStringLiteral("Cleaning up..."));
        });
        if (waiting) {
            sinceSecondQuit.start();
            menu(front(), {QStringLiteral("File"), QStringLiteral("Quit")});
        } else {
            QTimer::singleShot(20, &thisTest, quitAgainOnceWaiting);
        }
    };
    // Once the UPDATE is out, the quit.
    std::function<void()> quitOnceSent = [&] {
        if (!server.sqlTexts().contains(update)) {
            QTimer::singleShot(20, &thisTest, quitOnceSent);
            return;
        }
        quit();
        if (!c.replies)
            QTimer::singleShot(20, &thisTest, quitAgainOnceWaiting);
    };
    QTimer::singleShot(0, &thisTest, [&] {
        if (!c.closedFirst) {
            quit();
            return;
        }
        // Polled from before the close, whatever the close's menu command waits for.
        quitOnceSent();
        closing(*window);
    });
    QTimer runsOn; // ends the loop if the program runs on (the fault)
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(10000);
    testing::internal::CaptureStderr();
    const int ended = QApplication::exec();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ended, 0) << "the program runs on; " << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mainWindows().empty());
    if (c.replies) {
        // The quit comes at once, or once the UPDATE is out: its reply is 1.5 s away then.
        EXPECT_GE(sinceQuit.elapsed(), c.closedFirst ? 1000 : 1400) << "the quit did not wait for the write";
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(said.find("gave up"), std::string::npos) << said;
        EXPECT_EQ(FileCheck::rows(stockPath, c.field ? QStringLiteral("SELECT label, shelf FROM items") : kItems),
                  QStringList{c.field ? "A7|4" : "A7|9"});
    } else {
        ASSERT_TRUE(sinceSecondQuit.isValid()) << "the first quit did not wait for the write";
        EXPECT_LT(sinceSecondQuit.elapsed(), 3000) << "the second quit waited for the server";
        EXPECT_NE(said.find("the quit gave up the write of an edited row of"), std::string::npos) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWait, QuitDuringRowWriteJourney,
                         ::testing::Values(RowQuitCase{"TheQuitsOwnWrite", false, true, false},
                                           RowQuitCase{"AQuitDuringTheClosesWrite", true, true, false},
                                           RowQuitCase{"ASecondQuitDuringAWriteNeverAnswered", true, false, false},
                                           RowQuitCase{"TheQuitsOwnFieldWrite", false, true, true},
                                           RowQuitCase{"AQuitDuringTheClosesFieldWrite", true, true, true},
                                           RowQuitCase{"ASecondQuitDuringAFieldWriteNeverAnswered", true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });
